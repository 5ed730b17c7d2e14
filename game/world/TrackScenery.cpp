/*
 * Builds the lamps, buildings and trees beside a track, with their colliders, and the night-time
 * extras that go with them. Everything comes from one scenery layout, computed on first request
 * from the road layout, the style and a seed, then kept. The scenery's awake() and the night
 * component's awake() both ask for that layout, so either may run first and both place things in
 * the same spots. Positions are in world space, which is why the parts are reset to the origin.
 */
#include "game/world/TrackScenery.h"

#include "engine/core/registry.h"
#include "engine/core/transform.h"
#include "engine/navigation/nav_mesh_markers.h"
#include "engine/physics/collider.h"
#include "engine/render/light.h"
#include "game/world/RoadNetwork.h"
#include "game/world/TrackTerrain.h"
#include "game/world/world_materials.h"
#include "game/world/world_parts.h"

namespace game::world {

using engine::Vec3;

namespace {

// Colliders in small groups: one object with thousands of components makes
// every look-up on it slow.
constexpr size_t kCollidersPerPart = 32;

// Spreads the colliders over child objects and lets the caller fill in each one by index. 70 items
// make groups of 32, 32 and 6; a count of zero makes no child at all.
template <class T, class Fill>
void colliderGroups(engine::GameObject& parent, size_t count, Fill&& fill) {
    for (size_t first = 0; first < count; first += kCollidersPerPart) {
        engine::GameObject* part = beginPart(parent, "Colliders");
        part->transform().setPositionAndRotation({}, engine::Quat::identity());
        for (size_t i = first; i < std::min(count, first + kCollidersPerPart); ++i) fill(*part->addComponent<T>(), i);
        part->setActive(true);
    }
}

// Cancels the parent's transform, so that vertices given in world space are drawn where they say.
engine::GameObject* atOrigin(engine::GameObject* go) {
    go->transform().setPositionAndRotation({}, engine::Quat::identity());
    go->transform().setLocalScale(Vec3::one());
    return go;
}

}  // namespace

const SceneryLayout& TrackScenery::layout() {
    if (laidOut_) return layout_;
    // Set before the road check, so a call without roads fixes the layout as empty for good; the
    // reference has to be in place before the first call.
    laidOut_ = true;
    const RoadNetwork* net = roads.get();
    if (!net) return layout_;
    SceneryParams p;
    p.style = static_cast<SceneryStyle>(std::clamp(style, 0, 3));
    p.seed = static_cast<uint32_t>(seed);
    p.lampSpacing = lampSpacing;
    p.buildings = buildings;
    p.trees = trees;
    p.areaMin = areaMin;
    p.areaMax = areaMax;
    TrackTerrain* ground = terrain.get();
    // Without terrain everything stands at the height of the first road's first sample. That
    // relies on each laid-out road having at least one sample.
    const float flat = net->layout().roads.empty() ? 0.0f : net->layout().roads.front().samples.front().position.y;
    GroundHeight height = [ground, flat](float x, float z) { return ground ? ground->grid().heightAt(x, z) : flat; };
    layout_ = layOutScenery(net->layout(), net->style(), p, height);
    return layout_;
}

// Each kind is drawn as one mesh, while its colliders are separate simple shapes. The guard keeps
// a second awake from doubling them.
void TrackScenery::awake() {
    if (built_) return;
    built_ = true;
    const SceneryLayout& l = layout();
    // Rooftops and tree tops are never road for the AI cars.
    if (!gameObject().getComponent<engine::NavMeshObstacle>()) gameObject().addComponent<engine::NavMeshObstacle>();
    engine::GameObject& self = gameObject();
    if (!l.lamps.empty()) {
        engine::GameObject* posts = atOrigin(beginPart(self, "LampPosts"));
        drawMesh(*posts, lampPostsMesh(l.lamps), material(Surface::Matte));
        posts->setActive(true);
        colliderGroups<engine::BoxCollider>(*posts, l.lamps.size(), [&](engine::BoxCollider& c, size_t i) {
            // A box 8 high centred 4 above the base reaches from the ground to the top of the
            // post.
            c.size = {0.3f, 8, 0.3f};
            c.center = l.lamps[i].base + Vec3{0, 4, 0};
        });
        atOrigin(meshPart(self, "LampHeads", lampHeadsMesh(l.lamps), material(Surface::LampOff), false));
    }
    if (!l.buildings.empty()) {
        engine::GameObject* walls = atOrigin(beginPart(self, "Buildings"));
        drawMesh(*walls, buildingsMesh(l.buildings), material(Surface::Matte));
        walls->setActive(true);
        // A box for each building, turned as it stands.
        for (const BuildingSpot& b : l.buildings) {
            // Each building needs an object of its own because the box follows its object's axes,
            // and each has its own yaw.
            engine::GameObject* solid = beginPart(*walls, "Solid");
            // The box is centred on its object, so the object is raised by half the height: a
            // building 10 high is centred 5 above its base.
            solid->transform().setPositionAndRotation(b.centre + Vec3{0, b.height * 0.5f, 0},
                                                      engine::Quat::euler(0, b.yaw, 0));
            solid->addComponent<engine::BoxCollider>()->size = {b.width, b.height, b.depth};
            solid->setActive(true);
        }
    }
    if (!l.trees.empty()) {
        engine::GameObject* woods = atOrigin(beginPart(self, "Trees"));
        drawMesh(*woods,
                 treesMesh(l.trees, static_cast<TreeLook>(std::clamp(treeLook, 0, 2)), static_cast<uint32_t>(seed)),
                 material(Surface::Matte));
        woods->setActive(true);
        colliderGroups<engine::CylinderCollider>(*woods, l.trees.size(), [&](engine::CylinderCollider& c, size_t i) {
            const TreeSpot& t = l.trees[i];
            // Only the lower trunk is solid. A tree of radius 3 and height 8 gets a cylinder of
            // radius 0.48 and height 4, centred 2 up, so it spans 0 to 4 and cars can pass under
            // the crown.
            c.radius = t.radius * 0.16f;
            c.height = t.height * 0.5f;
            c.center = t.base + Vec3{0, t.height * 0.25f, 0};
        });
    }
}

// Adds glowing heads, pools of light and point lights at the lamps, and lit windows on the
// buildings. Without a scenery reference it builds nothing, and the guard is already set by then,
// so a later awake does not try again.
void NightLamps::awake() {
    if (built_) return;
    built_ = true;
    TrackScenery* source = scenery.get();
    if (!source) return;
    // Calling layout() rather than reading the built objects makes this independent of whether the
    // scenery has woken yet.
    const SceneryLayout& l = source->layout();
    engine::GameObject& self = gameObject();
    if (!l.lamps.empty()) {
        // A little larger than the plain heads, so the glow covers them.
        auto heads = lampHeadsMesh(l.lamps);
        for (Vec3& p : heads->positions) p.y += 0.005f;
        atOrigin(meshPart(self, "GlowingHeads", heads, material(Surface::LampGlow), false));
        atOrigin(meshPart(self, "LightPools", lightPoolsMesh(l.lamps), material(Surface::LightPool), false));
        engine::GameObject* lights = atOrigin(beginPart(self, "LampLights"));
        lights->setActive(true);
        // Each lamp gets a real point light with the same colour, range and intensity, so the
        // number of lights grows with the number of lamps.
        for (const LampSpot& lamp : l.lamps) {
            engine::GameObject* point = beginPart(*lights, "Lamp");
            point->transform().setPosition(lampLightPoint(lamp));
            auto* light = point->addComponent<engine::Light>();
            light->type = engine::LightType::Point;
            light->color = lampColor;
            light->range = lampRange;
            light->intensity = lampIntensity;
            point->setActive(true);
        }
    }
    // Takes the seed from the scenery rather than one of its own, so a changed scenery seed
    // reaches the windows too.
    if (!l.buildings.empty())
        atOrigin(meshPart(self, "LitWindows", litWindowsMesh(l.buildings, static_cast<uint32_t>(source->seed)),
                          material(Surface::WindowLit), false));
}

PURSUIT_COMPONENT(TrackScenery) {
    t.field("roads", &TrackScenery::roads);
    t.field("terrain", &TrackScenery::terrain);
    t.field("style", &TrackScenery::style);
    t.field("treeLook", &TrackScenery::treeLook);
    t.field("seed", &TrackScenery::seed);
    t.field("lampSpacing", &TrackScenery::lampSpacing);
    t.field("buildings", &TrackScenery::buildings);
    t.field("trees", &TrackScenery::trees);
    t.field("areaMin", &TrackScenery::areaMin);
    t.field("areaMax", &TrackScenery::areaMax);
}

PURSUIT_COMPONENT(NightLamps) {
    t.field("scenery", &NightLamps::scenery);
    t.field("lampColor", &NightLamps::lampColor);
    t.field("lampRange", &NightLamps::lampRange);
    t.field("lampIntensity", &NightLamps::lampIntensity);
}

}  // namespace game::world
