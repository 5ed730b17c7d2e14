// Every destruction level of the city, in the scene file the game ships: the
// car stands on the road at its spawn point in the map chosen; each level holds
// twice as many of each of its four targets' props as it asks for, each in
// reach from a road, standing in runs that one pass smashes in turn (and its
// car park lined with parked cars); traffic drives its routes on the
// navigation mesh and keeps to the roads.

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "city_fixture.h"
#include "engine/core/mesh.h"
#include "engine/core/transform.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_settings.h"
#include "engine/vehicle/wheel_collider.h"
#include "game/ai/TrafficAI.h"
#include "game/level/level_table.h"
#include "game/vehicle/DestructableScripttt.h"
#include "game/vehicle/PlayerResetScriptt.h"
#include "game/world/CityBlocks.h"
#include "game/world/RoadNetwork.h"
#include "game/world/road_layout.h"
#include "world_probes.h"

namespace {

using world_test::below;
using world_test::groundUnder;
using world_test::onNavMesh;

using engine::GameObject;
using engine::Vec3;
using world_test::City;

bool onRoad(Vec3 p) {
    float depth = 0;
    const GameObject* ground = groundUnder(p + Vec3{0, 0.5f, 0}, &depth);
    return ground && ground->name == "RoadSurface";
}

// Points along the middle of every street of the city, every few metres.
std::vector<Vec3> streetPoints() {
    std::vector<Vec3> out;
    for (auto* net : engine::findObjectsOfType<game::world::RoadNetwork>())
        for (const auto& road : net->layout().roads)
            for (float d = 0; d < road.length(); d += 4) out.push_back(road.at(d).position);
    return out;
}

// Whether a car can get at the prop from a street: some street point within
// `reach` metres with nothing fixed in between (other props may be smashed
// through on the way).
bool inReach(const GameObject& prop, const std::vector<Vec3>& streets, float reach) {
    const Vec3 at = prop.transform().position() + Vec3{0, 0.5f, 0};
    for (Vec3 s : streets) {
        const Vec3 from = s + Vec3{0, 0.5f, 0};
        const float d = engine::distance(from, at);
        if (d > reach) continue;
        engine::RaycastHit hit;
        const Vec3 dir = (at - from) / d;
        bool blocked = false;
        Vec3 origin = from;
        float left = d;
        // Step through smashable bodies: only fixed geometry blocks the way.
        for (int guard = 0; guard < 32 && engine::physics::raycast(origin, dir, left, &hit); ++guard) {
            if (hit.gameObject == &prop || below(hit.gameObject, &prop)) break;
            if (!hit.rigidbody) {
                blocked = true;
                break;
            }
            origin = hit.point + dir * 0.05f;
            left = engine::distance(origin, at);
        }
        if (!blocked) return true;
    }
    return false;
}

TEST(City, EveryDestructionLevelStartsOnTheRoadAtItsSpawnPoint) {
    for (int level = 1; level <= game::level_table::kDestructionLevelCount; ++level) {
        const int season = level % 3;
        SCOPED_TRACE("level " + std::to_string(level) + " map " + std::to_string(season));
        City scene(level, season, level % 8);
        ASSERT_NE(scene.gm, nullptr);
        scene.play(1.0f / 60);
        GameObject* city = scene.gm->City.get();
        ASSERT_TRUE(city && city->activeInHierarchy());
        GameObject* variants[] = {scene.gm->City_Day.get(), scene.gm->City_Night.get(), scene.gm->City_Snow.get()};
        for (int v = 0; v < 3; ++v) {
            ASSERT_NE(variants[v], nullptr);
            EXPECT_EQ(variants[v]->activeInHierarchy(), v == season) << variants[v]->path();
        }
        for (int other = 1; other <= 10; ++other) {
            GameObject* content = scene.gm->Des_Level_[static_cast<size_t>(other - 1)].get();
            ASSERT_NE(content, nullptr);
            EXPECT_EQ(content->activeInHierarchy(), other == level) << content->path();
        }
        // The map's sky and ground.
        const char* maps[] = {"day", "night", "snow"};
        ASSERT_TRUE(engine::render_settings::skybox());
        EXPECT_EQ(engine::render_settings::skybox()->path, std::string("materials/city/sky_") + maps[season]);
        GameObject* ground = engine::find("City/Ground");
        ASSERT_TRUE(ground && ground->getComponent<engine::MeshRenderer>()->material);
        EXPECT_EQ(ground->getComponent<engine::MeshRenderer>()->material->path,
                  std::string("materials/city/ground_") + maps[season]);

        const int entry = game::level_table::spawnEntry(game::mode::kDestruction, level);
        GameObject* spawn = scene.gm->PlayerInsPoint.at(static_cast<size_t>(entry)).get();
        GameObject* car = scene.gm->PlayerCar.get();
        ASSERT_NE(spawn, nullptr);
        ASSERT_NE(car, nullptr);
        const Vec3 at = spawn->transform().position();
        float depth = 0;
        const GameObject* under = groundUnder(at + Vec3{0, 0.15f, 0}, &depth);
        ASSERT_NE(under, nullptr) << "nothing under spawn entry " << entry;
        EXPECT_EQ(under->name, "RoadSurface") << "spawn entry " << entry << " stands on " << under->path();
        EXPECT_TRUE(below(under, city));
        EXPECT_LT(depth, 0.3f);

        scene.play(1.0f);
        const Vec3 now = car->transform().position();
        EXPECT_LT(game::world::levelDistance(now, at), 1.0f);
        EXPECT_NEAR(now.y, at.y, 0.4f);
        EXPECT_GT(engine::dot(car->transform().forward(), spawn->transform().forward()), 0.99f);
        for (auto* wheel : car->getComponentsInChildren<engine::WheelCollider>()) EXPECT_TRUE(wheel->isGrounded());
        EXPECT_NEAR(scene.gm->timer,
                    static_cast<float>(game::level_table::kDestructionTimes[static_cast<size_t>(level - 1)]) - 1, 0.1f);
    }
}

TEST(City, EveryLevelHoldsTwiceAsManyOfEachTargetInReach) {
    for (int level = 1; level <= game::level_table::kDestructionLevelCount; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        City scene(level);
        scene.play(0.1f);
        GameObject* car = scene.gm->PlayerCar.get();
        ASSERT_NE(car, nullptr);
        auto* scorer = car->getComponent<game::PlayerResetScriptt>();
        ASSERT_NE(scorer, nullptr);
        const auto targets = game::openTargets(*scorer);
        ASSERT_EQ(targets.size(), 4u);
        GameObject* content = scene.gm->Des_Level_[static_cast<size_t>(level - 1)].get();
        const auto streets = streetPoints();
        ASSERT_FALSE(streets.empty());
        for (const game::OpenTarget& t : targets) {
            int found = 0, marked = 0;
            for (GameObject* prop : engine::findGameObjectsWithTag(t.tag)) {
                if (!prop->activeInHierarchy() || !below(prop, content)) continue;
                EXPECT_TRUE(prop->getComponent<engine::Rigidbody>()) << prop->path();
                if (!inReach(*prop, streets, 70)) {
                    ADD_FAILURE() << prop->path() << " cannot be reached from a street";
                    continue;
                }
                ++found;
                auto* d = prop->getComponent<game::DestructableScripttt>();
                if (d && d->CircleObjj.get()) ++marked;
            }
            EXPECT_GE(found, t.left * 2) << t.tag << ": " << found << " for a target of " << t.left;
            if (std::string(t.tag) != "StaticCar") {
                EXPECT_EQ(marked, found) << t.tag << " without target markers";
            }
        }
    }
}

// The props stand in runs: most of each target's props have two of their kind
// a smash apart (far enough that the scorer's half-second pause has ended at
// 60 km/h, near enough that one pass takes them in turn). The car parks are
// lined with parked cars.
TEST(City, PropsStandInRunsAndCarParksAreLinedWithCars) {
    for (int level = 1; level <= game::level_table::kDestructionLevelCount; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        City scene(level);
        scene.play(0.1f);
        GameObject* content = scene.gm->Des_Level_[static_cast<size_t>(level - 1)].get();
        ASSERT_NE(content, nullptr);
        auto* scorer = scene.gm->PlayerCar.get()->getComponent<game::PlayerResetScriptt>();
        for (const game::OpenTarget& t : game::openTargets(*scorer)) {
            const std::string tag = t.tag;
            if (tag == "PoleProp" || tag == "TrafficSigns" || tag == "TrafficSignSpecial") continue;  // along the edges
            std::vector<Vec3> at;
            for (GameObject* prop : engine::findGameObjectsWithTag(t.tag))
                if (prop->activeInHierarchy() && below(prop, content)) at.push_back(prop->transform().position());
            int inRuns = 0;
            for (Vec3 p : at) {
                int neighbours = 0;
                for (Vec3 q : at) {
                    const float d = game::world::levelDistance(p, q);
                    neighbours += d > 8.5f && d < 12.5f;
                }
                inRuns += neighbours >= 1;
            }
            EXPECT_GE(inRuns * 10, static_cast<int>(at.size()) * 7) << tag << ": " << inRuns << " of " << at.size();
        }
        // Levels 1 and 6 play by car parks.
        if (level == 1 || level == 6) {
            int parked = 0;
            for (GameObject* car : engine::findGameObjectsWithTag("StaticCar")) parked += below(car, content);
            EXPECT_GE(parked, 12);
        }
    }
}

// A smashed prop leaves its broken version in its place: pieces that fly and
// clear themselves away.
TEST(City, SmashedPropsLeaveTheirBrokenVersions) {
    City scene(3);
    scene.play(0.1f);
    std::vector<engine::ObjectRef> pieces;
    for (const char* tag : {"BarrelProp", "TrafficBlock", "Crate", "Bricks"}) {
        GameObject* prop = engine::findWithTag(tag);
        ASSERT_NE(prop, nullptr) << tag;
        auto* d = prop->getComponent<game::DestructableScripttt>();
        ASSERT_NE(d, nullptr) << tag;
        GameObject* broken = d->DestroyObjj.get();
        ASSERT_NE(broken, nullptr) << tag;
        EXPECT_FALSE(broken->activeSelf());
        const Vec3 at = prop->transform().position();
        engine::destroy(prop);
        scene.play(0.05f);
        EXPECT_TRUE(broken->activeInHierarchy()) << tag;
        EXPECT_LT(engine::distance(broken->transform().position(), at), 0.01f);
        ASSERT_GE(broken->transform().childCount(), 3);
        for (int i = 0; i < broken->transform().childCount(); ++i) {
            auto* body = broken->transform().child(i)->gameObject().getComponent<engine::Rigidbody>();
            ASSERT_NE(body, nullptr);
            EXPECT_GT(body->velocity().y, 5) << "a piece of " << tag << " was not thrown";
            pieces.emplace_back(&body->gameObject());
        }
        pieces.emplace_back(broken);
    }
    scene.play(8.5f);
    for (const engine::ObjectRef& piece : pieces) EXPECT_FALSE(piece.get()) << "debris left lying";
}

TEST(City, TrafficDrivesItsRoutesAndKeepsToTheRoads) {
    City scene(1);
    scene.play(0.2f);
    auto cars = engine::findObjectsOfType<game::TrafficAI>();
    ASSERT_GE(cars.size(), 10u);
    std::map<game::TrafficAI*, int> startPoint;
    std::set<const engine::Transform*> routes;
    for (auto* car : cars) {
        EXPECT_TRUE(car->gameObject().compareTag("AICar"));
        auto* agent = car->gameObject().getComponent<engine::NavMeshAgent>();
        EXPECT_TRUE(agent && agent->isOnNavMesh()) << car->gameObject().path();
        startPoint[car] = car->i;
        routes.insert(car->PathGroup.get());
    }
    for (const engine::Transform* route : routes) {
        ASSERT_NE(route, nullptr);
        ASSERT_GE(route->childCount(), 10);
        for (int i = 0; i < route->childCount(); ++i) {
            const GameObject& point = route->child(i)->gameObject();
            EXPECT_TRUE(point.compareTag("Waypoint"));
            EXPECT_TRUE(onNavMesh(point.transform().position())) << point.path();
            EXPECT_TRUE(onRoad(point.transform().position())) << point.path();
        }
    }
    // Half a minute of driving: every car gets on along its route and never
    // leaves the street.
    for (int second = 0; second < 30; ++second) {
        scene.play(1);
        for (auto* car : cars)
            EXPECT_TRUE(onRoad(car->transform().position()))
                << car->gameObject().path() << " left the road at " << second << " s";
    }
    for (auto* car : cars) EXPECT_NE(car->i, startPoint[car]) << car->gameObject().path() << " did not get on";
}

}  // namespace

