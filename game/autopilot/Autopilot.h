#pragma once
// The autopilot: plays the current level through the player's own controls.
// It writes the on-screen controls of the current scheme at each physics step
// (so the car reads them exactly as it reads a player's thumbs), taps the
// nitro, reset and tutorial buttons (the taps land at the UI's next event
// dispatch, as a finger's do), and picks a way of driving by the game mode: hunt and
// ram the criminal, link drifts, smash the props the level still wants, or
// cruise the roads. It lives on an object kept across scene loads.

#include <string>

#include "engine/core/object.h"
#include "game/autopilot/chase_driver.h"
#include "game/autopilot/cruise_driver.h"
#include "game/autopilot/destruction_driver.h"
#include "game/autopilot/drift_driver.h"
#include "game/autopilot/tag_lookup.h"
#include "game/autopilot/thumbs.h"

namespace engine {
class CarController;
}

namespace game {

class GameManagerzz;
class NOSControllerzz;

class Autopilot : public engine::Component {
public:
    // Why the current level is not going well (empty while it is), for the level check.
    std::string trouble;
    int resets = 0;          // reset button presses in this level
    float stuckTime = 0;     // seconds stuck or on its roof in this level
    float traceEvery = 0;    // seconds of game time between log lines of what it sees and does (0: none)
    std::string traceShots;  // a folder: each trace line comes with a screenshot there

    void update() override;
    void fixedUpdate() override;
    void onDisable() override;

    // Creates the autopilot on its own persistent object.
    static Autopilot* create();

private:
    engine::CarController* lookForCar();
    bool levelOver();
    void newCar(engine::CarController* car);
    engine::VehicleControls recover(const autopilot::Drive& d, const engine::VehicleControls& wanted);
    void pressReset();
    void tapTutorial();
    void tapNitro(bool wanted);
    void trace(const autopilot::Drive& d, const engine::VehicleControls& applied, const std::string& status);

    engine::Ref<engine::CarController> car_;
    float carLookedAt_ = 0;
    autopilot::TypeLookup<GameManagerzz> level_;
    autopilot::TypeLookup<NOSControllerzz> nitro_;
    autopilot::Thumbs thumbs_;
    autopilot::ChaseDriver chase_;
    autopilot::DriftDriver drift_;
    autopilot::DestructionDriver destruction_;
    autopilot::CruiseDriver cruise_;
    bool driving_ = false;
    float flipped_ = 0, stuck_ = 0, reversing_ = 0, reverseSteer_ = 0;
    int reverses_ = 0;
    autopilot::Vec3 stuckAt_{};
    float windowTime_ = 0, windowPushing_ = 0;  // of the current look at whether it gets anywhere
    autopilot::Vec3 windowStart_{};
    double lastReset_ = -100, secondPressAt_ = -1;
    float tutorialTap_ = 0;
    bool tapPending_ = false;  // a tap of reset or nitro waits for the event dispatch
    double tracedAt_ = -1e9;
};

}  // namespace game
