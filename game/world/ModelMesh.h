#pragma once
// Draws one of the generated meshes by name (a car body, a wheel, a cone, the
// helicopter) with a named material, so scene files carry a short name rather
// than the vertices. Adds the object's mesh renderer when it has none, and a
// mesh collider when asked to.

#include <string>

#include "engine/core/object.h"

namespace game::world {

class ModelMesh : public engine::Component {
public:
    std::string model;              // see asset_names.h
    std::string surface = "matte";  // material, without its "world/" prefix
    bool castShadows = true;
    bool collide = false;  // also a static collider of the mesh's triangles

    void awake() override;
};

}  // namespace game::world
