/*
 * Creates child objects for scenery and fits them with renderers and colliders. beginPart leaves
 * the child switched off, drawMesh and collideMesh add to it, and whoever called beginPart
 * switches it on at the end; meshPart runs that whole sequence for parts that are only drawn.
 */
#include "game/world/world_parts.h"

#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh_renderer.h"

namespace game::world {

engine::GameObject* beginPart(engine::GameObject& parent, std::string name) {
    auto* go = engine::GameObject::create(std::move(name), &parent);
    go->setActive(false);
    // Copied once, so a later change to the parent's layer field does not reach the part.
    go->layer = parent.layer;
    return go;
}

void drawMesh(engine::GameObject& part, std::shared_ptr<engine::Mesh> mesh, std::shared_ptr<engine::Material> material,
              bool isStatic, bool castShadows) {
    auto* r = part.addComponent<engine::MeshRenderer>();
    r->mesh = std::move(mesh);
    r->material = std::move(material);
    r->isStatic = isStatic;
    r->castShadows = castShadows;
}

void collideMesh(engine::GameObject& part, std::shared_ptr<engine::Mesh> mesh) {
    part.addComponent<engine::MeshCollider>()->mesh = std::move(mesh);
}

engine::GameObject* meshPart(engine::GameObject& parent, std::string name, std::shared_ptr<engine::Mesh> mesh,
                             std::shared_ptr<engine::Material> material, bool castShadows) {
    engine::GameObject* go = beginPart(parent, std::move(name));
    drawMesh(*go, std::move(mesh), std::move(material), true, castShadows);
    // Comes last, when the renderer already holds its mesh and material.
    go->setActive(true);
    return go;
}

}  // namespace game::world
