#pragma once
// Driving along a way: steers at a point some way ahead on it (further the
// faster the car goes) and picks the speed that still makes the bends ahead,
// braking in time for them. It turns the car round when the way leads back.

#include <vector>

#include "game/autopilot/steering.h"

namespace game::autopilot {

// How hard a car can corner and brake, from its tyres and the handling preset.
struct CarLimits {
    float lateral = 9;  // m/s² of cornering it holds
    float braking = 7;  // m/s²
    float wheelBase = 2.6f;
    static CarLimits of(const engine::CarController& car);
};

// A patch of road to keep off: a pad or a ramp's mouth that would throw the
// car about. Its trigger has no body that the lane rays could see.
struct Hazard {
    Vec3 at;
    float radius = 2;
};

class PathFollower {
public:
    struct Command {
        float steer = 0;
        float kmh = 0;         // the speed to drive at
        Vec3 aim{};            // the point steered at
        float remaining = 0;   // metres left to the end of the way
        bool turning = false;  // turning round: the way leads back
    };

    // A new way (points a couple of metres apart); the progress along the old one is forgotten.
    void setPath(std::vector<Vec3> points);
    const std::vector<Vec3>& path() const { return points_; }
    bool empty() const { return points_.size() < 2; }
    // Metres from the car to the nearest point of the way (after the last follow).
    float offPath() const { return offPath_; }

    // Steering and speed for this frame; `topKmh` caps the speed, `endKmh` is
    // the speed wanted at the end of the way, `lateral` shifts the car that
    // far right of the way.
    Command follow(const Drive& d, const CarLimits& limits, float topKmh, float endKmh, float lateral = 0);

    // The fastest speed (m/s) at the car's place (after the last follow) from
    // which every bend within braking reach of `speed`, and the end of the way
    // at `endKmh`, can still be made: at least `speed` when a run at that
    // speed is safe.
    float fastestFrom(float speed, const CarLimits& limits, float endKmh) const;

    // Signed level distance of a point right of the way, where it is nearest.
    float lateralOf(Vec3 point) const;
    // Patches the lane choice keeps off, as if something stood on them.
    void setHazards(std::vector<Hazard> hazards) { hazards_ = std::move(hazards); }
    // Free metres along the way ahead of the car's place (after the last
    // follow), `lateral` metres right of it, for a car `halfWidth` wide either
    // side; hits on the car itself, on `ignore` and on the ground do not
    // count; a hazard in that lane does.
    float clearAhead(float lateral, float reach, float halfWidth, const engine::GameObject* self,
                     const engine::GameObject* ignore) const;
    // Of the laterals from -`room` to `room` (a metre apart), the one with the
    // most free way ahead, near `current` (and `preferred`) when they are as free.
    float clearestLateral(float current, float preferred, float room, float reach, const engine::GameObject* self,
                          const engine::GameObject* ignore) const;

private:
    size_t nearestAhead(Vec3 at);
    Vec3 pointAlong(float distance, float lateral) const;

    float hazardAhead(float lateral, float reach, float halfWidth) const;

    std::vector<Vec3> points_;
    std::vector<Hazard> hazards_;
    std::vector<float> run_;    // distance from the start
    std::vector<float> curve_;  // 1 / bend radius at each point
    size_t progress_ = 0;
    float here_ = 0;  // the car's place along the way
    float offPath_ = 0;
    bool turning_ = false;
};

}  // namespace game::autopilot
