#pragma once
// Swings its object about the world's X axis through the origin, 20 degrees a
// second, while rot is set.

#include "engine/core/object.h"

namespace game {

class Rotate : public engine::Component {
public:
    bool rot = false;

    void start() override;
    void update() override;
};

}  // namespace game
