#include "game/autopilot/drift_driver.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <deque>
#include <vector>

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
constexpr float kFanSpread = 15;  // degrees either side of a heading that must be free too

// Open ground: linked drifts swing out some 30 m and more, so room that far
// all round is worth a drive of up to 140 m, looked for on a map of 2 m cells.
constexpr float kPitchRoom = 30;
constexpr float kPitchRoomy = 60;  // room beyond which more does not matter
constexpr int kPitchOn = 15;       // cells to go on past the first spot with room enough
constexpr float kCell = 2;
constexpr int kMapCells = 75;       // either side of the car
constexpr int kPitchCells = 70;     // how far from the car a pitch may lie
constexpr float kWayClearance = 3;  // metres from anything in the way along the drive there
constexpr float kStep = 0.6f;       // metres up a kerb that still count as ground
constexpr float kTravelKmh = 40;
constexpr float kTravelFor = 30;    // seconds before giving up on reaching a pitch
constexpr double kPitchEvery = 6;   // seconds between looks for one
constexpr float kLateSeconds = 10;  // of late: about this many seconds back
constexpr float kLatePoor = 0.3f;   // drifting less of the time than this of late is doing poorly

// Free distance from a point along a flat direction, up to `reach`.
float roomAlong(Vec3 from, Vec3 dir, float reach, const engine::GameObject* self) {
    engine::RaycastHit hit;
    Vec3 origin = from + Vec3::up() * 0.7f;
    if (!engine::physics::raycast(origin, dir, reach, &hit)) return reach;
    if (bodyOf(hit.gameObject) == bodyOf(self) || hit.normal.y > 0.7f) return reach;
    return hit.distance;
}

// Free room all round the car (the least of twelve rays, up to `reach`).
float roomAround(const engine::Transform& car, float reach) {
    float room = reach;
    for (int i = 0; i < 12 && room > 0; ++i) {
        float a = static_cast<float>(i) * 30.0f * engine::kDeg2Rad;
        room = std::min(room, roomAlong(car.position(), Vec3{std::cos(a), 0, std::sin(a)}, reach, &car.gameObject()));
    }
    return room;
}

// Whether a car can drive over the spot: what is first below a high point is
// ground, or stands on ground no higher than a kerb (a wall or a roof does not).
bool drivable(float x, float z, float top, const engine::GameObject* self) {
    engine::RaycastHit hit;
    if (!engine::physics::raycast({x, top, z}, Vec3{0, -1, 0}, top + 200, &hit)) return false;
    if (bodyOf(hit.gameObject) == bodyOf(self)) return true;
    if (hit.normal.y < 0.7f) return false;
    engine::RaycastHit below;
    Vec3 under = hit.point + Vec3{0, -0.05f, 0};
    if (!engine::physics::raycast(under, Vec3{0, -1, 0}, 100, &below)) return true;  // the ground itself
    return below.distance < kStep;
}

}  // namespace

bool DriftDriver::findPitch(const engine::Transform& car) {
    const float here = roomAround(car, kPitchRoom);
    if (here >= kPitchRoom) return false;
    // A map round the car: what can be driven over, then for each cell the
    // nearest one that cannot (spread out from those, cell by cell).
    const int side = 2 * kMapCells + 1;
    const Vec3 centre = car.position();
    const float top = centre.y + 60;
    auto index = [&](int i, int j) { return j * side + i; };
    const size_t cells = static_cast<size_t>(side * side);
    std::vector<int> wall(cells, -1);
    std::deque<int> queue;
    for (int j = 0; j < side; ++j)
        for (int i = 0; i < side; ++i) {
            float x = centre.x + static_cast<float>(i - kMapCells) * kCell;
            float z = centre.z + static_cast<float>(j - kMapCells) * kCell;
            if (!drivable(x, z, top, &car.gameObject()))
                wall[static_cast<size_t>(index(i, j))] = index(i, j), queue.push_back(index(i, j));
        }
    constexpr int kNear[8][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {1, -1}, {-1, 1}, {-1, -1}};
    while (!queue.empty()) {
        int k = queue.front();
        queue.pop_front();
        int i = k % side, j = k / side;
        for (auto [di, dj] : kNear) {
            int ni = i + di, nj = j + dj;
            if (ni < 0 || nj < 0 || ni >= side || nj >= side) continue;
            int& w = wall[static_cast<size_t>(index(ni, nj))];
            if (w < 0) w = wall[static_cast<size_t>(k)], queue.push_back(index(ni, nj));
        }
    }
    // Metres from a cell to the nearest thing that cannot be driven over.
    auto room = [&](int k) {
        int w = wall[static_cast<size_t>(k)];
        if (w < 0) return 1e9f;
        return kCell * std::hypot(static_cast<float>(k % side - w % side), static_cast<float>(k / side - w / side));
    };
    // The drive: out from the car over cells clear enough, to the first with
    // room enough all round, and on a little to the roomiest near it.
    std::vector<int> from(cells, -2), depth(cells, 0);
    const int start = index(kMapCells, kMapCells);
    from[static_cast<size_t>(start)] = -1;
    queue.assign(1, start);
    int best = -1, firstDepth = -1;
    float bestRoom = 0;
    while (!queue.empty()) {
        int k = queue.front();
        queue.pop_front();
        int i = k % side, j = k / side;
        if (firstDepth >= 0 && depth[static_cast<size_t>(k)] > firstDepth + kPitchOn) break;
        float r = std::min(room(k), kPitchRoomy);
        if (std::max(std::abs(i - kMapCells), std::abs(j - kMapCells)) <= kPitchCells && r >= kPitchRoom &&
            r > bestRoom) {
            best = k, bestRoom = r;
            if (firstDepth < 0) firstDepth = depth[static_cast<size_t>(k)];
        }
        for (auto [di, dj] : kNear) {
            int ni = i + di, nj = j + dj;
            if (ni < 0 || nj < 0 || ni >= side || nj >= side) continue;
            int n = index(ni, nj);
            // The cells round the car count as clear enough: it has to get out of them.
            bool nearCar = std::abs(ni - kMapCells) <= 2 && std::abs(nj - kMapCells) <= 2;
            if (from[static_cast<size_t>(n)] != -2 || wall[static_cast<size_t>(n)] == n) continue;
            if (!nearCar && room(n) < kWayClearance) continue;
            from[static_cast<size_t>(n)] = k;
            depth[static_cast<size_t>(n)] = depth[static_cast<size_t>(k)] + 1;
            queue.push_back(n);
        }
    }
    if (best < 0) return false;
    std::vector<Vec3> way;
    for (int k = best; k >= 0; k = from[static_cast<size_t>(k)])
        way.push_back({centre.x + static_cast<float>(k % side - kMapCells) * kCell, centre.y,
                       centre.z + static_cast<float>(k / side - kMapCells) * kCell});
    std::reverse(way.begin(), way.end());
    way.front() = centre;
    // Smoothed, so that the follower does not read the cells' steps as bends.
    for (int pass = 0; pass < 3; ++pass)
        for (size_t p = 1; p + 1 < way.size(); ++p) way[p] = (way[p - 1] + way[p] * 2 + way[p + 1]) * 0.25f;
    pitch_ = way.back();
    follower_.setPath(std::move(way));
    return true;
}

