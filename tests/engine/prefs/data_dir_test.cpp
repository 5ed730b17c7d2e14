/*
 * Checks how the data directory is chosen from two strings and how it is made on disk, with the
 * path of the preferences file built from the result.
 */
#include "engine/prefs/data_dir.h"

#include <gtest/gtest.h>

#include <fstream>

#include "tests/engine/prefs/prefs_test_support.h"

namespace {

TEST(DataDir, FollowsTheXdgRules) {
    struct Row {
        const char* xdg;
        const char* home;
        std::string expected;
    };
    const Row rows[] = {
        {"/data", "/home/ann", "/data/pursuit"},
        {nullptr, "/home/ann", "/home/ann/.local/share/pursuit"},
        {"", "/home/ann", "/home/ann/.local/share/pursuit"},
        {"relative/dir", "/home/ann", "/home/ann/.local/share/pursuit"},  // relative values are ignored
        {nullptr, nullptr, ""},
    };
    for (const Row& r : rows) {
        // Null has to be caught before the text is built, since a std::string cannot be made from
        // a null pointer.
        SCOPED_TRACE(std::string(r.xdg ? r.xdg : "(unset)") + " / " + (r.home ? r.home : "(unset)"));
        EXPECT_EQ(engine::defaultDataDir(r.xdg, r.home), r.expected);
    }
}

TEST(DataDir, IsCreatedWhenMissing) {
    prefs_test::TempDir tmp;
    // Both levels are missing here. The trailing slash does not come back in the path.
    auto dir = engine::prepareDataDir(tmp.file("a/b/"));
    ASSERT_TRUE(dir.ok()) << dir.error;
    EXPECT_EQ(dir.path, tmp.file("a/b"));
    EXPECT_TRUE(std::filesystem::is_directory(dir.path));
    EXPECT_EQ(engine::prefsFilePath(dir.path), tmp.file("a/b/prefs.db"));

    // A regular file in the directory's place is an error, and the message has to name it.
    std::ofstream(tmp.file("file")) << "x";
    auto blocked = engine::prepareDataDir(tmp.file("file"));
    EXPECT_FALSE(blocked.ok());
    EXPECT_NE(blocked.error.find(tmp.file("file")), std::string::npos);
}

}  // namespace
