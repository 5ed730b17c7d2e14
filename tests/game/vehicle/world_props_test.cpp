// The world the car meets: ramps and side-flip pads, parked cars, breakable
// props and their debris, the lamp chain, display wheels and the fall trigger.

#include <cmath>

#include "engine/platform/platform.h"
#include "engine/spline/spline.h"
#include "engine/vehicle/vehicle_camera.h"
#include "game/vehicle/AddddForceToDisObjecctt.h"
#include "game/vehicle/DesssstryScrippt.h"
#include "game/vehicle/DestructableScripttt.h"
#include "game/vehicle/Lights.h"
#include "game/vehicle/PlayerWheelRotation.h"
#include "game/vehicle/SplineRampInfinity.h"
#include "game/vehicle/StaticCarScript.h"
#include "game/vehicle/VehicleFall.h"
#include "tests/game/vehicle/vehicle_fixture.h"

namespace game::test {
namespace {

using engine::Quat;
using engine::Vec3;

// Compares axis by axis, so the tolerance bounds each component and not the distance. The checks
// are non-fatal: a wrong x still lets y and z be reported.
void expectNear(Vec3 got, Vec3 want, float tolerance = 1e-3f) {
    EXPECT_NEAR(got.x, want.x, tolerance);
    EXPECT_NEAR(got.y, want.y, tolerance);
    EXPECT_NEAR(got.z, want.z, tolerance);
}

// Makes a bare object with only a tag. It has no collider or body, so the tests hand it to the
// trigger and collision calls directly.
engine::GameObject* tagged(const char* name, const char* tag) {
    auto* go = engine::GameObject::create(name);
    go->setTag(tag);
    return go;
}

// --- ramps and side-flip pads ----------------------------------------------------

struct StuntFixture : CarFixture {
    engine::VehicleCamera* camera = nullptr;
    engine::SplineFollower* follower = nullptr;
    SplineRampInfinity* stunts = nullptr;
    engine::GameObject *rampIn = nullptr, *rampOut = nullptr, *pad = nullptr;

