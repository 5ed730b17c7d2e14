#pragma once
// The garage's not-enough-cash message: it hides itself half a second after it shows.

#include "engine/core/object.h"

namespace game {

class NotEnoughCoinsScript : public engine::Component {
public:
    void onEnable() override;
    void onDisable() override;
    void Delayfalseee();
};

}  // namespace game
