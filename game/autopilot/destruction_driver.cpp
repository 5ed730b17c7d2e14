#include "game/autopilot/destruction_driver.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/transform.h"
#include "engine/navigation/navigation_system.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/vehicle/car_controller.h"
#include "game/level/NOSControllerzz.h"
#include "game/vehicle/PlayerResetScriptt.h"

namespace game::autopilot {
namespace {

constexpr float kSmashKmh = 57;            // props smash above 50; keep a margin at impact
constexpr float kAttackKmh = 80;           // top speed of a run
constexpr float kApproachKmh = 42;         // to the start of a run: slow enough to turn tight
constexpr float kAccelLow = 4.5f;          // m/s² the car gains at full throttle in the low gears, about
constexpr float kAccelHigh = 2.5f;         // and above 40 km/h
constexpr float kGrip = 6.5f;              // m/s² of sideways pull it turns with
constexpr float kTightest = 6.5f;          // its tightest turn (metres of radius)
constexpr float kRunUps[] = {34, 25, 17};  // metres from the start of a run to the prop, longest that fits
constexpr float kSwingKmh = 28;            // at the start of a run, turning onto it
constexpr float kRescan = 0.5;             // seconds between looks for a better target
constexpr float kNotCloser = 12;           // seconds without getting nearer a prop before it is set aside
constexpr float kGiveUp = 30;              // seconds on one prop at most
constexpr float kStuckOnIt = 2.5f;         // seconds pushing at a standstill toward one prop before it is set aside
constexpr float kAsideFor = 40;            // seconds a prop the car failed to reach is left alone
constexpr float kHalfWidth = 1.0f;         // of the car, for the lines of a run
constexpr float kWedged = 6;               // seconds within a few metres of one spot
constexpr float kRoomBeside = 8;           // metres free to each side of the start of a run, to turn onto it
constexpr float kRoomBehind = 10;          // and behind it
constexpr float kAboveRoofs = 120;         // metres: higher than any building
constexpr float kCrowdBefore = 10;         // metres before a prop on its run where another wanted one would waste it
constexpr float kCrowdAfter = 12;          // and past it
constexpr float kCrowdWidth = 1.8f;
constexpr float kCrowded = 15;   // the cost of each
constexpr float kRunOut = 12;    // metres past a prop a run should have free
constexpr float kBumper = 0.6f;  // the lines of a run are cast this high
constexpr int kCandidates = 6;   // props whose ways are looked at closely at each look
constexpr float kKeep = 8;       // metres a new prop must be nearer by to replace the one driven at

bool usable(const engine::GameObject* go) { return go && go->activeInHierarchy() && !go->isDestroying(); }

// Degrees between two directions on the ground.
float turnBetween(Vec3 a, Vec3 b) {
    const float d = std::atan2(a.x * b.z - a.z * b.x, a.x * b.x + a.z * b.z) * engine::kRad2Deg;
    return std::abs(d);
}

}  // namespace

float runUpFor(float kmh) {
    // Quicker in the low gears: about 4.5 m/s² up to 40 km/h, 2.5 m/s² above.
    const float v = std::max(kmh, 0.0f) / 3.6f, knee = 40 / 3.6f, need = kSmashKmh / 3.6f;
    float metres = 0;
    if (v < knee) metres += (knee * knee - v * v) / (2 * kAccelLow);
    const float from = std::max(v, knee);
    if (from < need) metres += (need * need - from * from) / (2 * kAccelHigh);
    return metres;
}

bool canRunAt(float kmh, float gap, float offDegrees, float slack) {
    const float v = std::max(kmh, 0.0f) / 3.6f;
    if (runUpFor(kmh) > std::max(gap - 1.5f, 0.0f)) return false;
    const float off = std::abs(offDegrees);
    if (off > 80) return false;
    if (off < 1) return true;
    // The circle that leaves along the heading and passes through the point.
    const float needed = gap / (2 * std::sin(off * engine::kDeg2Rad));
    const float tightest = std::max(kTightest, v * v / kGrip);
    return needed >= tightest * slack;
}

bool DestructionDriver::nitroReady() {
    const NOSControllerzz* nos = gauge_.get();
    const engine::Image* gauge = nos ? nos->NosImage.get() : nullptr;
    return gauge && !nos->FillBool && gauge->fillAmount() >= 1;
}

Vec3 DestructionDriver::wayTo(const Drive& d, Vec3 goal) {
    // Off the streets among buildings (where the navigation mesh does not reach), first
    // back out to the nearest street it can see.
    const Vec3 me = d.transform.position();
    if (auto* nav = engine::NavigationSystem::current(); nav && nav->hasMesh()) {
        Vec3 on;
        if (!nav->nearestPoint(me, {1.5f, 3, 1.5f}, &on) && nav->nearestPoint(me, {30, 4, 30}, &on) &&
            lineFree(d, me, on))
            return on;
    }
    return route_.steerPoint(me, goal, std::max(8.0f, std::max(d.kmh, 0.0f) / 3.6f), d.now);
}

int DestructionDriver::crowding(Vec3 from, Vec3 at) const {
    Vec3 along = at - from;
    along.y = 0;
    if (along.sqrMagnitude() < 1e-4f) return 0;
    along = along.normalized();
    int n = 0;
    for (const Vec3& p : wanted_) {
        const float dx = p.x - at.x, dz = p.z - at.z;
        const float ahead = dx * along.x + dz * along.z, aside = std::abs(dx * along.z - dz * along.x);
        if (dx * dx + dz * dz > 0.1f && ahead > -kCrowdBefore && ahead < kCrowdAfter && aside < kCrowdWidth) ++n;
    }
    return n;
}

bool DestructionDriver::setAside(const engine::GameObject* prop, double now) const {
    for (const Aside& a : aside_)
        if (a.prop.get() == prop && a.until > now) return true;
    return false;
}

void DestructionDriver::putAside(engine::GameObject* prop, double now, float seconds) {
    std::erase_if(aside_, [&](const Aside& a) { return !a.prop.get() || a.until <= now || a.prop.get() == prop; });
    aside_.push_back({engine::ObjectRef(prop), now + seconds});
    if (prop == target_.get()) {
        target_ = nullptr;
        pickedAt_ = -1;
    }
}

bool openGround(Vec3 at, float groundY) {
    // Straight down from above the tallest towers (a ray from inside a building would not see it).
    engine::RaycastHit hit;
    if (!engine::physics::raycast({at.x, groundY + kAboveRoofs, at.z}, -Vec3::up(), kAboveRoofs + 2, &hit))
        return false;
    return hit.rigidbody || (hit.normal.y > 0.9f && hit.point.y < groundY + 0.5f);
}

bool DestructionDriver::lineFree(const Drive& d, Vec3 from, Vec3 to) const {
    // Walls only (props on the way are smashed too), along both sides of the car and its middle,
    // at the car's bumper whatever the height of the prop's origin.
    from.y = to.y = d.transform.position().y;
    Vec3 along = to - from;
    along.y = 0;
    if (along.sqrMagnitude() < 1e-4f) return true;
    const Vec3 side = engine::cross(Vec3::up(), along.normalized()) * kHalfWidth;
    const Vec3 up = Vec3::up() * kBumper;
    const engine::GameObject* self = &d.car.gameObject();
    const engine::GameObject* prop = target_.get();
    for (float s : {0.0f, -1.0f, 1.0f})
        if (freeAlong(from + up + side * s, to + up + side * s, self, prop, 0.7f, false) >= 0) return false;
    return true;
}

bool DestructionDriver::runFrom(const Drive& d, Vec3 at, float reach, int k, Vec3* start) const {
    const float a = static_cast<float>(k) * 30.0f * engine::kDeg2Rad;
    const Vec3 dir{std::cos(a), 0, std::sin(a)};
    *start = at + dir * reach;
    // Open ground to start from with room to turn onto the run (no shopfront just beside
    // it), and nothing solid along the run nor just behind its start.
    const Vec3 side{-dir.z, 0, dir.x};
    return openGround(*start, d.transform.position().y) && lineFree(d, at + dir * (reach + kRoomBehind), at) &&
           lineFree(d, *start - side * kRoomBeside, *start + side * kRoomBeside);
}

bool DestructionDriver::runnable(const Drive& d, Vec3 at) const {
    Vec3 e;
    for (float reach : kRunUps)
        for (int k = 0; k < 12; ++k)
            if (runFrom(d, at, reach, k, &e)) return true;
    return false;
}

void DestructionDriver::pickTarget(const Drive& d, const PlayerResetScriptt& scorer) {
    pickedAt_ = d.now;
    const Vec3 me = d.transform.position();
    struct Candidate {
        engine::GameObject* prop;
        float cost;
    };
    std::vector<Candidate> all;
    std::string shortOf;
    int waiting = 0;  // props set aside for now
    wanted_.clear();
    for (const OpenTarget& open : openTargets(scorer)) {
        int found = 0;
        for (engine::GameObject* prop : engine::findGameObjectsWithTag(open.tag)) {
            if (!usable(prop)) continue;
            ++found;
            wanted_.push_back(prop->transform().position());
            if (setAside(prop, d.now)) {
                ++waiting;
                continue;
            }
            const Vec3 p = prop->transform().position();
            const float gap = flatDistance(me, p), off = angleTo(d.transform, p);
            // Straight there on a run, or round a loop first.
            float cost = canRunAt(d.kmh, gap, off) ? gap : gap + 15 + std::abs(off) * 0.25f;
            // One knocked over already (it goes some seconds later) is a poor mark.
            if (prop->transform().up().y < 0.8f) cost += 40;
            all.push_back({prop, cost});
        }
        if (found < open.left && shortOf.empty())
            shortOf = std::string("too few props: ") + open.tag + " " + std::to_string(found) + " of " +
                      std::to_string(open.left);
    }
    trouble_ = shortOf;
    // Others just before or past it on the way: smashed within the scoring pause, one goes for nothing.
    for (Candidate& c : all) c.cost += kCrowded * static_cast<float>(crowding(me, c.prop->transform().position()));
    std::sort(all.begin(), all.end(), [](const Candidate& a, const Candidate& b) { return a.cost < b.cost; });
    // The nearest few looked at closely: one with a wall in the way costs a way round, and
    // one with no free spot to start a run from is set aside.
    engine::GameObject* best = nullptr;
    float bestCost = 1e30f, currentCost = 1e30f;
    int looked = 0;
    for (const Candidate& c : all) {
        const bool current = c.prop == target_.get();
        if (looked >= kCandidates && !current) continue;
        float cost = c.cost;
        const Vec3 p = c.prop->transform().position();
        if (!lineFree(d, me, p)) {
            if (!current && !runnable(d, p)) {
                putAside(c.prop, d.now, kAsideFor);
                continue;
            }
            cost += 25;
        }
        ++looked;
        if (current) currentCost = cost;
        if (cost < bestCost) bestCost = cost, best = c.prop;
    }
    if (target_.get() && currentCost < 1e29f && currentCost <= bestCost + kKeep) best = target_.get();
    // Every prop left set aside: better to try them again than to stand still.
    if (!best && waiting > 0) {
        aside_.clear();
        pickedAt_ = -1;
    }
    if (best != target_.get()) {
        target_ = best;
        targetSince_ = closerAt_ = d.now;
        bestGap_ = 1e9f;
        pushing_ = 0;
        running_ = false;
        haveEntry_ = swinging_ = false;
        entries_ = 0;
        route_.clear();
    }
}

bool DestructionDriver::pickEntry(const Drive& d, Vec3 at) {
    const Vec3 me = d.transform.position();
    float bestCost = 1e30f;
    bool found = false;
    for (float reach : kRunUps) {
        for (int k = 0; k < 12; ++k) {
            Vec3 e;
            if (!runFrom(d, at, reach, k, &e)) continue;
            // The way there, the turn onto it now, the turn at its start onto the prop, and a
            // wall just past the prop to brake for.
            float cost =
                flatDistance(me, e) + std::abs(angleTo(d.transform, e)) * 0.15f + turnBetween(e - me, at - e) * 0.25f;
            Vec3 on = at - e;
            on.y = 0;
            if (!lineFree(d, at, at + on.normalized() * kRunOut)) cost += 20;
            cost += kCrowded * static_cast<float>(crowding(e, at));
            if (cost < bestCost) bestCost = cost, entry_ = e, found = true;
        }
        if (found) break;
    }
    haveEntry_ = found;
    route_.clear();
    return found;
}

std::string DestructionDriver::status() const {
    const engine::GameObject* prop = target_.get();
    if (!prop) return "no target";
    const Vec3 p = prop->transform().position();
    char line[200];
    if (running_ || !haveEntry_)
        std::snprintf(line, sizeof line, "target %s at %.0f %.0f%s%s", prop->tag().c_str(), p.x, p.z,
                      running_ ? ", on a run" : "", reversing_ > 0 ? ", backing up" : "");
    else
        std::snprintf(line, sizeof line, "target %s at %.0f %.0f, to a run from %.0f %.0f%s", prop->tag().c_str(), p.x,
                      p.z, entry_.x, entry_.z, reversing_ > 0 ? ", backing up" : "");
    return line;
}

engine::VehicleControls DestructionDriver::drive(const Drive& d, const PlayerResetScriptt* scorer) {
    engine::VehicleControls c;
    nitro_ = false;
    if (!scorer) {
        trouble_ = "no destruction scorer on the car";
        return c;
    }
    if (!usable(target_.get()) || d.now - pickedAt_ >= kRescan) pickTarget(d, *scorer);
    engine::GameObject* prop = target_.get();
    if (!prop) {
        if (trouble_.empty()) trouble_ = "no targets left to smash";
        holdSpeed(c, d.kmh, 0);
        return c;
    }
    const Vec3 me = d.transform.position();
    const Vec3 at = prop->transform().position();
    const float gap = flatDistance(me, at);
    const float off = angleTo(d.transform, at);

    if (flatDistance(me, anchor_) > 6) anchor_ = me, anchorAt_ = d.now;
    // Props it gets no nearer to, or keeps getting stuck on the way to, are left for later.
    if (gap < bestGap_ - 1) bestGap_ = gap, closerAt_ = d.now;
    if (d.now - closerAt_ > kNotCloser || d.now - targetSince_ > kGiveUp || pushing_ > kStuckOnIt) {
        putAside(prop, d.now, kAsideFor);
        return c;
    }

    if (reversing_ > 0) {
        reversing_ -= d.dt;
        c.brake = 1;  // held at a standstill, the brake backs up
        c.steer = reverseSteer_;
        return c;
    }

    const float fast = std::max(d.kmh, 0.0f);
    // Lined up but too slow for the way left, a kick of nitro (when the gauge is full) gets it there fast.
    const bool kick =
        nitroReady() && d.kmh > -1 && std::abs(off) < 5 && gap > 8 && gap < 40 && !canRunAt(d.kmh, gap, off);
    running_ = (kick || canRunAt(d.kmh, gap, off, running_ ? 0.7f : 1.0f)) && lineFree(d, me, at);
    if (running_) {
        haveEntry_ = swinging_ = false;
        c.steer = std::clamp(off / (gap < 25 ? 10.0f : 20.0f), -1.0f, 1.0f);
        holdSpeed(c, d.kmh, kAttackKmh);
        nitro_ = kick;
        if (gap >= 25) avoid(c, feel(d.transform, 8 + fast / 3.6f, prop, false), d.kmh);
    } else {
        // At the start of a run it swings round toward the prop; too near it by then, it tries another start.
        if (haveEntry_ && !swinging_ && flatDistance(me, entry_) < 6) swinging_ = true;
        if (!haveEntry_ || (swinging_ && gap < 10)) {
            if (haveEntry_ && ++entries_ > 3) {
                putAside(prop, d.now, kAsideFor);
                return c;
            }
            swinging_ = false;
            if (!pickEntry(d, at)) {
                putAside(prop, d.now, kAsideFor);
                return c;
            }
        }
        Vec3 point = at;
        if (!swinging_) point = lineFree(d, me, entry_) ? entry_ : wayTo(d, entry_);
        const float aim = angleTo(d.transform, point);
        c.steer = steerToward(d.transform, point);
        // A point right behind: keep turning the way it began, not left and right in turn.
        if (std::abs(aim) > 150 && turning_ != 0) c.steer = turning_;
        turning_ = std::abs(aim) > 120 ? (c.steer >= 0 ? 1.0f : -1.0f) : 0.0f;
        holdSpeed(c, d.kmh, swinging_ ? kSwingKmh : cornerSpeed(aim, kApproachKmh, 18));
        // Slow, it goes round parked cars and props too: it would only push them.
        const Clearance ahead = feel(d.transform, 6 + fast / 3.6f, prop, true);
        avoid(c, ahead, d.kmh);
        // Nose to a wall with the way on behind or beside it: back round rather than push
        // (but not over and over on one spot: then the autopilot's own way out takes over).
        if (ahead.centre < 3.5f && d.kmh < 8 && std::abs(aim) > 30 && d.now - anchorAt_ < kWedged) {
            reversing_ = 1.0f;
            reverseSteer_ = aim > 0 ? -1.0f : 1.0f;
        }
    }
    const bool pushing = c.throttle > 0.3f && std::abs(d.kmh) < 3;
    pushing_ = pushing ? pushing_ + d.dt : std::max(0.0f, pushing_ - d.dt * 0.5f);
    return c;
}

}  // namespace game::autopilot
