#pragma once
// Remembers whether something is inside its trigger volume and whether a
// car's side collider ever touched it (the car fell on its side).

#include "engine/core/object.h"

namespace game {

class VehicleFall : public engine::Component {
public:
    bool inTrigger = false;
    // Shared by every instance.
    static inline bool MissionFailedbool = false;

    void start() override;
    void onTriggerEnter(engine::GameObject& other) override;
    void onTriggerExit(engine::GameObject& other) override;
};

}  // namespace game
