/*
 * Damages a preferences file in several ways and checks that opening the store moves it aside
 * unchanged, starts empty and can save again. Each kind of damage is a function that leaves a bad
 * file at a given path, and one loop takes them all through the same checks. The renaming is then
 * tested directly with a fixed time, which makes the new names predictable. Stores and streams
 * must be closed before their files are cut, compared or opened again.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "engine/core/log.h"
#include "engine/prefs/damaged_file.h"
#include "engine/prefs/prefs_store.h"
#include "tests/engine/prefs/prefs_test_support.h"

namespace fs = std::filesystem;
using engine::PrefsStore;

namespace {

// The stream is a temporary, so it is flushed and closed at the end of the statement and the bytes
// are in the file when the function returns.
void writeFile(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void truncatedDatabase(const std::string& path) {
    {
        auto opened = PrefsStore::open(path);
        // 400 values of 100 characters make at least 40,000 bytes, so a third of the file still
        // begins like a database but lacks many of its pages.
        for (int i = 0; i < 400; ++i) opened.store->setString("Key" + std::to_string(i), std::string(100, 'v'));
    }  // closed: the log is folded into the file
    fs::resize_file(path, fs::file_size(path) / 3);
}

// This file is a valid SQLite database with a table of the expected name. Only its columns are
// wrong, so the damage does not show until the layout is looked at.
void foreignDatabase(const std::string& path) {
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_exec(db, "CREATE TABLE prefs(a, b, c); INSERT INTO prefs VALUES(1, 2, 3)", nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

struct Damage {
    const char* name;
    std::function<void(const std::string& path)> make;
};

TEST(PrefsDamaged, ADamagedFileIsSetAsideAndTheStoreStartsEmpty) {
    const Damage damages[] = {
        {"garbage bytes", [](const std::string& p) { writeFile(p, "this is not a database\n\x01\x02\x03"); }},
        {"truncated database", truncatedDatabase},
        {"another program's database", foreignDatabase},
    };
    for (const Damage& d : damages) {
        SCOPED_TRACE(d.name);
        prefs_test::TempDir dir;
        const std::string path = dir.file("prefs.db");
        d.make(path);
        const std::string before = readFile(path);

        std::vector<std::string> lines;
        int sink = engine::log::addSink([&](engine::LogLevel, std::string_view t) { lines.emplace_back(t); });
        auto opened = PrefsStore::open(path);
        // The sink holds a reference to the local lines, so it is removed before the first ASSERT,
        // which could leave the function early and let later messages reach a dead vector.
        engine::log::removeSink(sink);

        ASSERT_TRUE(opened.setAside);
        EXPECT_FALSE(opened.problem.empty());
        EXPECT_TRUE(opened.persistent);
        EXPECT_EQ(opened.store->size(), 0u);
        // The truncated database did contain Key0, so this shows that nothing is salvaged from a
        // damaged file into the new store.
        EXPECT_FALSE(opened.store->hasKey("Key0"));
        // Kept as it was, under a new name beside the old one.
        EXPECT_EQ(fs::path(opened.setAsidePath).parent_path(), fs::path(path).parent_path());
        EXPECT_NE(opened.setAsidePath.find("prefs.db.damaged-"), std::string::npos);
        ASSERT_TRUE(fs::exists(opened.setAsidePath));
        EXPECT_TRUE(readFile(opened.setAsidePath) == before) << "the set-aside file differs";
        // One line that says which file and where it went.
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find(path), std::string::npos);
        EXPECT_NE(lines[0].find(opened.setAsidePath), std::string::npos);

        // The new store works and is saved.
        opened.store->setInt("CashDB", 42);
        // The first store is closed before the file is opened again, so the value has to come from
        // the file.
        opened.store.reset();
        auto reopened = PrefsStore::open(path);
        EXPECT_FALSE(reopened.setAside);
        EXPECT_EQ(reopened.store->getInt("CashDB"), 42);
    }
}

TEST(PrefsDamaged, SettingAsideNeverOverwritesAndTakesTheLogAlong) {
    prefs_test::TempDir dir;
    const std::string path = dir.file("prefs.db");
    const std::time_t when = 1798020900;  // any fixed moment
    std::tm local{};
    // The name carries local time, so the expected stamp is made with the same conversion and the
    // test holds in any time zone.
    localtime_r(&when, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    const std::string taken = path + ".damaged-" + stamp;

    writeFile(taken, "an earlier damaged file");
    writeFile(path, "damaged");
    writeFile(path + "-wal", "its log");
    writeFile(path + "-shm", "its index");

    auto first = engine::setAsideDamaged(path, when);
    ASSERT_TRUE(first.moved) << first.error;
    EXPECT_TRUE(first.error.empty()) << first.error;
    // The plain stamped name is already taken, so a number is added, starting at 2. The log and
    // index get their suffix after that number, ending in "-2-wal" and "-2-shm", because SQLite
    // finds them by the database's full name.
    EXPECT_EQ(first.newPath, taken + "-2");
    EXPECT_EQ(readFile(taken), "an earlier damaged file");
    EXPECT_EQ(readFile(first.newPath), "damaged");
    EXPECT_EQ(readFile(first.newPath + "-wal"), "its log");
    EXPECT_EQ(readFile(first.newPath + "-shm"), "its index");
    EXPECT_FALSE(fs::exists(path));
    EXPECT_FALSE(fs::exists(path + "-wal"));

    // Same second again: the next free name.
    writeFile(path, "damaged again");
    // Both the plain name and "-2" are taken now, which gives "-3". No log lies beside the file
    // this time, and the move must succeed without one.
    auto second = engine::setAsideDamaged(path, when);
    ASSERT_TRUE(second.moved) << second.error;
    EXPECT_EQ(second.newPath, taken + "-3");
    EXPECT_EQ(readFile(first.newPath), "damaged");
}

}  // namespace
