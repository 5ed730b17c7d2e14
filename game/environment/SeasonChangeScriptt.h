#pragma once
// Gives the object's renderer the material of the chosen city map: day, night
// or snow ("SeasonDB").

#include "engine/core/object.h"
#include "engine/render/material.h"

namespace game {

class SeasonChangeScriptt : public engine::Component {
public:
    engine::AssetRef<engine::Material> DayMat, NightMat, SnowMat;

    void onEnable() override;
};

}  // namespace game
