// The game, playing levels with the autopilot, is killed with SIGKILL at
// random moments; after each kill the store opens and holds every key
// committed before the last frame the game reported as done. The default run
// kills it 20 times; `cmake --build --preset debug --target kill-test` (or
// PURSUIT_KILL_ROUNDS=200) runs the full 200.

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <thread>

#include "engine/core/log.h"
#include "engine/prefs/data_dir.h"
#include "engine/prefs/prefs_store.h"
#include "tests/e2e/game_process.h"
#include "tests/engine/prefs/prefs_test_support.h"

namespace {

using namespace std::chrono_literals;

int rounds() {
    const char* env = std::getenv("PURSUIT_KILL_ROUNDS");
    int n = env ? std::atoi(env) : 0;
    return n > 0 ? n : 20;
}

// The frame number of a "frame N scene S" line; -1 for any other line.
int frameOf(const std::string& line) {
    int frame = -1, scene = 0;
    return std::sscanf(line.c_str(), "frame %d scene %d", &frame, &scene) == 2 ? frame : -1;
}

TEST(GameKill, EveryCommittedFrameSurvivesSigkill) {
    engine::log::setEcho(false);
    prefs_test::TempDir dir;
    const std::string store = engine::prefsFilePath(dir.path());
    std::mt19937 random(20261224);
    const int total = rounds();
    int kills = 0;
    for (int round = 0; round < total; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        e2e::GameProcess game({"--headless", "--check-levels", "chase", "--report-frames", "--data-dir", dir.path(),
                               "--assets", std::string(PURSUIT_TEST_DIR) + "/fixtures/cop_chase"});
        ASSERT_TRUE(game.started());
        // The restarted game opened the store and runs: its first frame is done.
        int last = -1;
        while (last < 1)
            if (auto line = game.readLine(30s))
                last = std::max(last, frameOf(*line));
            else
                break;
        ASSERT_GE(last, 1) << "the game did not start";
        // Let it play a random while, then kill it in the middle of whatever it does.
        auto until = std::chrono::steady_clock::now() +
                     std::chrono::microseconds(std::uniform_int_distribution(0, 150000)(random));
        while (std::chrono::steady_clock::now() < until)
            if (auto line = game.readLine(5ms)) last = std::max(last, frameOf(*line));
        if (!game.killHard()) continue;  // it had finished before the kill
        ++kills;
        const std::string rest = game.drain();
        for (size_t at = 0; (at = rest.find("frame ", at)) != std::string::npos; ++at)
            last = std::max(last, frameOf(rest.substr(at)));

        // Before anything opens it, the file is sound; then the store holds every reported frame.
        ASSERT_EQ(prefs_test::integrityCheck(store), "ok");
        auto opened = engine::PrefsStore::open(store);
        ASSERT_FALSE(opened.setAside);
        const int saved = opened.store->getInt("DebugFrame");
        EXPECT_GE(saved, last);
        EXPECT_LE(saved, last + 1);  // at most the frame whose report the kill cut off
        for (int f = std::max(1, last - 63); f <= last; ++f) {
            int v = opened.store->getInt("DebugFrame." + std::to_string(f % 64));
            EXPECT_TRUE(v == f || v == f + 64) << "frame " << f << " holds " << v;
        }
    }
    EXPECT_GE(kills, total * 3 / 4);
}

}  // namespace
