#pragma once
// A trigger volume at a point of the criminal's route: the criminal passing
// through heads on for its next point, or its previous one while it runs the
// route backwards.

#include "engine/core/object.h"

namespace game {

class CarCrashDestination;

class CarCrashWaypoints : public engine::Component {
public:
    engine::Ref<CarCrashDestination> Script;  // the scene's criminal, found 0.2 s after start

    void start() override;
    void onTriggerEnter(engine::GameObject& other) override;

    // Delayed call.
    void DelayFindd();
};

}  // namespace game