    // The callback runs before the car is created, so the camera, ramps and pad already exist when
    // the stunt script is added. The closing arm() lets the first 0.3 s pass, so each test starts
    // from a settled scene.
    StuntFixture() : CarFixture(2) {
        load([this](engine::Scene&) {
            camera = engine::GameObject::create("Camera")->addComponent<engine::VehicleCamera>();
            rampIn = tagged("RampIn", "SplineRampIn");
            auto* spline = rampIn->addComponent<engine::Spline>();
            // The curve climbs 4 units over 20 along z, so progress along it shows as height in
            // the ramp test.
            spline->points = {{0, 0, 0}, {0, 2, 10}, {0, 4, 20}};
            rampOut = tagged("RampOut", "SplineRampOut");
            pad = tagged("Pad", "SideFlip");
        });
        // These two wait until load() has returned, because the car does not exist inside the
        // callback. The follower goes on first so that the stunt script can find it when it is
        // enabled.
        follower = car->addComponent<engine::SplineFollower>();
        stunts = car->addComponent<SplineRampInfinity>();
        arm();
    }
};

TEST(SplineRampInfinity, EnablingFindsItsPartsAndRewindsTheFollower) {
    StuntFixture fx;
    EXPECT_EQ(fx.stunts->splineFollower.get(), fx.follower);
    EXPECT_EQ(fx.stunts->vehicleCamera.get(), fx.camera);
    EXPECT_EQ(fx.stunts->Player.get(), fx.body);
    EXPECT_EQ(fx.stunts->PlayerObj.get(), fx.car);
    // Any value other than 0 would do: it makes the rewind visible when the script is switched off
    // and on again.
    fx.follower->position = 0.7f;
    fx.stunts->setEnabled(false);
    fx.stunts->setEnabled(true);
    EXPECT_EQ(fx.follower->position, 0.0f);
}

TEST(SplineRampInfinity, RampCarriesTheCarAlongItsSplineAndReleasesItAtTheTop) {
    StuntFixture fx;
    auto* ramp = fx.rampIn->getComponent<engine::Spline>();
    // The trigger is delivered by hand, so neither the car nor the ramp needs a collider, and its
    // effects can be checked before any frame runs.
    fx.car->sendTriggerEnter(*fx.rampIn);
    EXPECT_EQ(fx.body->constraints(), engine::kFreezeRotation);
    EXPECT_EQ(fx.stunts->rampSpline.get(), ramp);
    EXPECT_EQ(fx.follower->spline.get(), ramp);

    fx.run(0.5f);
    EXPECT_GT(fx.follower->position, 0.3f);
    // On the curve, give or take the one step a simulated body travels on its own.
    expectNear(fx.car->transform().position(), ramp->evaluate(fx.follower->position), 0.6f);
    EXPECT_GT(fx.car->transform().position().y, 1.0f) << "climbing the ramp";

    // Leaving: pushed on along its heading, levelled, let go.
    fx.car->transform().setRotation(Quat::euler(-12, 30, 0));
    // Velocity and heading are read before the exit trigger, because the trigger changes the
    // velocity and starts turning the car. Read afterwards, they would give the wrong expected
    // push.
    const Vec3 before = fx.body->velocity();
    const Vec3 forward = fx.car->transform().forward();
    fx.car->sendTriggerEnter(*fx.rampOut);
    // The 20 is added to the speed the car already had, along the still pitched heading, and does
    // not replace it.
    expectNear(fx.body->velocity(), before + forward * 20);
    EXPECT_EQ(fx.body->constraints(), engine::kConstraintsNone);
    EXPECT_FALSE(fx.follower->spline);
    EXPECT_EQ(fx.follower->position, 0.0f);
    // The target keeps the 30 degree heading and drops the pitch. The car starts 12 degrees away
    // from it and must be within 6 straight after the trigger, so levelling has to begin at once
    // but need not be finished.
    EXPECT_LT(engine::angle(fx.stunts->newRotation, Quat::euler(0, 30, 0)), 0.01f);
    EXPECT_LT(engine::angle(fx.car->transform().rotation(), Quat::euler(0, 30, 0)), 12.0f * 0.5f);

    // More frames run without a spline, to show that the follower stays at 0 instead of resuming
    // its travel.
    fx.run(0.5f);
    EXPECT_EQ(fx.follower->position, 0.0f) << "no longer carried";
}

TEST(SplineRampInfinity, SideFlipSpinsTwoAndAHalfSecondsThenTurnsUprightWithOnePush) {
    StuntFixture fx;
    // The car faces along z and already moves at 10, so the 30 expected after the trigger means a
    // push of 20 on top of the old speed.
    fx.body->setVelocity({0, 0, 10});
    fx.car->sendTriggerEnter(*fx.pad);
    EXPECT_TRUE(fx.stunts->Pushbool);
    EXPECT_TRUE(fx.stunts->InAirShortBool);
    EXPECT_EQ(fx.camera->rotationDamping, 0.0f);
    EXPECT_EQ(fx.body->constraints(), engine::kFreezeRotation);
    expectNear(fx.body->velocity(), {0, 0, 30});

    // 400 degrees a second about its own up axis.
    fx.run(1.0f);
    // Fifty steps of 8 degrees make 400, which is one full turn plus 40, hence the comparison with
    // 40.
    EXPECT_LT(engine::angle(fx.car->transform().rotation(), Quat::euler(0, 40, 0)), 0.1f);

    int pushes = 0;
    // Stays at -1 if no push is seen, so the timing check below fails as well as the count.
    float pushedAt = -1;
    Vec3 last = fx.body->velocity();
    float t = 1.0f;
    bool spinningAt24 = false;
    // The clock goes on from the second already run. It holds the time at the start of each frame,
    // so a recorded push can read one step early, which the 0.05 s tolerance at the end covers.
    for (; t < 7.0f; t += kStep) {
        fx.rt.frame(kStep);
        const Vec3 v = fx.body->velocity();
        // A jump of more than 10 within one frame counts as a push. The expected 25 is far above
        // that, while the smaller changes from drag stay below it.
        if ((v - last).magnitude() > 10) {
            ++pushes;
            pushedAt = t;
            EXPECT_NEAR((v - last).magnitude(), 25, 0.5f);  // less a step of the landing drag
        }
        last = v;
        // Adding 0.02 repeatedly in floats may never give exactly 2.4. A window of 0.005 either
        // side is narrower than a step, so it picks at most one frame.
        if (std::abs(t - 2.4f) < 0.005f) spinningAt24 = fx.stunts->InAirShortBool;
        if (std::abs(t - 4.0f) < 0.005f) {
            // At 4 s, about 1.5 s after the spin, the righting phase is still on although the car
            // is already upright. Being upright therefore does not end the phase.
            EXPECT_TRUE(fx.stunts->resetCarBool);
            EXPECT_LT(engine::angle(fx.car->transform().rotation(), Quat::identity()), 0.5f) << "upright again";
        }
    }
    // Sampled inside the loop and checked here, so it also fails if the 2.4 s frame was never met.
    EXPECT_TRUE(spinningAt24);
    EXPECT_EQ(pushes, 1);
    EXPECT_NEAR(pushedAt, 2.5f, 0.05f);
    EXPECT_FALSE(fx.stunts->InAirShortBool);
    EXPECT_FALSE(fx.stunts->resetCarBool) << "a second after the last of the spin's calls";
    // Damping, drag and constraints must all be back at their ordinary values. Otherwise one side
    // flip would go on affecting the camera and the handling for the rest of the drive.
    EXPECT_EQ(fx.camera->rotationDamping, 3.0f);
    EXPECT_EQ(fx.body->drag(), 0.05f);
    EXPECT_EQ(fx.body->constraints(), engine::kConstraintsNone);
}

TEST(SplineRampInfinity, DisablingCancelsThePendingUprightEnd) {
    StuntFixture fx;
    fx.car->sendTriggerEnter(*fx.pad);
    // Just past the 2.5 s spin, so the delayed call that ends the righting phase is waiting but
    // has not run yet.
    fx.run(2.6f);
    EXPECT_TRUE(fx.stunts->isInvoking("DelayResetCar"));
    fx.stunts->setEnabled(false);
    EXPECT_FALSE(fx.stunts->isInvoking("DelayResetCar"));
}

TEST(SplineRampInfinity, OtherTriggersChangeNothing) {
    StuntFixture fx;
    auto* other = tagged("Checkpoint", "Waypoint");
    fx.body->setVelocity({0, 0, 10});
    // The same starting speed as in the side-flip test, where the pad raises it to 30. Here it
    // must stay at 10, and the damping must stay at 3.
    fx.car->sendTriggerEnter(*other);
    expectNear(fx.body->velocity(), {0, 0, 10});
    EXPECT_FALSE(fx.stunts->InAirShortBool);
    EXPECT_FALSE(fx.stunts->Pushbool);
    EXPECT_EQ(fx.body->constraints(), engine::kConstraintsNone);
    EXPECT_EQ(fx.camera->rotationDamping, 3.0f);
}

// --- parked cars -------------------------------------------------------------------

struct ParkedFixture : CarFixture {
    engine::GameObject *parked = nullptr, *marker = nullptr;
    StaticCarScript* script = nullptr;
    engine::AudioSource* parkedAudio = nullptr;

