#pragma once
// The generated meshes and materials by name (see asset_names.h): made on
// first use, then shared by every object that names them.

#include <memory>
#include <string>

#include "engine/core/mesh.h"
#include "engine/render/material.h"

namespace game::world {

// Null for a name that means nothing.
std::shared_ptr<engine::Mesh> generatedMesh(const std::string& name);
std::shared_ptr<engine::Material> namedMaterial(const std::string& name);

}  // namespace game::world
