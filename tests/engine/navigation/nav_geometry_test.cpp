/*
 * Checks which colliders of a scene feed the navigation mesh and which surfaces end up walkable.
 * The first tests build small scenes, collect their geometry directly and compare triangle counts,
 * blocking flags, logged warnings and world bounds. The later ones go through the navigation
 * system, which builds the mesh when it is first needed, and probe single points. Every case has a
 * runtime of its own, so nothing carries over except the log record, which is cleared before each
 * collection case.
 */
#include "engine/navigation/nav_geometry.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/core/log.h"
#include "engine/navigation/nav_mesh_markers.h"
#include "engine/physics/rigidbody.h"
#include "tests/engine/navigation/nav_fixture.h"

namespace {

using namespace navtest;
using engine::GameObject;

// Every bit set but bit 5, so an object on layer 5 is left out unless something else brings it in.
constexpr uint32_t kAllButLayer5 = ~(1u << 5);

// One scene and what should be collected from it. build runs inside the scene load, so the objects
// it creates belong to that scene.
struct GeometryCase {
    const char* name;
    std::function<void()> build;
    size_t triangles;
    // How many of the triangles are marked as only blocking; they are part of the total as well.
    size_t blocking;
    // Text that has to appear in the log. Null means that the log is not looked at.
    const char* warning = nullptr;
};

// A square of 20 by 20 made of two triangles, with the winding reversed if flipped. A nonzero
// extraIndex adds a third triangle using that vertex: 99 points past the four there are. Zero
// stands for no extra triangle.
std::shared_ptr<engine::Mesh> quad(bool flipped, uint32_t extraIndex = 0) {
    auto m = std::make_shared<engine::Mesh>();
    m->positions = {{-10, 0, -10}, {10, 0, -10}, {10, 0, 10}, {-10, 0, 10}};
    m->indices = flipped ? std::vector<uint32_t>{0, 2, 1, 0, 3, 2} : std::vector<uint32_t>{0, 1, 2, 0, 2, 3};
    if (extraIndex) m->indices.insert(m->indices.end(), {0, 1, extraIndex});
    return m;
}

TEST(NavGeometry, CountsStaticSolidCollidersOnly) {
    const GeometryCase cases[] = {
        {"static box",
         [] {
             // Six faces of two triangles each make the 12 expected.
             box("B", {}, {1, 1, 1});
         },
         12, 0},
        {"box with a body",
         [] {
             // A body can move, so its collider is no part of the static ground.
             box("B", {}, {1, 1, 1})->addComponent<engine::Rigidbody>();
         },
         0, 0},
        {"box below a body",
         [] {
             // The body sits on the parent, so the search has to look up the hierarchy and not
             // just at the collider's own object.
             auto* car = GameObject::create("Car");
             car->addComponent<engine::Rigidbody>();
             box("Part", {}, {1, 1, 1}, car);
         },
         0, 0},
        {"trigger",
         [] {
             box("T", {}, {1, 1, 1})->getComponent<engine::BoxCollider>()->isTrigger = true;
         },
         0, 0},
        {"disabled collider",
         [] {
             box("D", {}, {1, 1, 1})->getComponent<engine::BoxCollider>()->setEnabled(false);
         },
         0, 0},
        {"inactive object",
         [] {
             box("I", {}, {1, 1, 1})->setActive(false);
         },
         0, 0},
        {"an agent's own collider",
         [] {
             // An agent that counted as geometry would cut a hole in the mesh where it stands.
             box("A", {}, {1, 1, 1})->addComponent<engine::NavMeshAgent>();
         },
         0, 0},
        {"layer left out",
         [] {
             box("L", {}, {1, 1, 1})->layer = 5;
         },
         0, 0},
        {"layer left out, below a surface",
         [] {
             // A surface marker on a parent overrides the layer mask: the same box that gave
             // nothing in the case before now gives its 12 triangles.
             auto* surface = GameObject::create("Surface");
             surface->addComponent<engine::NavMeshSurface>();
             box("L", {}, {1, 1, 1}, surface)->layer = 5;
         },
         12, 0},
        {"below an obstacle",
         [] {
             // The marker also covers what lies below it in the hierarchy, so the 12 triangles of
             // the building and the 12 of the roof are all blocking.
             auto* block = box("Building", {}, {1, 1, 1});
             block->addComponent<engine::NavMeshObstacle>();
             box("Roof", {0, 1, 0}, {1, 1, 1}, block);
         },
         24, 24},
        {"sphere, capsule and cylinder as boxes",
         [] {
             // Each round shape is replaced by a box, so three of them give 3 x 12 = 36.
             GameObject::create("S")->addComponent<engine::SphereCollider>();
             GameObject::create("C")->addComponent<engine::CapsuleCollider>();
             GameObject::create("Y")->addComponent<engine::CylinderCollider>();
         },
         36, 0},
        {"heightfield",
         [] {
             // 3 by 4 heights enclose 2 by 3 cells, and two triangles for each of the 6 cells make
             // 12.
             auto* h = GameObject::create("H")->addComponent<engine::HeightfieldCollider>();
             h->columns = 3, h->rows = 4, h->heights.assign(12, 0.0f);
         },
         12, 0},
        {"heightfield with too few heights",
         [] {
             // One height short of 3 x 4. The whole field is dropped with a warning, and no
             // partial surface is made.
             auto* h = GameObject::create("H")->addComponent<engine::HeightfieldCollider>();
             h->columns = 3, h->rows = 4, h->heights.assign(11, 0.0f);
         },
         0, 0, "heightfield of H has 11 heights"},
        {"mesh", [] { GameObject::create("M")->addComponent<engine::MeshCollider>()->mesh = quad(false); }, 2, 0},
        {"mesh with a bad index",
         [] { GameObject::create("M")->addComponent<engine::MeshCollider>()->mesh = quad(false, 99); }, 2, 0,
         "mesh of M has a triangle index beyond its 4 vertices"},
        {"mesh collider without a mesh", [] { GameObject::create("M")->addComponent<engine::MeshCollider>(); }, 0, 0},
    };
    for (const GeometryCase& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Runtime rt;
        // Keeps a warning from an earlier case from passing for this one's.
        engine::log::clearRecord();
        engine::Scene& scene = rt.loadSceneNow(c.name, [&](engine::Scene&) { c.build(); });
        engine::NavGeometry g = engine::collectNavGeometry(scene, kAllButLayer5);
        EXPECT_EQ(g.triangleCount(), c.triangles);
        size_t blocking = 0;
        // Holds 0 or 1 for each triangle, so the sum is the number of blocking ones.
        for (uint8_t b : g.blocksOnly) blocking += b;
        EXPECT_EQ(blocking, c.blocking);
        if (c.warning) {
            EXPECT_TRUE(engine::log::contains(c.warning));
        }
    }
}

TEST(NavGeometry, IsInWorldSpace) {
    engine::Runtime rt;
    engine::Scene& scene = rt.loadSceneNow("moved", [](engine::Scene&) {
        auto* parent = GameObject::create("Parent");
        parent->transform().setPosition({10, 0, 0});
        parent->transform().setLocalScale({2, 2, 2});
        auto* b = box("B", {}, {1, 1, 1}, parent);
        b->transform().setLocalPosition({0, 1, 0});
        // The collider's centre is offset too, so the object's position, the centre and the
        // parent's scale all have to enter the result.
        b->getComponent<engine::BoxCollider>()->center = {0, 0.5f, 0};
    });
    engine::NavGeometry g = engine::collectNavGeometry(scene, ~0u);
    // In y, the position 1 and the centre 0.5 add up to 1.5, doubled by the parent to 3. The box
    // is then 2 high, so it spans 2 to 4. In x it spans 10 - 1 to 10 + 1.
    EXPECT_EQ(g.boundsMin, (Vec3{9, 2, -1}));
    EXPECT_EQ(g.boundsMax, (Vec3{11, 4, 1}));
}

// What ends up walkable: which faces, and the tops of obstacles.
TEST(NavMeshBuild, WalkableSurfaces) {
    // A scene, a point in it and whether the mesh should be found close to that point.
    struct Case {
        const char* name;
        std::function<void()> build;
        Vec3 probe;
        bool walkable;
    };
    auto ramp = [](float degrees) {
        // The returned function runs long after ramp has ended, so it holds its own copy of the
        // angle.
        return [degrees] {
            // The slab is 0.2 thick and turns about its middle, so its top stays close to y = 0.1
            // at the centre, where the ramp cases probe.
            auto* r = box("Ramp", {0, 0, 0}, {20, 0.2f, 40});
            r->transform().setRotation(engine::Quat::euler(-degrees, 0, 0));
        };
    };
    const Case cases[] = {
        {"quad wound one way",
         [] { GameObject::create("M")->addComponent<engine::MeshCollider>()->mesh = quad(false); },
         {0, 0, 0},
         true},
        {"quad wound the other way",
         [] { GameObject::create("M")->addComponent<engine::MeshCollider>()->mesh = quad(true); },
         {0, 0, 0},
         true},
        {"gentle ramp", ramp(20), {0, 0.1f, 0}, true},
        {"steep ramp", ramp(60), {0, 0.1f, 0}, false},
        {"roof of a plain box",
         [] {
             // A box 4 high centred at y = 2 has its roof at y = 4, the height probed in the roof
             // cases.
             ground();
             box("Building", {0, 2, 0}, {10, 4, 10});
         },
         {0, 4, 0},
         true},
        {"roof of an obstacle",
         [] {
             ground();
             // The same building with the marker: the roof must vanish from the mesh while the box
             // still blocks.
             box("Building", {0, 2, 0}, {10, 4, 10})->addComponent<engine::NavMeshObstacle>();
         },
         {0, 4, 0},
         false},
        {"ground beside an obstacle",
         [] {
             ground();
             // The building ends at x = 5, so the probe at 12 is well clear of it and shows that
             // the ground around stays walkable.
             box("Building", {0, 2, 0}, {10, 4, 10})->addComponent<engine::NavMeshObstacle>();
         },
         {12, 0, 0},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Runtime rt;
        auto& nav = engine::navigation::install(rt);
        rt.loadSceneNow(c.name, [&](engine::Scene&) { c.build(); });
        Vec3 found;
        // The search box is small, so the ground at y = 0 cannot answer for a roof at 4. No mesh
        // was asked for before this, so the query itself has to get it built.
        bool hit = nav.nearestPoint(c.probe, {0.5f, 0.5f, 0.5f}, &found);
        EXPECT_EQ(hit, c.walkable) << found.x << ", " << found.y << ", " << found.z;
    }
}

TEST(NavMeshBuild, SceneWithoutGeometryHasNoMesh) {
    engine::Runtime rt;
    auto& nav = engine::navigation::install(rt);
    engine::NavMeshAgent* agent = nullptr;
    rt.loadSceneNow("empty", [&](engine::Scene&) { agent = agentAt({0, 0, 0}); });
    // Accepted although there is nothing to walk on; the agent keeps the request and stays where
    // it is.
    EXPECT_TRUE(agent->setDestination({5, 0, 5}));
    run(rt, 0.5f);
    EXPECT_FALSE(nav.hasMesh());
    EXPECT_EQ(agent->transform().position(), Vec3{});
    // Even a search radius of 10 finds nothing without a mesh, so the null result pointer has
    // nothing to receive.
    EXPECT_FALSE(engine::navigation::samplePosition({0, 0, 0}, 10, nullptr));
}

}  // namespace
