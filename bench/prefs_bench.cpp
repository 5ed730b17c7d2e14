// Costs of the preferences store: cached reads, and the end-of-frame commit on
// a real file with synchronous NORMAL.

#include <benchmark/benchmark.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "bench/figures.h"
#include "engine/prefs/prefs_store.h"

namespace {

// About the game's whole key table, so that lookups see a realistic map.
void fillGameKeys(engine::PrefsStore& store) {
    // Levels 2 to 21 under three prefixes give 60 integer keys. The value n % 2 alternates them,
    // so level 2 stores 0 and level 3 stores 1.
    for (const char* prefix : {"UnlockedLevel", "DriftUnlockedLevel", "DesUnlockedLevel"})
        for (int n = 2; n <= 21; ++n) store.setInt(std::string(prefix) + std::to_string(n), n % 2);
    for (const char* key : {"ModeDB",
                            "LevelSelDB",
                            "DriftLevelSelDB",
                            "FreeRideLevelSelDB",
                            "DesLevelSelDB",
                            "CarSelDB",
                            "CarPhyDB",
                            "SeasonDB",
                            "TutDB",
                            "DriftTutDB",
                            "DesTutDB",
                            "AchA",
                            "AchB",
                            "AchC",
                            "CashDB",
                            "CarTwoPurcahsed",
                            "CarThreePurcahsed",
                            "ClaimRewardDB",
                            "FTime",
                            "ScoreEarnedDB",
                            "ScoreDeductedDB",
                            "TotalCoinsDB",
                            "DesScoreDB",
                            "GraphicSet",
                            "GraphicDB",
                            "LanguageSet",
                            "ControlSelect",
                            "FisrtTimeConDB",
                            "SirenDB",
                            "DriftMusicDB",
                            "PolicyCheckDB",
                            "PauseAdCallDB",
                            "LvlCompleteAdCallDB"})
        store.setInt(key, 1);
    store.setString("Sound Status", "True");
    store.setString("Vibration", "False");
    store.setString("PlayDate", "12/23/2026 10:15:00");
}

// Times a single integer lookup by key. The store is filled before the timed loop, and
// DoNotOptimize keeps the compiler from dropping a read whose result is otherwise unused.
void pref_read_ns(benchmark::State& state) {
    engine::PrefsStore store;
    fillGameKeys(store);
    for (auto _ : state) benchmark::DoNotOptimize(store.getInt("LvlCompleteAdCallDB"));
}

// The level list reads this many unlock keys every frame.
void pref_read47_us(benchmark::State& state) {
    engine::PrefsStore store;
    fillGameKeys(store);
    // The key strings are joined before timing starts, so the loop measures lookups and not string
    // building.
    std::vector<std::string> keys;
    for (const char* prefix : {"UnlockedLevel", "DriftUnlockedLevel"})
        for (int n = 2; n <= 21; ++n) keys.push_back(std::string(prefix) + std::to_string(n));
    // Two prefixes with 20 levels each give 40 keys, and levels 2 to 8 here add the last 7 of the
    // 47.
    for (int n = 2; n <= 8; ++n) keys.push_back("DesUnlockedLevel" + std::to_string(n));
    for (auto _ : state) {
        // Summing makes the result depend on each of the 47 reads, so none can be optimised away.
        int sum = 0;
        for (const std::string& k : keys) sum += store.getInt(std::string_view(k));
        benchmark::DoNotOptimize(sum);
    }
}

// Size in bytes, or 0 when stat fails, so a log file that does not exist yet counts as empty.
off_t fileSize(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 ? st.st_size : 0;
}

// 10,000 frames that each change 5 keys; the median and the 99th percentile of
// the commit at the frame's end, and the largest the log file grew.
void prefCommit5(benchmark::State& state) {
    const std::string dir = std::string(PURSUIT_BINARY_DIR) + "/bench-prefs";
    // Clears whatever an interrupted run left behind, so the store starts from an empty directory.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::string path = dir + "/prefs.db";
    constexpr int kFrames = 10000;
    std::vector<double> us;
    off_t walPeak = 0;
    for (auto _ : state) {
        auto opened = engine::PrefsStore::open(path);
        engine::PrefsStore& store = *opened.store;
        fillGameKeys(store);
        // Writes the whole key table outside the timing. Without this the first measured frame
        // would carry all those keys as well as its own five.
        store.commit();
        us.clear();
        us.reserve(kFrames);
        for (int frame = 0; frame < kFrames; ++frame) {
            // Each value differs from the one before it, so all five keys really change in each
            // frame. Even frame 0 writes 0 over the 1 that fillGameKeys stored in the integer
            // keys.
            store.setInt("CashDB", frame);
            store.setInt("ScoreEarnedDB", frame * 50);
            store.setInt("PauseAdCallDB", frame % 2);
            store.setInt("DesScoreDB", frame * 3);
            store.setString("PlayDate", std::to_string(frame));
            // The clock starts after the five sets, so the sample covers the commit alone.
            auto t0 = std::chrono::steady_clock::now();
            store.commit();
            us.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
            // Sampled after the clock has stopped, so the stat call is not part of the commit's
            // cost.
            walPeak = std::max(walPeak, fileSize(path + "-wal"));
            // The rest of the frame, shortened: the background checkpoint runs in these gaps.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    // Sorting makes the percentiles plain indexes: of 10,000 samples the median is us[5000] and
    // the 99th percentile us[9900], with 99 samples above it.
    std::sort(us.begin(), us.end());
    bench::figure("pref_commit5_us", us[us.size() / 2], "us");
    bench::figure("pref_commit5_p99_us", us[us.size() * 99 / 100], "us");
    bench::figure("pref_wal_peak_kb", static_cast<double>(walPeak) / 1024.0, "kB");
    // The opened store went out of scope at the end of the loop body, so its files can be removed
    // here.
    std::filesystem::remove_all(dir);
}

}  // namespace

BENCHMARK(pref_read_ns);
BENCHMARK(pref_read47_us)->Unit(benchmark::kMicrosecond);
// One iteration already holds 10,000 frames with a sleep of at least 1 ms each, so it lasts 10
// seconds or more. The time the library prints includes those sleeps; the figures above do not.
BENCHMARK(prefCommit5)->Iterations(1)->Unit(benchmark::kMillisecond);
