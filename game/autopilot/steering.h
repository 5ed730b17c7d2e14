#pragma once
// Small driving skills the autopilot's modes share: aiming at a point, holding
// a speed, feeling for walls and cars ahead, and following a path on the
// navigation mesh.

#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/vehicle/vehicle_controls.h"

namespace engine {
class CarController;
}

namespace game::autopilot {

using engine::Vec3;

// What a mode's driver sees of its car this frame.
struct Drive {
    engine::CarController& car;
    engine::Transform& transform;
    float kmh;   // forward speed, negative backing up
    float dt;    // game time of this frame
    double now;  // game time since the start
};

// Signed angle (degrees, right positive) from the car's heading to a point, on the ground plane.
float angleTo(const engine::Transform& car, Vec3 point);
// Steering that turns toward a point: full lock at `fullAt` degrees off the heading.
float steerToward(const engine::Transform& car, Vec3 point, float fullAt = 25.0f);
// Throttle and brake that bring the car to a speed (km/h).
void holdSpeed(engine::VehicleControls& c, float kmh, float wantedKmh);
// A speed for a turn of `degrees` ahead: full speed straight on, walking pace when behind.
float cornerSpeed(float degrees, float topKmh, float slowKmh = 28.0f);
float flatDistance(Vec3 a, Vec3 b);

// Free distance ahead along three feelers: straight on and 30° to each side.
struct Clearance {
    float left = 0, centre = 0, right = 0;
    float reach = 0;
    engine::GameObject* ahead = nullptr;  // what the centre feeler hit
};
// Feelers from the car's nose at bumper height; hits on `ignore` (and below
// it) do not count, nor does anything below the car's wheels, nor (unless
// `bodiesCount`) anything that moves as a body of its own: props and cars.
Clearance feel(const engine::Transform& car, float reach, const engine::GameObject* ignore = nullptr,
               bool bodiesCount = true);
// Metres from `from` toward `to` to the first thing in the way, or -1 when
// the line is free; the car itself, `ignore` and the ground (what faces up
// more than `groundUp`: a lower figure lets ramps count as ground) do not count,
// nor (unless `bodiesCount`) anything that moves as a body of its own.
float freeAlong(Vec3 from, Vec3 to, const engine::GameObject* self, const engine::GameObject* ignore,
                float groundUp = 0.7f, bool bodiesCount = true);
// Swerves away from what the feelers found and brakes when it is closer than
// the car can stop. Returns whether anything was in the way.
bool avoid(engine::VehicleControls& c, const Clearance& f, float kmh);

// A path on the navigation mesh toward a goal, refreshed now and then; the
// point to steer at is a corner some way along it. Without a mesh the goal
// itself is the point.
class Route {
public:
    Vec3 steerPoint(Vec3 from, Vec3 goal, float lookahead, double now);
    // The last path found reaches the goal (true while there is no mesh).
    bool reachable() const { return reachable_; }
    void clear() { corners_.clear(), planned_ = -1; }

private:
    std::vector<Vec3> corners_;
    Vec3 goal_{};
    double planned_ = -1;
    bool reachable_ = true;
};

// The object of the body a collider belongs to: the nearest one up the
// hierarchy with a rigidbody (a car's body and wheels are one thing), else
// the object itself.
const engine::GameObject* bodyOf(const engine::GameObject* go);

}  // namespace game::autopilot
