#pragma once
// Free ride: cruise the roads. The track's reset points mark the road in
// order; the car drives from one to the next, keeping clear of traffic.
// Without them it roams the navigation mesh ahead of it.

#include <string>
#include <vector>

#include "game/autopilot/steering.h"

namespace game::autopilot {

class CruiseDriver {
public:
    // `roadPoints` in road order (may be empty).
    engine::VehicleControls drive(const Drive& d, const std::vector<Vec3>& roadPoints);
    const std::string& trouble() const { return trouble_; }
    std::string status() const;  // what it is doing, for the trace
    float distanceDriven() const { return driven_; }

private:
    int next_ = -1;
    int step_ = 1;  // +1 or -1 along the points
    Vec3 roamTo_{};
    bool roaming_ = false;
    Vec3 last_{};
    bool started_ = false;
    float driven_ = 0;
    Route route_;
    std::string trouble_;
};

}  // namespace game::autopilot
