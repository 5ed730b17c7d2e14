#include "game/autopilot/chase_driver.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "engine/core/transform.h"
#include "engine/physics/physics.h"
#include "engine/ui/image.h"
#include "engine/vehicle/car_controller.h"
#include "game/world/road_layout.h"

namespace game::autopilot {
namespace {

constexpr float kTopKmh = 200;
constexpr float kBackOffTime = 0.4f;  // after a ram: drop back (or back up), then go again
constexpr float kRamDistance = 6.5f;  // centres this close count as touching
constexpr float kLeadLimit = 2.5f;    // seconds ahead the aim point may lie
constexpr float kUnreachableAfter = 20.0f;
constexpr float kReplanEvery = 0.4f;  // seconds between ways planned along the roads
constexpr float kRamKmh = 25;         // faster than the criminal when it is hit
constexpr float kChargeRange = 40;    // metres within which it closes in at ramming speed
constexpr float kDirectRange = 14;    // metres within which it drives straight at the criminal
constexpr float kLaneEvery = 0.1f;    // seconds between looks for a free lane
constexpr float kDropBackKmh = 12;    // slower than the criminal while backing off after a ram
constexpr float kHalfWidth = 1.25f;   // of the car, with a margin
constexpr float kMeetRange = 45;      // metres: drive at a criminal coming this way
constexpr float kMeetKmh = 35;
constexpr float kJunctionNear = 12;   // metres from a road's end where its junction begins
constexpr float kJunctionKmh = 32;    // a turn at a junction can be made at this
constexpr float kGotSomewhere = 8;    // metres that count as getting somewhere
constexpr float kNowhereFor = 7;      // seconds without getting somewhere before going back to the road
constexpr float kTurnHeldFor = 0.8f;  // seconds turning round at a standstill before backing up
constexpr float kBackUpFor = 1.6f;
constexpr float kClosingBrake = 0.35f;  // share of the braking the closing speed is planned on
constexpr float kMostClosingKmh = 15;   // over the ramming speed while closing in
constexpr float kBlockedFor = 3;        // seconds held up in front of something before pushing past it
constexpr float kNitroKick = 25;        // m/s the nitro adds at once
constexpr float kLostMargin = 6;        // metres off the asphalt that still count as by the road
constexpr float kLostFor = 4;           // seconds further off than that before it goes back to the road
constexpr float kHazardRadius = 2.6f;   // metres round a pad's or ramp mouth's centre to keep off
constexpr float kHazardsEvery = 3;      // seconds between looks for them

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
    const engine::GameObject* root = bodyOf(hit.gameObject);
    return root == bodyOf(self) || root == bodyOf(target);
}

// The pads and ramp mouths of the track being played: a ride over one costs
// the chase seconds.
std::vector<Hazard> roadHazards() {
    std::vector<Hazard> out;
    for (const char* tag : {"SideFlip", "SplineRampIn"})
        for (engine::GameObject* go : engine::findGameObjectsWithTag(tag))
            if (go->activeInHierarchy()) out.push_back({go->transform().position(), kHazardRadius});
    return out;
}

// Whether the straight line from the car to the criminal runs over one of them.
bool overHazard(Vec3 from, Vec3 to, const std::vector<Hazard>& hazards) {
    Vec3 dir = to - from;
    dir.y = 0;
    const float length = dir.magnitude();
    if (length < 1e-3f) return false;
    dir = dir / length;
    for (const Hazard& h : hazards) {
        Vec3 rel = h.at - from;
        rel.y = 0;
        const float along = engine::dot(rel, dir);
        if (along < -h.radius || along > length + h.radius) continue;
        if (std::abs(engine::cross(dir, rel).y) < h.radius + kHalfWidth) return true;
    }
    return false;
}

}  // namespace

