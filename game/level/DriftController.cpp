/*
 * Scores drifting on the player's car and matches the driver model to the camera view. Enabling
 * decides from the scene and mode whether drift counts here and looks up the HUD parts by path;
 * each update then does the view swap first and goes on to scoring only in a drift level. Drifting
 * fills a gauge, and only a full gauge earns points. Scoring runs before the target check, so
 * points can finish the level in the frame they are earned, by way of the level manager's
 * LevelClear flag.
 */
#include "game/level/DriftController.h"

#include <cmath>

#include "engine/core/registry.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/prefs/prefs.h"
#include "engine/vehicle/car_controller.h"
#include "engine/vehicle/vehicle_camera.h"
#include "game/level/GameManagerzz.h"
#include "game/level/level_helpers.h"
#include "game/level/level_table.h"
#include "game/state/game_mode.h"

namespace game {

using engine::Prefs;
using engine::Time;

namespace {

// Gives null both when the path finds no object and when the object has no T, so the later uses
// test for null.
template <class T>
T* componentAt(const char* path) {
    engine::GameObject* go = engine::find(path);
    return go ? go->getComponent<T>() : nullptr;
}

// Points per second of drifting once the gauge is full; gauge per second.
constexpr float kPointsPerSecond = 10.0f;
// From empty, the gauge needs 1 / 0.6, about 1.7 seconds, of drifting to fill; from full it drains
// in one second.
constexpr float kGaugeFillRate = 0.6f;
constexpr float kGaugeDrainRate = 1.0f;

}  // namespace

void DriftController::onEnable() {
    const int scene = engine::SceneManager::activeBuildIndex();
    const int gameMode = Prefs::getInt(keys::ModeDB);
    driftLevel_ = scene == scene_index::kRoads && gameMode == mode::kDrift;
    if (driftLevel_) {
        carController = gameObject().getComponent<engine::CarController>();
        GameManagerzzScript = engine::findObjectOfType<GameManagerzz>();
        DriftTireImg = componentAt<engine::Image>("HudCanvas/DriftTire");
        DrifttTextt = componentAt<engine::Text>("HudCanvas/DriftTire/DriftText");
        DrifttTargetTextt = componentAt<engine::Text>("HudCanvas/DriftTargetScore/TargetText");
        GamePlayScoreTextt = componentAt<engine::Text>("GamePlayCanvas/GamePlayBtns/Score/ScoreShow");
        TargetDriftScore = level_table::driftTarget(Prefs::getInt(keys::DriftLevelSelDB));
        setText(DrifttTargetTextt, std::to_string(TargetDriftScore));
    } else if (scene == scene_index::kRoads || (scene == scene_index::kCity && gameMode == mode::kDestruction)) {
        // Levels of these scenes that score no drift hide the smoke and the target; any other
        // scene leaves both as they are.
        setActive(DriftSmoke, false);
        DriftTargetScoreObbj = engine::find("HudCanvas/DriftTargetScore");
        setActive(DriftTargetScoreObbj, false);
    }
}

void DriftController::update() {
    // The driver model gives way to the driving hands in the in-car view.
    if (!camera_) camera_ = engine::findObjectOfType<engine::VehicleCamera>();
    // The search is repeated each frame until it finds a camera; before that neither model is
    // switched.
    if (const engine::VehicleCamera* camera = camera_.get()) {
        const bool inCar = camera->cameraMode == engine::VehicleCamera::kInCar;
        setActive(DrivingHands, inCar);
        setActive(Driver, !inCar);
    }

    if (!driftLevel_) return;
    if (const engine::CarController* car = carController.get()) scoreDrift(car->isDrifting());

    GameManagerzz* level = GameManagerzzScript.get();
    if (!level) return;
    // The score has to pass the target: with a target of 500, 500 is not enough and 501 is.
    // Clearing the flag makes this a single report.
    if (DriftCompleteBool && DriftScore > TargetDriftScore) {
        level->LevelClear = true;
        DriftCompleteBool = false;
    }
    // Happens once, from drift level 2 on, when the score reaches 21. A stored 1 goes to the off
    // handler, any other value to the on handler.
    if (DriftBGBool && Prefs::getInt(keys::DriftLevelSelDB) >= 2 && DriftScore >= 21) {
        setActive(level->DriftBUTTON, true);
        if (Prefs::getInt(keys::DriftMusicDB) == 1)
            level->DriftBG_OffClick();
        else
            level->DriftBG_ONClick();
        DriftBGBool = false;
    }
}

void DriftController::scoreDrift(bool drifting) {
    engine::Image* gauge = DriftTireImg.get();
    // A missing gauge reads as empty, so the branches that need a fill above 0 can use the pointer
    // without testing it again.
    const float fill = gauge ? gauge->fillAmount() : 0.0f;
    const float dt = Time::deltaTime();
    if (drifting) {
        if (fill >= 1) {
            DrifttScoreeCount += dt * kPointsPerSecond;
            // Points gather in a float because one frame at 60 per second adds only about 0.17,
            // which a whole number would lose every time.
            DriftScore = static_cast<int>(std::floor(DrifttScoreeCount));
            setText(DrifttTextt, std::to_string(DriftCounter) + "x");
            std::string shown = "+";  // appended, not literal + temporary: GCC 12 warns wrongly at -O3
            shown += std::to_string(DriftScore);
            setText(GamePlayScoreTextt, std::move(shown));
            gauge->setFillAmount(1);
        } else if (gauge) {
            gauge->setFillAmount(fill + dt * kGaugeFillRate);
        }
        // While drifting, the counter rises at most once per fireRate seconds, even before the
        // gauge is full. It feeds only the "x" label; the points do not depend on it.
        if (Time::time() > nextFire) {
            ++DriftCounter;
            nextFire = Time::time() + fireRate;
        }
        setActive(DriftSmoke, true);
    } else {
        // Smoke and counter last until the gauge has drained, so a drift resumed before then
        // carries the counter on.
        if (fill <= 0) {
            setActive(DriftSmoke, false);
            DriftCounter = 0;
            if (gauge) gauge->setFillAmount(0);
        } else {
            gauge->setFillAmount(fill - dt * kGaugeDrainRate);
        }
        setText(DrifttTextt, "");
    }
}

PURSUIT_COMPONENT(DriftController) {
    using D = DriftController;
    t.field("carController", &D::carController);
    t.field("DriftTireImg", &D::DriftTireImg);
    t.field("DrifttTextt", &D::DrifttTextt);
    t.field("DrifttTargetTextt", &D::DrifttTargetTextt);
    t.field("DriftTargetScoreObbj", &D::DriftTargetScoreObbj);
    t.field("DriftCounter", &D::DriftCounter);
    t.field("DrifttScoreeCount", &D::DrifttScoreeCount);
    t.field("DriftScore", &D::DriftScore);
    t.field("nextFire", &D::nextFire);
    t.field("fireRate", &D::fireRate);
    t.field("DrivingHands", &D::DrivingHands);
    t.field("Driver", &D::Driver);
    t.field("GamePlayScoreTextt", &D::GamePlayScoreTextt);
    t.field("DriftSmoke", &D::DriftSmoke);
    t.field("TargetDriftScore", &D::TargetDriftScore);
    t.field("GameManagerzzScript", &D::GameManagerzzScript);
    t.field("DriftCompleteBool", &D::DriftCompleteBool);
    t.field("DriftBGBool", &D::DriftBGBool);
}

}  // namespace game
