// Every level of the road-track scene, in the scene file the game ships: the
// car stands on the road at its spawn point facing along it; every chase
// level has its criminal on a route with waypoint volumes and light zones;
// traffic and criminal routes lie on the navigation mesh.

#include <set>

#include "engine/core/transform.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/vehicle/car_controller.h"
#include "engine/vehicle/wheel_collider.h"
#include "game/ai/AiCarCrashDestination.h"
#include "game/ai/CarCrashAii.h"
#include "game/ai/CarCrashDestination.h"
#include "game/ai/CarCrashWaypoints.h"
#include "game/ai/TrafficAI.h"
#include "game/camera/HeliFollow.h"
#include "game/world/road_layout.h"
#include "road_tracks_fixture.h"
#include "world_probes.h"

namespace {

using world_test::below;
using world_test::groundUnder;
using world_test::onNavMesh;

using engine::GameObject;
using engine::Vec3;
using world_test::RoadTracks;
namespace mode = game::mode;

// Loads the road-track scene afresh for one mode and level at a time, runs a few frames and checks
// the live objects. The first test walks a table of mode and level pairs: it finds the spawn
// point, car and active track through the game manager, then goes on to the criminal, helicopter
// and light zones on chase levels. The second collects the routes used by traffic cars and checks
// their waypoints. The ground and mesh helpers query global engine state, so they need a
// RoadTracks that is still alive.
struct LevelRow {
    int mode, level;
};

// Levels count from 1, and the three loops give 20 + 20 + 4 = 44 rows. A level added to the game
// is tested only once its loop bound here is raised.
std::vector<LevelRow> everyLevel() {
    std::vector<LevelRow> rows;
    for (int l = 1; l <= 20; ++l) rows.push_back({mode::kCopChase, l});
    for (int l = 1; l <= 20; ++l) rows.push_back({mode::kDrift, l});
    for (int l = 1; l <= 4; ++l) rows.push_back({mode::kFreeRide, l});
    return rows;
}

TEST(RoadTracks, EveryLevelStartsOnTheRoadAtItsSpawnPoint) {
    std::set<std::string> criminalKinds;
    for (const LevelRow& row : everyLevel()) {
        SCOPED_TRACE("mode " + std::to_string(row.mode) + " level " + std::to_string(row.level));
        RoadTracks scene(row.mode, row.level, row.level % 8);
        ASSERT_NE(scene.gm, nullptr);
        scene.play(1.0f / 60);
        const int entry = game::level_table::spawnEntry(row.mode, row.level);
        GameObject* spawn = scene.gm->PlayerInsPoint.at(static_cast<size_t>(entry)).get();
        GameObject* car = scene.gm->PlayerCar.get();
        ASSERT_NE(spawn, nullptr);
        ASSERT_NE(car, nullptr);
        const Vec3 at = spawn->transform().position();
        float depth = 0;
        const GameObject* ground = groundUnder(at + Vec3{0, 0.15f, 0}, &depth);
        ASSERT_NE(ground, nullptr) << "nothing under spawn entry " << entry;
        EXPECT_EQ(ground->name, "RoadSurface") << "spawn entry " << entry << " stands on " << ground->path();
        EXPECT_LT(depth, 0.3f);

        scene.play(1.0f);
        // Settled on its wheels where it was put, facing along the road.
        const Vec3 now = car->transform().position();
        EXPECT_LT(game::world::levelDistance(now, at), 1.0f);
        EXPECT_NEAR(now.y, at.y, 0.4f);
        EXPECT_GT(engine::dot(car->transform().forward(), spawn->transform().forward()), 0.99f);
        for (auto* wheel : car->getComponentsInChildren<engine::WheelCollider>()) EXPECT_TRUE(wheel->isGrounded());
        const GameObject* track = nullptr;
        for (GameObject* t :
             {scene.gm->Track01.get(), scene.gm->Track02.get(), scene.gm->Track04.get(), scene.gm->OffRoadTrack.get()})
            if (t && t->activeInHierarchy()) track = t;
        EXPECT_TRUE(track && below(ground, track)) << "the road under the car is not the level's track";

        if (row.mode != mode::kCopChase) continue;
        GameObject* level = scene.gm->Level_[static_cast<size_t>(row.level - 1)].get();
        ASSERT_TRUE(level && level->activeInHierarchy());
        GameObject* criminal = engine::findWithTag("EnemyCar");
        ASSERT_NE(criminal, nullptr);
        EXPECT_TRUE(below(criminal, level));
        const int kinds = (criminal->getComponent<game::CarCrashDestination>() ? 1 : 0) +
                          (criminal->getComponent<game::AiCarCrashDestination>() ? 1 : 0) +
                          (criminal->getComponent<game::CarCrashAii>() ? 1 : 0);
        EXPECT_EQ(kinds, 1);
        auto* heli = scene.gm->Helicopter.get();
        ASSERT_TRUE(heli && heli->activeInHierarchy());
        EXPECT_EQ(heli->getComponent<game::HeliFollow>()->Enemycar.get(), criminal);
        int zones = 0;
        for (GameObject* z : engine::findGameObjectsWithTag("HeliLightTrig")) zones += below(z, level) ? 1 : 0;
        EXPECT_GE(zones, 2);
        if (auto* chase = criminal->getComponent<game::CarCrashDestination>()) {
            criminalKinds.insert("CarCrashDestination");
            ASSERT_GE(chase->target.size(), 20u);
            for (const auto& point : chase->target) {
                ASSERT_TRUE(point);
                EXPECT_TRUE(point->gameObject().getComponent<game::CarCrashWaypoints>());
                auto* volume = point->gameObject().getComponent<engine::BoxCollider>();
                EXPECT_TRUE(volume && volume->isTrigger);
                EXPECT_TRUE(onNavMesh(point->position())) << point->gameObject().path();
                // Where it was last sent is where it started: a point there would never be driven to.
                EXPECT_GT(engine::distance(point->position(), chase->destination), 1.0f) << point->gameObject().path();
            }
            auto* agent = criminal->getComponent<engine::NavMeshAgent>();
            EXPECT_TRUE(agent && agent->isOnNavMesh());
        } else {
            criminalKinds.insert(criminal->getComponent<game::CarCrashAii>() ? "CarCrashAii" : "AiCarCrashDestination");
        }
    }
    EXPECT_EQ(criminalKinds.size(), 3u);
}

TEST(RoadTracks, TrafficRoutesLieOnTheNavigationMesh) {
    // Level 1 of cop chase on each track: traffic runs in cop chase.
    for (int level : {1, 2, 5, 6}) {
        SCOPED_TRACE("level " + std::to_string(level));
        RoadTracks scene(mode::kCopChase, level, 0);
        scene.play(0.2f);
        auto cars = engine::findObjectsOfType<game::TrafficAI>();
        ASSERT_GE(cars.size(), 5u);
        std::set<const engine::Transform*> routes;
        for (auto* car : cars) {
            EXPECT_TRUE(car->gameObject().compareTag("AICar"));
            auto* agent = car->gameObject().getComponent<engine::NavMeshAgent>();
            EXPECT_TRUE(agent && agent->isOnNavMesh()) << car->gameObject().path();
            // The set merges cars that share a route, so each route is checked once. A car without
            // a route adds a null entry, which the assertion in the next loop catches.
            routes.insert(car->PathGroup.get());
        }
        for (const engine::Transform* route : routes) {
            ASSERT_NE(route, nullptr);
            ASSERT_GE(route->childCount(), 20);
            for (int i = 0; i < route->childCount(); ++i) {
                const GameObject& point = route->child(i)->gameObject();
                EXPECT_TRUE(point.compareTag("Waypoint"));
                EXPECT_TRUE(onNavMesh(point.transform().position())) << point.path();
            }
        }
    }
}

// Every criminal kind on every track it drives, with traffic round it: over
// a long run each AI car keeps to the roads (the navigation mesh lies on the
// roads alone) and gets on along its route. The player's car is taken away so
// that nothing knocks them off.
TEST(RoadTracks, CriminalsAndTrafficKeepToTheRoadsOverARun) {
    constexpr float kRun = 40, kSample = 0.25f;
    // Agents on each track, cars driven by their AI on Track02 and off road,
    // cars carried on splines on Track01 and Track04.
    for (int level : {1, 2, 3, 5, 6, 9, 10, 11}) {
        SCOPED_TRACE("chase level " + std::to_string(level));
        RoadTracks scene(mode::kCopChase, level, 0);
        scene.play(0.1f);
        ASSERT_NE(scene.gm->PlayerCar.get(), nullptr);
        scene.gm->PlayerCar->setActive(false);
        std::vector<GameObject*> cars = engine::findGameObjectsWithTag("AICar");
        GameObject* criminal = engine::findWithTag("EnemyCar");
        ASSERT_NE(criminal, nullptr);
        cars.push_back(criminal);
        std::vector<Vec3> last;
        std::vector<float> travelled(cars.size(), 0);
        std::vector<int> offRoad(cars.size(), 0);
        for (GameObject* car : cars) last.push_back(car->transform().position());
        for (float t = 0; t < kRun; t += kSample) {
            scene.play(kSample);
            for (size_t c = 0; c < cars.size(); ++c) {
                const Vec3 p = cars[c]->transform().position();
                travelled[c] += game::world::levelDistance(p, last[c]);
                last[c] = p;
                if (!onNavMesh(p) && offRoad[c]++ == 0)
                    ADD_FAILURE() << cars[c]->path() << " left the road at " << p.x << ", " << p.y << ", " << p.z
                                  << " after " << t << " s";
            }
        }
        for (size_t c = 0; c < cars.size(); ++c) {
            // Traffic slows down behind other cars; criminals run at 20 m/s or more.
            const float least = cars[c] == criminal ? 20 * kRun * 0.6f : 11 * kRun * 0.4f;
            EXPECT_GT(travelled[c], least) << cars[c]->path();
        }
    }
}

}  // namespace
