#pragma once
// Drift: link drifts in open space. Get up to speed toward the most open
// direction, flick the car into a slide with the handbrake, hold it there with
// steering and throttle, and swing into the next one the other way when room
// runs out. Where walls hem it in and drifts come to little, it first drives
// off to open ground, found on a map of what a car can drive over.

#include <string>

#include "game/autopilot/path_follower.h"

namespace game::autopilot {

class DriftDriver {
public:
    engine::VehicleControls drive(const Drive& d);
    const std::string& trouble() const { return trouble_; }
    std::string status() const;  // what it is doing, for the trace
    // Share of the time so far spent drifting.
    float driftShare() const { return total_ > 0 ? drifting_ / total_ : 0; }

private:
    enum class Phase { RunUp, Flick, Hold, Travel };
    Vec3 openDirection(const engine::Transform& car) const;
    // Open ground to drive to, and the way there, when the car has too little
    // room about it; false when it has room enough or none is in reach.
    bool findPitch(const engine::Transform& car);

    Phase phase_ = Phase::RunUp;
    float phaseTime_ = 0;
    float side_ = 1;         // which way the next drift goes
    float notDrifting_ = 0;  // seconds the flag has been off while holding
    Vec3 runUpTo_{};
    bool haveRunUp_ = false;
    Vec3 pitch_{};
    double lookedForPitch_ = -1e9;
    PathFollower follower_;  // the way there
    CarLimits limits_;
    bool limitsKnown_ = false;
    float total_ = 0, drifting_ = 0;
    float lately_ = 0;  // share of the time drifting, of late
    std::string trouble_;
};

}  // namespace game::autopilot
