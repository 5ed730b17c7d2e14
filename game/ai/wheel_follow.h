#pragma once
// Places a visible wheel from its wheel collider's readings.

namespace engine {
class Transform;
class WheelCollider;
}  // namespace engine

namespace game::ai {

// Spins `wheel` by the collider's rpm over `dt`, steers it by the collider's
// angle, and puts it on the ground under the collider (or at the end of the
// suspension's travel when there is no ground within reach).
void followWheelCollider(engine::Transform& wheel, const engine::WheelCollider& collider, float dt);

}  // namespace game::ai
