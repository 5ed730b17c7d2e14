#pragma once
// Debris that clears itself away 8 s after it appears.

#include "engine/core/object.h"

namespace game {

class DesssstryScrippt : public engine::Component {
public:
    void onEnable() override;
    void DelayFalse();
};

}  // namespace game