    // The mode is stored by the base constructor before the scene is built, so the scripts find it
    // in place when they start.
    explicit ParkedFixture(int mode) : CarFixture(mode) {
        load([this](engine::Scene&) {
            parked = tagged("Parked", "StaticCar");
            parked->transform().setPosition({0, 0, 6});
            auto* rb = parked->addComponent<engine::Rigidbody>();
            rb->setMass(1000);
            // Without gravity the parked car stays where it is put, and any velocity the tests see
            // comes from the script and not from falling.
            rb->setUseGravity(false);
            parkedAudio = parked->addComponent<engine::AudioSource>();
            parkedAudio->playOnAwake = false;
            script = parked->addComponent<StaticCarScript>();
            marker = engine::GameObject::create("Marker");
            script->CircleObjj = marker;
            script->MetalSound = metal;
        });
        // Assigned after load() because the spark object is created after the callback has run.
        // Inside the callback the pointer is still null.
        script->SparkEffect = spark;
        arm();
    }
};

TEST(StaticCarScript, WhenCreatedItTakesItsOwnBodyAndObject) {
    ParkedFixture fx(0);
    // The fixture sets neither of these two references, so finding them filled shows that the
    // script did it.
    EXPECT_EQ(fx.script->CarRig.get(), fx.parked->getComponent<engine::Rigidbody>());
    EXPECT_EQ(fx.script->CarObjj.get(), fx.parked);
}

TEST(StaticCarScript, RammedOutsideDestructionItJumpsSpinsAndGoes) {
    // These three modes must behave alike. Mode 3 takes the other branch and has its own test
    // below. A new fixture for each pass keeps sparks and sounds from adding up.
    for (int mode : {0, 1, 2}) {
        SCOPED_TRACE(mode);
        ParkedFixture fx(mode);
        // These references turn false once their object is destroyed, so they can still be asked
        // at the end, when the raw pointer to the parked car no longer may be used.
        engine::Ref<engine::GameObject> parked(fx.parked), marker(fx.marker);
        fx.parked->sendCollisionEnter(contactWith(fx.car));
        // Read before any frame runs, so the jump is seen whole, without drag.
        expectNear(fx.script->CarRig->velocity(), {0, 10, 0});
        EXPECT_TRUE(fx.script->InAirShortBool);
        EXPECT_EQ(countNamed("Spark(Clone)"), 1);
        EXPECT_EQ(fx.parkedAudio->oneShotCount(), 1);

        // 400 degrees a second about its own x axis.
        fx.run(1.0f);
        // Again 400 degrees is a full turn plus 40, this time about the side axis, so the car
        // rolls nose over tail.
        EXPECT_LT(engine::angle(fx.parked->transform().rotation(), Quat::angleAxis(40, Vec3::right())), 0.1f);
        // Brackets a spin of 2 s: still on at 1.96 s, over at 2.06 s.
        fx.run(0.96f);
        EXPECT_TRUE(fx.script->InAirShortBool);
        fx.run(0.1f);
        EXPECT_FALSE(fx.script->InAirShortBool);
        // Brackets the removal in the same way. The car is still there at 6.86 s and gone at 7.16
        // s, around the expected 2 + 5 = 7 s.
        fx.run(4.8f);
        EXPECT_TRUE(parked);
        fx.run(0.3f);
        EXPECT_FALSE(parked) << "gone 5 s after the spin";
        EXPECT_TRUE(marker);
    }
}

TEST(StaticCarScript, InDestructionOnlyItsMarkerGoes) {
    ParkedFixture fx(3);
    engine::Ref<engine::GameObject> parked(fx.parked), marker(fx.marker);
    fx.parked->sendCollisionEnter(contactWith(fx.car));
    // A destroyed object is only removed at the end of a frame, so one frame must pass before the
    // marker can be seen to be gone.
    fx.rt.frame(kStep);
    EXPECT_FALSE(marker);
    expectNear(fx.script->CarRig->velocity(), {});
    EXPECT_FALSE(fx.script->InAirShortBool);
    EXPECT_EQ(countNamed("Spark(Clone)"), 0);
    EXPECT_EQ(fx.parkedAudio->oneShotCount(), 0);
    // Well beyond the 7 s after which the other modes remove the car, so a removal that was merely
    // delayed would show up here.
    fx.run(9);
    EXPECT_TRUE(parked);
    EXPECT_LT(engine::angle(fx.parked->transform().rotation(), Quat::identity()), 1e-3f);
}

TEST(StaticCarScript, OnlyThePlayerSetsItOff) {
    ParkedFixture fx(0);
    // A car of another kind touches it. Neither the spin nor the jump may start, since the script
    // goes by the tag.
    auto* traffic = tagged("Traffic", "AICar");
    fx.parked->sendCollisionEnter(contactWith(traffic));
    EXPECT_FALSE(fx.script->InAirShortBool);
    expectNear(fx.script->CarRig->velocity(), {});
}

// --- breakable props ---------------------------------------------------------------

struct BreakableFixture : CarFixture {
    engine::GameObject *propObj = nullptr, *broken = nullptr, *marker = nullptr;
    std::vector<engine::GameObject*> pieces;

