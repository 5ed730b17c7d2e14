#include "game/autopilot/steering.h"

#include <algorithm>
#include <cmath>

#include "engine/core/transform.h"
#include "engine/navigation/navigation_system.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"

namespace game::autopilot {
namespace {

constexpr float kNoseOffset = 2.3f;    // metres ahead of the car's origin
constexpr float kBumperHeight = 0.6f;  // feelers run this high
constexpr float kFeelerAngle = 30.0f;  // degrees to each side
constexpr float kRoutePeriod = 0.5;    // seconds between path queries
constexpr float kGoalMoved = 4.0f;     // metres: a goal that moved this far is planned anew
constexpr float kBrakeDecel = 7.0f;    // m/s² the car can brake with on tarmac

}  // namespace

float flatDistance(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

float angleTo(const engine::Transform& car, Vec3 point) {
    Vec3 local = car.inverseTransformPoint(point);
    return std::atan2(local.x, local.z) * engine::kRad2Deg;
}

// With the default 25, a point 10 degrees to the right gives 0.4, and one 25 degrees or more off
// gives full lock.
float steerToward(const engine::Transform& car, Vec3 point, float fullAt) {
    return std::clamp(angleTo(car, point) / fullAt, -1.0f, 1.0f);
}

void holdSpeed(engine::VehicleControls& c, float kmh, float wantedKmh) {
    float gap = wantedKmh - kmh;
    // Throttle and brake are never both on, as one needs a positive gap and the other a negative
    // one. 4 km/h too slow gives half throttle, 9 km/h too fast gives 0.6 brake.
    c.throttle = std::clamp(gap / 8.0f, 0.0f, 1.0f);
    c.brake = kmh > 2 ? std::clamp(-gap / 15.0f, 0.0f, 1.0f) : 0.0f;
}

float cornerSpeed(float degrees, float topKmh, float slowKmh) {
    float share = std::clamp(1 - std::abs(degrees) / 75.0f, 0.0f, 1.0f);
    // Squaring slows the car early: at 30 degrees the share is 0.6, squared 0.36, so between 28
    // and 100 km/h it asks for about 54. From 75 degrees on it is the slow speed.
    return slowKmh + (topKmh - slowKmh) * share * share;
}

const engine::GameObject* bodyOf(const engine::GameObject* go) {
    // The car and its parts (wheels, body panels) move as one body; props,
    // traffic and the player may all sit under one level object.
    for (const engine::GameObject* at = go; at;
         at = at->transform().parent() ? &at->transform().parent()->gameObject() : nullptr)
        if (at->getComponent<engine::Rigidbody>()) return at;
    return go;
}

namespace {

// Distance along `dir` to the first hit that counts, `reach` when none does:
// steps past hits on the car itself, on `skip` and on the ground, a surface
// facing up more than `groundUp` (low kerbs seen end-on included).
float castPast(Vec3 from, Vec3 dir, float reach, const engine::GameObject* self, const engine::GameObject* skip,
               engine::GameObject** hitObject, float groundUp = 0.7f, bool bodiesCount = true) {
    float left = reach;
    for (int tries = 0; tries < 3 && left > 0.5f; ++tries) {
        engine::RaycastHit hit;
        if (!engine::physics::raycast(from, dir, left, &hit)) return reach;
        const engine::GameObject* root = bodyOf(hit.gameObject);
        const bool ground = hit.normal.y > groundUp;
        if (root != self && (!skip || root != skip) && !ground && (bodiesCount || !hit.rigidbody)) {
            if (hitObject) *hitObject = hit.gameObject;
            return reach - left + hit.distance;
        }
        from = hit.point + dir * 0.05f;
        left -= hit.distance + 0.05f;
    }
    return reach;
}

}  // namespace

float freeAlong(Vec3 from, Vec3 to, const engine::GameObject* self, const engine::GameObject* ignore, float groundUp,
                bool bodiesCount) {
    Vec3 dir = to - from;
    const float length = dir.magnitude();
    if (length < 1e-3f) return -1;
    const float free =
        castPast(from, dir / length, length, bodyOf(self), bodyOf(ignore), nullptr, groundUp, bodiesCount);
    return free < length ? free : -1;
}

Clearance feel(const engine::Transform& car, float reach, const engine::GameObject* ignore, bool bodiesCount) {
    Clearance out;
    out.reach = reach;
    const engine::GameObject* self = bodyOf(&car.gameObject());
    const engine::GameObject* skip = bodyOf(ignore);
    Vec3 flatForward = car.forward();
    flatForward.y = 0;
    if (flatForward.sqrMagnitude() < 1e-4f) flatForward = Vec3::forward();
    flatForward = flatForward.normalized();
    const Vec3 origin = car.position() + flatForward * kNoseOffset + Vec3::up() * kBumperHeight;
    auto cast = [&](float degrees, engine::GameObject** hitObject) {
        const Vec3 dir = engine::Quat::angleAxis(degrees, Vec3::up()) * flatForward;
        return castPast(origin, dir, reach, self, skip, hitObject, 0.7f, bodiesCount);
    };
    out.centre = cast(0, &out.ahead);
    out.left = cast(-kFeelerAngle, nullptr);
    out.right = cast(kFeelerAngle, nullptr);
    return out;
}

bool avoid(engine::VehicleControls& c, const Clearance& f, float kmh) {
    const float r = f.reach;
    bool blocked = f.centre < r || f.left < r * 0.7f || f.right < r * 0.7f;
    if (!blocked) return false;
    // Turn toward the side with more room, harder the closer the wall.
    float urgency = 1 - std::min({f.centre, f.left / 0.7f, f.right / 0.7f}) / r;
    float away = f.left > f.right ? -1.0f : 1.0f;
    if (f.centre >= r) away = f.left < f.right ? 1.0f : -1.0f;  // side feeler only: lean off it
    // Added to the steering already chosen, not put in its place. With reach 20 and only the left
    // feeler short, at 7, urgency is 1 - 10/20 = 0.5 and the push 0.8 to the right.
    c.steer = std::clamp(c.steer + away * urgency * 1.6f, -1.0f, 1.0f);
    float v = std::max(kmh, 0.0f) / 3.6f;
    // At 50.4 km/h, or 14 m/s, this is 196 / 14 + 3 = 17 m.
    float stopping = v * v / (2 * kBrakeDecel) + 3;
    if (f.centre < stopping && kmh > 20) {
        c.throttle = 0;
        c.brake = std::max(c.brake, 0.7f);
    }
    return true;
}

Vec3 Route::steerPoint(Vec3 from, Vec3 goal, float lookahead, double now) {
    auto* nav = engine::NavigationSystem::current();
    if (!nav) {
        reachable_ = true;
        return goal;
    }
    // Between queries the old corners are reused, also while the goal drifts by up to 4 m.
    if (planned_ < 0 || now - planned_ >= kRoutePeriod || distance(goal, goal_) > kGoalMoved) {
        planned_ = now;
        goal_ = goal;
        corners_.clear();
        bool complete = false;
        if (nav->findPath(from, goal, &corners_, &complete))
            reachable_ = complete;
        else
            corners_.clear(), reachable_ = !nav->hasMesh();
    }
    if (corners_.empty()) return goal;
    // Drop corners already passed, then look along the path.
    while (corners_.size() > 1 && flatDistance(corners_.front(), from) < std::max(4.0f, lookahead * 0.5f))
        corners_.erase(corners_.begin());
    // Takes the first corner at least `lookahead` away. When all are nearer, the goal itself
    // serves if the path reaches it, otherwise the path's last corner, which the loop above never
    // drops.
    for (const Vec3& p : corners_)
        if (flatDistance(p, from) >= lookahead) return p;
    return reachable_ ? goal : corners_.back();
}

}  // namespace game::autopilot
