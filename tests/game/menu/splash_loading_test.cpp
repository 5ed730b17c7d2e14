// The splash, the loading dots, the privacy consent and the object that
// survives scene loads.

#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "game/menu/GmeObjNotDesScriptt.h"
#include "game/menu/PrivacyPolicy.h"
#include "game/menu/SplashScript.h"
#include "game/menu/levelLoadingMenuStart.h"
#include "game/services/ServiceSettings.h"
#include "menu_fixture.h"

using namespace menu_test;
using engine::Prefs;

namespace {

class SplashTest : public MenuTest {};

}  // namespace

TEST_F(SplashTest, CompanySplashForOneSecondThenTheGameSplashWhileTheMenuLoads) {
    // The position in this list is the build index, so the splash has to load scene 1, the menu.
    engine::SceneManager::setBuildList(
        {{"startup", [] { return std::make_unique<engine::FunctionSceneSource>([](engine::Scene&) {}); }},
         {"menu", [] {
              return std::make_unique<engine::FunctionSceneSource>(
                  [](engine::Scene&) { engine::GameObject::create("MenuRoot"); });
          }}});
    game::SplashScript* splash = nullptr;
    std::map<std::string, engine::GameObject*> refs;
    // At a quarter of normal speed, one second of game time would take four real ones. The splash
    // must reset the scale itself, as soon as it is created.
    engine::Time::setTimeScale(0.25f);
    rt.loadSceneNow(
        "startup",
        [&](engine::Scene&) {
            splash = engine::GameObject::create("Splash")->addComponent<game::SplashScript>();
            refs = fillReferences(*splash);
            // The game splash starts hidden, so seeing it later proves that the script switched it
            // on.
            refs["GameSpalsh"]->setActive(false);
        },
        0);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f) << "when created";
    EXPECT_TRUE(engine::platform::busyIndicatorRunning());
    EXPECT_EQ(engine::platform::busyIndicatorStyle(), engine::BusyIndicatorStyle::Small);
    double shown = engine::Time::timeAsDouble();  // first enabled in the next frame
    while (engine::Time::timeAsDouble() < shown + 0.99) frames(1);
    // The loop ends just short of one second, so the single frame below has to make the switch.
    EXPECT_TRUE(refs["CompanySplash"]->activeSelf());
    EXPECT_FALSE(refs["GameSpalsh"]->activeSelf());
    EXPECT_EQ(engine::SceneManager::activeBuildIndex(), 0);
    frames(1);
    EXPECT_FALSE(refs["CompanySplash"]->activeSelf());
    EXPECT_TRUE(refs["GameSpalsh"]->activeSelf());
    // The switch and the load fall in separate frames, which lets the game splash be drawn before
    // the menu replaces it. From here on refs points into a scene that is gone.
    frames(1);
    EXPECT_EQ(engine::SceneManager::activeBuildIndex(), 1) << "loaded at once, not in the background";
    EXPECT_NE(engine::find("MenuRoot"), nullptr);
    EXPECT_TRUE(engine::platform::busyIndicatorRunning()) << "until the menu stops it";
}

TEST_F(SplashTest, LeavingTheSplashEarlyCancelsTheMenuLoad) {
    game::SplashScript* splash = nullptr;
    rt.loadSceneNow("startup", [&](engine::Scene&) {
        splash = engine::GameObject::create("Splash")->addComponent<game::SplashScript>();
    });
    // The load is scheduled when the splash is first enabled, which takes a frame. Without it
    // there would be nothing to cancel.
    frames(1);
    EXPECT_TRUE(splash->isInvoking("MenuLoadCall"));
    // Disabling must cancel the call at once, since no frame runs before the check.
    splash->gameObject().setActive(false);
    EXPECT_FALSE(splash->isInvoking("MenuLoadCall"));
}

