#pragma once
// Keeps the system pointer hidden while the scene plays.

#include "engine/core/object.h"

namespace game {

class MouseLock : public engine::Component {
public:
    void update() override;
};

}  // namespace game
