// The car's rules with real bodies: contacts and trigger volumes found by the
// physics step rather than handed in.

#include "engine/physics/collider.h"
#include "engine/spline/spline.h"
#include "engine/vehicle/vehicle_camera.h"
#include "game/vehicle/AddddForceToDisObjecctt.h"
#include "game/vehicle/DesssstryScrippt.h"
#include "game/vehicle/DestructableScripttt.h"
#include "game/vehicle/SplineRampInfinity.h"
#include "game/vehicle/StaticCarScript.h"
#include "tests/game/vehicle/vehicle_fixture.h"

namespace game::test {
namespace {

using engine::Vec3;

// Width, height and length in that order, as the car drives along z.
constexpr Vec3 kCarBox{2, 1, 4};

// A trigger volume reports the overlap without stopping the car, which ramps and pads need. Props
// use the solid default. The collider belongs to go.
engine::BoxCollider* box(engine::GameObject* go, Vec3 size, bool trigger = false) {
    auto* c = go->addComponent<engine::BoxCollider>();
    c->size = size;
    c->isTrigger = trigger;
    return c;
}

// Each row drives the car at a prop 6 m ahead and lets the physics step find the contact. Score
// and removal must match what handed-in contacts give.
TEST(RealContacts, DrivingIntoPropsScoresAndRemovesByTheTable) {
    struct Row {
        const char* tag;
        int mode;
        float kmh;
        bool removed;
        const char* key;
        int points;
        // Only rows that need another mass name it. The 600 of the heavy door makes the impact
        // take much of the car's speed: at 56 km/h even a small loss would put it under the limit
        // of 50.
        float mass = 10;  // 0: a static prop with no body, which stops the car dead
    };
    const Row rows[] = {
        {"BarrelProp", 3, 80, true, keys::DesScoreDB, 20},
        {"BarrelProp", 3, 45, false, keys::DesScoreDB, 0},
        {"Crate", 2, 80, true, keys::DesScoreDB, 0},
        {"Propss", 0, 30, false, keys::ScoreDeductedDB, 5},
        {"AICar", 1, 60, false, keys::ScoreDeductedDB, 10},
        {"EnemyCar", 0, 60, false, keys::ScoreEarnedDB, 50},
        {"WindowGlass", 3, 90, true, keys::DesScoreDB, 50},
        // The speed that counts is the one the car hit with, not what the impact left of it.
        {"WindowGlass", 3, 80, true, keys::DesScoreDB, 50, 0},
        {"Door", 3, 56, true, keys::DesScoreDB, 50, 600},
        {"Door", 3, 45, false, keys::DesScoreDB, 0, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.tag) + " mode " + std::to_string(row.mode) + " at " + std::to_string(row.kmh));
        CarFixture fx(row.mode);
        fx.carBox = kCarBox;
        engine::GameObject* p = nullptr;
        fx.load([&](engine::Scene&) {
            // A mass of 0 is never passed to setMass; it selects a prop with a collider and no
            // Rigidbody.
            if (row.mass > 0) {
                p = fx.prop(row.tag, {0, 0, 6});
                p->getComponent<engine::Rigidbody>()->setMass(row.mass);
            } else {
                p = engine::GameObject::create(row.tag);
                p->setTag(row.tag);
                p->transform().setPosition({0, 0, 6});
            }
            box(p, {1, 1, 1});
        });
        fx.arm();
        engine::Ref<engine::GameObject> prop(p);
        fx.controller->setSpeed(row.kmh);
        // Long enough for the slowest row: 30 km/h is about 8.3 m/s, so the car would cover over 8
        // m, more than the 6 m between the centres.
        fx.run(1.0f);
        EXPECT_EQ(!prop, row.removed);
        EXPECT_EQ(fx.key(row.key), row.points);
        // A removed prop can no longer be read, and a static one has no Rigidbody to ask, so both
        // are left out.
        if (prop && row.mass > 0) {
            EXPECT_GT(prop->getComponent<engine::Rigidbody>()->velocity().z, 1.0f) << "pushed aside";
        }
    }
}

// Entering the first trigger puts the car on the spline and freezes its rotation. The second
// trigger clears the spline and the constraint, and from there the car flies by its own velocity.
TEST(RealContacts, ARampCarriesTheCarUpAndReleasesItAtTheTop) {
    CarFixture fx(2);
    fx.carBox = kCarBox;
    engine::Spline* ramp = nullptr;
    fx.load([&](engine::Scene&) {
        auto* in = engine::GameObject::create("RampIn");
        in->setTag("SplineRampIn");
        in->transform().setPosition({0, 0, 5});
        box(in, {4, 2, 1}, true);
        ramp = in->addComponent<engine::Spline>();
        // Counted from the trigger at z = 5, the last point lands at (0, 6, 25), which is where
        // RampOut stands. If the two did not meet, the car would not be released at the top.
        ramp->points = {{0, 0, 0}, {0, 3, 10}, {0, 6, 20}};
        auto* out = engine::GameObject::create("RampOut");
        out->setTag("SplineRampOut");
        out->transform().setPosition({0, 6, 25});
        box(out, {4, 4, 2}, true);
    });
    auto* follower = fx.car->addComponent<engine::SplineFollower>();
    fx.car->addComponent<SplineRampInfinity>();
    fx.arm();
    fx.controller->setSpeed(36);

    // 36 km/h is 10 m/s, so 0.6 s covers about 6 m and takes the car into the trigger at z = 5 but
    // not to the top.
    fx.run(0.6f);
    EXPECT_EQ(follower->spline.get(), ramp);
    EXPECT_EQ(fx.body->constraints(), engine::kFreezeRotation);
    EXPECT_GT(fx.car->transform().position().y, 0.5f);

    fx.run(1.5f);
    EXPECT_FALSE(follower->spline) << "released at the top";
    EXPECT_EQ(fx.body->constraints(), engine::kConstraintsNone);
    // Over four times the 10 m/s it came in with, so the entry speed alone cannot pass this check.
    EXPECT_GT(fx.body->velocity().magnitude(), 40.0f) << "the ramp's speed and the push off it";
    const float z = fx.car->transform().position().z;
    // More than 10 m in 0.5 s with no spline attached means that the car kept over 20 m/s along z.
    fx.run(0.5f);
    EXPECT_GT(fx.car->transform().position().z, z + 10) << "flying on by itself";
}

// The flag and the camera are checked twice, since the stunt changes both only for a while and has
// to put them back.
TEST(RealContacts, ASideFlipPadThrowsTheCarIntoASpin) {
    CarFixture fx(0);
    fx.carBox = kCarBox;
    engine::VehicleCamera* camera = nullptr;
    fx.load([&](engine::Scene&) {
        camera = engine::GameObject::create("Camera")->addComponent<engine::VehicleCamera>();
        auto* pad = engine::GameObject::create("Pad");
        pad->setTag("SideFlip");
        pad->transform().setPosition({0, 0, 5});
        box(pad, {4, 2, 1}, true);
    });
    auto* stunts = fx.car->addComponent<SplineRampInfinity>();
    fx.arm();
    fx.controller->setSpeed(36);
    fx.run(0.5f);
    EXPECT_TRUE(stunts->InAirShortBool);
    // Zero while the car spins, so the camera does not turn with it.
    EXPECT_EQ(camera->rotationDamping, 0.0f);
    // Together with the first run this is 3.5 s, by which time the stunt has ended and the damping
    // of 3 and the drag of 0.05 are back.
    fx.run(3.0f);
    EXPECT_FALSE(stunts->InAirShortBool);
    EXPECT_EQ(camera->rotationDamping, 3.0f);
    EXPECT_EQ(fx.body->drag(), 0.05f);
}

// At 40 km/h the car is below the limit of 50 for breakable props, and the mode is not
// destruction, so the jump and the removal come from StaticCarScript.
TEST(RealContacts, AParkedCarRammedOutsideDestructionJumpsAndGoes) {
    CarFixture fx(0);
    fx.carBox = kCarBox;
    engine::GameObject* parked = nullptr;
    StaticCarScript* script = nullptr;
    fx.load([&](engine::Scene&) {
        parked = engine::GameObject::create("Parked");
        parked->setTag("StaticCar");
        parked->transform().setPosition({0, 0, 8});
        auto* rb = parked->addComponent<engine::Rigidbody>();
        rb->setMass(1000);
        // Without gravity the parked car waits at its height until it is hit, and the upward speed
        // checked below is not worn down by falling.
        rb->setUseGravity(false);
        box(parked, {2, 1.5f, 4});
        script = parked->addComponent<StaticCarScript>();
    });
    fx.arm();
    engine::Ref<engine::GameObject> ref(parked);
    fx.controller->setSpeed(40);
    fx.run(0.6f);
    EXPECT_TRUE(script->InAirShortBool);
    EXPECT_GT(script->CarRig->velocity().y, 5.0f);
    // The parked car is still there 6.6 s into the drive and gone by 7.6 s, so its removal is
    // delayed and not part of the impact.
    fx.run(6.0f);
    EXPECT_TRUE(ref);
    fx.run(1.0f);
    EXPECT_FALSE(ref);
}

TEST(RealContacts, ASmashedPropLeavesFlyingPiecesThatClearAway) {
    CarFixture fx(3);
    fx.carBox = kCarBox;
    engine::GameObject *glass = nullptr, *broken = nullptr, *piece = nullptr;
    fx.load([&](engine::Scene&) {
        glass = fx.prop("WindowGlass", {0, 0, 6});
        box(glass, {3, 2, 0.2f});
        broken = engine::GameObject::create("GlassBroken");
        piece = engine::GameObject::create("Shard", broken);
        piece->addComponent<engine::Rigidbody>();
        box(piece, {0.3f, 0.3f, 0.05f});
        piece->addComponent<AddddForceToDisObjecctt>();
        piece->addComponent<DesssstryScrippt>();
        // Hidden until the smash. The link on the next line tells the glass which object to switch
        // on.
        broken->setActive(false);
        glass->addComponent<DestructableScripttt>()->DestroyObjj = broken;
    });
    fx.arm();
    engine::Ref<engine::GameObject> shard(piece);
    fx.controller->setSpeed(70);
    fx.run(0.6f);
    // The rest measures the shard's flight, which means nothing if the broken glass was never
    // shown, so the test stops here in that case.
    ASSERT_TRUE(broken->activeInHierarchy());
    const Vec3 start = piece->transform().position();
    fx.run(0.5f);
    // More than 5 m in 0.5 s is an average above 10 m/s along the driving direction.
    EXPECT_GT(piece->transform().position().z, start.z + 5) << "thrown along the street";
    fx.run(7.8f);
    EXPECT_FALSE(shard);
}

}  // namespace
}  // namespace game::test
