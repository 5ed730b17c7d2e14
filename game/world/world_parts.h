#pragma once
// Making the parts of generated scenery at load: child objects that draw a
// mesh, collide as static geometry, or both. A part is made inactive, fitted
// out, then switched on, so that its components wake with their settings.

#include <memory>
#include <string>

#include "engine/core/mesh.h"
#include "engine/core/object.h"
#include "engine/render/material.h"

namespace game::world {

// An inactive child of `parent` at its local origin.
engine::GameObject* beginPart(engine::GameObject& parent, std::string name);
// Draws the mesh (merged with other static geometry when `isStatic`).
void drawMesh(engine::GameObject& part, std::shared_ptr<engine::Mesh> mesh, std::shared_ptr<engine::Material> material,
              bool isStatic = true, bool castShadows = true);
// Collides as the mesh's triangles.
void collideMesh(engine::GameObject& part, std::shared_ptr<engine::Mesh> mesh);
// A part that only draws a mesh, switched on.
engine::GameObject* meshPart(engine::GameObject& parent, std::string name, std::shared_ptr<engine::Mesh> mesh,
                             std::shared_ptr<engine::Material> material, bool castShadows = true);

}  // namespace game::world
