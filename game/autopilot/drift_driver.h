#pragma once
// Drift: link drifts in open space. Get up to speed toward the most open
// direction, flick the car into a slide with the handbrake, hold it there with
// steering and throttle, and swing into the next one the other way when room
// runs out.

#include <string>

#include "game/autopilot/steering.h"

namespace game::autopilot {

class DriftDriver {
public:
    engine::VehicleControls drive(const Drive& d);
    const std::string& trouble() const { return trouble_; }
    std::string status() const;  // what it is doing, for the trace
    // Share of the time so far spent drifting.
    float driftShare() const { return total_ > 0 ? drifting_ / total_ : 0; }

private:
    enum class Phase { RunUp, Flick, Hold };
    Vec3 openDirection(const engine::Transform& car) const;

    Phase phase_ = Phase::RunUp;
    float phaseTime_ = 0;
    float side_ = 1;         // which way the next drift goes
    float notDrifting_ = 0;  // seconds the flag has been off while holding
    Vec3 runUpTo_{};
    bool haveRunUp_ = false;
    float total_ = 0, drifting_ = 0;
    std::string trouble_;
};

}  // namespace game::autopilot
