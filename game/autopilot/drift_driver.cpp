#include "game/autopilot/drift_driver.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/transform.h"
#include "engine/physics/physics.h"
#include "engine/vehicle/car_controller.h"

namespace game::autopilot {
namespace {

constexpr float kFlickKmh = 55;     // speed to throw the car into a slide
constexpr float kFlickTime = 0.5f;  // seconds of handbrake
constexpr float kHoldThrottle = 0.7f;
constexpr float kHoldSteer = 0.8f;
constexpr float kLostAfter = 0.6f;  // seconds without the drifting flag end a drift
constexpr float kRoomNeeded = 7;    // metres of free room ahead to keep sliding
constexpr float kScanReach = 60;

// Free distance from a point along a flat direction, up to `reach`.
float roomAlong(Vec3 from, Vec3 dir, float reach, const engine::GameObject* self) {
    engine::RaycastHit hit;
    Vec3 origin = from + Vec3::up() * 0.7f;
    if (!engine::physics::raycast(origin, dir, reach, &hit)) return reach;
    if (bodyOf(hit.gameObject) == bodyOf(self) || hit.normal.y > 0.7f) return reach;
    return hit.distance;
}

}  // namespace

Vec3 DriftDriver::openDirection(const engine::Transform& car) const {
    // Of twelve headings, the one with the most free room (ahead preferred on a tie).
    Vec3 best = car.forward();
    float bestRoom = -1;
    for (int i = 0; i < 12; ++i) {
        float yaw = static_cast<float>(i) * 30.0f;
        Vec3 dir = engine::Quat::angleAxis(yaw, Vec3::up()) * Vec3{car.forward().x, 0, car.forward().z}.normalized();
        float room = roomAlong(car.position(), dir, kScanReach, &car.gameObject());
        room -= std::min(yaw, 360 - yaw) * 0.1f;
        if (room > bestRoom) bestRoom = room, best = dir;
    }
    return best;
}

std::string DriftDriver::status() const {
    char line[128];
    std::snprintf(line, sizeof line, "phase %d, side %.0f, drifting %.0f%% of the time", static_cast<int>(phase_), side_, driftShare() * 100);
    return line;
}

engine::VehicleControls DriftDriver::drive(const Drive& d) {
    engine::VehicleControls c;
    const bool drifting = d.car.isDrifting();
    total_ += d.dt;
    if (drifting) drifting_ += d.dt;
    phaseTime_ += d.dt;
    const Clearance ahead = feel(d.transform, kRoomNeeded + std::max(d.kmh, 0.0f) / 3.6f * 0.6f);

    switch (phase_) {
        case Phase::RunUp: {
            // Toward the most open heading, looked for anew as the car turns.
            if (!haveRunUp_ || phaseTime_ > 0.5f) {
                runUpTo_ = d.transform.position() + openDirection(d.transform) * 50;
                haveRunUp_ = true;
                phaseTime_ = 0;
            }
            c.steer = steerToward(d.transform, runUpTo_);
            holdSpeed(c, d.kmh, kFlickKmh + 12);
            avoid(c, ahead, d.kmh);
            if (d.kmh >= kFlickKmh && std::abs(angleTo(d.transform, runUpTo_)) < 30) {
                phase_ = Phase::Flick;
                phaseTime_ = 0;
                // Slide toward the roomier side.
                side_ = ahead.left > ahead.right ? -1.0f : 1.0f;
            }
            break;
        }
        case Phase::Flick:
            c.steer = side_;
            c.handbrake = 1;
            c.throttle = 0.3f;
            if (phaseTime_ >= kFlickTime) {
                phase_ = Phase::Hold;
                phaseTime_ = 0;
                notDrifting_ = 0;
            }
            break;
        case Phase::Hold: {
            // Steer into the turn and keep the rear spinning.
            c.steer = side_ * kHoldSteer;
            c.throttle = kHoldThrottle;
            notDrifting_ = drifting ? 0 : notDrifting_ + d.dt;
            bool cramped = ahead.centre < ahead.reach * 0.6f;
            if (cramped && phaseTime_ > 0.8f) {
                // Swing the other way: linking drifts keeps the gauge full.
                side_ = -side_;
                phase_ = Phase::Flick;
                phaseTime_ = 0;
            } else if (notDrifting_ > kLostAfter || d.kmh < 22) {
                phase_ = Phase::RunUp;
                haveRunUp_ = false;
                phaseTime_ = 0;
            }
            break;
        }
    }
    trouble_ = total_ > 40 && driftShare() < 0.1f ? "cannot hold a drift here" : "";
    return c;
}

}  // namespace game::autopilot
