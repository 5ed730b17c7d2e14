// The game, playing with the autopilot, is killed with SIGKILL at random
// moments. Playing levels: after each kill the store opens and holds every key
// committed before the last frame the game reported as done. The whole game
// (every mode, the daily reward, the garage): after each kill the cash is the
// start cash plus every payout minus every purchase committed, and every
// unlocked level's reward is paid or still owed. The default run kills each
// 20 times; `cmake --build --preset debug --target kill-test` (or
// PURSUIT_KILL_ROUNDS=200) runs the full 200.

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <thread>

#include "engine/core/log.h"
#include "engine/prefs/data_dir.h"
#include "engine/prefs/prefs_store.h"
#include "game/menu/car_catalog.h"
#include "game/state/keys.h"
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

// Reads lines until `until` passes; true when one starting with `prefix` came
// (then stops there, when `stopAtPrefix`).
bool readUntil(e2e::GameProcess& game, std::chrono::steady_clock::time_point until, const char* prefix,
               bool stopAtPrefix) {
    while (std::chrono::steady_clock::now() < until)
        if (auto line = game.readLine(5ms); line && prefix && line->starts_with(prefix) && stopAtPrefix) return true;
    return false;
}

// What the save must hold however the game ended; returns what is wrong, empty when nothing.
std::string cashInvariant(engine::PrefsStore& s) {
    std::string wrong;
    const int cash = s.getInt(game::keys::CashDB), start = s.getInt("DebugStartCash"), paid = s.getInt("DebugPaid"),
              spent = s.getInt("DebugSpent"), owed = s.getInt(game::keys::PendingPayoutDB);
    if (cash != start + paid - spent - owed)
        wrong += "cash " + std::to_string(cash) + " is not start " + std::to_string(start) + " + paid " +
                 std::to_string(paid) + " - spent " + std::to_string(spent) + " - owed " + std::to_string(owed) + "; ";
    int prices = 0;
    for (int car = 1; car < game::kCarCount; ++car)
        if (s.getInt(game::keys::carOwnershipKey(car)) == 1) prices += game::kCars[static_cast<size_t>(car)].price;
    if (prices != spent)
        wrong += "the cars owned cost " + std::to_string(prices) + ", the purchases " + std::to_string(spent) + "; ";
    const struct {
        const char* prefix;
        const char* mode;
        int levels;
    } modes[] = {{game::keys::UnlockedLevel, "chase", 20},
                 {game::keys::DriftUnlockedLevel, "drift", 20},
                 {game::keys::DesUnlockedLevel, "destruction", 10}};
    for (const auto& m : modes)
        for (int n = 2; n <= m.levels + 1; ++n)
            if (s.getInt(game::keys::unlockKey(m.prefix, n)) == 1 &&
                !s.hasKey("DebugPayout." + std::string(m.mode) + " " + std::to_string(n - 1)))
                wrong += std::string(m.mode) + " " + std::to_string(n) + " is open with no reward for level " +
                         std::to_string(n - 1) + "; ";
    return wrong;
}

TEST(GameKill, TheWholeGameKeepsEveryPayoutAndPurchase) {
    engine::log::setEcho(false);
    prefs_test::TempDir dir;
    const std::string store = engine::prefsFilePath(dir.path());
    std::mt19937 random(20261226);
    const int total = rounds();
    int kills = 0, whileOwed = 0;
    for (int round = 0; round < total; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        e2e::GameProcess game({"--headless", "--career", "--report-frames", "--data-dir", dir.path()});
        ASSERT_TRUE(game.started());
        const auto now = std::chrono::steady_clock::now;
        bool running = false;
        while (!running)
            if (auto line = game.readLine(60s))
                running = line->starts_with("frame ");
            else
                break;
        ASSERT_TRUE(running) << "the game did not start";
        // A random moment of the run, or one just after a payout or a purchase
        // was saved, or one inside the busted pause of a won chase.
        switch (round % 4) {
            case 1:
                readUntil(game, now() + 60s, "cash: ", true);
                break;
            case 2:
                readUntil(game, now() + 90s, "cash: promised", true);
                break;
            default:
                break;
        }
        const int spread = round % 4 == 2 ? 150 : round % 4 == 1 ? 1000 : 6000;
        readUntil(game, now() + std::chrono::milliseconds(std::uniform_int_distribution(0, spread)(random)), nullptr,
                  false);
        if (!game.killHard()) continue;
        ++kills;
        game.drain();

        ASSERT_EQ(prefs_test::integrityCheck(store), "ok");
        auto opened = engine::PrefsStore::open(store);
        ASSERT_FALSE(opened.setAside);
        whileOwed += opened.store->getInt(game::keys::PendingPayoutDB) != 0;
        EXPECT_EQ(cashInvariant(*opened.store), "");
    }
    EXPECT_GE(kills, total * 3 / 4);
    // The worst moment was met (a chase won, its pay not yet made) in some rounds.
    RecordProperty("killed_while_owed", whileOwed);
    std::printf("%d kills, %d of them while a won chase's pay was owed\n", kills, whileOwed);
}

}  // namespace
