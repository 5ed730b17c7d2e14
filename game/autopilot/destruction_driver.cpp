#include "game/autopilot/destruction_driver.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/transform.h"
#include "engine/vehicle/car_controller.h"
#include "game/vehicle/PlayerResetScriptt.h"

namespace game::autopilot {
namespace {

constexpr float kAttackKmh = 75;  // props smash above 50; keep a margin at impact
constexpr float kNeedKmh = 58;
constexpr float kRunUpLength = 40;  // metres to back away for a run-up
constexpr float kRescan = 0.5;      // seconds between looks for a better target
constexpr float kGiveUp = 25;       // seconds on one prop before trying another

bool usable(const engine::GameObject* go) { return go && go->activeInHierarchy() && !go->isDestroying(); }

}  // namespace

void DestructionDriver::pickTarget(const Drive& d, const PlayerResetScriptt& scorer) {
    pickedAt_ = d.now;
    const Vec3 me = d.transform.position();
    engine::GameObject* best = nullptr;
    float bestCost = 1e30f;
    std::string shortOf;
    for (const OpenTarget& open : openTargets(scorer)) {
        int found = 0;
        for (engine::GameObject* prop : engine::findGameObjectsWithTag(open.tag)) {
            if (!usable(prop)) continue;
            ++found;
            // Distance, plus a little for props that need a turn.
            Vec3 p = prop->transform().position();
            float cost = flatDistance(me, p) + std::abs(angleTo(d.transform, p)) * 0.25f;
            // A prop the car has been failing to reach for a while goes to the back.
            if (prop == target_.get() && d.now - targetSince_ > kGiveUp) cost += 1000;
            if (cost < bestCost) bestCost = cost, best = prop;
        }
        if (found < open.left && shortOf.empty())
            shortOf = std::string("too few props: ") + open.tag + " " + std::to_string(found) + " of " +
                      std::to_string(open.left);
    }
    trouble_ = shortOf;
    if (best != target_.get()) {
        target_ = best;
        targetSince_ = d.now;
        runUp_ = false;
        route_.clear();
    }
}

std::string DestructionDriver::status() const {
    const engine::GameObject* prop = target_.get();
    if (!prop) return "no target";
    const Vec3 p = prop->transform().position();
    char line[160];
    std::snprintf(line, sizeof line, "target %s at %.0f %.0f%s", prop->tag().c_str(), p.x, p.z,
                  runUp_ ? ", running up" : "");
    return line;
}

engine::VehicleControls DestructionDriver::drive(const Drive& d, const PlayerResetScriptt* scorer) {
    engine::VehicleControls c;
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

    // Too close to get fast enough: back away for a run-up first.
    if (!runUp_ && gap < 22 && d.kmh < kNeedKmh - 10 && (std::abs(off) > 25 || gap < 12)) {
        runUp_ = true;
        Vec3 away = me - at;
        away.y = 0;
        if (away.sqrMagnitude() < 1) away = -d.transform.forward();
        runUpTo_ = at + away.normalized() * kRunUpLength;
    }
    if (runUp_) {
        Vec3 point = route_.steerPoint(me, runUpTo_, 10, d.now);
        c.steer = steerToward(d.transform, point);
        holdSpeed(c, d.kmh, cornerSpeed(angleTo(d.transform, point), 60));
        avoid(c, feel(d.transform, 8 + std::max(d.kmh, 0.0f) / 3.6f, nullptr, false), d.kmh);
        if (flatDistance(me, runUpTo_) < 8) runUp_ = false;
        return c;
    }
    Vec3 point = gap < 25 ? at : route_.steerPoint(me, at, std::max(10.0f, d.kmh / 3.6f), d.now);
    float aimOff = angleTo(d.transform, point);
    c.steer = std::clamp(aimOff / (gap < 25 ? 10.0f : 20.0f), -1.0f, 1.0f);
    holdSpeed(c, d.kmh, gap < 30 ? kAttackKmh : cornerSpeed(aimOff, 110, 40));
    // Props in the way are to be smashed anyway: only walls count.
    if (gap >= 25) avoid(c, feel(d.transform, 8 + std::max(d.kmh, 0.0f) / 3.6f, prop, false), d.kmh);
    // Missed it by a wide angle at speed: go round for another pass.
    if (gap < 10 && std::abs(off) > 60) {
        runUp_ = true;
        runUpTo_ = me + d.transform.forward() * 25;
    }
    return c;
}

}  // namespace game::autopilot
