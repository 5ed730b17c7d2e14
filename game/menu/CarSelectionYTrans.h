#pragma once
// Puts a garage car back on the turntable's height whenever it is shown or hidden.

#include "engine/core/object.h"

namespace game {

class CarSelectionYTrans : public engine::Component {
public:
    float YVal = -0.1591796875f;  // the turntable's exact height, not -0.16

    void onEnable() override;
    void onDisable() override;

private:
    void placeAtHeight();
};

}  // namespace game
