#include "game/autopilot/Autopilot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/physics/rigidbody.h"
#include "engine/platform/platform.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/vehicle/car_controller.h"
#include "engine/vehicle/vehicle_settings.h"
#include "game/level/GameManagerzz.h"
#include "game/level/NOSControllerzz.h"
#include "game/level/TUTScriptt.h"
#include "game/state/game_mode.h"
#include "game/vehicle/PlayerResetScriptt.h"

namespace game {
namespace {

using autopilot::Vec3;

constexpr float kFlippedUp = 0.35f;  // the car's up axis this low: on its side or roof
constexpr float kFlippedFor = 1.5f;
constexpr float kStuckKmh = 3;
constexpr float kStuckFor = 1.6f;
constexpr float kReverseFor = 1.2f;
constexpr int kReversesBeforeReset = 3;
constexpr float kProgressWindow = 4;  // seconds over which a car that wants to go must get somewhere
constexpr float kProgressMetres = 5;
constexpr float kTutorialTapEvery = 0.4f;  // seconds of real time between page taps
constexpr double kSecondPressAfter = 1.0;  // destruction: the second press goes to the start point

// The tag alone is not enough: the controller may sit on a child object, and it must have
// playerInput set. Null when no tagged object qualifies.
engine::CarController* findPlayerCar() {
    for (engine::GameObject* go : engine::findGameObjectsWithTag("Player"))
        if (auto* car = go->getComponentInChildren<engine::CarController>(); car && car->playerInput) return car;
    return nullptr;
}

// The button on screen that calls `method` of `target`, if one is shown.
engine::Button* buttonCalling(const engine::Component& target, std::string_view method) {
    for (engine::Button* b : engine::findObjectsOfType<engine::Button>()) {
        if (!b->interactable || !b->isActiveAndEnabled()) continue;
        for (size_t i = 0; i < b->onClickTargets.size() && i < b->onClickMethods.size(); ++i)
            if (b->onClickTargets[i].get() == &target && b->onClickMethods[i] == method) return b;
    }
    return nullptr;
}

}  // namespace

Autopilot* Autopilot::create() {
    auto* go = engine::GameObject::create("Autopilot");
    engine::dontDestroyOnLoad(go);
    return go->addComponent<Autopilot>();
}

void Autopilot::newCar(engine::CarController* car) {
    car_ = car;
    chase_ = {};
    drift_ = {};
    destruction_ = {};
    cruise_ = {};
    thumbs_.release();
    flipped_ = stuck_ = reversing_ = 0;
    reverses_ = 0;
    windowTime_ = windowPushing_ = 0;
    if (car) windowStart_ = car->transform().position();
    resets = 0;
    stuckTime = 0;
    trouble.clear();
    lastReset_ = -100;
    secondPressAt_ = -1;
}

void Autopilot::onDisable() {
    thumbs_.release();
    driving_ = false;
}

void Autopilot::tapTutorial() {
    tutorialTap_ -= engine::Time::unscaledDeltaTime();
    if (tutorialTap_ > 0) return;
    for (TUTScriptt* pager : engine::findObjectsOfType<TUTScriptt>()) {
        if (engine::Button* page = buttonCalling(*pager, "TutorialBtn_Click"))
            page->tap();
        else
            pager->TutorialBtn_Click();
        tutorialTap_ = kTutorialTapEvery;
        return;
    }
}

void Autopilot::pressReset() {
    auto* scorer = car_ ? car_->gameObject().getComponent<PlayerResetScriptt>() : nullptr;
    if (!scorer) return;
    // The HUD's reset button when there is one, tapped as a finger would; else its action.
    engine::Button* button = scorer->ResetBtn.get();
    if (button && button->interactable && button->isActiveAndEnabled()) {
        // A tap waits for the frame's event dispatch: the steps before it
        // (two at 30 frames a second) must not tap again.
        if (tapPending_) return;
        button->tap();
        tapPending_ = true;
    } else {
        scorer->CarResetBtn_Click();
    }
    ++resets;
}

void Autopilot::tapNitro(bool wanted) {
    if (!wanted) return;
    auto* nos = nitro_.get();
    engine::Image* gauge = nos ? nos->NosImage.get() : nullptr;
    if (!nos || !gauge || nos->FillBool || gauge->fillAmount() < 1 || tapPending_) return;
    if (engine::Button* button = buttonCalling(*nos, "NOSbtn_Clickk")) {
        button->tap();
        tapPending_ = true;
    } else {
        nos->NOSbtn_Clickk();
    }
}

engine::VehicleControls Autopilot::recover(const autopilot::Drive& d, const engine::VehicleControls& wanted) {
    const bool destruction = engine::Prefs::getInt(keys::ModeDB) == mode::kDestruction;
    // A pending second press sends a destruction car back to the level's start point.
    if (secondPressAt_ >= 0 && d.now >= secondPressAt_) {
        secondPressAt_ = -1;
        pressReset();
    }
    auto reset = [&] {
        // Stuck again soon after a lift: go back to the start point instead.
        bool again = d.now - lastReset_ < 20;
        pressReset();
        if (destruction && again) secondPressAt_ = d.now + kSecondPressAfter;
        lastReset_ = d.now;
        flipped_ = stuck_ = reversing_ = 0;
        reverses_ = 0;
    };
    engine::Rigidbody* body = d.car.body();
    if (body && body->fellOutOfWorld()) {
        reset();
        return {};
    }
    flipped_ = d.transform.up().y < kFlippedUp ? flipped_ + d.dt : 0;
    if (flipped_ > kFlippedFor) {
        stuckTime += flipped_;
        reset();
        return {};
    }
    if (reversing_ > 0) {
        reversing_ -= d.dt;
        engine::VehicleControls back;
        back.brake = 1;  // held at a standstill, the brake backs up
        back.steer = reverseSteer_;
        return back;
    }
    bool pushing = wanted.throttle > 0.3f && std::abs(d.kmh) < kStuckKmh;
    stuck_ = pushing ? stuck_ + d.dt : std::max(0.0f, stuck_ - d.dt);
    // Rocking to and fro on the spot (against a car on its roof, say) is stuck too.
    windowTime_ += d.dt;
    if (wanted.throttle > 0.3f) windowPushing_ += d.dt;
    bool going = true;
    if (windowTime_ >= kProgressWindow) {
        going = autopilot::flatDistance(windowStart_, d.transform.position()) >= kProgressMetres ||
                windowPushing_ < windowTime_ * 0.5f;
        windowTime_ = windowPushing_ = 0;
        windowStart_ = d.transform.position();
    }
    if (stuck_ > kStuckFor || !going) {
        stuckTime += stuck_;
        stuck_ = 0;
        if (reverses_ == 0) stuckAt_ = d.transform.position();
        if (++reverses_ > kReversesBeforeReset && autopilot::flatDistance(stuckAt_, d.transform.position()) < 6) {
            reset();
            return {};
        }
        if (reverses_ > kReversesBeforeReset) reverses_ = 1, stuckAt_ = d.transform.position();
        reversing_ = kReverseFor;
        reverseSteer_ = wanted.steer >= 0 ? -1.0f : 1.0f;
        return {};
    }
    return wanted;
}

engine::CarController* Autopilot::lookForCar() {
    // The car it drives stays its car while it is there, in play and driven by
    // the player's input; a fresh search now and then catches a switch.
    engine::CarController* car = car_.get();
    const float now = engine::Time::unscaledTime();
    if (!car || car->gameObject().isDestroying() || !car->gameObject().activeInHierarchy() || !car->playerInput ||
        now - carLookedAt_ >= 0.5f || now < carLookedAt_) {
        car = findPlayerCar();
        carLookedAt_ = now;
    }
    if (car != car_.get()) newCar(car);
    return car;
}

bool Autopilot::levelOver() {
    auto* level = level_.get();
    return level && (level->LevelClear || level->MissionFailed || level->isALreadyPaused);
}

void Autopilot::update() {
    tapPending_ = false;  // the frame's event dispatch has delivered it
    engine::CarController* car = lookForCar();
    if (!car) {
        if (driving_) thumbs_.release();
        driving_ = false;
        // In a level with no car it can drive there is nothing to play.
        if (engine::findObjectOfType<GameManagerzz>()) trouble = "no drivable player car";
        return;
    }
    // A tutorial stops the clock until its pages are tapped through.
    if (engine::Time::timeScale() <= 0) {
        tapTutorial();
        thumbs_.release();
        return;
    }
    if (levelOver())
        thumbs_.apply({0, 0, 1, 0, false}, engine::vehicle_settings::controlType(), engine::Time::deltaTime());
}

// It drives at the physics step, as the car reads its controls there, so that
// it drives alike at any frame rate.
void Autopilot::fixedUpdate() {
    engine::CarController* car = lookForCar();
    if (!car || levelOver()) return;
    driving_ = true;
    const float dt = engine::Time::fixedDeltaTime();
    // The step's own time, so that its clocks tick alike at any frame rate.
    const double now = engine::Runtime::current().timeState().fixedTime;
    autopilot::Drive d{*car, car->transform(), car->speed(), dt, now};
    auto* scorer = car->gameObject().getComponent<PlayerResetScriptt>();

    engine::VehicleControls wanted;
    bool nitro = false;
    std::string status;
    switch (engine::Prefs::getInt(keys::ModeDB)) {
        case mode::kCopChase:
            wanted = chase_.drive(d);
            nitro = chase_.wantsNitro();
            if (chase_.wantsReset()) pressReset();
            trouble = chase_.trouble();
            if (traceEvery > 0) status = chase_.status();
            break;
        case mode::kDrift:
            wanted = drift_.drive(d);
            trouble = drift_.trouble();
            if (traceEvery > 0) status = drift_.status();
            break;
        case mode::kDestruction:
            wanted = destruction_.drive(d, scorer);
            nitro = destruction_.wantsNitro();
            trouble = destruction_.trouble();
            if (traceEvery > 0) status = destruction_.status();
            break;
        default: {
            std::vector<Vec3> road;
            if (scorer)
                for (const auto& point : scorer->path)
                    if (engine::Transform* t = point.get()) road.push_back(t->position());
            wanted = cruise_.drive(d, road);
            trouble = cruise_.trouble();
            if (traceEvery > 0) status = cruise_.status();
            break;
        }
    }
    engine::VehicleControls applied = recover(d, wanted);
    if (trouble.empty() && resets > 6) trouble = "keeps getting stuck";
    tapNitro(nitro && applied.throttle > 0.5f);
    thumbs_.apply(applied, engine::vehicle_settings::controlType(), dt);
    if (traceEvery > 0) trace(d, applied, status);
}

void Autopilot::trace(const autopilot::Drive& d, const engine::VehicleControls& c, const std::string& status) {
    if (d.now - tracedAt_ < traceEvery) return;
    tracedAt_ = d.now;
    const Vec3 p = d.transform.position();
    char line[256];
    std::snprintf(line, sizeof line,
                  "autopilot %.1f s: at %.0f %.1f %.0f heading %.0f, %.0f km/h; steer %.2f gas %.2f brake %.2f "
                  "handbrake %.0f; gear %d at %.0f rpm, car took gas %.2f brake %.2f; resets %d",
                  d.now, p.x, p.y, p.z, d.transform.eulerAngles().y, d.kmh, c.steer, c.throttle, c.brake, c.handbrake,
                  d.car.gear(), d.car.engineRpm(), d.car.appliedControls().throttle, d.car.appliedControls().brake,
                  resets);
    engine::log::info(std::string(line) + (status.empty() ? "" : "; " + status) +
                      (trouble.empty() ? "" : "; trouble: " + trouble));
    if (!traceShots.empty()) {
        std::snprintf(line, sizeof line, "%s/mode%d-level%d-%06.1f.png", traceShots.c_str(),
                      engine::Prefs::getInt(keys::ModeDB),
                      engine::Prefs::getInt(levelKeyOf(engine::Prefs::getInt(keys::ModeDB))), d.now);
        engine::platform::captureScreen(line);
    }
}

PURSUIT_COMPONENT(Autopilot) {
    t.field("trouble", &Autopilot::trouble);
    t.field("resets", &Autopilot::resets);
    t.field("stuckTime", &Autopilot::stuckTime);
}

}  // namespace game
