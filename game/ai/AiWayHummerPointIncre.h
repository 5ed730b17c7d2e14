#pragma once
// A route trigger of the accident's scripted car: the car passing through
// moves its route index on by one.

#include "engine/core/object.h"

namespace game {

class SeAiHummer;

class AiWayHummerPointIncre : public engine::Component {
public:
    engine::Ref<SeAiHummer> Script;

    void onTriggerEnter(engine::GameObject& other) override;
};

}  // namespace game
