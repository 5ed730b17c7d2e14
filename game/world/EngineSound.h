#pragma once
// The engine note of a player car: its pitch follows the revs and its volume
// the throttle. Heard only while sound is switched on.

#include "engine/core/object.h"

namespace engine {
class CarController;
}

namespace game::world {

class EngineSound : public engine::Component {
public:
    engine::ObjectRef engine;  // the object whose audio source plays the engine loop

    void start() override;
    void onDisable() override;

private:
    engine::Ref<engine::CarController> car_;
};

}  // namespace game::world
