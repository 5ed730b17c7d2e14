#pragma once
// A staged helicopter that flies to its target, turning to face it, until its
// Stop step is invoked.

#include "engine/core/object.h"
#include "engine/ui/tween.h"

namespace game {

class AnimationHeliMove : public engine::Component {
public:
    engine::ObjectRef Target1;
    float speed = 0;
    int counter = 0;  // 1 moving, 2 stopped
    engine::ObjectRef _me;
    engine::Ref<engine::TweenAnimation> anim;

    void start() override;
    void update() override;
    void Stop();
};

}  // namespace game
