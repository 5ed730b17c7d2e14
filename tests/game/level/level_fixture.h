/*
 * Builds a complete gameplay scene in code and gives the level tests helpers to load, step and
 * inspect it. loadLevel runs buildLevelScene inside a runtime load and returns a LevelScene, whose
 * names lead to borrowed pointers into that scene. LevelTest first resets the process-wide state
 * and swaps in its own preferences; a test then stores its choices, loads, and advances time with
 * run. For scene changes that the game makes itself, setFixtureBuildList rebuilds the same scene
 * and refills the caller's LevelScene each time.
 */
#pragma once
// A small gameplay scene built in code: the level controller with every object
// it switches, eight car templates, 30 spawn points, the HUD paths the drift
// scorer looks up, the criminal's health bar, the siren and both banners.
// Each test sets the saved choices first, then loads the scene.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/registry.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/platform/advertising.h"
#include "engine/platform/analytics.h"
#include "engine/platform/platform.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/vehicle/car_controller.h"
#include "game/level/DriftController.h"
#include "game/level/GameManagerzz.h"
#include "game/services/RectangleBannerAd_aa.h"
#include "game/state/keys.h"

namespace level_test {

using engine::GameObject;
using engine::Prefs;
namespace keys = game::keys;

// One step of a 60 Hz clock; expected values and tolerances in the tests are worked out from it.
inline constexpr float kFrame = 1.0f / 60.0f;

// Runs code in its update, before the level controller's (it is enabled first).
class FrameHook : public engine::Component {
public:
    std::function<void()> onUpdate;
    void update() override {
        // Does nothing until a test assigns a function.
        if (onUpdate) onUpdate();
    }
};

// Owns nothing in the scene but its share of the two sprites. It can be copied freely, but the
// pointers are of use only while that scene is loaded.
struct LevelScene {
    game::GameManagerzz* gm = nullptr;
    FrameHook* hook = nullptr;
    engine::AdvertisingService* ads = nullptr;
    game::RectangleBannerAd_aa* banner = nullptr;
    engine::Image* healthbar = nullptr;
    std::map<std::string, GameObject*> objects;
    // Two separate sprites, so a test can tell by pointer which of them an image shows.
    std::shared_ptr<engine::Sprite> selected, unselected;

