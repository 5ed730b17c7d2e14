#include "game/level/NOSControllerzz.h"

#include "engine/core/registry.h"
#include "engine/core/time.h"
#include "engine/vehicle/car_controller.h"
#include "game/level/level_helpers.h"

namespace game {

namespace {
// Gauge per second: a full boost lasts 1 / 0.15 s, an empty gauge refills in 25 s.
constexpr float kDrainRate = 0.15f;
constexpr float kRefillRate = 0.04f;
}  // namespace

void NOSControllerzz::start() { invoke("Initialise", 1.5f); }

void NOSControllerzz::Initialise() {
    // The placed car and its flames exist by now.
    carFlames = engine::findWithTag("nos");
    invoke("InitialiseNos", 0.5f);
}

void NOSControllerzz::InitialiseNos() {
    // Must follow Initialise, because carFlames has to be found before it can be hidden.
    setActive(carFlames, false);
    setActive(SpeedBlurr, false);
}

void NOSControllerzz::NOSbtn_Clickk() {
    // A press while the pause, a tutorial or a finished level has stopped the
    // clock changes nothing: it must not start the level's time again.
    if (engine::Time::timeScale() == 0) return;
    engine::Time::setTimeScale(1);
    engine::Image* gauge = NosImage.get();
    if (!FillBool && gauge && gauge->fillAmount() >= 1) {
        NosBool = true;
        FillBool = true;
    }
}

// The player's nitro input (N, a pad's A) as the car receives it.
bool NOSControllerzz::nitroHeld() {
    engine::CarController* car = playerCar_.get();
    if (!car) playerCar_ = car = engine::findPlayerCar();
    return car && car->controls.nitro;
}

void NOSControllerzz::update() {
    if (nitroHeld()) NOSbtn_Clickk();
    if (NosBool) {
        setActive(carFlames, true);
        setActive(SpeedBlurr, true);
    }
    engine::Image* gauge = NosImage.get();
    if (!gauge) return;
    const float dt = engine::Time::deltaTime();
    if (FillBool) {
        gauge->setFillAmount(gauge->fillAmount() - kDrainRate * dt);
        if (gauge->fillAmount() <= 0) {
            NosBool = false;
            FillBool = false;
            setActive(SpeedBlurr, false);
            setActive(carFlames, false);
        }
    } else if (gauge->fillAmount() <= 1) {
        gauge->setFillAmount(gauge->fillAmount() + kRefillRate * dt);
    } else {
        gauge->setFillAmount(1);
    }
}

void NOSControllerzz::onDisable() {
    // Start-up calls still waiting are dropped, so they do not run on a disabled component.
    cancelInvoke("Initialise");
    cancelInvoke("InitialiseNos");
}

PURSUIT_COMPONENT(NOSControllerzz) {
    t.field("carFlames", &NOSControllerzz::carFlames);
    t.field("SpeedBlurr", &NOSControllerzz::SpeedBlurr);
    t.field("NosImage", &NOSControllerzz::NosImage);
    t.field("NosBool", &NOSControllerzz::NosBool);
    t.field("FillBool", &NOSControllerzz::FillBool);
    t.method("Initialise", &NOSControllerzz::Initialise);
    t.method("InitialiseNos", &NOSControllerzz::InitialiseNos);
    t.method("NOSbtn_Clickk", &NOSControllerzz::NOSbtn_Clickk);
}

}  // namespace game
