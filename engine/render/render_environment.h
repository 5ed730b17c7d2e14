#pragma once
// A scene's look, set from its scene file: the sky material, ambient light and
// fog, applied to the render settings whenever the component is enabled.

#include "engine/core/object.h"
#include "engine/render/material.h"

namespace engine {

class RenderEnvironment : public Component {
public:
    AssetRef<Material> skybox;  // null: the default day sky
    Color ambientLight{0.45f, 0.47f, 0.52f, 1};
    bool fog = true;
    Color fogColor{0.75f, 0.82f, 0.92f, 1};
    float fogDensity = 0.004f;

    void onEnable() override { apply(); }
    void apply() const;
};

}  // namespace engine