Vec3 DriftDriver::openDirection(const engine::Transform& car) const {
    // Of twelve headings, the one with the most free room (ahead preferred on a tie).
    Vec3 best = car.forward();
    float bestRoom = -1;
    for (int i = 0; i < 12; ++i) {
        float yaw = static_cast<float>(i) * 30.0f;
        Vec3 dir = engine::Quat::angleAxis(yaw, Vec3::up()) * Vec3{car.forward().x, 0, car.forward().z}.normalized();
        // The least room of a fan about the heading: a long lane between walls is no place to slide.
        float room = kScanReach;
        for (float spread : {-kFanSpread, 0.0f, kFanSpread}) {
            Vec3 ray = engine::Quat::angleAxis(spread, Vec3::up()) * dir;
            room = std::min(room, roomAlong(car.position(), ray, kScanReach, &car.gameObject()));
        }
        room -= std::min(yaw, 360 - yaw) * 0.1f;
        if (room > bestRoom) bestRoom = room, best = dir;
    }
    return best;
}

std::string DriftDriver::status() const {
    char line[128];
    int n = std::snprintf(line, sizeof line, "phase %d, side %.0f, drifting %.0f%% of the time",
                          static_cast<int>(phase_), side_, driftShare() * 100);
    if (phase_ == Phase::Travel && n > 0 && n < static_cast<int>(sizeof line))
        std::snprintf(line + n, sizeof line - static_cast<size_t>(n), "; to open ground at %.0f %.0f", pitch_.x,
                      pitch_.z);
    return line;
}

engine::VehicleControls DriftDriver::drive(const Drive& d) {
    engine::VehicleControls c;
    const bool drifting = d.car.isDrifting();
    total_ += d.dt;
    if (drifting) drifting_ += d.dt;
    phaseTime_ += d.dt;
    // How well it has gone of late: the share of the last ten seconds or so spent drifting.
    const float blend = std::min(1.0f, d.dt / kLateSeconds);
    lately_ += ((drifting ? 1.0f : 0.0f) - lately_) * blend;
    const Clearance ahead = feel(d.transform, kRoomNeeded + std::max(d.kmh, 0.0f) / 3.6f * 0.6f);

    switch (phase_) {
        case Phase::Travel: {
            // To room enough to slide in, round what stands between.
            if (!limitsKnown_) limits_ = CarLimits::of(d.car), limitsKnown_ = true;
            PathFollower::Command cmd = follower_.follow(d, limits_, kTravelKmh, kTravelKmh);
            c.steer = cmd.steer;
            holdSpeed(c, d.kmh, cmd.kmh);
            if (flatDistance(d.transform.position(), pitch_) < 8 || cmd.remaining < 8 || phaseTime_ > kTravelFor) {
                phase_ = Phase::RunUp;
                haveRunUp_ = false;
                phaseTime_ = 0;
                lookedForPitch_ = d.now;
            }
            break;
        }
        case Phase::RunUp: {
            // Hemmed in, at the start or when drifts keep coming to nothing:
            // first off to open ground, if there is some about.
            const bool poorly = total_ < 1 || (total_ > kLateSeconds && lately_ < kLatePoor);
            if (poorly && d.now - lookedForPitch_ > kPitchEvery && (lookedForPitch_ = d.now, findPitch(d.transform))) {
                phase_ = Phase::Travel;
                phaseTime_ = 0;
                break;
            }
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
