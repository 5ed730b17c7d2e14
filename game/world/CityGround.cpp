/*
 * Makes the city's ground from the plan of the CityBlocks it refers to: one mesh to draw on its
 * own object and a separate one to collide with on a child. Without a CityBlocks nothing is made.
 */
#include "game/world/CityGround.h"

#include "engine/core/registry.h"
#include "engine/navigation/nav_mesh_markers.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh_renderer.h"
#include "game/world/CityBlocks.h"
#include "game/world/city_meshes.h"
#include "game/world/scenery_parts.h"
#include "game/world/world_parts.h"

namespace game::world {

void CityGround::awake() {
    if (built_) return;
    built_ = true;
    CityBlocks* source = blocks.get();
    if (!source) return;
    const CityPlan& plan = source->plan();
    engine::GameObject& self = gameObject();
    atOrigin(&self);
    // An existing renderer is reused, so the settings not changed below stay as they were.
    auto* r = self.getComponent<engine::MeshRenderer>();
    if (!r) r = self.addComponent<engine::MeshRenderer>();
    // The drawn ground, unlike the collider's, also covers what lies beyond the walls.
    r->mesh = cityGroundMesh(plan, true);
    r->isStatic = true;
    r->castShadows = false;
    // Only the ground inside the walls collides: the navigation mesh stays the city's size.
    engine::GameObject* solid = beginPart(self, "Collider");
    collideMesh(*solid, cityGroundMesh(plan, false));
    solid->addComponent<engine::NavMeshObstacle>();
    solid->setActive(true);
}

PURSUIT_COMPONENT(CityGround) { t.field("blocks", &CityGround::blocks); }

}  // namespace game::world
