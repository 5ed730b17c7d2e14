#pragma once
// A route trigger of a scripted route car: the car passing through moves its
// route index on by one.

#include "engine/core/object.h"

namespace game {

class SetAiCar;

class AiWayPointIncrementAnim : public engine::Component {
public:
    engine::Ref<SetAiCar> Script;

    void onTriggerEnter(engine::GameObject& other) override;
};

}  // namespace game
