/*
 * Turns the spots of a scenery layout into child objects of the object passed in. Each kind is
 * drawn as a single mesh in world coordinates, so its part is first put at the world origin
 * through atOrigin; colliders hang below it in small groups or, for buildings, one to an object.
 * Night lights are built from the same spots, so they meet the posts and walls only when given the
 * layout those were built from.
 */
#include "game/world/scenery_parts.h"

#include <algorithm>

#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/render/light.h"
#include "game/world/world_materials.h"
#include "game/world/world_parts.h"

namespace game::world {

using engine::Vec3;

namespace {

// Colliders in small groups: one object with thousands of components makes
// every look-up on it slow.
constexpr size_t kCollidersPerPart = 32;

// Adds count colliders of type T, calling fill with each new collider and its index in the whole
// list. 70 lamps make three parts, holding indices 0 to 31, 32 to 63 and 64 to 69.
template <class T, class Fill>
void colliderGroups(engine::GameObject& parent, size_t count, Fill&& fill) {
    for (size_t first = 0; first < count; first += kCollidersPerPart) {
        engine::GameObject* part = beginPart(parent, "Colliders");
        // The fill callbacks give centres in world coordinates, which only fit while the part sits
        // unturned at the origin.
        part->transform().setPositionAndRotation({}, engine::Quat::identity());
        for (size_t i = first; i < std::min(count, first + kCollidersPerPart); ++i) fill(*part->addComponent<T>(), i);
        part->setActive(true);
    }
}

}  // namespace

engine::GameObject* atOrigin(engine::GameObject* go) {
    go->transform().setPositionAndRotation({}, engine::Quat::identity());
    // The scale is set relative to the parent, so the object above should be unscaled too.
    go->transform().setLocalScale(Vec3::one());
    return go;
}

void addLampPosts(engine::GameObject& self, const std::vector<LampSpot>& lamps) {
    if (lamps.empty()) return;
    engine::GameObject* posts = atOrigin(beginPart(self, "LampPosts"));
    drawMesh(*posts, lampPostsMesh(lamps), material(Surface::Matte));
    posts->setActive(true);
    colliderGroups<engine::BoxCollider>(*posts, lamps.size(), [&](engine::BoxCollider& c, size_t i) {
        c.size = {0.3f, 8, 0.3f};
        // Half of the 8 m height, so the box stands on the foot of the post.
        c.center = lamps[i].base + Vec3{0, 4, 0};
    });
    atOrigin(meshPart(self, "LampHeads", lampHeadsMesh(lamps), material(Surface::LampOff), false));
}

void addBuildings(engine::GameObject& self, const std::vector<BuildingSpot>& buildings) {
    if (buildings.empty()) return;
    engine::GameObject* walls = atOrigin(beginPart(self, "Buildings"));
    drawMesh(*walls, buildingsMesh(buildings), material(Surface::Matte));
    walls->setActive(true);
    // A box for each building, turned as it stands.
    for (const BuildingSpot& b : buildings) {
        engine::GameObject* solid = beginPart(*walls, "Solid");
        // Buildings can't share the grouped colliders: their boxes turn with the yaw, and that
        // turn comes from the object. A 12 m building gets its box centre 6 m up, so it reaches
        // from the ground to the roof.
        solid->transform().setPositionAndRotation(b.centre + Vec3{0, b.height * 0.5f, 0},
                                                  engine::Quat::euler(0, b.yaw, 0));
        solid->addComponent<engine::BoxCollider>()->size = {b.width, b.height, b.depth};
        solid->setActive(true);
    }
}

void addTrees(engine::GameObject& self, const std::vector<TreeSpot>& trees, TreeLook look, uint32_t seed) {
    if (trees.empty()) return;
    atOrigin(meshPart(self, "Trees", treesMesh(trees, look, seed), material(Surface::Matte)));
}

void addTreeColliders(engine::GameObject& self, const std::vector<TreeSpot>& trees) {
    if (trees.empty()) return;
    engine::GameObject* trunks = atOrigin(beginPart(self, "TreeTrunks"));
    trunks->setActive(true);
    colliderGroups<engine::CylinderCollider>(*trunks, trees.size(), [&](engine::CylinderCollider& c, size_t i) {
        const TreeSpot& t = trees[i];
        // Only the trunk is solid, and only its lower half. A tree 8 m high with radius 2 gets a
        // cylinder of radius 0.32 from its base to 4 m up.
        c.radius = t.radius * 0.16f;
        c.height = t.height * 0.5f;
        c.center = t.base + Vec3{0, t.height * 0.25f, 0};
    });
}

void addNightLights(engine::GameObject& self, const SceneryLayout& l, uint32_t windowSeed, const NightLightLook& look) {
    if (!l.lamps.empty()) {
        // A little larger than the plain heads, so the glow covers them.
        auto heads = lampHeadsMesh(l.lamps);
        // The 5 mm lift keeps the glowing tops out of the plane of the plain ones, where the two
        // would flicker.
        for (Vec3& p : heads->positions) p.y += 0.005f;
        atOrigin(meshPart(self, "GlowingHeads", heads, material(Surface::LampGlow), false));
        atOrigin(meshPart(self, "LightPools", lightPoolsMesh(l.lamps, look.poolLift, look.kerbStep),
                          material(Surface::LightPool), false));
        engine::GameObject* lights = atOrigin(beginPart(self, "LampLights"));
        lights->setActive(true);
        for (const LampSpot& lamp : l.lamps) {
            engine::GameObject* point = beginPart(*lights, "Lamp");
            point->transform().setPosition(lampLightPoint(lamp));
            auto* light = point->addComponent<engine::Light>();
            light->type = engine::LightType::Point;
            light->color = look.lampColor;
            light->range = look.lampRange;
            light->intensity = look.lampIntensity;
            point->setActive(true);
        }
    }
    // Apart from the lamp block, so a layout without lamps still gets its lit windows.
    if (!l.buildings.empty())
        atOrigin(
            meshPart(self, "LitWindows", litWindowsMesh(l.buildings, windowSeed), material(Surface::WindowLit), false));
}

}  // namespace game::world