float ChaseDriver::alongRoads(const Drive& d, engine::VehicleControls& c, Vec3 target, float gap,
                              const engine::GameObject* criminal) {
    const Vec3 me = d.transform.position();
    const float v = std::max(d.kmh, 0.0f) / 3.6f;
    const float targetSpeed = targetVelocity_.magnitude();
    const engine::GameObject* self = &d.transform.gameObject();
    if (d.now - plannedAt_ >= kReplanEvery || follower_.empty()) {
        plannedAt_ = d.now;
        // Where it will be by the time the car gets there: further along its road, the way it drives.
        const RoadPlace from = roads_.locate(me), at = roads_.locate(target);
        RoadPlace to = at;
        if (at.valid()) {
            const float lead = std::min(gap / std::max(v, 12.0f), kLeadLimit);
            const float way = engine::dot(targetVelocity_, roads_.directionAt(at.road, at.along)) >= 0 ? 1.0f : -1.0f;
            to = roads_.ahead(at, way * targetSpeed * lead);
            // Heading into a junction: which way it turns there is not known
            // yet, so the car comes to it no faster than a turn can be made.
            const float left = way > 0 ? roads_.length(to.road) - to.along : to.along;
            intoJunction_ = !roads_.closed(to.road) && left < kJunctionNear;
        }
        std::vector<Vec3> way = roads_.route(from, d.transform.forward(), to);
        roadReachable_ = !way.empty();
        follower_.setPath(std::move(way));
        road_ = from.road;
        laneAt_ = -1;
    }
    if (follower_.empty()) {
        c.steer = steerToward(d.transform, target, 20);
        holdSpeed(c, d.kmh, cornerSpeed(angleTo(d.transform, target), targetSpeed * 3.6f + kRamKmh, 25));
        return angleTo(d.transform, target);
    }
    // A lane free of traffic, parked cars, pads and ramps, at the criminal's side of the road once near it.
    if (hazardsAt_ < 0 || d.now - hazardsAt_ >= kHazardsEvery || d.now < hazardsAt_) {
        hazardsAt_ = d.now;
        hazards_ = roadHazards();
    }
    follower_.setHazards(hazards_);
    const float reach = std::clamp(v * 2.5f + 10, 20.0f, 70.0f);
    if (laneAt_ < 0 || d.now - laneAt_ >= kLaneEvery) {
        laneAt_ = d.now;
        const float room = std::max(0.0f, roads_.halfWidth(road_) - 1.4f);
        const float preferred = gap < 60 ? std::clamp(follower_.lateralOf(target), -room, room) : 0.0f;
        lane_ = follower_.clearestLateral(std::clamp(lane_, -room, room), preferred, room, reach, self, criminal);
        laneFree_ = follower_.clearAhead(lane_, reach, kHalfWidth, self, criminal);
    }
    const float endKmh =
        intoJunction_ ? std::min(kJunctionKmh, targetSpeed * 3.6f + kRamKmh) : targetSpeed * 3.6f + kRamKmh;
    endKmh_ = endKmh;
    PathFollower::Command cmd = follower_.follow(d, limits_, kTopKmh, endKmh, lane_);
    // Turning round and held up (a kerb, a post, a car): back up on the other
    // lock and go again, as in a three-point turn.
    if (backUp_ > 0) {
        backUp_ -= d.dt;
        c.brake = 1;  // held at a standstill this backs the car up
        c.steer = -backUpLock_;
        return cmd.steer;
    }
    turnHeld_ = cmd.turning && std::abs(d.kmh) < 3 ? turnHeld_ + d.dt : 0.0f;
    if (turnHeld_ > kTurnHeldFor) {
        turnHeld_ = 0;
        backUp_ = kBackUpFor;
        backUpLock_ = cmd.steer >= 0 ? 1.0f : -1.0f;
    }
    float wantKmh = cmd.kmh;
    float off = angleTo(d.transform, cmd.aim);
    c.steer = cmd.steer;
    const float toTarget = angleTo(d.transform, target);
    // Coming at the car: meet it head on.
    const bool coming = engine::dot(targetVelocity_, me - target) > 0.5f * targetSpeed * gap;
    const bool straightFree = !overHazard(me, target, hazards_);
    if (coming && gap < kMeetRange && std::abs(toTarget) < 60 && straightFree) {
        c.steer = std::clamp(toTarget / 15.0f, -1.0f, 1.0f);
        holdSpeed(c, d.kmh, kMeetKmh);
        return toTarget;
    }
    if (gap < kChargeRange) {
        // Close: no faster than makes a firm ram, and the last metres straight at it.
        // Further off it closes faster, no faster than it can shed again by the ram.
        const float closing = std::sqrt(2 * limits_.braking * kClosingBrake * std::max(0.0f, gap - kRamDistance * 2));
        wantKmh = std::min(wantKmh, targetSpeed * 3.6f + kRamKmh + std::min(closing * 3.6f, kMostClosingKmh));
        if (!cmd.turning && gap < kDirectRange && std::abs(toTarget) < 40 && straightFree &&
            clearLine(me, target, self, criminal)) {
            c.steer = std::clamp(toTarget / 15.0f, -1.0f, 1.0f);
            off = toTarget;
        }
    }
    // Something in the lane after all (all of them blocked): stop short of it;
    // when it does not go away (a car stuck across the road), push past it.
    blocked_ = laneFree_ < reach && d.kmh < 5 ? blocked_ + d.dt : d.kmh > 10 ? 0.0f : blocked_;
    if (laneFree_ < reach && blocked_ < kBlockedFor) {
        const float room = std::max(0.0f, laneFree_ - 4);
        wantKmh = std::min(wantKmh, std::sqrt(2 * limits_.braking * room) * 3.6f + 5);
    }
    holdSpeed(c, d.kmh, wantKmh);
    return off;
}

