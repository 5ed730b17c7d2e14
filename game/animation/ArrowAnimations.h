#pragma once
// A ping-pong mover: goes back and forth between two points without turning
// (the bobbing arrows that point the way).

#include "engine/core/object.h"

namespace game {

class ArrowAnimations : public engine::Component {
public:
    engine::ObjectRef Target1, Target2;
    float speed = 0;
    int counter = 0;  // 1 heading for Target1, 2 heading for Target2

    void start() override;
    void update() override;
};

}  // namespace game
