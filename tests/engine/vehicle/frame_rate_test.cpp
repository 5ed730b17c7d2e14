// The frame rate does not change how the player's car drives: one scripted
// drive (pedals and steering held for fixed game times) ends in the same
// place at the same speed at 30, 60 and 144 frames a second, with the keys and
// with the on-screen arrows, whose steering eases in and out.

#include "tests/engine/vehicle/vehicle_fixture.h"

namespace vehicle_test {
namespace {

struct Segment {
    float until;  // game seconds since the start
    float throttle, brake, steer;
};
// Away, a right-hand bend, a left flick, a stop, a coast.
constexpr Segment kScript[] = {
    {3.0f, 1, 0, 0}, {5.0f, 1, 0, 1}, {6.5f, 1, 0, -1}, {7.5f, 0, 1, 0}, {9.0f, 0, 0, 0},
};

struct End {
    Vec3 position;
    float kmh;
};

struct FrameRate : VehicleScene {
    End drive(MobileControlType scheme, float dt) {
        rt.loadSceneNow("track", [](Scene&) {
            auto* ground = GameObject::create("Ground");
            ground->transform().setPosition({0, -0.5f, 0});
            ground->addComponent<BoxCollider>()->size = {3000, 1, 3000};
        });
        vehicle_settings::setControlType(scheme);
        makeCar();
        double t = 0;
        for (const Segment& s : kScript) {
            if (scheme == MobileControlType::TouchScreen) {
                mobile_input::current().steer = s.steer;
                Input::setAxisOverride("Horizontal", 0.0f);
            } else {
                Input::setAxisOverride("Horizontal", s.steer);
            }
            Input::setAxisOverride("Throttle", s.throttle);
            Input::setAxisOverride("Brake", s.brake);
            for (; t < s.until - 1e-6; t += dt) rt.frame(dt);
        }
        Input::reset();
        mobile_input::clear();
        return {car->transform().position(), car->speed()};
    }
};

TEST_F(FrameRate, TheSameDriveEndsAtTheSamePlaceAndSpeed) {
    for (MobileControlType scheme : {MobileControlType::SteeringWheel, MobileControlType::TouchScreen}) {
        const End at60 = drive(scheme, 1.0f / 60);
        EXPECT_GT(at60.position.magnitude(), 50.0f) << "the drive went somewhere";
        for (float dt : {1.0f / 30, 1.0f / 144}) {
            const End end = drive(scheme, dt);
            const char* name = scheme == MobileControlType::TouchScreen ? "arrows" : "keys";
            EXPECT_LT(distance(end.position, at60.position), 1.0f) << name << " at " << 1 / dt << " fps";
            EXPECT_LT(std::abs(end.kmh - at60.kmh), 1.0f) << name << " at " << 1 / dt << " fps";
        }
    }
}

}  // namespace
}  // namespace vehicle_test
