#pragma once
// Cop chase: hunt the criminal car, aim where it will be, ram it, back off a
// little and ram again until its health bar is empty.

#include <string>
#include <vector>

#include "game/autopilot/path_follower.h"
#include "game/autopilot/road_map.h"
#include "game/autopilot/steering.h"
#include "game/autopilot/tag_lookup.h"

namespace game::autopilot {

class ChaseDriver {
public:
    engine::VehicleControls drive(const Drive& d);
    // Why the chase is not going well, for the level check; empty while it is.
    const std::string& trouble() const { return trouble_; }
    bool wantsNitro() const { return nitro_; }
    // Lost far off the roads: the reset button puts it back on one.
    bool wantsReset() const { return wantsReset_; }
    int rams() const { return rams_; }
    // What it is doing, for the trace.
    std::string status() const;

private:
    // Along the roads to where the criminal will be, in a lane free of traffic;
    // returns the angle to the point steered at.
    float alongRoads(const Drive& d, engine::VehicleControls& c, Vec3 target, float gap,
                     const engine::GameObject* criminal);

    TagLookup criminalCar_{"EnemyCar"};
    TagLookup healthBar_{"EnemyHealthbar"};
    Route route_;
    RoadMap roads_;
    PathFollower follower_;
    CarLimits limits_;
    bool limitsKnown_ = false;
    double plannedAt_ = -1;
    bool roadReachable_ = true;
    bool intoJunction_ = false;  // where it will be is at a junction
    float endKmh_ = 0;           // the speed wanted where it will be
    int road_ = -1;              // the road the car was on at the last plan
    float lane_ = 0;             // metres right of the way it drives at
    float laneFree_ = 1e9f;      // free metres ahead in that lane
    double laneAt_ = -1;
    float turnHeld_ = 0;  // seconds turning round at a standstill
    float backUp_ = 0;    // seconds left of backing up in a three-point turn
    float backUpLock_ = 0;
    float blocked_ = 0;  // seconds held up at a standstill by what is in the lane
    std::vector<Hazard> hazards_;
    double hazardsAt_ = -1;
    float offRoad_ = 0;  // seconds the car's centre was off the asphalt
    float lost_ = 0;     // seconds on end far from any road
    double resetAt_ = -100;
    Vec3 movedFrom_{};  // where it last got somewhere, and when
    double movedAt_ = 0;
    bool wantsReset_ = false;
    Vec3 seenAt_{};
    float gap_ = 0, health_ = -1;
    bool direct_ = false;
    Vec3 lastTarget_{};
    Vec3 targetVelocity_{};
    bool seen_ = false;
    float lastHealth_ = -1;
    float backOff_ = 0;     // seconds left of backing away after a ram
    float closest_ = 1e9f;  // nearest the car got in the current stretch
    double stretchStart_ = 0;
    double unreachableSince_ = -1;
    bool nitro_ = false;
    int rams_ = 0;
    std::string trouble_;
};

}  // namespace game::autopilot
