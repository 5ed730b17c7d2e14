// The level check plays every level of the playable fixture with the
// autopilot, through the menu's keys and real scene loads, and prints the
// table; every level is won.

#include "game/autopilot/level_check.h"

#include <gmock/gmock.h>

#include <regex>
#include <sstream>

#include "tests/game/autopilot/playable_levels.h"

namespace {

using level_test::kFrame;

struct LevelCheck : playable::PlayableTest {
    std::string table;

    game::LevelCheckResult check(const std::string& mode) {
        char* buffer = nullptr;
        size_t size = 0;
        std::FILE* out = open_memstream(&buffer, &size);
        game::LevelCheckResult r = game::checkLevels(
            mode, kFrame, [&] { rt_.frame(kFrame); }, out);
        std::fclose(out);
        table.assign(buffer, size);
        std::free(buffer);
        return r;
    }
};

TEST_F(LevelCheck, EveryLevelOfEveryModeIsWonAndTheTableSaysSo) {
    game::LevelCheckResult r = check("");
    std::printf("%s", table.c_str());
    EXPECT_EQ(r.played, 54);
    EXPECT_EQ(r.won, 54);
    std::istringstream lines(table);
    std::string line;
    const std::regex row(R"((chase|drift|freeride|destruction) \d+ won [0-3] \d+\.\d -?\d+)");
    int rows = 0;
    while (std::getline(lines, line)) {
        if (line.find(" of ") != std::string::npos) {
            EXPECT_EQ(line, "54 of 54 won");
            continue;
        }
        ++rows;
        EXPECT_TRUE(std::regex_match(line, row)) << line;
    }
    EXPECT_EQ(rows, 54);
    // Won levels pay: a chase pays its points and bonus, a drift its points.
    EXPECT_THAT(table, ::testing::HasSubstr("chase 1 won 3 "));
}

TEST_F(LevelCheck, ALostLevelSaysWhy) {
    // No props at all in the city: every destruction level is short of them.
    rt_.buildList()[3] = {"city", [this] {
                              return std::make_unique<engine::FunctionSceneSource>([this](engine::Scene&) {
                                  scene = level_test::LevelScene{};
                                  playable::buildPlayable(scene);
                                  for (auto& content : scene.gm->Des_Level_)
                                      content = engine::GameObject::create("Bare");
                              });
                          }};
    rt_.buildList().resize(4);
    game::LevelCheckResult r = check("destruction");
    EXPECT_EQ(r.won, 0);
    EXPECT_THAT(table, ::testing::HasSubstr("destruction 1 lost 0 0.0 0 too few props: BarrelProp 0 of 5"));
    EXPECT_THAT(table, ::testing::EndsWith("0 of 10 won\n"));
}

}  // namespace
