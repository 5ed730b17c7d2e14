#pragma once
// The ground between the city's streets, made into its object's mesh renderer
// when the city is switched on, with a collider that the AI cars' navigation
// mesh treats as a wall. Its material is the map's (SeasonChangeScriptt on the
// same object): concrete by day and night, snow in winter.

#include "engine/core/object.h"

namespace game::world {

class CityBlocks;

class CityGround : public engine::Component {
public:
    engine::Ref<CityBlocks> blocks;

    void awake() override;

private:
    bool built_ = false;
};

}  // namespace game::world
