/*
 * Moves NavMeshAgents over a navigation mesh with a Detour crowd and copies the result to their
 * transforms. agents_ lists the agents added, while crowdIndex_ is an agent's slot in the crowd,
 * or -1 without one; step() tries to place those again. A step refreshes parameters and targets,
 * updates the crowd once, then lets follow() write position and heading back. A crowd belongs to
 * one mesh and has a fixed size, so a new mesh or a full crowd means building another, and indices
 * into the old one are void.
 */
#include "engine/navigation/agent_crowd.h"

#include <DetourCrowd.h>
#include <DetourNavMesh.h>

#include <algorithm>
#include <cmath>

#include "engine/core/transform.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/navigation/nav_mesh_agent.h"

namespace engine {
namespace {

// A car at 70 units per second needs hundreds of units per second squared to
// turn along a road; an agent gets at least this many times its speed.
constexpr float kMinAccelerationPerSpeed = 8.0f;
constexpr float kMaxAgentRadius = 3.0f;
// The object has been moved by someone else when it is this far from where the agent put it.
constexpr float kMovedAway = 0.01f;
constexpr unsigned char kAvoidance = 0;
// Large enough that neither braking nor the avoidance cut-off takes effect, yet still finite once
// multiplied by an acceleration.
constexpr float kUnknown = 1e30f;

Vec3 toVec(const float* p) { return {p[0], p[1], p[2]}; }

// `remaining`: distance left to the destination (infinite while unknown).
dtCrowdAgentParams paramsFor(const NavMeshAgent& a, float currentSpeed, bool stopped, float remaining) {
    // At speed 70 the acceleration is at least 560. With exactly that, the braking limit falls
    // below 70 only within 70 * 70 / (2 * 560) = 4.375 units of the destination; at 1 unit it is
    // about 33.
    dtCrowdAgentParams p{};
    p.radius = std::clamp(a.radius, 0.05f, kMaxAgentRadius);
    p.height = std::max(a.height, 0.1f);
    const float speed = stopped ? 0.0f : std::max(a.speed, 0.0f);
    // Also when slowing down: a car told to stop from 70 stops within metres.
    p.maxAcceleration = std::max(a.acceleration, kMinAccelerationPerSpeed * std::max(speed, currentSpeed));
    // Brake so as to come to rest at the destination.
    p.maxSpeed = a.autoBraking ? std::min(speed, std::sqrt(2.0f * p.maxAcceleration * remaining)) : speed;
    p.collisionQueryRange = std::max(p.radius * 12.0f, 8.0f);
    p.pathOptimizationRange = std::max(p.radius * 30.0f, speed * 1.5f);
    p.separationWeight = 2.0f;
    // Avoidance is added further down only while far enough off: at radius 0.5 and speed 70 it
    // ends at max(1.5, 35) = 35 units.
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO | DT_CROWD_SEPARATION;
    // Close to its destination, avoidance would see the mesh's edge beyond it as
    // a wall to stop short of, and a fast agent would never arrive.
    if (remaining > std::max(3.0f * p.radius, 0.5f * speed)) p.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
    p.obstacleAvoidanceType = kAvoidance;
    p.queryFilterType = 0;
    return p;
}

float flatSpeed(const float* v) { return std::sqrt(v[0] * v[0] + v[2] * v[2]); }

}  // namespace

void AgentCrowd::CrowdDeleter::operator()(dtCrowd* crowd) const { dtFreeCrowd(crowd); }

AgentCrowd::AgentCrowd(int initialCapacity) : capacity_(std::max(initialCapacity, 4)) {}
AgentCrowd::~AgentCrowd() = default;

// Needs mesh_ set and the slots of the previous crowd given up, since their indices mean nothing
// in the new one. On failure crowd_ is null, and place() then returns false.
void AgentCrowd::makeCrowd(int capacity) {
    crowd_.reset(dtAllocCrowd());
    capacity_ = capacity;
    if (!crowd_ || !crowd_->init(capacity, kMaxAgentRadius, mesh_->detour())) {
        crowd_.reset();
        return;
    }
    dtObstacleAvoidanceParams avoid = *crowd_->getObstacleAvoidanceParams(kAvoidance);
    avoid.velBias = 0.5f;
    avoid.adaptiveDivs = 5;
    avoid.adaptiveRings = 2;
    avoid.adaptiveDepth = 2;
    crowd_->setObstacleAvoidanceParams(kAvoidance, &avoid);
    *crowd_->getEditableFilter(0) = mesh_->filter();
}

// Agents stay listed and lose only their slots; the next step() places them on the new mesh. The
// mesh is not copied, so it has to outlive its use here.
void AgentCrowd::setMesh(const NavMesh* mesh) {
    for (NavMeshAgent* a : agents_) a->crowdIndex_ = -1;
    crowd_.reset();
    mesh_ = mesh;
    if (mesh_) makeCrowd(capacity_);
}

void AgentCrowd::add(NavMeshAgent* agent) {
    if (contains(agent)) return;
    agent->crowdIndex_ = -1;
    agents_.push_back(agent);
    place(agent);
}

void AgentCrowd::remove(NavMeshAgent* agent) {
    auto it = std::find(agents_.begin(), agents_.end(), agent);
    if (it == agents_.end()) return;
    unplace(agent);
    agents_.erase(it);
}

bool AgentCrowd::contains(const NavMeshAgent* agent) const {
    return std::find(agents_.begin(), agents_.end(), agent) != agents_.end();
}

// Puts the agent on the nearest point of the mesh and moves its transform there, raised by
// baseOffset. Returns whether it has a slot; false, for instance, when no mesh is close by.
bool AgentCrowd::place(NavMeshAgent* a) {
    if (!crowd_ || a->crowdIndex_ >= 0) return a->crowdIndex_ >= 0;
    Transform& t = a->transform();
    const Vec3 feet = t.position() - Vec3{0, a->baseOffset, 0};
    const float r = std::max(2.0f, a->radius * 2.0f);
    Vec3 onMesh;
    if (!mesh_->nearest(feet, Vec3{r, std::max(4.0f, a->height * 2.0f), r}, &onMesh)) return false;
    const dtCrowdAgentParams params = paramsFor(*a, 0.0f, a->stopped_, kUnknown);
    int idx = crowd_->addAgent(&onMesh.x, &params);
    if (idx < 0) {
        grow();
        if (crowd_) idx = crowd_->addAgent(&onMesh.x, &params);
        if (idx < 0) return false;
    }
    a->crowdIndex_ = idx;
    t.setPosition(onMesh + Vec3{0, a->baseOffset, 0});
    // Read back rather than computed, so that step() compares the transform with what it really
    // holds and does not take rounding for a move.
    a->lastPosition_ = t.position();
    a->heldPosition_ = a->lastPosition_;
    a->lastHeading_ = {};
    if (a->hasDestination_) {
        // Set before the agent stood on the mesh: it has not been snapped yet.
        if (a->targetPending_ && !mesh_->snap(a->requested_, &a->destination_)) a->targetPending_ = false;
        requestTarget(a);
    }
    return true;
}

void AgentCrowd::unplace(NavMeshAgent* a) {
    if (crowd_ && a->crowdIndex_ >= 0) crowd_->removeAgent(a->crowdIndex_);
    a->crowdIndex_ = -1;
}

// Rebuilds the crowd at twice the size, say 4 to 8, carrying over position and velocity so that
// moving agents do not start from rest. Paths are lost with the old crowd, so each target is
// requested again.
void AgentCrowd::grow() {
    struct Saved {
        NavMeshAgent* agent;
        Vec3 pos, vel;
    };
    std::vector<Saved> saved;
    for (NavMeshAgent* a : agents_) {
        if (a->crowdIndex_ < 0) continue;
        const dtCrowdAgent* ca = crowd_->getAgent(a->crowdIndex_);
        saved.push_back({a, toVec(ca->npos), toVec(ca->vel)});
        a->crowdIndex_ = -1;
    }
    makeCrowd(capacity_ * 2);
    if (!crowd_) return;
    for (const Saved& s : saved) {
        const dtCrowdAgentParams params = paramsFor(*s.agent, s.vel.magnitude(), s.agent->stopped_, kUnknown);
        s.agent->crowdIndex_ = crowd_->addAgent(&s.pos.x, &params);
        if (s.agent->crowdIndex_ < 0) continue;
        std::copy(&s.vel.x, &s.vel.x + 3, crowd_->getEditableAgent(s.agent->crowdIndex_)->vel);
        requestTarget(s.agent);
    }
}

// Hands destination_ to the crowd, which needs the polygon as well as the point. A stopped or
// arrived agent has its target taken away instead; the destination is kept, so resumed() can ask
// again.
void AgentCrowd::requestTarget(NavMeshAgent* a) {
    if (!crowd_ || a->crowdIndex_ < 0 || !a->hasDestination_) return;
    a->targetPending_ = false;
    if (a->stopped_ || a->arrived_) {
        crowd_->resetMoveTarget(a->crowdIndex_);
        return;
    }
    Vec3 onMesh;
    uint32_t poly = 0;
    if (mesh_->nearest(a->destination_, Vec3{1, 2, 1}, &onMesh, &poly))
        crowd_->requestMoveTarget(a->crowdIndex_, poly, &onMesh.x);
}

bool AgentCrowd::destinationChanged(NavMeshAgent* a) {
    if (!mesh_) {
        a->destination_ = a->requested_;
        a->targetPending_ = true;
        return true;
    }
    if (!mesh_->snap(a->requested_, &a->destination_)) {
        a->destination_ = a->requested_;
        a->targetPending_ = false;
        return false;
    }
    // requestTarget() clears the flag when the agent has a slot. Without one it stays set, and
    // place() snaps and requests later.
    a->targetPending_ = true;
    requestTarget(a);
    return true;
}

void AgentCrowd::stopped(NavMeshAgent* a) {
    if (!crowd_ || a->crowdIndex_ < 0) return;
    crowd_->resetMoveTarget(a->crowdIndex_);
    dtCrowdAgent* ca = crowd_->getEditableAgent(a->crowdIndex_);
    std::fill(ca->vel, ca->vel + 3, 0.0f);
    std::fill(ca->dvel, ca->dvel + 3, 0.0f);
    std::fill(ca->nvel, ca->nvel + 3, 0.0f);
}

void AgentCrowd::resumed(NavMeshAgent* a) { requestTarget(a); }

void AgentCrowd::warped(NavMeshAgent* a) {
    if (!contains(a)) return;
    unplace(a);
    a->targetPending_ = a->hasDestination_;
    place(a);
}

bool AgentCrowd::hasPath(const NavMeshAgent* a) const {
    if (!crowd_ || a->crowdIndex_ < 0 || !a->hasDestination_ || a->arrived_) return false;
    const dtCrowdAgent* ca = const_cast<dtCrowd&>(*crowd_).getAgent(a->crowdIndex_);
    if (ca->targetState == DT_CROWDAGENT_TARGET_NONE || ca->targetState == DT_CROWDAGENT_TARGET_FAILED) return false;
    return remainingDistance(a) > 0.1f;
}

// Sums the way along the corners the crowd knows. From (0,0,0) by corners (3,0,0) and (3,0,4) that
// is 3 + 4 = 7; if the last is not the end and the destination is (3,0,10), 6 more makes 13.
// Without corners or a slot it is the straight line.
float AgentCrowd::remainingDistance(const NavMeshAgent* a) const {
    if (!a->hasDestination_) return 0.0f;
    const Vec3 feet = a->transform().position() - Vec3{0, a->baseOffset, 0};
    if (!crowd_ || a->crowdIndex_ < 0) return distance(feet, a->destination_);
    const dtCrowdAgent* ca = const_cast<dtCrowd&>(*crowd_).getAgent(a->crowdIndex_);
    Vec3 at = toVec(ca->npos);
    float sum = 0;
    for (int i = 0; i < ca->ncorners; ++i) {
        Vec3 c = toVec(&ca->cornerVerts[i * 3]);
        sum += distance(at, c);
        at = c;
    }
    // Beyond the corners the crowd has looked ahead to, count the straight line.
    const bool reachesEnd = ca->ncorners > 0 && (ca->cornerFlags[ca->ncorners - 1] & DT_STRAIGHTPATH_END);
    return reachesEnd ? sum : sum + distance(at, a->destination_);
}

void AgentCrowd::step(float dt) {
    if (!crowd_) return;
    for (NavMeshAgent* a : agents_) {
        if (a->crowdIndex_ < 0 && !place(a)) continue;
        const Vec3 pos = a->transform().position();
        if ((pos - a->lastPosition_).sqrMagnitude() > kMovedAway * kMovedAway) {
            // Moved by game code: the agent goes on from there.
            a->heldPosition_ = pos;
            warped(a);
            if (a->crowdIndex_ < 0) continue;
        }
        // Fetched only now because place() may have grown the crowd, which voids earlier pointers
        // and can change the index.
        dtCrowdAgent* ca = crowd_->getEditableAgent(a->crowdIndex_);
        const float current = std::sqrt(ca->vel[0] * ca->vel[0] + ca->vel[1] * ca->vel[1] + ca->vel[2] * ca->vel[2]);
        const float remaining = a->hasDestination_ && !a->arrived_ ? remainingDistance(a) : kUnknown;
        const dtCrowdAgentParams params = paramsFor(*a, current, a->stopped_, remaining);
        crowd_->updateAgentParameters(a->crowdIndex_, &params);
        if (a->targetPending_) requestTarget(a);
    }
    crowd_->update(dt, nullptr);
    for (NavMeshAgent* a : agents_)
        if (a->crowdIndex_ >= 0) follow(a, dt);
}

void AgentCrowd::follow(NavMeshAgent* a, float dt) {
    dtCrowdAgent* ca = crowd_->getEditableAgent(a->crowdIndex_);
    Transform& t = a->transform();
    if (a->stopped_) {
        // Neighbours may push a stopped agent in the crowd; it stands where it stopped.
        const Vec3 feet = a->heldPosition_ - Vec3{0, a->baseOffset, 0};
        std::copy(&feet.x, &feet.x + 3, ca->npos);
        std::fill(ca->vel, ca->vel + 3, 0.0f);
        a->velocity_ = {};
        return;
    }
    a->velocity_ = toVec(ca->vel);
    const Vec3 pos = toVec(ca->npos) + Vec3{0, a->baseOffset, 0};
    Quat rot = t.rotation();
    const float speed = flatSpeed(ca->vel);
    if (speed > 0.05f) {
        // Follow the path's turns as they come, and catch up at angularSpeed.
        const Vec3 dir{ca->vel[0] / speed, 0, ca->vel[2] / speed};
        // At 120 degrees per second and 0.02 s the allowance is 2.4 degrees. If the path's heading
        // turned 5 degrees since the last step it becomes 7.4, so the agent keeps up with the bend
        // and still closes a lag.
        float turn = a->angularSpeed * dt;
        // lastHeading_ is zero after placing and a unit vector later; 0.5 tells them apart. The
        // clamp keeps rounding from taking acos() outside its range, which gives NaN.
        if (a->lastHeading_.sqrMagnitude() > 0.5f)
            turn += std::acos(std::clamp(dot(dir, a->lastHeading_), -1.0f, 1.0f)) * kRad2Deg;
        rot = rotateTowards(rot, Quat::lookRotation(dir), turn);
        a->lastHeading_ = dir;
    }
    // Writing only on a change keeps a resting agent's transform from being marked as changed.
    if (!approxEqual(pos, a->lastPosition_) || !(rot == t.rotation())) {
        t.setPositionAndRotation(pos, rot);
        a->lastPosition_ = t.position();
    }
    a->heldPosition_ = a->lastPosition_;
    // Waits for a valid target, as the distance means little before a path exists. With a stopping
    // distance of 2 and 1.8 left the agent arrives; with 0 this test does not end the trip.
    if (a->stoppingDistance > 0 && a->hasDestination_ && !a->arrived_ &&
        ca->targetState == DT_CROWDAGENT_TARGET_VALID && remainingDistance(a) <= a->stoppingDistance) {
        a->arrived_ = true;
        crowd_->resetMoveTarget(a->crowdIndex_);
    }
}

}  // namespace engine
