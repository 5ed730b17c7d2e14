#pragma once
// Spins its object about its own up axis by a fixed angle every physics step.

#include "engine/core/object.h"

namespace game {

class MainRotater : public engine::Component {
public:
    void fixedUpdate() override;
};

}  // namespace game
