#include "game/autopilot/chase_driver.h"

#include <algorithm>
#include <cmath>

#include "engine/core/transform.h"
#include "engine/physics/physics.h"
#include "engine/ui/image.h"
#include "engine/vehicle/car_controller.h"

namespace game::autopilot {
namespace {

constexpr float kTopKmh = 200;
constexpr float kBackOffTime = 0.6f;  // after a ram: brake, back up, then go again
constexpr float kRamDistance = 6.5f;  // centres this close count as touching
constexpr float kLeadLimit = 2.5f;    // seconds ahead the aim point may lie
constexpr float kUnreachableAfter = 20.0f;

float healthOf(const engine::GameObject* bar) {
    auto* image = bar ? bar->getComponent<engine::Image>() : nullptr;
    return image ? image->fillAmount() : -1;
}

// Whether the straight line to the criminal is free of walls.
bool clearLine(Vec3 from, Vec3 to, const engine::GameObject* self, const engine::GameObject* target) {
    Vec3 a = from + Vec3::up() * 0.8f, b = to + Vec3::up() * 0.8f;
    Vec3 dir = b - a;
    float length = dir.magnitude();
    if (length < 1) return true;
    engine::RaycastHit hit;
    if (!engine::physics::raycast(a, dir / length, length, &hit)) return true;
    const engine::GameObject* root = rootOf(hit.gameObject);
    return root == rootOf(self) || root == rootOf(target);
}

}  // namespace

engine::VehicleControls ChaseDriver::drive(const Drive& d) {
    engine::VehicleControls c;
    nitro_ = false;
    engine::GameObject* criminal = engine::findWithTag("EnemyCar");
    if (!criminal) {
        trouble_ = "no criminal car";
        holdSpeed(c, d.kmh, 0);
        return c;
    }
    const Vec3 me = d.transform.position();
    const Vec3 target = criminal->transform().position();

    // Its velocity from how it moved (an agent moves a kinematic body).
    if (seen_ && d.dt > 0) {
        Vec3 v = (target - lastTarget_) / d.dt;
        if (v.magnitude() < 150) targetVelocity_ = targetVelocity_ * 0.85f + v * 0.15f;
    }
    lastTarget_ = target;
    seen_ = true;

    // A ram shows on the health bar; then back off so that the next one is a new hit.
    float health = healthOf(engine::findWithTag("EnemyHealthbar"));
    if (lastHealth_ >= 0 && health >= 0 && health < lastHealth_ - 1e-4f) {
        ++rams_;
        backOff_ = kBackOffTime;
        closest_ = 1e9f;
        stretchStart_ = d.now;
    }
    lastHealth_ = health;
    const float gap = flatDistance(me, target);
    if (backOff_ > 0) {
        backOff_ -= d.dt;
        c.brake = 1;  // held at a standstill this backs the car up
        c.steer = -steerToward(d.transform, target);
        return c;
    }

    // Lead the target by the time it takes to get there.
    float closing = std::max(d.kmh / 3.6f, 12.0f);
    float lead = std::min(gap / closing, kLeadLimit);
    Vec3 aim = target + targetVelocity_ * lead;
    aim.y = target.y;
    const bool direct = gap < 30 || clearLine(me, target, &d.transform.gameObject(), criminal);
    Vec3 point = direct ? aim : route_.steerPoint(me, aim, std::max(8.0f, d.kmh / 3.6f * 0.8f), d.now);
    float off = angleTo(d.transform, point);
    c.steer = std::clamp(off / 20.0f, -1.0f, 1.0f);
    // Close in fast; slow for sharp turns, but never so much that a ram is soft.
    holdSpeed(c, d.kmh, gap < 15 ? std::max(60.0f, cornerSpeed(off, kTopKmh)) : cornerSpeed(off, kTopKmh, 35));
    if (!direct) avoid(c, feel(d.transform, 10 + std::max(d.kmh, 0.0f) / 3.6f, criminal), d.kmh);
    nitro_ = std::abs(off) < 8 && gap > 40 && d.kmh > 60;
    // Touching but the bar did not move (it is stopped or pinned): reverse and come again.
    if (gap < kRamDistance && std::abs(d.kmh) < 5 && health > 0) backOff_ = kBackOffTime;

    // Is the hunt getting anywhere?
    closest_ = std::min(closest_, gap);
    if (!route_.reachable() && !direct) {
        if (unreachableSince_ < 0) unreachableSince_ = d.now;
    } else {
        unreachableSince_ = -1;
    }
    if (unreachableSince_ >= 0 && d.now - unreachableSince_ > kUnreachableAfter)
        trouble_ = "criminal unreachable";
    else if (d.now - stretchStart_ > 45 && closest_ > 25)
        trouble_ = "criminal too fast";
    else
        trouble_.clear();
    return c;
}

}  // namespace game::autopilot
