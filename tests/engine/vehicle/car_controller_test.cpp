#include "tests/engine/vehicle/vehicle_fixture.h"

namespace vehicle_test {

using Cars = VehicleScene;

const HandlingPreset kAllPresets[] = {HandlingPreset::Simulator, HandlingPreset::Racing, HandlingPreset::SemiArcade,
                                      HandlingPreset::Drift, HandlingPreset::Fun};

TEST_F(Cars, EveryPresetReaches100AndStopsAgain) {
    for (HandlingPreset p : kAllPresets) {
        // Chosen before makeCar, so that the car is built with this preset in force.
        vehicle_settings::setHandlingPreset(p);
        makeCar({0, 0.05f, 0}, 0, vehicle_settings::presetName(p));
        run(1);
        float t = 0;
        // Player input is turned off so that it cannot overwrite the controls set directly below.
        car->playerInput = false;
        car->controls = {0, 1, 0, 0, false};
        while (kmh() < 100 && t < 15) run(0.1f), t += 0.1f;
        EXPECT_GE(kmh(), 100.0f) << vehicle_settings::presetName(p);
        EXPECT_LT(t, 9.0f) << vehicle_settings::presetName(p) << ": 0-100 km/h takes too long";
        EXPECT_NEAR(car->transform().position().x, 0.0f, 1.5f) << vehicle_settings::presetName(p) << " runs straight";
        t = 0;
        car->controls = {0, 0, 1, 0, false};
        while (kmh() > 0.5f && t < 10) run(0.1f), t += 0.1f;
        // Losing 27.8 m/s in under 5 s takes more than 5.5 m/s² on average.
        EXPECT_LT(t, 5.0f) << vehicle_settings::presetName(p) << ": braking from 100 km/h takes too long";
        // The brake stays on for another second, which must neither creep the car nor send it into
        // reverse.
        drive(0, 1, 0, 0, 1);
        EXPECT_LT(std::abs(kmh()), 0.5f) << vehicle_settings::presetName(p) << " stays stopped";
        EXPECT_TRUE(upright()) << vehicle_settings::presetName(p);
        destroy(&car->gameObject());
        rt.frame(1.0f / 60);
    }
}

TEST_F(Cars, DriftPresetHandbrakeTurnDriftsAndStraightRunningEndsIt) {
    vehicle_settings::setHandlingPreset(HandlingPreset::Drift);
    makeCar();
    run(1);
    car->setSpeed(60);
    drive(0.3f, 0, 0, 0, 0.3f);
    EXPECT_FALSE(car->isDrifting());
    drive(0.6f, 0, 1, 1, 0.6f);  // flick in with the handbrake
    bool drifted = car->isDrifting();
    drive(1, 0, 0.6f, 0, 1.0f);  // hold the slide with power
    // The slide may start during the flick or only under power, so either reading is enough.
    drifted = drifted || car->isDrifting();
    EXPECT_TRUE(drifted);
    drive(0.3f, 0, 0, 0, 4.5f);  // let go: the slide ends and the car runs straight
    EXPECT_FALSE(car->isDrifting());
    EXPECT_LT(std::abs(car->body()->angularVelocity().y), 0.05f);
    EXPECT_TRUE(upright());
}

TEST_F(Cars, PresetsChangeHowTheCarDrives) {
    struct Result {
        float rearSlip = 0;
        float mass = 0;
        float airTime = 0;
    };
    // Builds a car under one preset, puts it through the same turn and the same drop, and returns
    // the numbers, so that presets differ only in their handling.
    auto measure = [&](HandlingPreset p) {
        vehicle_settings::setHandlingPreset(p);
        makeCar();
        run(1);
        Result r;
        r.mass = car->body()->mass();
        // A hard turn under full power from 60 km/h: how far the rear steps out.
        car->setSpeed(60);
        car->playerInput = false;
        car->controls = {0.8f, 1, 0, 0, false};
        for (int i = 0; i < 90; ++i) {
            rt.frame(1.0f / 60);
            for (auto* w : car->wheels())
                if (!w->steered) r.rearSlip += std::abs(w->slipAngle()) / 180;
        }
        // A jump: lifted 6 m, how long until a wheel touches again.
        car->controls = {};
        // Level and with no velocity of any kind, so that nothing from the turn before carries
        // over into the fall.
        car->transform().setPositionAndRotation({0, 6, 500}, Quat::identity());
        car->body()->setVelocity({0, 0, 0});
        car->body()->setAngularVelocity({0, 0, 0});
        // One frame passes first, so that isGrounded() no longer reports the contact from before
        // the lift.
        rt.frame(1.0f / 60);
        // At most 5 s. Only frames with no wheel touching add to the air time.
        for (int i = 0; i < 300; ++i) {
            rt.frame(1.0f / 60);
            bool down = false;
            for (auto* w : car->wheels()) down = down || w->isGrounded();
            if (down) break;
            r.airTime += 1.0f / 60;
        }
        destroy(&car->gameObject());
        rt.frame(1.0f / 60);
        return r;
    };
    Result sim = measure(HandlingPreset::Simulator);
    Result semi = measure(HandlingPreset::SemiArcade);
    Result drift = measure(HandlingPreset::Drift);
    Result fun = measure(HandlingPreset::Fun);
    // Presets are compared with each other by ratio, so retuning them together does not break the
    // test.
    EXPECT_GT(drift.rearSlip, semi.rearSlip * 1.5f);  // Drift slides much more
    EXPECT_GT(sim.mass, semi.mass);                   // Simulator is heavy
    EXPECT_GT(fun.airTime, sim.airTime * 1.2f);       // Fun floats in the air
}

TEST_F(Cars, SpeedIsReadableAndSettable) {
    makeCar({0, 0.05f, 0}, 90);
    run(1);
    car->setSpeed(50);
    // Read back with no frame in between, so setSpeed has to act on the body at once.
    EXPECT_NEAR(kmh(), 50.0f, 0.01f);
    // Heading 90 points along +x, and 50 km/h is 13.89 m/s.
    EXPECT_NEAR(car->body()->velocity().x, 50 / 3.6f, 0.01f);  // along the car's forward (east)
    car->setSpeed(kmh() + 10);                                 // a push
    EXPECT_NEAR(kmh(), 60.0f, 0.01f);
    car->setSpeed(0);  // stop
    EXPECT_NEAR(kmh(), 0.0f, 0.01f);
    drive(0, 0, 0, 0, 0.5f);
    EXPECT_LT(std::abs(kmh()), 1.0f);
}

TEST_F(Cars, AirDragSlowsACoastingCarByItsOwnAmount) {
    // The same car rolling at 150 km/h with no throttle, once sleek and once draggy.
    float after[2] = {};
    const float drags[2] = {0.2f, 1.2f};
    for (int k = 0; k < 2; ++k) {
        makeCar();
        // Set on this one car after it was made, so only the drag differs between the two runs.
        car->tuning.airDrag = drags[k];
        run(1);
        car->setSpeed(150);
        drive(0, 0, 0, 0, 2.0f);
        after[k] = kmh();
        destroy(&car->gameObject());
        rt.frame(1.0f / 60);
    }
    // The sleek car must keep at least 5 km/h more, and the next line checks that it slows down as
    // well.
    EXPECT_GT(after[0], after[1] + 5);
    EXPECT_LT(after[0], 150);
}

TEST_F(Cars, WheelReadingsFollowTheCar) {
    makeCar();
    run(1);
    WheelCollider* fl = nullptr;
    for (auto* w : car->wheels())
        if (w->name() == "Wheel_FL") fl = w;
    ASSERT_NE(fl, nullptr);
    EXPECT_FLOAT_EQ(fl->radius, 0.34f);
    EXPECT_FLOAT_EQ(fl->suspensionDistance, 0.22f);
    EXPECT_TRUE(fl->isGrounded());
    car->setSpeed(36);  // 10 m/s
    drive(0.25f, 0, -1, 0, 0.3f);
    float v = dot(car->body()->velocity(), car->transform().forward());
    // Rolling without slip, a wheel turns once per 2.14 m, so 10 m/s is about 281 rpm. The 60 rpm
    // allowance covers slip and the longer path of a steered wheel.
    EXPECT_NEAR(fl->rpm(), v / (2 * kPi * fl->radius) * 60, 60.0f);
    EXPECT_LT(fl->steerAngle(), -10.0f);  // steering left
    Vec3 pos;
    Quat rot;
    fl->getWorldPose(pos, rot);
    Vec3 mount = fl->transform().position();
    // How far the wheel hangs below its mount, measured along the car's own up direction so that
    // body lean does not distort it.
    float drop = dot(mount - pos, car->transform().up());
    EXPECT_GT(drop, 0.0f);
    EXPECT_LE(drop, fl->suspensionDistance + 1e-3f);
    EXPECT_NEAR(pos.y, fl->radius, 0.05f);  // the wheel sits on the ground
}

TEST_F(Cars, AiDriverDrivesThroughTheSameControls) {
    makeCar();
    auto* ai = car->gameObject().addComponent<VehicleAIDriver>();
    Input::setKeyHeld("Down", true);  // the player brakes: ignored while the AI drives
    run(1);
    ai->throttleInput = 1;
    run(3);
    EXPECT_GT(kmh(), 30.0f);
    ai->throttleInput = 0;
    ai->steerInput = 0.5f;
    run(1);
    EXPECT_GT(car->transform().position().x, 1.0f);  // turned right
    ai->steerInput = 0;
    ai->brakeInput = 1;
    run(4);
    EXPECT_LT(std::abs(kmh()), 1.0f);
}

TEST_F(Cars, SameInputsGiveTheSameRun) {
    auto runOnce = [&]() {
        makeCar();
        run(0.5f);
        drive(1, 0, 0, 0, 2);
        drive(0.5f, 0, 0.7f, 0.4f, 1.5f);
        drive(0, 0.5f, -0.3f, 0, 1);
        // Position and rotation are copied out before the car is destroyed.
        Vec3 p = car->transform().position();
        Quat q = car->transform().rotation();
        destroy(&car->gameObject());
        rt.frame(1.0f / 60);
        return std::vector<float>{p.x, p.y, p.z, q.x, q.y, q.z, q.w};
    };
    // Compared exactly, with no tolerance: any dependence on leftover state or on timing would
    // show up in the last digits.
    EXPECT_EQ(runOnce(), runOnce());
}

TEST_F(Cars, EngineSoundHookFollowsTheRevs) {
    makeCar();
    std::vector<float> revs;
    // The hook keeps a reference to revs, so no frame may run once revs is gone.
    car->onEngineSound = [&](float rpm01, float) { revs.push_back(rpm01); };
    run(0.5f);
    float idle = revs.back();
    revs.clear();
    drive(1, 0, 0, 0, 6);
    // The highest value is taken because revs drop at each gear change, so the last one says
    // little.
    float top = *std::max_element(revs.begin(), revs.end());
    EXPECT_LT(idle, 0.3f);
    EXPECT_GT(top, 0.8f);  // revs up to the shift point
    EXPECT_LE(top, 1.0f);
    EXPECT_GE(car->gear(), 2);
}

TEST_F(Cars, PlayerReversesByBrakingFromStandstill) {
    makeCar();
    run(1);
    Input::setKeyHeld("Down", true);
    run(3);
    EXPECT_LT(kmh(), -10.0f);
    EXPECT_EQ(car->gear(), -1);
    Input::setKeyHeld("Down", false);
    Input::setKeyHeld("Up", true);
    run(4);
    EXPECT_GT(kmh(), 10.0f);
}

// The lowest corner of the car's body box, in world space.
float bodyBottom(const CarController& car) {
    const GameObject* body = car.transform().find("Body") ? &car.transform().find("Body")->gameObject() : nullptr;
    const auto* box = body ? body->getComponent<BoxCollider>() : nullptr;
    if (!box) return -1e9f;
    float lowest = 1e9f;
    for (float x : {-0.5f, 0.5f})
        for (float y : {-0.5f, 0.5f})
            for (float z : {-0.5f, 0.5f})
                lowest =
                    std::min(lowest, body->transform().transformPoint(box->center + scale(box->size, {x, y, z})).y);
    return lowest;
}

// A landing from a jump, however hard, is taken by the wheels at the end of
// their travel: the body never comes down onto the road, and the car keeps its
// speed. (A body that did went into the road and met what lies under it.)
TEST_F(Cars, AHardLandingStopsAtTheBumpStopsNotOnTheBody) {
    for (float down : {5.0f, 10.0f, 15.0f}) {
        SCOPED_TRACE("landing at " + std::to_string(down) + " m/s");
        makeCar({0, 5, 0});
        // From 5 m up, thrown down so that it meets the ground at `down`.
        const float start = std::sqrt(std::max(0.0f, down * down - 2 * 9.81f * 5));
        car->body()->setVelocity({0, -start, 45});
        float lowest = 1e9f;
        for (int f = 0; f < 90; ++f) {
            drive(0, 0, 0, 0, 1.0f / 60);
            lowest = std::min(lowest, bodyBottom(*car));
        }
        EXPECT_GT(lowest, 0.0f) << "the body came down to the ground";
        EXPECT_GT(kmh(), 0.9f * 45 * 3.6f);
        EXPECT_GT(car->transform().up().y, 0.99f);
        destroy(&car->gameObject());
        run(0.05f);
    }
}

// A car put down somewhere else while it falls (a reset sends it back to its
// start) lands there on its wheels, facing the new way, without a tumble.
TEST_F(Cars, ACarPutElsewhereInTheAirLandsUpright) {
    for (float heading : {0.0f, 90.0f, 180.0f}) {
        SCOPED_TRACE("new heading " + std::to_string(heading));
        makeCar({0, 6, 0}, 90);
        drive(0, 0, 0, 0, 0.6f);  // falling, wheels off the ground
        ASSERT_LT(car->body()->velocity().y, -3.0f);
        const Vec3 to{120, 0.05f, 80};
        car->transform().setPositionAndRotation(to, Quat::euler(0, heading, 0));
        float spin = 0;
        for (int f = 0; f < 90; ++f) {
            drive(0, 0, 0, 0, 1.0f / 60);
            spin = std::max(spin, car->body()->angularVelocity().magnitude());
        }
        EXPECT_LT(spin, 6.0f);  // a landing pitches a little; a tumble spins at 20 and more
        EXPECT_GT(car->transform().up().y, 0.99f);
        const Vec3 at = car->transform().position();
        EXPECT_LT(std::hypot(at.x - to.x, at.z - to.z), 0.3f);
        EXPECT_GT(dot(car->transform().forward(), Quat::euler(0, heading, 0) * Vec3::forward()), 0.99f);
        destroy(&car->gameObject());
        run(0.05f);
    }
}

// The nitro key reaches the car's controls for the gauge, never the engine;
// a tap let go within a frame that has no physics step counts at the next step.
TEST_F(Cars, TheNitroKeyReachesTheControlsAndATapIsNotLostBetweenSteps) {
    makeCar();
    run(0.5f);
    Input::setKeyHeld("N", true);
    Input::setKeyHeld("N", false);
    rt.frame(0.005f);  // shorter than a step: no step in this frame
    EXPECT_FALSE(car->controls.nitro);
    rt.frame(0.02f);
    EXPECT_TRUE(car->controls.nitro);
    EXPECT_FALSE(car->appliedControls().boost);
    rt.frame(0.02f);
    EXPECT_FALSE(car->controls.nitro);
}

}  // namespace vehicle_test