    // The prop stands off-centre and turned by 30 degrees while the broken version waits 20 below,
    // unturned. Only a real copy of position and rotation can make the two match.
    BreakableFixture() : CarFixture(3) {
        load([this](engine::Scene&) {
            propObj = prop("WindowGlass", {3, 0, 5});
            propObj->transform().setRotation(Quat::euler(0, 30, 0));
            broken = engine::GameObject::create("GlassBroken");
            broken->transform().setPosition({0, -20, 0});
            for (int k = 0; k < 2; ++k) {
                auto* piece = engine::GameObject::create("Shard", broken);
                piece->transform().setLocalPosition({static_cast<float>(k), 0, 0});
                // Gravity is off for the pieces so that the velocity given to them can be compared
                // exactly after a physics step.
                piece->addComponent<engine::Rigidbody>()->setUseGravity(false);
                piece->addComponent<AddddForceToDisObjecctt>();
                piece->addComponent<DesssstryScrippt>();
                pieces.push_back(piece);
            }
            // Switched off once its pieces are attached. They follow their parent, so none is
            // active until the broken version is shown.
            broken->setActive(false);
            marker = engine::GameObject::create("Marker");
            auto* d = propObj->addComponent<DestructableScripttt>();
            d->DestroyObjj = broken;
            d->CircleObjj = marker;
        });
        arm();
    }
};

TEST(DestructableScripttt, ASmashedPropIsReplacedByItsPiecesWhichClearAfterEightSeconds) {
    BreakableFixture fx;
    engine::Ref<engine::GameObject> prop(fx.propObj), marker(fx.marker), piece0(fx.pieces[0]), piece1(fx.pieces[1]);
    // The contact is sent to the car and not to the prop. The prop's own script receives no
    // collision here and has to act on the prop's removal.
    fx.hit(fx.propObj, 70);
    EXPECT_FALSE(prop);
    EXPECT_FALSE(marker);
    ASSERT_TRUE(fx.broken->activeInHierarchy());
    // Where the knocked prop was when it went.
    expectNear(fx.broken->transform().position(), {3, 0, 5}, 0.05f);
    EXPECT_LT(engine::angle(fx.broken->transform().rotation(), Quat::euler(0, 30, 0)), 0.5f);
    // The expected velocity lies along the world axes although the broken version is turned by 30
    // degrees, so the push does not follow the prop's rotation.
    for (engine::GameObject* p : fx.pieces) expectNear(p->getComponent<engine::Rigidbody>()->velocity(), {0, 20, 25});

    // Brackets the eight seconds: both pieces are there after 7.9 s and gone after 8.1 s.
    fx.run(7.9f);
    EXPECT_TRUE(piece0);
    EXPECT_TRUE(piece1);
    fx.run(0.2f);
    EXPECT_FALSE(piece0);
    EXPECT_FALSE(piece1);
}

TEST(DestructableScripttt, SwitchingThePropOffShowsTheBrokenVersionToo) {
    BreakableFixture fx;
    // Nothing is destroyed here. Switching off alone is enough to bring up the broken version, so
    // code that hides such a prop also smashes it.
    fx.propObj->setActive(false);
    EXPECT_TRUE(fx.broken->activeInHierarchy());
    expectNear(fx.broken->transform().position(), {3, 0, 5});
}

TEST(DestructableScripttt, BrokenVersionGoingFirstIsLeftAlone) {
    BreakableFixture fx;
    engine::Ref<engine::GameObject> broken(fx.broken);
    // The order matters: the broken version is marked for removal first, so the prop's script
    // still refers to it when the prop goes in the same frame.
    engine::destroy(fx.broken);
    engine::destroy(fx.propObj);
    fx.rt.frame(kStep);
    EXPECT_FALSE(broken);
    EXPECT_EQ(countNamed("Shard"), 0);
}

TEST(DestructableScripttt, WithoutMarkerOrBrokenVersionNothingBreaks) {
    // The plain fixture is used so that both references of the script stay unset. The prop must
    // still be removed without either.
    CarFixture fx(3);
    engine::GameObject* p = nullptr;
    fx.load([&](engine::Scene&) {
        p = fx.prop("Door");
        p->addComponent<DestructableScripttt>();
    });
    fx.arm();
    engine::Ref<engine::GameObject> prop(p);
    fx.hit(p, 70);
    EXPECT_FALSE(prop);
}

// --- the lamp chain ----------------------------------------------------------------

struct LampFixture : CarFixture {
    Lights* lights = nullptr;
    engine::AudioSource* lampAudio = nullptr;
    std::vector<engine::GameObject*> lamps;

