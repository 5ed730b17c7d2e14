/*
 * Applies the visible state of AI cars to scene objects, with null checks here so that callers can
 * pass unset references.
 */
#include "game/ai/car_looks.h"

#include "engine/navigation/nav_mesh_agent.h"

namespace game::ai {

void setShown(const engine::ObjectRef& object, bool shown) {
    if (engine::GameObject* go = object.get()) go->setActive(shown);
}

void spinWheels(std::initializer_list<const engine::ObjectRef*> wheels, float degrees) {
    for (const engine::ObjectRef* wheel : wheels)
        if (engine::GameObject* go = wheel->get()) go->transform().rotate(engine::Vec3::right(), degrees);
}

void wheelsAndBrakeLight(const engine::NavMeshAgent& agent, std::initializer_list<const engine::ObjectRef*> wheels,
                         const engine::ObjectRef& brakeLight, float dt) {
    // This is the speed setting, not the actual motion, so a blocked car still spins its wheels.
    // At a dt of 0.02 s they turn 10 degrees.
    if (agent.speed > 0) {
        spinWheels(wheels, kWheelSpin * dt);
        setShown(brakeLight, false);
    } else {
        setShown(brakeLight, true);
    }
}

void showSpotlight(const engine::ObjectRef& spotlight, int lightTriggerCounter) {
    // Counter values other than 0 and 1 also leave the light on.
    setShown(spotlight, lightTriggerCounter != 1);
}

}  // namespace game::ai
