// The police helicopter of a chase level flies over the criminal with its
// searchlight shining down on it, whichever way the criminal moves, and the
// light goes out in one light zone of the level and comes back in the next.

#include "engine/core/transform.h"
#include "engine/render/light.h"
#include "game/ai/AiCarCrashDestination.h"
#include "game/ai/CarCrashAii.h"
#include "game/ai/CarCrashDestination.h"
#include "game/camera/HeliFollow.h"
#include "road_tracks_fixture.h"

namespace {

using engine::GameObject;
using engine::Vec3;
using world_test::RoadTracks;

// The criminal's light counter (0 shining, 1 out) and the spotlight it found, whatever its kind.
struct CriminalLight {
    int* counter = nullptr;
    engine::ObjectRef* spotlight = nullptr;
};
CriminalLight lightOf(GameObject& car) {
    if (auto* c = car.getComponent<game::CarCrashDestination>()) return {&c->LightTriggerCounter, &c->HeliSpotLightt};
    if (auto* c = car.getComponent<game::AiCarCrashDestination>()) return {&c->LightTriggerCounter, &c->HeliSpotLightt};
    if (auto* c = car.getComponent<game::CarCrashAii>()) return {&c->LightTriggerCounter, &c->HeliSpotLightt};
    return {};
}

TEST(Helicopter, FollowsTheCriminalAndItsSearchlightGoesOutInOneZoneAndBackInTheNext) {
    // A criminal on the navigation mesh, one driven by its AI, one carried on a spline.
    for (int level : {1, 3, 9}) {
        SCOPED_TRACE("chase level " + std::to_string(level));
        RoadTracks scene(game::mode::kCopChase, level, 0);
        scene.play(0.5f);
        ASSERT_NE(scene.gm->PlayerCar.get(), nullptr);
        scene.gm->PlayerCar->setActive(false);  // nothing rams the criminal off its route
        GameObject* heli = scene.gm->Helicopter.get();
        GameObject* criminal = engine::findWithTag("EnemyCar");
        ASSERT_TRUE(heli && criminal);
        ASSERT_TRUE(heli->activeInHierarchy());
        auto* follow = heli->getComponent<game::HeliFollow>();
        ASSERT_NE(follow, nullptr);
        GameObject* spot = engine::findWithTag("HeliSpotlight");
        ASSERT_NE(spot, nullptr);
        EXPECT_TRUE(spot->transform().isChildOf(heli->transform()));
        auto* lamp = spot->getComponentInChildren<engine::Light>();
        ASSERT_NE(lamp, nullptr);
        EXPECT_EQ(lamp->type, engine::LightType::Spot);
        const CriminalLight light = lightOf(*criminal);
        ASSERT_TRUE(light.counter);
        EXPECT_EQ(light.spotlight->get(), spot) << "the criminal holds the helicopter's spotlight";
        EXPECT_EQ(*light.counter, 0);
        EXPECT_TRUE(spot->activeInHierarchy());

        int changes = 0, last = *light.counter;
        std::vector<bool> shown;  // the spotlight's state after each change of the counter
        for (float t = 0; t < 90 && changes < 2; t += 0.1f) {
            scene.play(0.1f);
            const Vec3 car = criminal->transform().position(), at = heli->transform().position();
            ASSERT_NEAR(at.x, car.x, 1e-3f);
            ASSERT_NEAR(at.z, car.z, 1e-3f);
            ASSERT_NEAR(at.y, car.y + follow->HeliPos_Y, 1e-3f);
            // The beam points down at the criminal and reaches it.
            const Vec3 beam = lamp->transform().forward();
            EXPECT_GT(engine::dot(beam, Vec3::down()), 0.97f);
            EXPECT_LT(engine::distance(lamp->transform().position(), car), lamp->range * 0.6f);
            if (*light.counter != last) {
                last = *light.counter;
                ++changes;
                scene.play(1.0f / 60);  // the criminal shows or hides the light in its next update
                shown.push_back(spot->activeSelf());
            }
        }
        ASSERT_EQ(changes, 2) << "the criminal did not pass two light zones";
        EXPECT_EQ(shown, (std::vector<bool>{false, true}));
    }
}

}  // namespace
