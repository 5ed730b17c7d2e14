#pragma once
// A trigger volume on the route of the scene's catch-meter criminal: passing
// through moves the criminal on a point, or back one while it runs the route
// backwards (turning it round again from the third point down).

#include "engine/core/object.h"

namespace game {

class SetDestination;

class WayPointIncrement : public engine::Component {
public:
    engine::Ref<SetDestination> Script;  // the scene's criminal, found at start

    void start() override;
    void onTriggerEnter(engine::GameObject& other) override;
};

}  // namespace game
