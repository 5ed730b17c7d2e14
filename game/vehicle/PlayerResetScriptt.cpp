/*
 * Runs the player car's contact scoring, destruction targets, nitro kick and its reset and repair
 * buttons. Enabling looks up the scene objects and, in destruction mode, loads the level's four
 * counters; smashed props lower them, and each frame copies them to the objective text and the
 * game manager. The scoring contacts share one armed flag: a scored hit clears it and a delayed
 * call sets it again, so contacts in between score nothing. Mode, level and scores live in the
 * saved preferences and are read anew when needed.
 */
#include "game/vehicle/PlayerResetScriptt.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/collision.h"
#include "engine/core/registry.h"
#include "engine/core/time.h"
#include "engine/physics/rigidbody.h"
#include "engine/prefs/prefs.h"
#include "engine/vehicle/car_controller.h"
#include "game/level/GameManagerzz.h"
#include "game/level/NOSControllerzz.h"
#include "game/state/keys.h"
#include "game/vehicle/impact_feedback.h"

namespace game {
namespace {

using engine::Prefs;
using engine::Vec3;

// The saved mode values told apart here. In any other mode onEnable looks up no score text, and
// the reset button uses the track's reset points as in a chase.
constexpr int kModeChase = 0;
constexpr int kModeDestruction = 3;

// Props smash only above this speed (km/h); exactly 50 is not enough.
constexpr float kSmashSpeed = 50.0f;
// Seconds from a scored contact until the pop-up goes and scoring is armed again.
constexpr float kCoolDown = 0.5f;
// The shorter wait after enabling, before the pop-ups are first hidden and the score text is first
// filled in.
constexpr float kFirstArm = 0.2f;
constexpr float kNitroKick = 25.0f;
constexpr float kDebrisLifetime = 8.0f;
// The destruction-mode reset: lift, hold still, then a second press may send
// the car to the level's start point.
constexpr float kLiftHeight = 7.0f;
constexpr float kLiftHold = 0.5f;
constexpr float kSecondPressWindow = 3.0f;
constexpr float kResetPointHeight = 3.0f;
// The last stretch of a destruction level, when open targets are flagged.
constexpr float kHurryTime = 30.0f;

// Scene paths, spelled as the canvas spells them. A path that finds nothing leaves an empty
// reference, which the users of these objects check for.
constexpr const char* kEarnedTextPath = "GamePlayCanvas/ScoreEarnedText";
constexpr const char* kDeductedTextPath = "GamePlayCanvas/ScoreDeductedText";
constexpr const char* kScoreShowPath = "GamePlayCanvas/GamePlayBtns/Score/ScoreShow";
constexpr const char* kObjectivePath = "GamePlayCanvas/GamePlayBtns/Objectives/TxtObjj/ObjectiveText";
constexpr const char* kResetBtnPath = "GamePlayCanvas/GamePlayBtns/CarResetBtn";
constexpr const char* kDeformBtnPath = "GamePlayCanvas/GamePlayBtns/CarDeformBtn";

int gameMode() { return Prefs::getInt(keys::ModeDB); }
void addToKey(const char* key, int amount) { Prefs::setInt(key, Prefs::getInt(key) + amount); }

// Null both when no object lies on the path and when the object has no component of type T.
template <class T>
T* findOnPath(const char* path) {
    engine::GameObject* go = engine::find(path);
    return go ? go->getComponent<T>() : nullptr;
}

// The pop-ups are shown and hidden through the object that owns the text; a missing text gives a
// null object.
engine::GameObject* objectOf(const engine::Ref<engine::Text>& text) {
    engine::Text* t = text.get();
    return t ? &t->gameObject() : nullptr;
}

using Counter = int PlayerResetScriptt::*;

// The four targets of each destruction level: which counters, how many of
// each, and which column each of the controller's Task1..Task4 follows.
struct LevelTargets {
    // Pointers to members, so one constant table serves any car: the count is read with
    // car.*counter[k].
    Counter counter[4];
    int count[4];
    // Entry k names the column that Task k+1 follows. In level 2, {3, 0, 1, 2} makes Task1 follow
    // the window glass and Task2 the barrels.
    int taskColumn[4];
};

using P = PlayerResetScriptt;
// Level n sits at index n - 1. Level 1 asks for 5 barrels, 5 traffic blocks, 5 lamp posts and 2
// cars.
constexpr LevelTargets kLevels[10] = {
    {{&P::BarrelScore, &P::TrafficBlockScore, &P::LampPostScore, &P::CarScore}, {5, 5, 5, 2}, {0, 1, 2, 3}},
    {{&P::BarrelScore, &P::TrafficBlockScore, &P::TrafficSignsScore, &P::WindowGlassScore},
     {10, 10, 7, 2},
     {3, 0, 1, 2}},
    {{&P::BarrelScore, &P::TrafficBlockScore, &P::CrateScore, &P::BricksScore}, {8, 10, 8, 3}, {0, 1, 2, 3}},
    {{&P::BarrelScore, &P::ScaffoldingScore, &P::WindowGlassScore, &P::BricksScore}, {10, 3, 8, 8}, {0, 1, 2, 3}},
    {{&P::BarrelScore, &P::DoorScore, &P::TrafficBlockScore, &P::OxygenTankScore}, {8, 4, 8, 8}, {0, 1, 2, 3}},
    {{&P::BarrelScore, &P::WindowGlassScore, &P::TrafficBlockScore, &P::CarScore}, {8, 5, 8, 5}, {0, 1, 2, 3}},
    {{&P::BarrelScore, &P::WindowGlassScore, &P::DoorScore, &P::ScaffoldingScore}, {10, 5, 6, 5}, {0, 1, 2, 3}},
    {{&P::CrateScore, &P::WindowGlassScore, &P::BricksScore, &P::CarScore}, {10, 8, 6, 6}, {0, 1, 2, 3}},
    {{&P::CrateScore, &P::WindowGlassScore, &P::BarrelScore, &P::WaterTankScore}, {14, 10, 8, 8}, {0, 1, 2, 3}},
    {{&P::CrateScore, &P::WindowGlassScore, &P::TrafficSignsSpecialScore, &P::WaterTankScore},
     {14, 10, 8, 8},
     {0, 1, 2, 3}},
};

// Levels count from 1, so 0 and 11 both give null, which the callers take as a level without
// targets.
const LevelTargets* targetsOf(int level) { return level >= 1 && level <= 10 ? &kLevels[level - 1] : nullptr; }

// Tabs between the counters line them up under the objective panel's icons.
constexpr const char* kFiveTabs = "\t\t\t\t\t";
constexpr const char* kFourTabs = "\t\t\t\t";

// Knock pushes along fixed axes, Pull draws the prop towards the car, and Flip throws it along its
// own up axis and turns it.
enum class HitEffect { Knock, Pull, Flip };

// One destructible prop kind: its tag, what it scores in destruction mode,
// the target it counts down, how it is thrown, its clank and when it goes.
struct PropRow {
    const char* tag;
    // Written out apart from the points, so a change to one needs the same change to the other.
    const char* popUp;
    int points;
    Counter counter;
    HitEffect effect;
    bool poleSound;
    float removeAfter;  // 0: at the end of this frame
};

// Tags and counters each appear in one row only. So a contact matches at most one row, and a level
// target can be traced back to a single tag.
constexpr PropRow kPropRows[] = {
    {"BarrelProp", "+20", 20, &P::BarrelScore, HitEffect::Knock, false, 0},
    {"PoleProp", "+20", 20, &P::LampPostScore, HitEffect::Knock, true, kDebrisLifetime},
    {"TrafficBlock", "+10", 10, &P::TrafficBlockScore, HitEffect::Knock, false, 0},
    {"TrafficSigns", "+20", 20, &P::TrafficSignsScore, HitEffect::Knock, true, kDebrisLifetime},
    {"TrafficSignSpecial", "+30", 30, &P::TrafficSignsSpecialScore, HitEffect::Knock, false, kDebrisLifetime},
    {"Bricks", "+30", 30, &P::BricksScore, HitEffect::Pull, false, 0},
    {"WindowGlass", "+50", 50, &P::WindowGlassScore, HitEffect::Knock, false, 0},
    {"Door", "+50", 50, &P::DoorScore, HitEffect::Knock, false, 0},
    {"Crate", "+30", 30, &P::CrateScore, HitEffect::Knock, false, 0},
    {"Fence", "+30", 30, &P::WoodenFenceScore, HitEffect::Knock, false, 0},
    {"OxygenTank", "+50", 50, &P::OxygenTankScore, HitEffect::Pull, true, kDebrisLifetime},
    {"Scaffolding", "+50", 50, &P::ScaffoldingScore, HitEffect::Knock, false, 0},
    {"WaterTank", "+50", 50, &P::WaterTankScore, HitEffect::Knock, false, 0},
    {"StaticCar", "+50", 50, &P::CarScore, HitEffect::Flip, false, kDebrisLifetime},
};

}  // namespace

// Follows the order of the prop rows, not that of the objective panel, and a kind drops out once
// its counter reaches 0.
std::vector<OpenTarget> openTargets(const PlayerResetScriptt& car) {
    std::vector<OpenTarget> out;
    for (const PropRow& row : kPropRows)
        if (car.*row.counter > 0) out.push_back({row.tag, car.*row.counter});
    return out;
}

// The outer loop goes over the targets, so the result keeps their order; the inner one finds the
// tag by comparing counters. Level 1 gives BarrelProp 5, TrafficBlock 5, PoleProp 5 and StaticCar
// 2. These are the starting counts, not what a car still has to smash.
std::vector<OpenTarget> destructionTargets(int level) {
    std::vector<OpenTarget> out;
    const LevelTargets* targets = targetsOf(level);
    if (!targets) return out;
    for (int k = 0; k < 4; ++k)
        for (const PropRow& row : kPropRows)
            if (row.counter == targets->counter[k]) out.push_back({row.tag, targets->count[k]});
    return out;
}

// --- enabling and disabling ------------------------------------------------------

void PlayerResetScriptt::onEnable() {
    NOSControllerzzScript = engine::findObjectOfType<NOSControllerzz>();
    GameManagerzzScript = engine::findObjectOfType<GameManagerzz>();
    carController = gameObject().getComponent<engine::CarController>();

    ResetBtn = findOnPath<engine::Button>(kResetBtnPath);
    DeformBtn = findOnPath<engine::Button>(kDeformBtnPath);
    EarnedScoreText = findOnPath<engine::Text>(kEarnedTextPath);
    DeductedScoreText = findOnPath<engine::Text>(kDeductedTextPath);

    const int mode = gameMode();
    if (mode == kModeChase) {
        GamePlayScoreTextt = findOnPath<engine::Text>(kScoreShowPath);
    } else if (mode == kModeDestruction) {
        GamePlayScoreTextt = findOnPath<engine::Text>(kScoreShowPath);
        ObjectiveTextt = findOnPath<engine::Text>(kObjectivePath);
        // Enabling the car again fills the level's counters afresh, whatever was smashed before.
        setUpTargets(Prefs::getInt(keys::DesLevelSelDB));
    }

    // Must come after the text look-ups above, since the pop-up objects are taken from the texts.
    EarnedScoreObjj = objectOf(EarnedScoreText);
    DeductedScoreObjj = objectOf(DeductedScoreText);

    // In destruction mode the reset button lifts the car instead of using the track's points, so
    // none are gathered.
    if (mode != kModeDestruction) collectResetPoints();
    wireButtons();

    // The destruction score starts from 0 at each enabling, in every mode; the earned and deducted
    // chase scores are left alone.
    Prefs::setInt(keys::DesScoreDB, 0);
    // The method is named by a string, so renaming it means changing this call, onDisable,
    // coolDown and the registration together.
    invoke("DelayScoreFalseee", kFirstArm);
}

void PlayerResetScriptt::onDisable() {
    // Drops the three delayed calls so that none stays pending on a disabled car. If this cuts a
    // cool-down short, the call made by the next onEnable arms scoring again.
    cancelInvoke("DelayScoreFalseee");
    cancelInvoke("DelayResetBoolCall");
    cancelInvoke("DelayUnfreeezeCll");
}

void PlayerResetScriptt::setUpTargets(int level) {
    // Writes only the four counters the level uses; the others keep their values, and a level
    // outside 1..10 changes nothing.
    const LevelTargets* targets = targetsOf(level);
    if (!targets) return;
    for (int k = 0; k < 4; ++k) this->*(targets->counter[k]) = targets->count[k];
}

void PlayerResetScriptt::collectResetPoints() {
    // Built afresh on each enabling, so a car enabled twice has no doubled points.
    path.clear();
    // Emptied before the search, so a scene without a "Path1" object leaves no group or points
    // from an earlier enabling.
    PathGroup = nullptr;
    engine::GameObject* group = engine::findWithTag("Path1");
    if (!group) return;
    PathGroup = &group->transform();
    // The search also returns the group's own transform, which is not a reset point and is
    // skipped.
    for (engine::Transform* t : group->getComponentsInChildren<engine::Transform>())
        if (t != &group->transform()) path.emplace_back(t);
}

void PlayerResetScriptt::wireButtons() {
    // The listeners hold a handle, not the component: a button that outlives
    // this car does nothing once the car is gone.
    engine::Ref<PlayerResetScriptt> self(this);
    // The same button is not wired twice, or one press would run the handler twice: a lift and at
    // once the second step. A different button found later does get its own listener.
    if (ResetBtn && !(wiredReset_ == ResetBtn)) {
        ResetBtn->addListener([self] {
            if (PlayerResetScriptt* car = self.get()) car->CarResetBtn_Click();
        });
        wiredReset_ = ResetBtn;
    }
    if (DeformBtn && !(wiredDeform_ == DeformBtn)) {
        DeformBtn->addListener([self] {
            if (PlayerResetScriptt* car = self.get()) car->CarDeformBtn_Click();
        });
        wiredDeform_ = DeformBtn;
    }
}

// --- every frame -------------------------------------------------------------------

void PlayerResetScriptt::update() {
    if (gameMode() == kModeDestruction) objectiveStep();
    nitroKick();
    findNearestResetPoint();
}

void PlayerResetScriptt::fixedUpdate() {
    // The absolute value makes reversing count too: -60 is kept as 60. onCollisionEnter reads this
    // as the speed before the impact.
    const engine::CarController* car = carController.get();
    stepStartSpeed_ = car ? std::abs(car->speed()) : 0.0f;
}

void PlayerResetScriptt::objectiveStep() {
    const LevelTargets* targets = targetsOf(Prefs::getInt(keys::DesLevelSelDB));
    if (!targets) return;
    int c[4];
    // One copy of the four counters, so the panel, the completion test and the task flags agree
    // within a frame.
    for (int k = 0; k < 4; ++k) c[k] = this->*(targets->counter[k]);

    if (engine::Text* text = ObjectiveTextt.get()) {
        // Level 1 starts as 5, 5, 5 and 2; the middle gap is one tab narrower than the outer two.
        text->text = std::to_string(c[0]) + kFiveTabs + std::to_string(c[1]) + kFourTabs + std::to_string(c[2]) +
                     kFiveTabs + std::to_string(c[3]);
    }
    GameManagerzz* gm = GameManagerzzScript.get();
    if (!gm) return;
    // Completion is reported once: clearing the flag keeps later frames from setting LevelClear
    // again. Without a manager the return above leaves the flag up, so the report is not used up.
    if (c[0] <= 0 && c[1] <= 0 && c[2] <= 0 && c[3] <= 0 && DestructionLevelCompleteBool) {
        gm->LevelClear = true;
        DestructionLevelCompleteBool = false;
    }
    const bool hurry = gm->timer < kHurryTime;
    bool* tasks[4] = {&gm->Task1, &gm->Task2, &gm->Task3, &gm->Task4};
    // Rewritten each frame, so a flag goes off by itself when its target is done. In level 2 with
    // the timer at 20, one pane of glass left and no barrels left give Task1 true and Task2 false.
    for (int k = 0; k < 4; ++k) *tasks[k] = hurry && c[targets->taskColumn[k]] > 0;
}

void PlayerResetScriptt::nitroKick() {
    NOSControllerzz* nos = NOSControllerzzScript.get();
    // NosBool works as a one-shot request: it is consumed below, so holding it for several frames
    // is not needed.
    if (!nos || !nos->NosBool) return;
    if (engine::Rigidbody* b = body())
        b->addForce(transform().forward() * kNitroKick, engine::ForceMode::VelocityChange);
    // Cleared even when the car has no body, so a request never waits for a later frame.
    nos->NosBool = false;
}

void PlayerResetScriptt::findNearestResetPoint() {
    const Vec3 here = transform().position();
    bool found = false;
    // Means nothing until found is true, which is why the test below checks found first.
    float best = 0;
    for (const auto& point : path) {
        engine::Transform* t = point.get();
        if (!t) continue;  // a point removed from the scene
        // Squared distances sort the same way as real ones and need no square root: 3 and 4 away
        // compare as 9 and 16.
        const float d = (t->position() - here).sqrMagnitude();
        // Strictly closer only: of two points at the same distance the earlier one stays.
        if (!found || d < best) {
            found = true;
            best = d;
            bestTarget = t;
        }
    }
}

// --- buttons and delayed calls -----------------------------------------------------

void PlayerResetScriptt::CarResetBtn_Click() {
    engine::Transform& t = transform();
    if (gameMode() == kModeDestruction) {
        // The second press within the window. Stopping the timer and clearing the flag makes the
        // next press a fresh lift.
        if (PlyerResetBool) {
            if (GameManagerzz* gm = GameManagerzzScript.get()) gm->Player_ResetPoint(&gameObject());
            cancelInvoke("DelayResetBoolCall");
            PlyerResetBool = false;
            return;
        }
        // Frozen on every axis, so the lifted car hangs still instead of falling or spinning until
        // DelayUnfreeezeCll runs.
        if (engine::Rigidbody* b = body()) b->setConstraints(engine::kFreezeAll);
        // Only the heading is kept, which puts an overturned car upright: (10, 90, 180) becomes
        // (0, 90, 0).
        t.setEulerAngles({0, t.eulerAngles().y, 0});
        t.setPosition(t.position() + Vec3::up() * kLiftHeight);
        PlyerResetBool = true;
        // Two timers start together: the hold ends after 0.5 s, while a second press still counts
        // until 3 s have passed.
        invoke("DelayUnfreeezeCll", kLiftHold);
        invoke("DelayResetBoolCall", kSecondPressWindow);
        return;
    }
    // With no reset point found so far the button does nothing.
    engine::Transform* target = bestTarget.get();
    if (!target) return;
    // The car takes the heading of the reset point, not its own, and is set level 3 units above it
    // to drop into place.
    t.setEulerAngles({0, target->eulerAngles().y, 0});
    t.setPosition(target->position() + Vec3::up() * kResetPointHeight);
}

void PlayerResetScriptt::CarDeformBtn_Click() {
    if (engine::CarController* car = carController.get()) car->repair();
}

void PlayerResetScriptt::DelayScoreFalseee() {
    // Ends the height hold that a ram on an enemy car sets.
    if (engine::Rigidbody* b = body()) b->setConstraints(engine::kConstraintsNone);
    // The total is refreshed here and not at the hit, so the new score shows as the pop-up goes.
    // The text is empty in modes where none was looked up.
    if (engine::Text* score = GamePlayScoreTextt.get()) {
        const int mode = gameMode();
        if (mode == kModeChase) score->text = std::to_string(Prefs::getInt(keys::ScoreEarnedDB));
        if (mode == kModeDestruction) score->text = std::to_string(Prefs::getInt(keys::DesScoreDB));
    }
    if (engine::GameObject* o = EarnedScoreObjj.get()) o->setActive(false);
    if (engine::GameObject* o = DeductedScoreObjj.get()) o->setActive(false);
    // From here on the next contact may score again.
    ScoreDeductedBool = true;
}

void PlayerResetScriptt::DelayUnfreeezeCll() {
    // Lets the lifted car drop after the hold.
    if (engine::Rigidbody* b = body()) b->setConstraints(engine::kConstraintsNone);
}

// The window has passed without a second press, so the next press lifts the car again.
void PlayerResetScriptt::DelayResetBoolCall() { PlyerResetBool = false; }

// --- scoring on impact -------------------------------------------------------------

void PlayerResetScriptt::onCollisionEnter(const engine::Collision& collision) {
    engine::GameObject* other = collision.other();
    if (!other) return;
    // Each row tests the tag on its own; a prop removed by a row stays readable
    // until the end of the frame.
    const std::string tag = other->tag();
    // May be null, as for a prop without a body; knock, pull and flip each check for it.
    engine::Rigidbody* hit = engine::otherBody(collision);

    // The penalty waits for the armed flag, while the spark, knock and clank come with every
    // contact.
    if (tag == "Propss") {
        if (ScoreDeductedBool) {
            deductedPopUp("-5");
            // Penalties add up as a positive sum under their own key and do not lower the earned
            // score here.
            addToKey(keys::ScoreDeductedDB, 5);
            coolDown();
        }
        impact::spark(SparkEffect, collision);
        knock(hit);
        impact::clank(gameObject(), MetalSound);
    }
    // Unlike the other tags, an enemy car gives no reaction at all here during the cool-down.
    if (tag == "EnemyCar" && ScoreDeductedBool) {
        earnedPopUp("+50");
        addToKey(keys::ScoreEarnedDB, 50);
        // Held at its height until the pop-up ends, so a ram does not launch the car.
        if (engine::Rigidbody* b = body()) b->setConstraints(engine::kFreezePositionY);
        coolDown();
    }
    if (tag == "AICar") {
        if (ScoreDeductedBool) {
            deductedPopUp("-10");
            addToKey(keys::ScoreDeductedDB, 10);
            coolDown();
        }
        impact::spark(SparkEffect, collision);
        knock(hit);
        impact::clank(gameObject(), MetalSound);
    }

    // The speed the car hit with: contacts come after the step that resolved
    // them, which has already taken the impact off (a static prop stops it dead).
    engine::CarController* car = carController.get();
    // The larger of the two speeds is used: a car that went in at 60 and was stopped to 0 still
    // smashes the prop. At or below the limit nothing further happens, so slow contacts leave
    // props standing.
    if (!car || !(std::max(stepStartSpeed_, std::abs(car->speed())) > kSmashSpeed)) return;
    const bool destruction = gameMode() == kModeDestruction;
    for (const PropRow& row : kPropRows) {
        if (tag != row.tag) continue;
        // Points and targets count only in destruction mode and while armed. In other modes, or
        // during the cool-down, the prop is still thrown and removed.
        if (destruction && ScoreDeductedBool) {
            earnedPopUp(row.popUp);
            addToKey(keys::DesScoreDB, row.points);
            int& left = this->*(row.counter);
            // Stops at 0, since kinds the level does not ask for start there and would otherwise
            // go negative.
            left = left > 0 ? left - 1 : 0;
            coolDown();
        }
        impact::spark(SparkEffect, collision);
        switch (row.effect) {
            case HitEffect::Knock:
                knock(hit);
                break;
            case HitEffect::Pull:
                pull(hit, *other);
                break;
            case HitEffect::Flip:
                flip(hit, *other);
                break;
        }
        impact::clank(gameObject(), row.poleSound ? MetalPoleSound : MetalSound);
        // Comes last because the effects above still use the prop. Rows with 0 lose it at the end
        // of the frame; the others leave it lying for 8 s.
        engine::destroy(other, row.removeAfter);
    }
}

void PlayerResetScriptt::knock(engine::Rigidbody* hit) const {
    // The push does not depend on where the car is or faces: 100 up and PowerForceCol, 200 by
    // default, towards negative z.
    if (hit) hit->addForce({0, 100, -PowerForceCol}, engine::ForceMode::Force);
}

// The vector runs from the prop to the car and is not normalised, so distance sets the strength:
// centres 2 apart give a velocity change of 50, 3 apart one of 75.
void PlayerResetScriptt::pull(engine::Rigidbody* hit, const engine::GameObject& other) const {
    if (hit)
        hit->addForce((transform().position() - other.transform().position()) * 25.0f,
                      engine::ForceMode::VelocityChange);
}

// The turn is applied once per contact, not as a lasting spin: with a deltaTime of 0.02 it is 400
// * 0.02 = 8. It also happens when the prop has no body.
void PlayerResetScriptt::flip(engine::Rigidbody* hit, engine::GameObject& other) {
    if (hit) hit->addForce(other.transform().up() * 10.0f, engine::ForceMode::VelocityChange);
    other.transform().rotate(Vec3::right(), 400.0f * engine::Time::deltaTime());
}

// Stays visible until DelayScoreFalseee hides it, so a caller also has to start the cool-down.
void PlayerResetScriptt::earnedPopUp(const char* text) const {
    if (engine::GameObject* o = EarnedScoreObjj.get()) o->setActive(true);
    if (engine::Text* t = EarnedScoreText.get()) t->text = text;
}

void PlayerResetScriptt::deductedPopUp(const char* text) const {
    if (engine::GameObject* o = DeductedScoreObjj.get()) o->setActive(true);
    if (engine::Text* t = DeductedScoreText.get()) t->text = text;
}

// Callers test the armed flag first, so contacts during the wait neither restart nor lengthen it.
void PlayerResetScriptt::coolDown() {
    invoke("DelayScoreFalseee", kCoolDown);
    ScoreDeductedBool = false;
}

// Looked up on each call and null when the car has no rigid body, so callers check the result.
engine::Rigidbody* PlayerResetScriptt::body() const { return gameObject().getComponent<engine::Rigidbody>(); }

// Ties names to members for the engine. The step speed and the wired buttons are not listed: the
// code above sets them while running.
PURSUIT_COMPONENT(PlayerResetScriptt) {
    t.field("PowerForceCol", &PlayerResetScriptt::PowerForceCol);
    t.field("SparkEffect", &PlayerResetScriptt::SparkEffect);
    t.field("MetalSound", &PlayerResetScriptt::MetalSound);
    t.field("MetalPoleSound", &PlayerResetScriptt::MetalPoleSound);
    t.field("EarnedScoreText", &PlayerResetScriptt::EarnedScoreText);
    t.field("DeductedScoreText", &PlayerResetScriptt::DeductedScoreText);
    t.field("EarnedScoreObjj", &PlayerResetScriptt::EarnedScoreObjj);
    t.field("DeductedScoreObjj", &PlayerResetScriptt::DeductedScoreObjj);
    t.field("ScoreDeductedBool", &PlayerResetScriptt::ScoreDeductedBool);
    t.field("GamePlayScoreTextt", &PlayerResetScriptt::GamePlayScoreTextt);
    t.field("ObjectiveTextt", &PlayerResetScriptt::ObjectiveTextt);
    t.field("GameManagerzzScript", &PlayerResetScriptt::GameManagerzzScript);
    t.field("carController", &PlayerResetScriptt::carController);
    t.field("BarrelScore", &PlayerResetScriptt::BarrelScore);
    t.field("LampPostScore", &PlayerResetScriptt::LampPostScore);
    t.field("TrafficSignsScore", &PlayerResetScriptt::TrafficSignsScore);
    t.field("TrafficSignsSpecialScore", &PlayerResetScriptt::TrafficSignsSpecialScore);
    t.field("TrafficBlockScore", &PlayerResetScriptt::TrafficBlockScore);
    t.field("BricksScore", &PlayerResetScriptt::BricksScore);
    t.field("WindowGlassScore", &PlayerResetScriptt::WindowGlassScore);
    t.field("DoorScore", &PlayerResetScriptt::DoorScore);
    t.field("CrateScore", &PlayerResetScriptt::CrateScore);
    t.field("WoodenFenceScore", &PlayerResetScriptt::WoodenFenceScore);
    t.field("OxygenTankScore", &PlayerResetScriptt::OxygenTankScore);
    t.field("ScaffoldingScore", &PlayerResetScriptt::ScaffoldingScore);
    t.field("WaterTankScore", &PlayerResetScriptt::WaterTankScore);
    t.field("CarScore", &PlayerResetScriptt::CarScore);
    t.field("DestructionLevelCompleteBool", &PlayerResetScriptt::DestructionLevelCompleteBool);
    t.field("path", &PlayerResetScriptt::path);
    t.field("PathGroup", &PlayerResetScriptt::PathGroup);
    t.field("ResetBtn", &PlayerResetScriptt::ResetBtn);
    t.field("DeformBtn", &PlayerResetScriptt::DeformBtn);
    t.field("NOSControllerzzScript", &PlayerResetScriptt::NOSControllerzzScript);
    t.field("bestTarget", &PlayerResetScriptt::bestTarget);
    t.field("PlyerResetBool", &PlayerResetScriptt::PlyerResetBool);
    t.method("CarResetBtn_Click", &PlayerResetScriptt::CarResetBtn_Click);
    t.method("CarDeformBtn_Click", &PlayerResetScriptt::CarDeformBtn_Click);
    // These three strings must match the ones given to invoke and cancelInvoke above.
    t.method("DelayScoreFalseee", &PlayerResetScriptt::DelayScoreFalseee);
    t.method("DelayUnfreeezeCll", &PlayerResetScriptt::DelayUnfreeezeCll);
    t.method("DelayResetBoolCall", &PlayerResetScriptt::DelayResetBoolCall);
}

}  // namespace game
