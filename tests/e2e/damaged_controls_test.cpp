// The game started on a damaged controls.json: it names the file in the log,
// keeps it aside as it was and plays on the default controls.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/e2e/game_process.h"
#include "tests/engine/prefs/prefs_test_support.h"

namespace {

TEST(DamagedControls, TheGameSetsTheFileAsideAndDrivesOnTheDefaults) {
    prefs_test::TempDir dir;
    const std::string file = dir.file("controls.json");
    const std::string damage = "{\"bindings\": {\"throttle\": {\"key\": ";  // cut off mid-write
    std::ofstream(file, std::ios::binary) << damage;
    e2e::GameProcess game({"--headless", "--data-dir", dir.path(), "--script",
                           std::string(PURSUIT_TEST_DIR) + "/scenarios/runs/controls_damaged.scn"});
    ASSERT_TRUE(game.started());
    EXPECT_EQ(game.wait(), 0);
    EXPECT_FALSE(std::filesystem::exists(file));
    int aside = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
        const std::string name = entry.path().filename().string();
        if (!name.starts_with("controls.json.damaged-")) continue;
        ++aside;
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream kept;
        kept << in.rdbuf();
        EXPECT_EQ(kept.str(), damage);
    }
    EXPECT_EQ(aside, 1);
}

}  // namespace
