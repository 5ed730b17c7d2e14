#pragma once
// A staged object that drives to its target, turning to face it, and stops on
// arrival.

#include "engine/core/object.h"
#include "engine/ui/tween.h"

namespace game {

class Animatora : public engine::Component {
public:
    engine::ObjectRef Target1;
    float speed = 0;
    int counter = 0;  // 1 moving, 2 stopped
    engine::ObjectRef _me;
    engine::Ref<engine::TweenAnimation> anim;

    void start() override;
    void update() override;
};

}  // namespace game