    // Uses find, so asking for an unknown name gives null and adds no entry to the map.
    GameObject* operator[](const std::string& name) const {
        auto it = objects.find(name);
        return it == objects.end() ? nullptr : it->second;
    }
    // Reads the object's own flag and ignores its parents. An unknown name counts as inactive.
    bool active(const std::string& name) const {
        GameObject* go = (*this)[name];
        return go && go->activeSelf();
    }
    std::string text(const std::string& name) const {
        GameObject* go = (*this)[name];
        auto* t = go ? go->getComponent<engine::Text>() : nullptr;
        // The marker keeps a missing object or label apart from a label that is empty.
        return t ? t->text : "<none>";
    }
    game::DriftController* drift() const {
        // The placed car is looked up on each call, since it does not exist when the scene is
        // built. Before it is placed the result is null.
        GameObject* car = gm->PlayerCar.get();
        return car ? car->getComponent<game::DriftController>() : nullptr;
    }
};

// Each entry is at once the object's name, its key in LevelScene::objects and the name of a
// controller field. A field renamed in the controller must be renamed here, or setField fails.
inline const char* const kObjectFields[] = {
    "Helicopter",
    "BustedText",
    "PauseDialogue",
    "LevelCompleteDialogue",
    "DriftLevelCompleteDialogue",
    "LevelFailDialogue",
    "ControlsSelectPanel",
    "GamePlayButtons",
    "ControlsButtons",
    "TimerButton",
    "GameScoreButton",
    "Track01",
    "Track02",
    "Track04",
    "OffRoadTrack",
    "Track01_Day",
    "Track01_Night",
    "Track02_Day",
    "Track02_Night",
    "Track04_Day",
    "Track04_Night",
    "OffRoadTrack_Summer",
    "OffRoadTrack_Winter",
    "OffRoadTrack_Autmn",
    "City",
    "City_Day",
    "City_Night",
    "City_Snow",
    "Track01_Traffic",
    "Track02_Traffic",
    "Track04_Traffic",
    "OffRoadTrack_Traffic",
    "SirenONBtn",
    "SirenOFFBtn",
    "ChaseBadge_1",
    "ChaseBadge_2",
    "ChaseBadge_3",
    "ChaseBadge_Dark_1",
    "ChaseBadge_Dark_2",
    "ChaseBadge_Dark_3",
    "DriftBadge_1",
    "DriftBadge_2",
    "DriftBadge_3",
    "DriftBadge_Dark_1",
    "DriftBadge_Dark_2",
    "DriftBadge_Dark_3",
    "LoadingPanel",
    "RateusPanel",
    "TutorialPanel",
    "DriftingTutorialPanel",
    "DestructionTutorialPanel",
    "DriftBGMusicc",
    "DriftBGONBtn",
    "DriftBGOFFBtn",
    "DriftBUTTON",
};
// These fields hold the Text component, not the object that carries it.
inline const char* const kTextFields[] = {
    "TimeShow",           "BonusScoreText",  "EarnedScoreText",         "DeductedScoreText",
    "TotalWinsScoreText", "DriftPointsText", "DriftTotalCoinsWinsText", "DriftBonusScoreText"};
inline const char* const kImageFields[] = {"TiltImg", "SteerImg", "ArrowImg", "JoystickImg"};

// Position and heading of spawn entry i.
inline engine::Vec3 spawnPosition(int i) { return {10.0f * i, 0.5f, -3.0f * i}; }
// Every index gets its own place and heading, so a test can tell which entry was used: entry 3 is
// at (30, 0.5, -9), turned by 21 degrees.
inline engine::Quat spawnRotation(int i) { return engine::Quat::euler(0, 7.0f * i, 0); }

inline GameObject* child(GameObject* parent, const std::string& name) { return GameObject::create(name, parent); }

// Fills the scene; sets fields through the registry by name, as a scene file does.
inline void buildLevelScene(LevelScene& s, int spawnPoints = 30) {
    // Fails the test if the field is missing or refuses the value. ASSERT returns from this lambda
    // only, so building goes on with the next field.
    auto setField = [](engine::Component& c, const std::string& name, engine::FieldValue v) {
        const engine::FieldInfo* f = c.typeInfo()->findField(name);
        ASSERT_NE(f, nullptr) << name;
        ASSERT_TRUE(f->set(c, v)) << name;
    };

    // The hook and the controller come first, so everything below wakes after the controller.
    GameObject* hookObject = GameObject::create("Hook");
    s.hook = hookObject->addComponent<FrameHook>();
    GameObject* manager = GameObject::create("GameManager");
    s.gm = manager->addComponent<game::GameManagerzz>();
    // The drift tests count one-shot clicks on this source.
    manager->addComponent<engine::AudioSource>()->playOnAwake = false;
    s.objects["GameManager"] = manager;

    for (const char* name : kObjectFields) {
        GameObject* go = GameObject::create(name);
        s.objects[name] = go;
        // References are handed over as the base Object pointer, whatever the field's own type.
        setField(*s.gm, name, static_cast<engine::Object*>(go));
    }
    for (const char* name : kTextFields) {
        GameObject* go = GameObject::create(name);
        s.objects[name] = go;
        setField(*s.gm, name, static_cast<engine::Object*>(go->addComponent<engine::Text>()));
    }
    s.selected = std::make_shared<engine::Sprite>();
    s.unselected = std::make_shared<engine::Sprite>();
    for (const char* name : kImageFields) {
        GameObject* go = GameObject::create(name);
        s.objects[name] = go;
        setField(*s.gm, name, static_cast<engine::Object*>(go->addComponent<engine::Image>()));
    }
    setField(*s.gm, "ControlSelected", std::static_pointer_cast<engine::Asset>(s.selected));
    setField(*s.gm, "ControlUnSelected", std::static_pointer_cast<engine::Asset>(s.unselected));
    // An empty clip is enough, as the tests count clicks and do not listen to them.
    setField(*s.gm, "btn_click", std::static_pointer_cast<engine::Asset>(std::make_shared<engine::AudioClip>()));
    for (int n = 1; n <= 20; ++n) {
        std::string name = "Level_" + std::to_string(n);
        GameObject* go = GameObject::create(name);
        // Level roots start hidden, so one that is active after the load was switched on by the
        // game.
        go->setActive(false);
        s.objects[name] = go;
        setField(*s.gm, name, static_cast<engine::Object*>(go));
    }
    for (int n = 1; n <= 10; ++n) {
        std::string name = "Des_Level_" + std::to_string(n);
        GameObject* go = GameObject::create(name);
        go->setActive(false);
        s.objects[name] = go;
        setField(*s.gm, name, static_cast<engine::Object*>(go));
    }
    // Panels and effects that must be seen to appear start hidden. The other objects from the list
    // stay on, so tests can see them being switched off.
    for (const char* name :
         {"Helicopter", "BustedText", "PauseDialogue", "LevelCompleteDialogue", "DriftLevelCompleteDialogue",
          "LevelFailDialogue", "ControlsSelectPanel", "LoadingPanel", "RateusPanel", "TutorialPanel",
          "DriftingTutorialPanel", "DestructionTutorialPanel", "DriftBUTTON", "City"})
        s.objects[name]->setActive(false);

    // Eight car templates under a hidden holder, each with its drift scorer and flames.
    GameObject* templates = GameObject::create("Templates");
    // Switched off before the cars are added, so nothing on a template wakes. The cars' own flags
    // stay on, and a copy placed outside the holder is active.
    templates->setActive(false);
    const engine::FieldInfo* cars = s.gm->typeInfo()->findField("PlayerCars");
    // The array needs its size before setAt can fill it by index.
    cars->resize(*s.gm, 8);
    for (int i = 0; i < 8; ++i) {
        GameObject* car = child(templates, "Car" + std::to_string(i));
        car->setTag("Player");
        car->addComponent<engine::CarController>();
        auto* drift = car->addComponent<game::DriftController>();
        GameObject* flames = child(car, "Flames");
        flames->setTag("nos");
        // The scorer's own references point at children of the same car, so each template is
        // complete in itself.
        drift->DrivingHands = child(car, "Hands");
        drift->Driver = child(car, "Driver");
        drift->DriftSmoke = child(car, "Smoke");
        cars->setAt(*s.gm, static_cast<size_t>(i), static_cast<engine::Object*>(car));
    }
    const engine::FieldInfo* points = s.gm->typeInfo()->findField("PlayerInsPoint");
    // The count is a parameter, so a test can give the controller a shorter list than the usual
    // 30.
    points->resize(*s.gm, static_cast<size_t>(spawnPoints));
    for (int i = 0; i < spawnPoints; ++i) {
        GameObject* p = GameObject::create("Spawn" + std::to_string(i));
        p->transform().setPositionAndRotation(spawnPosition(i), spawnRotation(i));
        points->setAt(*s.gm, static_cast<size_t>(i), static_cast<engine::Object*>(p));
    }

    // HUD paths of the drift scorer.
    GameObject* hud = GameObject::create("HudCanvas");
    // Names and nesting both matter here, because the scorer finds these objects by path, as in
    // HudCanvas/DriftTire/DriftText.
    GameObject* tire = child(hud, "DriftTire");
    // The gauge starts empty, so points have to be earned by filling it first.
    tire->addComponent<engine::Image>()->setFillAmount(0);
    GameObject* driftText = child(tire, "DriftText");
    driftText->addComponent<engine::Text>();
    GameObject* target = child(hud, "DriftTargetScore");
    GameObject* targetText = child(target, "TargetText");
    targetText->addComponent<engine::Text>();
    // Reads from the inside out and makes GamePlayCanvas/GamePlayBtns/Score/ScoreShow.
    GameObject* score = child(child(child(GameObject::create("GamePlayCanvas"), "GamePlayBtns"), "Score"), "ScoreShow");
    score->addComponent<engine::Text>();
    s.objects["DriftTire"] = tire;
    s.objects["DriftText"] = driftText;
    s.objects["DriftTargetScore"] = target;
    s.objects["TargetText"] = targetText;
    s.objects["ScoreShow"] = score;

    GameObject* bar = GameObject::create("EnemyHealthbar");
    // The health bar and the siren are given to no field; their tags are the only link to them, so
    // the spelling has to stay exact.
    bar->setTag("EnemyHealthbar");
    s.healthbar = bar->addComponent<engine::Image>();
    GameObject* siren = GameObject::create("Siren");
    siren->setTag("Sirenn");
    s.objects["Siren"] = siren;

    // The advertising service lives for the whole run: a scene loaded later uses the first one.
    s.ads = engine::AdvertisingService::instance();
    if (!s.ads) s.ads = GameObject::create("Ads")->addComponent<engine::AdvertisingService>();
    s.banner = GameObject::create("Banner")->addComponent<game::RectangleBannerAd_aa>();
}

// Loads the fixture as the scene of `buildIndex` (2 roads, 3 city).
inline LevelScene loadLevel(engine::Runtime& rt, int buildIndex = 2, int spawnPoints = 30) {
    LevelScene s;
    rt.loadSceneNow(
        "fixture", [&](engine::Scene&) { buildLevelScene(s, spawnPoints); }, buildIndex);
    return s;
}

// A build list whose gameplay entries build the fixture again; `latest` sees each new one.
inline void setFixtureBuildList(engine::Runtime& rt, LevelScene* latest) {
    auto levelEntry = [latest](const char* name) {
        return engine::BuildEntry{name, [latest] {
                                      // Each load gets a new source. The old contents are cleared
                                      // first, so no pointer to the previous scene is left under a
                                      // name.
                                      return std::make_unique<engine::FunctionSceneSource>([latest](engine::Scene&) {
                                          *latest = LevelScene{};
                                          buildLevelScene(*latest);
                                      });
                                  }};
    };
    // The position in the list is the build index: 2 is roads and 3 is city, the same numbers
    // loadLevel takes.
    rt.buildList() = {
        {"startup", [] { return std::make_unique<engine::FunctionSceneSource>([](engine::Scene&) {}); }},
        {"menu", [] { return std::make_unique<engine::FunctionSceneSource>([](engine::Scene&) {}); }},
        levelEntry("roads"),
        levelEntry("city"),
    };
}

inline void run(engine::Runtime& rt, float seconds, float dt = kFrame) {
    // The small margin absorbs rounding in the summed time: 0.5 s gives 30 frames and not 31. Zero
    // seconds run no frame.
    for (float t = 0; t < seconds - 1e-4f; t += dt) rt.frame(dt);
}

// A full-screen ad was asked for: the request is pending, or the advertising
// service has served it already and passed its alternation key (0 in a fresh store) on.
inline bool adRequested(const char* requestKey, const char* alternationKey) {
    // Looks at both keys, because the request may have been served before the test gets to check
    // it.
    return Prefs::getInt(requestKey) == 1 || Prefs::getInt(alternationKey) == 1;
}

// Keeps the order of recording and any repeats, so a test can compare whole sequences.
inline std::vector<std::string> eventNames(engine::analytics::Channel channel) {
    std::vector<std::string> out;
    for (const auto& e : engine::analytics::recorded())
        if (e.channel == channel) out.push_back(e.name);
    return out;
}
inline std::vector<std::string> playEvents() { return eventNames(engine::analytics::Channel::Service); }
inline std::vector<std::string> progressEvents() { return eventNames(engine::analytics::Channel::Engine); }

// Fresh process-wide state for each test: preferences, platform facts, events, audio pause.
class LevelTest : public ::testing::Test {
protected:
    // prefs_ already exists when this runs, so the two values written here go to the test's own
    // store. They are defaults that a test may overwrite before it loads.
    void SetUp() override {
        engine::platform::resetForTests();
        engine::analytics::clearRecorded();
        engine::AudioListener::setPause(false);
        Prefs::setString(keys::Sound_Status, "True");
        Prefs::setInt(keys::FisrtTimeConDB, 1);
    }
    // The pause is process-wide, so a test that ends paused must not pass it on.
    void TearDown() override { engine::AudioListener::setPause(false); }

    // Sets the mode and its level key.
    static void choose(int gameMode, int level) {
        // The mode is stored even when it has no level key: mode 4, for example, writes ModeDB and
        // nothing else. Modes 0 to 3 index the table below, so its order must match the mode
        // numbers.
        Prefs::setInt(keys::ModeDB, gameMode);
        static const char* const kLevelKeys[] = {keys::LevelSelDB, keys::DriftLevelSelDB, keys::FreeRideLevelSelDB,
                                                 keys::DesLevelSelDB};
        if (gameMode >= 0 && gameMode <= 3) Prefs::setInt(kLevelKeys[gameMode], level);
    }

    // Declared before the runtime and therefore destroyed after it, so anything the runtime saves
    // while closing still lands in this store.
    engine::ScopedPrefsStore prefs_;
    engine::Runtime rt_;
};

}  // namespace level_test
