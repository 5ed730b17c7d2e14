/*
 * Fills in an object's renderer on awake, then optionally builds a collider from the same mesh. A
 * mesh or material already set on the renderer wins over the names given here.
 */
#include "game/world/ModelMesh.h"

#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh_renderer.h"
#include "game/world/asset_names.h"
#include "game/world/world_assets.h"

namespace game::world {

void ModelMesh::awake() {
    auto* r = gameObject().getComponent<engine::MeshRenderer>();
    if (!r) r = gameObject().addComponent<engine::MeshRenderer>();
    // An unknown name only logs a warning; the material and shadow setting are still applied.
    if (!r->mesh) {
        r->mesh = generatedMesh(model);
        if (!r->mesh)
            engine::log::warning("ModelMesh on '" + gameObject().path() + "': no model named \"" + model + "\"");
    }
    if (!r->material) r->material = namedMaterial(asset_names::material(surface.c_str()));
    r->castShadows = castShadows;
    // Comes after the mesh look-up because the collider borrows the renderer's mesh. An existing
    // mesh collider is left alone.
    if (collide && r->mesh && !gameObject().getComponent<engine::MeshCollider>()) {
        auto* c = gameObject().addComponent<engine::MeshCollider>();
        c->mesh = r->mesh;
        c->shapeChanged();  // it was enabled before it had its mesh
    }
}

PURSUIT_COMPONENT(ModelMesh) {
    t.field("model", &ModelMesh::model);
    t.field("surface", &ModelMesh::surface);
    t.field("castShadows", &ModelMesh::castShadows);
    t.field("collide", &ModelMesh::collide);
}

}  // namespace game::world
