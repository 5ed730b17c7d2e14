// Every stunt ramp of every track, jumped as a player does: the car rolls up
// the kicker, rides the ramp's arc and is let go at its top at full speed; a
// second after that it is back on its wheels on the road, still fast.

#include <string>

#include "engine/core/transform.h"
#include "engine/physics/rigidbody.h"
#include "engine/spline/spline.h"
#include "engine/vehicle/car_controller.h"
#include "engine/vehicle/wheel_collider.h"
#include "road_tracks_fixture.h"

namespace {

using engine::GameObject;
using engine::Vec3;
using world_test::RoadTracks;

GameObject* activeTrack(const game::GameManagerzz& gm) {
    for (GameObject* t : {gm.Track01.get(), gm.Track02.get(), gm.Track04.get(), gm.OffRoadTrack.get()})
        if (t && t->activeInHierarchy()) return t;
    return nullptr;
}

TEST(Ramps, EveryRampOfEveryTrackLandsTheCarOnItsWheelsAtSpeed) {
    int jumped = 0;
    // The free ride levels drive the four tracks.
    for (int level = 1; level <= game::level_table::kFreeRideLevelCount; ++level) {
        RoadTracks scene(game::mode::kFreeRide, level, 0);
        scene.play(0.5f);
        GameObject* car = scene.gm->PlayerCar.get();
        GameObject* track = activeTrack(*scene.gm);
        ASSERT_TRUE(car && track);
        engine::Transform* stunts = track->transform().find("Stunts");
        ASSERT_NE(stunts, nullptr) << track->name;
        auto* body = car->getComponent<engine::Rigidbody>();
        auto* controller = car->getComponent<engine::CarController>();
        auto* follower = car->getComponent<engine::SplineFollower>();
        ASSERT_TRUE(body && controller && follower);
        for (engine::Transform* ramp : stunts->children()) {
            if (!ramp->gameObject().name.starts_with("Ramp")) continue;
            const std::string where = track->name + "/" + ramp->gameObject().name;
            engine::Transform* in = ramp->find("RampIn");
            ASSERT_NE(in, nullptr) << where;
            // Rolling at 54 km/h into the kicker, from 14 m before it.
            const Vec3 forward = ramp->forward();
            car->transform().setPositionAndRotation(in->position() - forward * 14 + Vec3{0, 0.6f, 0},
                                                    engine::Quat::lookRotation(forward));
            body->setVelocity(forward * 15);
            body->setAngularVelocity({});
            bool rode = false, released = false;
            int after = 0;
            for (int f = 0; f < 60 * 12 && after < 60; ++f) {
                scene.rt.frame(1.0f / 60);
                rode = rode || follower->spline;
                released = released || (rode && !follower->spline);
                after += released;
            }
            ASSERT_TRUE(released) << where << ": the car never rode the ramp";
            ++jumped;
            int grounded = 0;
            for (engine::WheelCollider* w : car->getComponentsInChildren<engine::WheelCollider>())
                grounded += w->isGrounded();
            EXPECT_GT(controller->speed(), 100) << where;
            EXPECT_GT(car->transform().up().y, 0.9f) << where;
            EXPECT_GE(grounded, 2) << where;  // a dirt road throws a wheel or two up now and then
        }
    }
    EXPECT_EQ(jumped, 7);  // two ramps on each track but Track04
}

}  // namespace
