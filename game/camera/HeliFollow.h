#pragma once
// Keeps the police helicopter of cop chase levels above the criminal car,
// heading the way the car heads.

#include "engine/core/object.h"

namespace game {

class HeliFollow : public engine::Component {
public:
    engine::ObjectRef Enemycar;
    float HeliPos_Y = 0;

    void onEnable() override;
    void lateUpdate() override;
};

}  // namespace game
