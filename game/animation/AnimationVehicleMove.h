#pragma once
// A staged vehicle that drives toward its target, turning to face it, for
// 4.5 s, arrived or not.

#include "engine/core/object.h"
#include "engine/ui/tween.h"

namespace game {

class AnimationVehicleMove : public engine::Component {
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