namespace {

// Nowhere inside the city's walls can a car fall through: something solid
// lies under every spot, at street level or above.
TEST(City, TheGroundHasNoHoles) {
    City scene(1);
    scene.play(0.1f);
    GameObject* blocksObject = engine::find("City/Blocks");
    ASSERT_NE(blocksObject, nullptr);
    auto* blocks = blocksObject->getComponent<game::world::CityBlocks>();
    ASSERT_NE(blocks, nullptr);
    const auto& b = blocks->plan().bounds;
    int holes = 0;
    for (float x = b.x0 + 0.5f; x < b.x1; x += 1.3f)
        for (float z = b.z0 + 0.5f; z < b.z1; z += 1.3f) {
            engine::RaycastHit hit;
            const bool solid = engine::physics::raycast({x, 80, z}, Vec3::down(), 82, &hit) && hit.point.y > -0.05f;
            if (!solid && ++holes <= 10) ADD_FAILURE() << "a hole at " << x << ", " << z;
        }
    EXPECT_EQ(holes, 0);
}

}  // namespace

namespace {

// By night the lamps' pools of light lie on the street, just over it, and on
// the pavement where they reach it, where the camera sees them (neither under
// the road or the pavement nor floating over them).
TEST(City, NightLampsLightTheStreet) {
    City scene(2, 1);
    scene.play(0.1f);
    GameObject* pools = engine::find("City/City_Night/Dressing/LightPools");
    ASSERT_NE(pools, nullptr);
    auto* r = pools->getComponent<engine::MeshRenderer>();
    ASSERT_TRUE(r && r->mesh && !r->mesh->positions.empty());
    const auto* net = engine::findObjectOfType<game::world::RoadNetwork>();
    ASSERT_NE(net, nullptr);
    int onStreet = 0, misplaced = 0;
    for (const Vec3& p : r->mesh->positions) {
        if (net->layout().onRoad(p, -0.6f)) {
            ++onStreet;
            misplaced += p.y < 0.005f || p.y > 0.08f;
        } else if (!net->layout().onRoad(p, 0.6f)) {
            // Off the kerb: on the pavement, a kerb higher (or the pool's fading rim on the lot beyond).
            misplaced += p.y < 0.005f || p.y > 0.18f;
        }
    }
    EXPECT_GT(onStreet, 0);
    EXPECT_EQ(misplaced, 0);
}

}  // namespace

namespace {

// The reset points ("Path1") lie in the lanes of the streets, facing along
// them, all over the city.
TEST(City, ResetPointsLieInTheStreets) {
    City scene(1);
    scene.play(0.1f);
    GameObject* group = engine::findWithTag("Path1");
    ASSERT_NE(group, nullptr);
    ASSERT_GE(group->transform().childCount(), 40);
    float x0 = 1e9f, x1 = -1e9f;
    for (int i = 0; i < group->transform().childCount(); ++i) {
        const engine::Transform& point = *group->transform().child(i);
        const Vec3 p = point.position();
        EXPECT_TRUE(onRoad(p)) << point.gameObject().path();
        EXPECT_TRUE(onNavMesh(p)) << point.gameObject().path();
        // The streets run along the grid: so does every point.
        const Vec3 f = point.forward();
        EXPECT_GT(std::max(std::abs(f.x), std::abs(f.z)), 0.99f) << point.gameObject().path();
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
    }
    EXPECT_GT(x1 - x0, 400);
}

}  // namespace