    LampFixture() : CarFixture(2) {
        load([this](engine::Scene&) {
            auto* chain = engine::GameObject::create("LampChain");
            lampAudio = chain->addComponent<engine::AudioSource>();
            lampAudio->playOnAwake = false;
            lights = chain->addComponent<Lights>();
            // Ties each lamp to its numbered field: lamps[0] goes into Light1 and lamps[7] into
            // Light8. The numbers returned by lit() rely on this order.
            engine::ObjectRef* slots[] = {&lights->Light1, &lights->Light2, &lights->Light3, &lights->Light4,
                                          &lights->Light5, &lights->Light6, &lights->Light7, &lights->Light8};
            for (int k = 0; k < 8; ++k) {
                lamps.push_back(engine::GameObject::create("Lamp" + std::to_string(k + 1), chain));
                *slots[k] = lamps.back();
            }
            lights->MetalSound = metal;
        });
        lights->SparkEffect = spark;
    }

    // 0 when not exactly one lamp is lit, else its number.
    int lit() const {
        // Counts all lit lamps and keeps the number of the last one. That number means something
        // only when the count is 1. With all eight lit, n is 8 and the result is 0.
        int n = 0, which = 0;
        for (size_t k = 0; k < lamps.size(); ++k)
            if (lamps[k]->activeSelf()) ++n, which = static_cast<int>(k) + 1;
        return n == 1 ? which : 0;
    }
};

TEST(Lights, AtSixtyFramesPerSecondEachLampInTurnForSevenOrEightFrames) {
    LampFixture fx;
    std::vector<int> seen;
    // Four seconds at 60 frames a second. The state is recorded after each frame and judged later,
    // so the checks do not disturb the run.
    for (int frame = 0; frame < 4 * 60; ++frame) {
        fx.rt.frame(1.0f / 60.0f);
        seen.push_back(fx.lit());
    }
    // As authored (all lit) until lamp 1 comes on after 1/8 s.
    size_t first = 0;
    while (first < seen.size() && seen[first] == 0) ++first;
    // An eighth of a second is 7.5 frames, so the first change falls near the eighth frame, which
    // has index 7. One frame either way is allowed for rounding.
    EXPECT_GE(first, 6u);
    EXPECT_LE(first, 8u);
    // Then runs of one lamp each, in order 1..8 and round again.
    int expected = 1, runs = 0;
    size_t k = first;
    while (k < seen.size()) {
        // The run covers the frames from k up to but not including end. The last run is cut off by
        // the end of the recording, so its length is not checked.
        size_t end = k;
        while (end < seen.size() && seen[end] == seen[k]) ++end;
        // Also fails on a 0, so a frame with no lamp or several lamps lit is caught once the chain
        // has started.
        ASSERT_EQ(seen[k], expected) << "run " << runs;
        if (end < seen.size()) {
            EXPECT_GE(end - k, 7u) << "lamp " << expected;
            EXPECT_LE(end - k, 8u) << "lamp " << expected;
        }
        // Goes from 1 to 8 and back: 3 gives 4, and 8 gives 0 + 1 = 1.
        expected = expected % 8 + 1;
        ++runs;
        k = end;
    }
    // About 31 changes fit into the four seconds. Asking for 24 proves three full rounds and
    // leaves room for rounding.
    EXPECT_GE(runs, 24);
}

TEST(Lights, TrafficBumpsSparkVibrateAndClankByTheSwitches) {
    struct Row {
        const char* tag;
        const char* sound;
        const char* vibration;
        int sparks, clanks, buzzes;
    };
    // The spark depends on the tag alone, while the clank and the buzz each follow their own
    // switch. The player row has both switches on and still expects nothing.
    const Row rows[] = {
        {"AICar", "True", "True", 1, 1, 1},   {"AICar", "False", "True", 1, 0, 1}, {"AICar", "True", "False", 1, 1, 0},
        {"AICar", "False", "False", 1, 0, 0}, {"Player", "True", "True", 0, 0, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.tag) + " sound " + row.sound + " vibration " + row.vibration);
        LampFixture fx;
        // Set after the fixture is built, because its constructor stores the sound switch as on.
        // No frame runs before the contact, so the script has to go by the values in force at that
        // moment.
        engine::Prefs::setString(keys::Sound_Status, row.sound);
        engine::Prefs::setString(keys::Vibration, row.vibration);
        auto* other = tagged("Bumper", row.tag);
        // The count is shared by the whole process and grows from row to row, so only the
        // difference is compared.
        const int buzzesBefore = engine::platform::vibrationCount();
        fx.lights->gameObject().sendCollisionEnter(contactWith(other));
        EXPECT_EQ(countNamed("Spark(Clone)"), row.sparks);
        EXPECT_EQ(fx.lampAudio->oneShotCount(), row.clanks);
        EXPECT_EQ(engine::platform::vibrationCount() - buzzesBefore, row.buzzes);
    }
}

// --- display wheels and the fall trigger -------------------------------------------

TEST(PlayerWheelRotation, TenDegreesAboutItsOwnXAxisEachFrame) {
    CarFixture fx(0);
    engine::GameObject* wheel = nullptr;
    fx.load([&](engine::Scene&) {
        wheel = engine::GameObject::create("Wheel");
        // A quarter turn moves the wheel's own x axis away from the world's, so turning about the
        // wrong one would give a different result.
        wheel->transform().setRotation(Quat::euler(0, 90, 0));
        wheel->addComponent<PlayerWheelRotation>();
    });
    // A fixed step per frame, whatever the frame's length.
    fx.rt.frame(1.0f / 60.0f);
    // Six times as long as the frame before it, yet it must add the same 10 degrees. The three
    // frames make 30 in all.
    fx.rt.frame(0.1f);
    fx.rt.frame(1.0f / 30.0f);
    // With the turn on the right of the product it is applied about the wheel's own axis. The
    // other order would turn it about the world's.
    const Quat expected = Quat::euler(0, 90, 0) * Quat::angleAxis(30, Vec3::right());
    EXPECT_LT(engine::angle(wheel->transform().rotation(), expected), 0.01f);
}

TEST(VehicleFall, RemembersTheTriggerAndASideColliderAcrossInstances) {
    // Set beforehand so that the check after the first frame proves that starting clears it.
    VehicleFall::MissionFailedbool = true;
    CarFixture fx(0);
    VehicleFall *a = nullptr, *b = nullptr;
    fx.load([&](engine::Scene&) {
        a = engine::GameObject::create("FallA")->addComponent<VehicleFall>();
        b = engine::GameObject::create("FallB")->addComponent<VehicleFall>();
    });
    fx.rt.frame(kStep);
    EXPECT_FALSE(VehicleFall::MissionFailedbool) << "cleared at start";

    auto* wheel = tagged("Wheel", "Untagged");
    auto* side = tagged("Side", "SideCollider");
    // An object without the special tag marks the trigger as occupied but does not fail the
    // mission. Only the side collider does that.
    a->gameObject().sendTriggerEnter(*wheel);
    EXPECT_TRUE(a->inTrigger);
    EXPECT_FALSE(VehicleFall::MissionFailedbool);
    a->gameObject().sendTriggerEnter(*side);
    EXPECT_TRUE(VehicleFall::MissionFailedbool);
    a->gameObject().sendTriggerExit(*side);
    EXPECT_FALSE(a->inTrigger);
    EXPECT_TRUE(VehicleFall::MissionFailedbool) << "only the start clears it";
    // The occupied flag belongs to each instance, while the failure flag is static and shared by
    // both.
    EXPECT_FALSE(b->inTrigger);
    // The static flag outlives the fixture, so it is put back for later tests in the same process.
    VehicleFall::MissionFailedbool = false;
}

}  // namespace
}  // namespace game::test