std::string ChaseDriver::status() const {
    char line[240];
    std::snprintf(line, sizeof line,
                  "criminal at %.0f %.0f, %.0f m %s, %.0f km/h, health %.2f, rams %d; lane %+.0f free %.0f m%s",
                  seenAt_.x, seenAt_.z, gap_,
                  !roads_.empty() ? "by road"
                  : direct_       ? "in sight"
                                  : "by the mesh",
                  targetVelocity_.magnitude() * 3.6f, health_, rams_, lane_, std::min(laneFree_, 999.0f),
                  backOff_ > 0 ? ", backing off" : "");
    if (offRoad_ > 0)
        std::snprintf(line + std::strlen(line), sizeof line - std::strlen(line), "; %.1f s off the road", offRoad_);
    return line;
}

engine::VehicleControls ChaseDriver::drive(const Drive& d) {
    engine::VehicleControls c;
    nitro_ = false;
    if (!limitsKnown_) limits_ = CarLimits::of(d.car), limitsKnown_ = true;
    engine::GameObject* criminal = criminalCar_.get();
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
    // Far off the roads for a while (thrown there, or lost among the fields),
    // or caught on something and getting nowhere for long: back onto the
    // road, as a player would press the reset button.
    wantsReset_ = false;
    if (flatDistance(me, movedFrom_) > kGotSomewhere || d.now < movedAt_) movedFrom_ = me, movedAt_ = d.now;
    if (const world::RoadLayout* l = roads_.layout()) {
        if (!l->onRoad(me)) offRoad_ += d.dt;
        lost_ = l->onRoad(me, kLostMargin) ? 0 : lost_ + d.dt;
        const bool nowhere = d.now - movedAt_ > kNowhereFor && flatDistance(me, target) > kRamDistance * 2;
        if ((lost_ > kLostFor || nowhere) && d.now - resetAt_ > kLostFor) {
            wantsReset_ = true;
            resetAt_ = d.now;
            lost_ = 0;
            movedFrom_ = me, movedAt_ = d.now;
        }
    }

    // A ram shows on the health bar; then back off so that the next one is a new hit.
    float health = healthOf(healthBar_.get());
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
        if (d.kmh > 15) {
            // Rolling: drop back a little behind it, no slower than needs be
            // (the car gains speed back slowly).
            holdSpeed(c, d.kmh, targetVelocity_.magnitude() * 3.6f - kDropBackKmh);
            c.throttle = 0;
            c.steer = steerToward(d.transform, target);
        } else {
            c.brake = 1;  // held at a standstill this backs the car up
            c.steer = -steerToward(d.transform, target);
        }
        return c;
    }

    roads_.refresh(me);
    bool direct = true;
    float off = 0;
    if (!roads_.empty()) {
        off = alongRoads(d, c, target, gap, criminal);
    } else {
        // Lead the target by the time it takes to get there.
        const float closing = std::max(d.kmh / 3.6f, 12.0f);
        const float lead = std::min(gap / closing, kLeadLimit);
        Vec3 aim = target + targetVelocity_ * lead;
        aim.y = target.y;
        direct = gap < 30 || clearLine(me, target, &d.transform.gameObject(), criminal);
        Vec3 point = direct ? aim : route_.steerPoint(me, aim, std::max(8.0f, d.kmh / 3.6f * 0.8f), d.now);
        off = angleTo(d.transform, point);
        c.steer = std::clamp(off / 20.0f, -1.0f, 1.0f);
        // Close in fast; slow for sharp turns, but never so much that a ram is soft.
        holdSpeed(c, d.kmh, gap < 15 ? std::max(60.0f, cornerSpeed(off, kTopKmh)) : cornerSpeed(off, kTopKmh, 35));
        if (!direct) avoid(c, feel(d.transform, 10 + std::max(d.kmh, 0.0f) / 3.6f, criminal), d.kmh);
    }
    seenAt_ = target, gap_ = gap, health_ = health, direct_ = direct;
    nitro_ = std::abs(off) < 8 && gap > 40 && d.kmh > 60 && c.throttle > 0.9f;
    if (nitro_ && !roads_.empty() && !follower_.empty()) {
        // The kick comes all at once: only where the way ahead can be taken that much faster.
        const float kicked = std::max(d.kmh, 0.0f) / 3.6f + kNitroKick;
        nitro_ = follower_.fastestFrom(kicked, limits_, endKmh_) >= kicked;
    }
    // Touching but the bar did not move (it is stopped or pinned): reverse and come again.
    if (gap < kRamDistance && std::abs(d.kmh) < 5 && health > 0) backOff_ = kBackOffTime;

    // Is the hunt getting anywhere?
    closest_ = std::min(closest_, gap);
    if ((roads_.empty() && !route_.reachable() && !direct) || (!roads_.empty() && !roadReachable_)) {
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
