#pragma once
// The city's blocks, built when the city is switched on: shops, offices and
// towers, street lamps, the lots' furniture and the walls round the city,
// drawn as static meshes, with colliders that the AI cars' navigation mesh
// treats as walls. The plan comes from the numbers here (city_plan.h), the
// same the scene generator placed the props and routes by.

#include <vector>

#include "engine/core/object.h"
#include "game/world/city_plan.h"

namespace game::world {

class CityBlocks : public engine::Component {
public:
    int columns = 4, rows = 4;
    float pitch = 130;
    float roadWidth = 12;
    float outerBand = 48;
    int seed = 1;
    std::vector<int> lots;  // LotKind per block

    CityDesc desc() const;
    // Worked out on first use.
    const CityPlan& plan();

    void awake() override;

private:
    CityPlan plan_;
    bool planned_ = false;
    bool built_ = false;
};

}  // namespace game::world
