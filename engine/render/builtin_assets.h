#pragma once
// Assets that scene files can name without a file:
//   meshes    "builtin:cube", "builtin:sphere", "builtin:cylinder", "builtin:capsule",
//             "builtin:cone", "builtin:plane" (10 x 10 m), "builtin:quad"
//   materials "builtin:default", "builtin:unlit", "builtin:sky-day", "builtin:sky-night", "builtin:sky-snow"
//   textures  "builtin:white", "builtin:checker"
// Content generators add their own named meshes and materials; other material
// names load JSON files below the asset root ("materials/asphalt" reads
// materials/asphalt.json), other texture names PNG files.

#include <functional>
#include <memory>
#include <string>

#include "engine/core/mesh.h"
#include "engine/render/material.h"

namespace engine::render {

void addMeshFactory(const std::string& path, std::function<std::shared_ptr<Mesh>()> make);
void addMaterialFactory(const std::string& path, std::function<std::shared_ptr<Material>()> make);

// The sky presets of the three looks of the game.
std::shared_ptr<Material> daySky();
std::shared_ptr<Material> nightSky();
std::shared_ptr<Material> snowSky();

// Reads a material description (see the JSON keys in builtin_assets.cpp);
// null with `error` naming the file and the key on bad input.
std::shared_ptr<Material> parseMaterial(const std::string& json, const std::string& file, std::string& error);

}  // namespace engine::render
