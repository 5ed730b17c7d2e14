#pragma once
// Draws a mesh with a material at its object's pose. Objects marked static are
// merged into batches when their scene loads.

#include "engine/core/mesh.h"
#include "engine/core/object.h"
#include "engine/render/material.h"

namespace engine {

class MeshRenderer : public Component {
public:
    ~MeshRenderer() override;
    AssetRef<Mesh> mesh;
    AssetRef<Material> material;
    bool castShadows = true;
    bool receiveShadows = true;
    bool isStatic = false;  // never moves: may be merged into a static batch

    void onEnable() override;
    void onDisable() override;

private:
    friend class RenderRegistry;
    int registryIndex_ = -1;  // place among the enabled renderers, -1 when not drawn
};

}  // namespace engine
