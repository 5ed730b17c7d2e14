// A headless drive round the test track under each handling preset with each
// on-screen control scheme, steered the way a player would.

#include "engine/input/controls.h"
#include "tests/engine/vehicle/vehicle_fixture.h"

namespace vehicle_test {

namespace {

// Steering a driver wants: toward a point a little way ahead on the track.
float wantedSteer(const CarController& car, float& along) {
    // Moves along forward in 1 m steps until its track point is at least 12 m away or the track
    // ends. It never goes back, so the caller must keep it between calls and start each run at 0.
    // Height is dropped, since the track lies at y 0.
    Vec3 p = car.transform().position();
    while (along < kTrackLength && distance(trackPoint(along), Vec3{p.x, 0, p.z}) < 12) along += 1;
    Vec3 to = trackPoint(along) - Vec3{p.x, 0, p.z};
    Vec3 local = car.transform().inverseTransformDirection(to.normalized());
    // Local x is to the right, so a positive result steers right. The gain of 2.5 reaches full
    // lock at 0.4 rad, about 23 degrees; a target 0.1 rad to the right gives 0.25.
    return std::clamp(std::atan2(local.x, local.z) * 2.5f, -1.0f, 1.0f);
}

// The player's thumb or tilt on each scheme for a wanted steering value.
void applySteer(MobileControlType scheme, float steer) {
    VehicleControls& screen = mobile_input::current();
    // Clears the throttle, so callers must set theirs after this call.
    screen.throttle = 0;
    switch (scheme) {
        case MobileControlType::TouchScreen:
            // An arrow is either pressed or not, so a wish within 0.25 of centre presses neither.
            screen.steer = steer > 0.25f ? 1.0f : steer < -0.25f ? -1.0f : 0.0f;
            break;
        case MobileControlType::SteeringWheel:
            screen.steer = steer;
            break;
        case MobileControlType::Joystick:
            // Raising the sent value to the power 1.5 gives the wanted steering back: 0.5 is sent
            // as about 0.63. The power is taken of the absolute value, because a negative base
            // with a fractional exponent gives NaN, and copysign restores the side.
            screen.steer = std::copysign(std::pow(std::abs(steer), 1 / 1.5f), steer);
            break;
        case MobileControlType::Gyro:
            // This scheme steers by tilt alone, so screen.steer is not written. Full steering is a
            // sideways tilt of 0.4, in line with the test below where 0.2 gives 0.5.
            Input::setAcceleration({steer / 2.5f, -0.3f, -0.9f});
            break;
    }
}

}  // namespace

using Track = VehicleScene;

TEST_F(Track, EveryPresetWithEveryControlSchemeDrivesTheTrack) {
    const HandlingPreset presets[] = {HandlingPreset::Simulator, HandlingPreset::Racing, HandlingPreset::SemiArcade,
                                      HandlingPreset::Drift, HandlingPreset::Fun};
    const MobileControlType schemes[] = {MobileControlType::TouchScreen, MobileControlType::SteeringWheel,
                                         MobileControlType::Joystick, MobileControlType::Gyro};
    for (HandlingPreset p : presets) {
        for (MobileControlType s : schemes) {
            std::string what =
                std::string(vehicle_settings::presetName(p)) + " / " + vehicle_settings::controlTypeName(s);
            vehicle_settings::setHandlingPreset(p);
            vehicle_settings::setControlType(s);
            makeCar();
            // Lets the car settle on its wheels before the clock starts.
            run(0.5f);
            float along = 0, seconds = 0, topKmh = 0;
            bool flipped = false;
            // The end point is (190, 0, 190): 40 m of curve plus 150 m east, and 150 m north plus
            // the radius.
            Vec3 end = trackPoint(kTrackLength);
            // The 40 s cap ends a run that never arrives. It lies above the 35 s allowed below, so
            // a slow finish can be told from none.
            while (seconds < 40 && distance(car->transform().position(), end) > 8) {
                float steer = wantedSteer(*car, along);
                applySteer(s, steer);
                // Ease off for the curve the way a driver would.
                bool curveAhead = along > 95 && along < 150 + kPi * 20;
                // The slowdown zone runs from 95, ahead of the curve at 150, to its end near
                // 212.8. In it the car coasts above 45 and brakes above 52.
                VehicleControls& screen = mobile_input::current();
                screen.throttle = curveAhead && car->speed() > 45 ? 0.0f : 1.0f;
                screen.brake = curveAhead && car->speed() > 52 ? 1.0f : 0.0f;
                // Two frames per decision, so the driver steers 30 times a second.
                run(1.0f / 30);
                seconds += 1.0f / 30;
                topKmh = std::max(topKmh, car->speed());
                // Stays set once the car has tipped, even if it lands back on its wheels.
                flipped = flipped || !upright();
            }
            // EXPECT rather than ASSERT, so one failing pair does not hide the results of the
            // others.
            EXPECT_LE(distance(car->transform().position(), end), 8.0f) << what << " did not finish";
            EXPECT_LT(seconds, 35.0f) << what;
            EXPECT_GT(topKmh, 80.0f) << what;
            EXPECT_FALSE(flipped) << what;
            // Off the straight the car stays near the road.
            EXPECT_NEAR(car->transform().position().z, 190.0f, 8.0f) << what;
            // Each pair needs a clean start: the old car, also tagged Player, the held screen
            // controls and the tilt must all be gone. The extra frame lets the destruction take
            // effect before the next car is made.
            destroy(&car->gameObject());
            mobile_input::clear();
            Input::setAcceleration({0, 0, -1});
            rt.frame(1.0f / 60);
        }
    }
}

TEST_F(Track, KeyboardAndControllerWorkInEveryScheme) {
    const MobileControlType schemes[] = {MobileControlType::TouchScreen, MobileControlType::SteeringWheel,
                                         MobileControlType::Joystick, MobileControlType::Gyro};
    for (MobileControlType s : schemes) {
        vehicle_settings::setControlType(s);
        makeCar();
        Input::setKeyHeld("Up", true);
        Input::setKeyHeld("Left", true);
        run(0.5f);
        EXPECT_FLOAT_EQ(car->appliedControls().throttle, 1.0f) << vehicle_settings::controlTypeName(s);
        EXPECT_FLOAT_EQ(car->appliedControls().steer, -1.0f) << vehicle_settings::controlTypeName(s);
        Input::setKeyHeld("Up", false);
        Input::setKeyHeld("Left", false);
        Input::setAnalog("pad:leftx", 0.6f);
        Input::setAnalog("pad:righttrigger", 0.8f);
        Input::setPadButton("pad:b", true);
        run(0.2f);
        // Past the stick's deadzone the travel left counts from 0 to 1, in steps of 1/kControlSteps.
        const float dz = engine::controls::current().deadzone;
        constexpr float kStep = 0.5f / kControlSteps;
        EXPECT_NEAR(car->appliedControls().steer, (0.6f - dz) / (1 - dz), kStep)
            << vehicle_settings::controlTypeName(s);
        EXPECT_NEAR(car->appliedControls().throttle, (0.8f - dz) / (1 - dz), kStep)
            << vehicle_settings::controlTypeName(s);
        EXPECT_FLOAT_EQ(car->appliedControls().handbrake, 1.0f) << vehicle_settings::controlTypeName(s);
        Input::reset();
        destroy(&car->gameObject());
        rt.frame(1.0f / 60);
    }
}

TEST_F(Track, SchemesReadTheirOwnWidgets) {
    makeCar();
    VehicleControls& screen = mobile_input::current();
    // Arrow buttons ease the steering in.
    vehicle_settings::setControlType(MobileControlType::TouchScreen);
    screen.steer = 1;
    rt.frame(1.0f / 60);
    rt.frame(1.0f / 60);
    float early = car->controls.steer;
    run(0.5f);
    EXPECT_GT(early, 0.0f);
    EXPECT_LT(early, 0.5f);
    EXPECT_FLOAT_EQ(car->controls.steer, 1.0f);
    // The wheel is taken as it stands (to a step of 1/kControlSteps), read at
    // the next physics step.
    constexpr float kStep = 0.5f / kControlSteps;
    constexpr float kSomeSteps = 0.05f;
    vehicle_settings::setControlType(MobileControlType::SteeringWheel);
    mobile_input::current().steer = 0.4f;
    run(kSomeSteps);
    EXPECT_NEAR(car->controls.steer, 0.4f, kStep);
    // Tilt steers in Gyro only; on a desktop the mouse stands in for it.
    mobile_input::current().steer = 0;
    Input::setAcceleration({0.2f, 0, -1});
    run(kSomeSteps);
    EXPECT_FLOAT_EQ(car->controls.steer, 0.0f);
    vehicle_settings::setControlType(MobileControlType::Gyro);
    run(kSomeSteps);
    EXPECT_NEAR(car->controls.steer, 0.5f, kStep);
    Input::setAcceleration({0, 0, -1});
    Input::addMouseDelta({-200, 0});
    run(kSomeSteps);
    EXPECT_LT(car->controls.steer, -0.5f);
}

}  // namespace vehicle_test
