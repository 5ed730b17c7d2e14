#pragma once
// The start-up camera swap: an intro camera and a staged helicopter for 7.5 s,
// then the car camera and the gameplay helicopter.

#include "engine/core/object.h"

namespace engine {
class Camera;
}

namespace game {

class SatrtUpAnimation : public engine::Component {
public:
    engine::Ref<engine::Camera> Carcam, AnimationCam;
    engine::ObjectRef AnimHeli, GameHeli;

    void start() override;
    void StartGame();
};

}  // namespace game
