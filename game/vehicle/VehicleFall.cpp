/*
 * Raises a shared failure flag when a collider tagged as a car's side enters, and tracks occupancy
 * per instance.
 */
#include "game/vehicle/VehicleFall.h"

#include "engine/core/registry.h"

namespace game {

// The flag is static, so it outlives any instance; each start clears it for them all.
void VehicleFall::start() { MissionFailedbool = false; }

void VehicleFall::onTriggerEnter(engine::GameObject& other) {
    inTrigger = true;
    if (other.compareTag("SideCollider")) MissionFailedbool = true;
}

void VehicleFall::onTriggerExit(engine::GameObject&) { inTrigger = false; }

PURSUIT_COMPONENT(VehicleFall) {
    t.field("inTrigger", &VehicleFall::inTrigger);
    t.property<bool>(
        "MissionFailedbool", [](const VehicleFall&) { return VehicleFall::MissionFailedbool; },
        [](VehicleFall&, bool v) { VehicleFall::MissionFailedbool = v; });
}

}  // namespace game
