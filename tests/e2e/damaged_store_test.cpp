// The game started on a damaged store: it says so, keeps the damaged file
// aside, plays on a fresh store and saves again; the next start reads it.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/prefs/data_dir.h"
#include "tests/e2e/game_process.h"
#include "tests/engine/prefs/prefs_test_support.h"

namespace {

using namespace std::chrono_literals;

std::string lastFrameLine(e2e::GameProcess& game) {
    std::string last;
    while (auto line = game.readLine(30s))
        if (line->starts_with("frame ")) last = *line;
    return last;
}

TEST(DamagedStore, TheGameStartsOnAFreshStoreAndKeepsTheDamagedOneAside) {
    struct Damage {
        const char* what;
        std::string bytes;
    };
    const Damage damages[] = {
        {"garbage", std::string(5000, '\x5a')},
        {"a cut-off database header", std::string("SQLite format 3\0\x10\0\x01\x01", 20)},
        {"an empty file", ""},
    };
    for (const Damage& d : damages) {
        SCOPED_TRACE(d.what);
        prefs_test::TempDir dir;
        const std::string store = engine::prefsFilePath(dir.path());
        std::ofstream(store, std::ios::binary) << d.bytes;
        {
            e2e::GameProcess game({"--headless", "--data-dir", dir.path(), "--report-frames", "--quit-after", "0.2"});
            ASSERT_TRUE(game.started());
            EXPECT_EQ(lastFrameLine(game), "frame 12 scene 0");
            EXPECT_EQ(game.wait(), 0);
        }
        // The store now works: it holds the last frame, and the damaged bytes are kept beside it.
        EXPECT_EQ(prefs_test::integrityCheck(store), "ok");
        EXPECT_EQ(prefs_test::diskInt(store, "DebugFrame"), 12);
        int aside = 0;
        for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
            if (entry.path().filename().string().find("damaged") != std::string::npos) ++aside;
        if (!d.bytes.empty()) {
            EXPECT_EQ(aside, 1);
        }
        // And a second start reads what the first one saved.
        e2e::GameProcess again({"--headless", "--data-dir", dir.path(), "--quit-after", "0"});
        EXPECT_EQ(again.wait(), 0);
        EXPECT_EQ(prefs_test::diskInt(store, "DebugFrame"), 12);
    }
}

}  // namespace
