#include "game/world/RouteDriver.h"

#include <cmath>

#include "engine/core/registry.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/physics/rigidbody.h"
#include "engine/spline/spline.h"
#include "engine/ui/image.h"
#include "engine/vehicle/car_controller.h"

namespace game::world {

using engine::Vec3;

namespace {
constexpr float kStuckKmh = 4, kStuckTime = 3.5f;
constexpr float kFullLock = 30;  // degrees of heading error that ask for full lock
constexpr float kReached = 5;    // metres from a point that count as there

// A missing bar counts as not caught, so such a car keeps driving.
bool caught(const engine::Ref<engine::Image>& bar) { return bar && bar->fillAmount() <= 0; }
}  // namespace

// Wraps any index into the loop, negatives included: with 5 points, -1 becomes (-1 + 5) % 5 = 4.
// The list must not be empty, or the remainder divides by zero.
Vec3 RouteDriver::point(int i) const {
    const int n = static_cast<int>(points_.size());
    return points_[static_cast<size_t>(((i % n) + n) % n)];
}

void RouteDriver::start() {
    points_.clear();
    if (engine::GameObject* r = route.get())
        for (engine::Transform* c : r->transform().children()) points_.push_back(c->position());
    next_ = startIndex;
}

void RouteDriver::fixedUpdate() {
    auto* driver = gameObject().getComponent<engine::VehicleAIDriver>();
    auto* car = gameObject().getComponent<engine::CarController>();
    if (!driver || !car || points_.size() < 2) return;
    if (caught(healthBar)) {
        driver->steerInput = 0;
        driver->throttleInput = 0;
        driver->brakeInput = 1;
        return;
    }
    engine::Transform& t = transform();
    const Vec3 pos = t.position();
    const float kmh = car->speed();
    // Move on past points that are reached or already behind.
    for (int guard = 0; guard < 4; ++guard) {
        const Vec3 d = point(next_) - pos;
        const float dist = std::sqrt(d.x * d.x + d.z * d.z);
        if (dist < kReached || (dist < 25 && engine::dot(d, t.forward()) < 0)) {
            ++next_;
        } else {
            break;
        }
    }
    // Aim at the point that lies `ahead` metres on along the route, so that it
    // keeps to the lane round a turn rather than cutting across to the point after.
    const float ahead = lookAhead + std::abs(kmh) / 3.6f * 0.5f;
    Vec3 aim = point(next_);
    float run = std::sqrt((aim.x - pos.x) * (aim.x - pos.x) + (aim.z - pos.z) * (aim.z - pos.z));
    for (int k = next_; run < ahead && k < next_ + 8; ++k) {
        const float leg = engine::distance(point(k), point(k + 1));
        if (run + leg >= ahead) {
            aim = engine::lerp(point(k), point(k + 1), (ahead - run) / leg);
            break;
        }
        run += leg;
        aim = point(k + 1);
    }
    const Vec3 local = t.inverseTransformPoint(aim);
    const float heading = std::atan2(local.x, local.z) * engine::kRad2Deg;
    driver->steerInput = std::clamp(heading / kFullLock, -1.0f, 1.0f);
    // As fast as the sharpest bend in the next stretch allows.
    float limit = topSpeedKmh;
    for (int k = next_; k < next_ + 5; ++k) {
        const Vec3 a = point(k) - point(k - 1), b = point(k + 1) - point(k);
        const float turn = std::acos(std::clamp(engine::dot(a.normalized(), b.normalized()), -1.0f, 1.0f));
        const float span = (a.magnitude() + b.magnitude()) * 0.5f;
        if (turn > 1e-3f) limit = std::min(limit, std::sqrt(cornerGrip * span / turn) * 3.6f);
    }
    if (std::abs(heading) > 45) limit = std::min(limit, 35.0f);
    limit = std::max(limit, 30.0f);
    if (kmh < limit) {
        driver->throttleInput = std::clamp((limit - kmh) / 12.0f, 0.25f, 1.0f);
        driver->brakeInput = 0;
    } else {
        driver->throttleInput = 0;
        driver->brakeInput = std::clamp((kmh - limit) / 25.0f, 0.0f, 1.0f);
    }
    // Back on the route when it has stuck fast.
    stuck_ = std::abs(kmh) < kStuckKmh ? stuck_ + engine::Time::deltaTime() : 0.0f;
    if (stuck_ > kStuckTime) {
        stuck_ = 0;
        const Vec3 from = point(next_ - 1), to = point(next_);
        t.setPositionAndRotation(from + Vec3{0, 0.3f, 0}, engine::Quat::lookRotation((to - from).normalized()));
        if (auto* body = gameObject().getComponent<engine::Rigidbody>()) {
            body->setVelocity({});
            body->setAngularVelocity({});
        }
    }
}

// At the step, like the follower it slows: the same stop at any frame rate.
void CaughtStop::fixedUpdate() {
    if (!caught(healthBar)) return;
    if (auto* follower = gameObject().getComponent<engine::SplineFollower>())
        follower->speed = std::max(0.0f, follower->speed - 25.0f * engine::Time::deltaTime());
    if (engine::GameObject* light = brakeLight.get()) light->setActive(true);
}

PURSUIT_COMPONENT(RouteDriver) {
    t.field("route", &RouteDriver::route);
    t.field("healthBar", &RouteDriver::healthBar);
    t.field("topSpeedKmh", &RouteDriver::topSpeedKmh);
    t.field("cornerGrip", &RouteDriver::cornerGrip);
    t.field("lookAhead", &RouteDriver::lookAhead);
    t.field("startIndex", &RouteDriver::startIndex);
}

PURSUIT_COMPONENT(CaughtStop) {
    t.field("healthBar", &CaughtStop::healthBar);
    t.field("brakeLight", &CaughtStop::brakeLight);
}

}  // namespace game::world
