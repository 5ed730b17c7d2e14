/*
 * Finds the object tagged EnemyCar when enabled, then in lateUpdate places itself HeliPos_Y above
 * it. It copies only the car's yaw, so the car's pitch and roll do not tilt it.
 */
#include "game/camera/HeliFollow.h"

#include "engine/core/registry.h"

namespace game {

void HeliFollow::onEnable() { Enemycar = engine::findWithTag("EnemyCar"); }

void HeliFollow::lateUpdate() {
    const engine::GameObject* car = Enemycar.get();
    if (!car) return;
    const engine::Transform& carTransform = car->transform();
    transform().setPositionAndRotation(carTransform.position() + engine::Vec3{0, HeliPos_Y, 0},
                                       engine::Quat::euler(0, carTransform.eulerAngles().y, 0));
}

PURSUIT_COMPONENT(HeliFollow) {
    t.field("Enemycar", &HeliFollow::Enemycar);
    t.field("HeliPos_Y", &HeliFollow::HeliPos_Y);
}

}  // namespace game
