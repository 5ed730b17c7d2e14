// The eight police cars of the road-track scene drive as the garage's bars
// say: more power gets to 100 km/h sooner, more speed goes faster on a
// long straight, more handling holds the road better in a slide. Each car is
// taken from the scene's own templates and driven on a long flat test strip.

#include <array>

#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/vehicle/car_controller.h"
#include "engine/vehicle/vehicle_settings.h"
#include "engine/vehicle/wheel_collider.h"
#include "game/menu/car_catalog.h"
#include "road_tracks_fixture.h"

namespace {

using engine::Vec3;

struct Figures {
    float toHundred = 0;  // seconds from a standstill to 100 km/h
    float topKmh = 0;     // after a long run at full throttle
    float slideStop = 0;  // m/s² that the tyres take off a sideways slide
};

// A strip of ground far from the tracks.
constexpr Vec3 kStrip{6000, 50, 0};

Figures drive(world_test::RoadTracks& scene, int car) {
    engine::GameObject* tmpl = scene.gm->PlayerCars.at(static_cast<size_t>(car)).get();
    engine::GameObject* go = engine::instantiate(*tmpl, kStrip + Vec3{0, 0.3f, -2900}, engine::Quat::identity());
    auto* controller = go->getComponent<engine::CarController>();
    auto* body = go->getComponent<engine::Rigidbody>();
    Figures f;
    scene.play(1.0f);  // settle
    controller->playerInput = false;
    auto* driver = go->addComponent<engine::VehicleAIDriver>();
    driver->throttleInput = 1;
    float t = 0;
    while (controller->speed() < 100 && t < 30) scene.play(1.0f / 60), t += 1.0f / 60;
    f.toHundred = t;
    scene.play(60);
    f.topKmh = controller->speed();
    // Stop it dead, then throw it sideways and see how hard the tyres bite.
    driver->throttleInput = 0;
    driver->brakeInput = 1;
    body->setVelocity({});
    body->setAngularVelocity({});
    scene.play(2);
    body->setVelocity(go->transform().right() * 8.0f);
    scene.play(0.1f);
    const float before = body->velocity().magnitude();
    scene.play(0.3f);
    f.slideStop = (before - body->velocity().magnitude()) / 0.3f;
    engine::destroy(go);
    scene.play(0.1f);
    return f;
}

// In the order of the bar where the bars differ by a twentieth or more; close
// where they are about the same (0.95 against 0.97 shows as the same bar).
template <class Bar, class Value>
void expectOrdered(const char* what, Bar bar, Value value, float tolerance) {
    for (int a = 0; a < game::kCarCount; ++a)
        for (int b = 0; b < game::kCarCount; ++b) {
            if (bar(a) + 0.045f <= bar(b)) {
                EXPECT_LT(value(a), value(b)) << what << ": car " << a << " against car " << b;
            }
            if (a < b && std::abs(bar(a) - bar(b)) < 0.045f) {
                EXPECT_NEAR(value(a), value(b), tolerance * std::abs(value(a)))
                    << what << ": car " << a << " against car " << b;
            }
        }
}

TEST(PoliceCars, PowerSpeedAndHandlingFollowTheGarageBars) {
    world_test::RoadTracks scene(game::mode::kFreeRide, 1, 0);
    ASSERT_NE(scene.gm, nullptr);
    scene.play(0.1f);
    auto* strip = engine::GameObject::create("TestStrip");
    // A flat mesh: rays meet a big box shape only roughly.
    auto ground = std::make_shared<engine::Mesh>();
    ground->positions = {kStrip + Vec3{-20, 0, -3000}, kStrip + Vec3{20, 0, -3000}, kStrip + Vec3{20, 0, 3000},
                         kStrip + Vec3{-20, 0, 3000}};
    ground->indices = {0, 2, 1, 0, 3, 2};
    strip->addComponent<engine::MeshCollider>()->mesh = ground;
    strip->getComponent<engine::MeshCollider>()->shapeChanged();
    engine::vehicle_settings::setHandlingPreset(engine::HandlingPreset::SemiArcade);
    std::array<Figures, game::kCarCount> f;
    for (int c = 0; c < game::kCarCount; ++c) {
        f[static_cast<size_t>(c)] = drive(scene, c);
        SCOPED_TRACE(c);
        EXPECT_GT(f[static_cast<size_t>(c)].topKmh, 150);
    }
    auto bars = [](int c) { return game::kCars[static_cast<size_t>(c)]; };
    auto at = [&](int c) { return f[static_cast<size_t>(c)]; };
    expectOrdered(
        "power", [&](int c) { return bars(c).power; }, [&](int c) { return -at(c).toHundred; }, 0.05f);
    expectOrdered(
        "speed", [&](int c) { return bars(c).speed; }, [&](int c) { return at(c).topKmh; }, 0.03f);
    expectOrdered(
        "handling", [&](int c) { return bars(c).handling; }, [&](int c) { return at(c).slideStop; }, 0.05f);
}

}  // namespace
