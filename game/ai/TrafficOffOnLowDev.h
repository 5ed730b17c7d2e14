#pragma once
// Switches a traffic group off on phones with little memory.

#include "engine/core/object.h"

namespace game {

class TrafficOffOnLowDev : public engine::Component {
public:
    void onEnable() override;
};

}  // namespace game
