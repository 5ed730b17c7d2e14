/*
 * Overwrites the y of the object's position with YVal on both enabling and disabling, and leaves x
 * and z as they are.
 */
#include "game/menu/CarSelectionYTrans.h"

#include "engine/core/registry.h"

namespace game {

void CarSelectionYTrans::onEnable() { placeAtHeight(); }
void CarSelectionYTrans::onDisable() { placeAtHeight(); }

void CarSelectionYTrans::placeAtHeight() {
    engine::Vec3 p = transform().position();
    p.y = YVal;
    transform().setPosition(p);
}

PURSUIT_COMPONENT(CarSelectionYTrans) { t.field("YVal", &CarSelectionYTrans::YVal); }

}  // namespace game
