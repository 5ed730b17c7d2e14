#pragma once
// What the AI cars show: spinning wheels, the brake light, smoke and the
// helicopter's spotlight. Missing scene objects are skipped.

#include <initializer_list>

#include "engine/core/object.h"

namespace engine {
class NavMeshAgent;
}

namespace game::ai {

// How fast the wheel meshes of a driving AI car turn, degrees per second.
inline constexpr float kWheelSpin = 500.0f;

void setShown(const engine::ObjectRef& object, bool shown);

// Turns each wheel about its own x axis by `degrees`.
void spinWheels(std::initializer_list<const engine::ObjectRef*> wheels, float degrees);

// While the agent's speed setting is above 0 the wheels turn (when given) by
// kWheelSpin × dt and the brake light is off; otherwise the brake light is on.
void wheelsAndBrakeLight(const engine::NavMeshAgent& agent, std::initializer_list<const engine::ObjectRef*> wheels,
                         const engine::ObjectRef& brakeLight, float dt);

// The spotlight is on unless the counter of light zones holds 1.
void showSpotlight(const engine::ObjectRef& spotlight, int lightTriggerCounter);
// Each light zone switches the counter between 0 (on) and 1 (off).
inline int toggledLightCounter(int counter) { return counter == 0 ? 1 : counter == 1 ? 0 : counter; }

}  // namespace game::ai
