// The small HUD components of a level: failure title, destruction task
// blinker, objective panel opener and the chase target pointer.

#include "game/level/DesTaskChckAnim.h"
#include "game/level/LookAtTargetController.h"
#include "game/level/MFailedText.h"
#include "game/level/ObjectiveEnableScriptt.h"
#include "level_fixture.h"

namespace level_test {
namespace {

using LevelHud = LevelTest;

// Each row builds its own scene, because the title is chosen when the object becomes active and
// both preferences must be stored before that.
TEST_F(LevelHud, FailureTitleByModeInThePlayersLanguage) {
    const struct {
        int gameMode;
        int language;
        const char* title;
    } rows[] = {
        {0, 0, "Failed To Chase Criminal!"},
        {0, 2, "chase 2"},
        {0, 6, "chase 6"},
        {0, 7, "Failed To Chase Criminal!"},  // a language the game does not know
        {3, 0, "Time Over"},
        {3, 4, "destruction 4"},
        {3, 5, "Time Over"},  // no translation in the scene
        {1, 2, "authored"},
        {2, 0, "authored"},
    };
    for (const auto& row : rows) {
        Prefs::setInt(keys::ModeDB, row.gameMode);
        Prefs::setInt(keys::LanguageSet, row.language);
        engine::Text* text = nullptr;
        rt_.loadSceneNow("hud", [&](engine::Scene&) {
            GameObject* go = GameObject::create("Title");
            // Inactive while it is built, so the text still reads "authored" after the load;
            // whatever it reads later comes from the activation alone.
            go->setActive(false);
            text = go->addComponent<engine::Text>();
            text->text = "authored";
            auto* failed = go->addComponent<game::MFailedText>();
            // The lists count from 0 and the languages from 1: language 2 reads entry 1, "chase
            // 2", and language 6 reads the last entry. Language 7 would be entry 6, past the end,
            // and gets the English title instead.
            for (int language = 1; language <= 6; ++language) {
                failed->ChaseTranslations.push_back("chase " + std::to_string(language));
                failed->DestructionTranslations.push_back(language == 5 ? ""
                                                                        : "destruction " + std::to_string(language));
            }
        });
        EXPECT_EQ(text->text, "authored");
        text->gameObject().setActive(true);
        EXPECT_EQ(text->text, row.title) << row.gameMode << ", language " << row.language;
    }
}

TEST_F(LevelHud, TaskLinesBlinkWhileTheirTasksAreOpen) {
    game::DesTaskChckAnim* blinker = nullptr;
    game::GameManagerzz* level = nullptr;
    engine::TweenAnimation* lines[4] = {};
    Prefs::setInt(keys::ModeDB, 4);  // the controller itself stays idle
    rt_.loadSceneNow("hud", [&](engine::Scene&) {
        level = GameObject::create("GameManager")->addComponent<game::GameManagerzz>();
        // The loop variable is a reference to the pointer, so the assignment fills the array; a
        // plain copy would leave all four entries null.
        for (auto*& line : lines) line = GameObject::create("Task")->addComponent<engine::TweenAnimation>();
        blinker = GameObject::create("Blinker")->addComponent<game::DesTaskChckAnim>();
        blinker->GameManagerzzScript = level;
        blinker->TaskAnimation1 = lines[0];
        blinker->TaskAnimation2 = lines[1];
        blinker->TaskAnimation3 = lines[2];
        blinker->TaskAnimation4 = lines[3];
    });
    level->Task2 = true;
    level->Task4 = true;
    rt_.frame(kFrame);
    EXPECT_FALSE(lines[0]->isPlaying());
    EXPECT_TRUE(lines[1]->isPlaying());
    EXPECT_FALSE(lines[2]->isPlaying());
    EXPECT_TRUE(lines[3]->isPlaying());
    level->Task2 = false;
    rt_.frame(kFrame);
    EXPECT_FALSE(lines[1]->isPlaying());
    EXPECT_TRUE(lines[3]->isPlaying());
}

TEST_F(LevelHud, ObjectivePanelOpensWithItsOpener) {
    GameObject* panel = nullptr;
    GameObject* opener = nullptr;
    rt_.loadSceneNow("hud", [&](engine::Scene&) {
        panel = GameObject::create("Objective");
        panel->setActive(false);
        opener = GameObject::create("Opener");
        opener->setActive(false);
        opener->addComponent<game::ObjectiveEnableScriptt>()->ObjectiveUIObjj = panel;
    });
    EXPECT_FALSE(panel->activeSelf());
    opener->setActive(true);
    EXPECT_TRUE(panel->activeSelf());
    // The panel is closed by hand and the opener switched off and on again, which shows that every
    // activation opens the panel and not just the first one.
    panel->setActive(false);
    opener->setActive(false);
    opener->setActive(true);
    EXPECT_TRUE(panel->activeSelf());
}

TEST_F(LevelHud, TargetPointerTurnsTowardTheCriminal) {
    // Outside mode 0 the pointer has switched its own object off by the time the load returns; no
    // frame has to run for that.
    for (int gameMode : {1, 2, 3}) {
        Prefs::setInt(keys::ModeDB, gameMode);
        GameObject* pointer = nullptr;
        rt_.loadSceneNow("hud", [&](engine::Scene&) {
            pointer = GameObject::create("Pointer");
            pointer->addComponent<game::LookAtTargetController>();
        });
        EXPECT_FALSE(pointer->activeSelf()) << gameMode;
    }

    Prefs::setInt(keys::ModeDB, 0);
    GameObject* enemy = nullptr;
    game::LookAtTargetController* pointer = nullptr;
    rt_.loadSceneNow("hud", [&](engine::Scene&) {
        pointer = GameObject::create("Pointer")->addComponent<game::LookAtTargetController>();
        // The criminal comes into the scene after the pointer, and nothing hands it over: the
        // pointer has to find it by itself later on.
        enemy = GameObject::create("Criminal");
        enemy->setTag("EnemyCar");
        // On the x axis as seen from the pointer, which nobody moves, so the expected direction
        // below is simply {1, 0, 0}.
        enemy->transform().setPosition({10, 0, 0});
    });
    // The search is delayed: nothing is found after 0.25 s, while after 0.35 s in all the target
    // is set and the pointer already faces it.
    run(rt_, 0.25f);
    EXPECT_EQ(pointer->Target.get(), nullptr);
    run(rt_, 0.1f);
    ASSERT_EQ(pointer->Target.get(), &enemy->transform());
    // Straight at the target.
    EXPECT_LT(engine::distance(pointer->transform().forward(), {1, 0, 0}), 1e-4f);

    // Smoothly: a part of the way each frame.
    pointer->smooth = true;
    pointer->damping = 3;
    // A quarter turn away from the old direction, from +x to -z, so a single smoothed frame cannot
    // be mistaken for a finished turn.
    enemy->transform().setPosition({0, 0, -10});
    rt_.frame(kFrame);
    const engine::Vec3 f = pointer->transform().forward();
    // With a unit vector in the ground plane, x above 0.5 means less than 60 of the 90 degrees are
    // done, and a negative z means the turn has begun towards the new place.
    EXPECT_GT(f.x, 0.5f);
    EXPECT_LT(f.z, 0.0f);
    // Long enough for the smoothing to settle. It closes in on the direction bit by bit, hence the
    // wider tolerance than for the direct turn above.
    run(rt_, 5.0f);
    EXPECT_LT(engine::distance(pointer->transform().forward(), {0, 0, -1}), 1e-3f);

    // Once the criminal is gone the pointer rests.
    engine::destroy(enemy);
    rt_.frame(kFrame);
    EXPECT_EQ(pointer->Target.get(), nullptr);
    // One more frame with no target at all: there is nothing to compare, the update just has to
    // get through it.
    rt_.frame(kFrame);
}

}  // namespace
}  // namespace level_test
