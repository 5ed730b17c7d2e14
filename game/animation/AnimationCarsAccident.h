#pragma once
// A staged car of the scripted two-car accident: drives to its target and,
// once its crash counter is set to 1, spins for 3 s.

#include "engine/core/object.h"

namespace game {

class AnimationCarsAccident : public engine::Component {
public:
    engine::ObjectRef Target1;
    float speed = 0;
    int counter = 0;
    engine::ObjectRef _me;
    engine::ObjectRef anim;
    int CrashCounter = 0;  // 1 spinning, 2 spin over

    void start() override;
    void update() override;
    void Stop();
    void cRASHStop();
};

}  // namespace game
