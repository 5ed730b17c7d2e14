/*
 * Steers a car round a closed ring of road points or, given fewer than two, toward points picked
 * on the navigation mesh ahead. Each call settles on a goal, has the route turn it into a nearby
 * point to steer at, and sets steering and speed from the angle to that point. The goal and
 * direction are kept between calls.
 */
#include "game/autopilot/cruise_driver.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/transform.h"
#include "engine/navigation/nav_mesh_agent.h"

namespace game::autopilot {
namespace {

constexpr float kCruiseKmh = 70;
constexpr float kReached = 10;  // metres from a road point counts as there

}  // namespace

std::string CruiseDriver::status() const {
    char line[128];
    std::snprintf(line, sizeof line, "road point %d, driven %.0f m", next_, driven_);
    return line;
}

engine::VehicleControls CruiseDriver::drive(const Drive& d, const std::vector<Vec3>& roadPoints) {
    engine::VehicleControls c;
    const Vec3 me = d.transform.position();
    // The first call has no earlier position to measure from.
    if (started_) driven_ += flatDistance(me, last_);
    last_ = me;
    started_ = true;

    Vec3 goal;
    if (roadPoints.size() >= 2) {
        const int n = static_cast<int>(roadPoints.size());
        // True on the first call, and again if the list has become too short for the index.
        if (next_ < 0 || next_ >= n) {
            // Start at the nearest point, heading whichever way the car faces.
            int nearest = 0;
            for (int i = 1; i < n; ++i)
                if (flatDistance(me, roadPoints[static_cast<size_t>(i)]) <
                    flatDistance(me, roadPoints[static_cast<size_t>(nearest)]))
                    nearest = i;
            // Adding n keeps the index from going negative: with 5 points and nearest 0, ahead is
            // 1 and behind is 4.
            int ahead = (nearest + 1) % n, behind = (nearest + n - 1) % n;
            step_ = std::abs(angleTo(d.transform, roadPoints[static_cast<size_t>(ahead)])) <=
                            std::abs(angleTo(d.transform, roadPoints[static_cast<size_t>(behind)]))
                        ? 1
                        : -1;
            next_ = (nearest + step_ + n) % n;
        }
        // Passes over several close points in one call; the limit of n ends the loop even when all
        // lie within reach.
        for (int i = 0; i < n && flatDistance(me, roadPoints[static_cast<size_t>(next_)]) < kReached; ++i)
            next_ = (next_ + step_ + n) % n;
        goal = roadPoints[static_cast<size_t>(next_)];
    } else {
        // Roam: a point on the mesh some way ahead; a new one once near it or if it cannot be reached.
        if (!roaming_ || flatDistance(me, roamTo_) < kReached || !route_.reachable()) {
            // With no mesh within 40 m of this spot, the spot itself becomes the goal.
            Vec3 ahead = me + d.transform.forward() * 80;
            Vec3 onMesh;
            roamTo_ = engine::navigation::samplePosition(ahead, 40, &onMesh) ? onMesh : ahead;
            roaming_ = true;
        }
        goal = roamTo_;
    }
    Vec3 point = route_.steerPoint(me, goal, std::max(10.0f, d.kmh / 3.6f), d.now);
    float off = angleTo(d.transform, point);
    // Full lock from 25 degrees off; 10 degrees gives 0.4.
    c.steer = std::clamp(off / 25.0f, -1.0f, 1.0f);
    holdSpeed(c, d.kmh, cornerSpeed(off, kCruiseKmh));
    // Comes last, as it works on the steering and speed already chosen.
    avoid(c, feel(d.transform, 10 + std::max(d.kmh, 0.0f) / 3.6f), d.kmh);
    trouble_.clear();
    return c;
}

}  // namespace game::autopilot
