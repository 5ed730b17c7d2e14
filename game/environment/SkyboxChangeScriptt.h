#pragma once
// Makes its sky material the scene's sky each time it is enabled.

#include "engine/core/object.h"
#include "engine/render/material.h"

namespace game {

class SkyboxChangeScriptt : public engine::Component {
public:
    engine::AssetRef<engine::Material> SkyboxMatt;

    void onEnable() override;
};

}  // namespace game