TEST_F(SplashTest, LoadingDotsCycleThroughThreeExactTexts) {
    engine::Text* label = nullptr;
    game::levelLoadingMenuStart* dots = nullptr;
    rt.loadSceneNow("loading", [&](engine::Scene&) {
        auto* go = engine::GameObject::create("Loading");
        label = go->addComponent<engine::Text>();
        label->text = "Loading";
        dots = go->addComponent<game::levelLoadingMenuStart>();
        dots->loadingTxt = label;
    });
    // Calls come at 0, 0.07, 0.14 ... s; sample just after each.
    auto afterCall = [&](int call) {
        while (engine::Time::timeAsDouble() < call * 0.07 + 0.001) rt.frame(0.005f);
        // Frames of 5 ms are much shorter than the 0.07 s between calls, so the text is read
        // before the next call can change it.
        return label->text;
    };
    // The three dotted texts are padded to 13 characters each. The first two calls leave the
    // label's own text, and from the third on each text lasts three calls.
    const char* expected[] = {"Loading",       "Loading",       "Loading . .  ", "Loading . .  ", "Loading . .  ",
                              "Loading . . .", "Loading . . .", "Loading . . .", "Loading .    ", "Loading .    ",
                              "Loading .    ", "Loading . .  ", "Loading . .  ", "Loading . .  ", "Loading . . ."};
    for (int call = 0; call < 15; ++call) EXPECT_EQ(afterCall(call), expected[call]) << "call " << call + 1;
    // The counter grows by one a call and has gone round once: 15 calls less a cycle of 9 leaves
    // 6.
    EXPECT_EQ(dots->n, 6);

    // Shown again later: the cycle goes on where it stopped, at the same pace.
    dots->gameObject().setActive(false);
    rt.frame(0.5f);
    // The counter is read after the pause, so only calls made since the label is shown again are
    // counted. A repeat left over from the first showing would add extra ones.
    int n = dots->n;
    dots->gameObject().setActive(true);
    double start = engine::Time::timeAsDouble();
    while (engine::Time::timeAsDouble() < start + 0.069) rt.frame(0.005f);
    EXPECT_EQ(dots->n, n + 1) << "one call at once, the next 0.07 s later";
}

TEST_F(SplashTest, PrivacyDialogUntilThePlayerAgrees) {
    // The address comes from the settings in the source tree, and the check below looks it up
    // under the same key, so a changed address does not break the test.
    engine::assets::setRoot(std::string(PURSUIT_SOURCE_DIR) + "/assets");
    game::service_settings::reload("");
    // The three runs share one store: the first only reads the policy, the second agrees, and the
    // third must therefore start without the dialog.
    for (int run = 0; run < 3; ++run) {
        SCOPED_TRACE(run);
        game::PrivacyPolicy* policy = nullptr;
        std::map<std::string, engine::GameObject*> refs;
        rt.loadSceneNow("startup", [&](engine::Scene&) {
            policy = engine::GameObject::create("Policy")->addComponent<game::PrivacyPolicy>();
            refs = fillReferences(*policy);
        });
        frames(1);
        EXPECT_EQ(refs["privacyPolicyDialogue"]->activeSelf(), run < 2);
        if (run == 0) {
            policy->ShowPrivacyClicked();
            // The whole list is compared, so the button must open exactly one page.
            EXPECT_EQ(engine::platform::openedUrls(),
                      std::vector<std::string>{game::service_settings::value("PrivacyPolicyUrl")});
            EXPECT_TRUE(refs["privacyPolicyDialogue"]->activeSelf()) << "reading is not agreeing";
            EXPECT_EQ(Prefs::getInt("PolicyCheckDB"), 0);
        }
        if (run == 1) {
            policy->AgreeBtnClicked();
            // Agreeing closes the dialog and stores the 1 within the call, with no frame in
            // between.
            EXPECT_FALSE(refs["privacyPolicyDialogue"]->activeSelf());
            EXPECT_EQ(Prefs::getInt("PolicyCheckDB"), 1);
        }
    }
}

TEST_F(SplashTest, ASecondCopyOfThePersistentObjectRemovesItself) {
    // Each load creates another keeper beside the one that survived, so for a moment there are
    // two.
    auto build = [](engine::Scene&) {
        engine::GameObject::create("Keeper")->addComponent<game::GmeObjNotDesScriptt>();
    };
    rt.loadSceneNow("menu", build);
    frames(1);
    game::GmeObjNotDesScriptt* first = game::GmeObjNotDesScriptt::Instance();
    ASSERT_NE(first, nullptr);
    for (int load = 0; load < 3; ++load) {
        rt.loadSceneNow("menu", build);
        // The newcomer needs this frame to be gone before the objects are counted.
        frames(1);
        auto all = engine::findObjectsOfType<game::GmeObjNotDesScriptt>(true);
        ASSERT_EQ(all.size(), 1u) << "load " << load;
        // It must be the older object that stays, since other code may hold a pointer to it from
        // an earlier scene.
        EXPECT_EQ(all[0], first);
        EXPECT_EQ(game::GmeObjNotDesScriptt::Instance(), first);
    }
}
