#pragma once
// A staged car of the scripted two-car accident: drives toward its target for
// 4.5 s and, once its crash counter is set to 1, spins for 3 s.

#include "engine/core/object.h"
#include "engine/ui/tween.h"

namespace game {

class AnimationCarsAccident : public engine::Component {
public:
    engine::ObjectRef Target1;
    float speed = 0;
    int counter = 0;  // 1 moving, 2 stopped
    engine::ObjectRef _me;
    engine::Ref<engine::TweenAnimation> anim;
    int CrashCounter = 0;  // 1 spinning, 2 spin over

    void start() override;
    void update() override;
    void Stop();
    void cRASHStop();
};

}  // namespace game
