#pragma once
// What changes with the city's map: the trees (bare and white in snow), the
// lots' surfaces (none under snow), the night's lamps and lit windows, the
// snow on the roofs and the streets. One in each of the city's variants.

#include "engine/core/object.h"

namespace game::world {

class CityBlocks;

class CityDressing : public engine::Component {
public:
    engine::Ref<CityBlocks> blocks;
    int look = 0;  // 0 day, 1 night, 2 snow

    void awake() override;

private:
    bool built_ = false;
};

}  // namespace game::world
