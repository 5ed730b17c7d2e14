/*
 * Holds an agent's trip settings and state and passes each change on to the current
 * NavigationSystem, whose crowd does the moving. Enabling makes the body kinematic and registers
 * the agent; disabling undoes both. Without a system the calls still update the agent's own state,
 * and a destination set before there is a mesh is marked as pending.
 */
#include "engine/navigation/nav_mesh_agent.h"

#include "engine/core/registry.h"
#include "engine/core/transform.h"
#include "engine/navigation/navigation_system.h"
#include "engine/physics/rigidbody.h"

namespace engine {

Vec3 NavMeshAgent::destination() const { return hasDestination_ ? destination_ : transform().position(); }

bool NavMeshAgent::setDestination(Vec3 target) {
    // Game code re-sends the same point every frame: that must not replan.
    if (hasDestination_ && approxEqual(target, requested_)) return true;
    requested_ = target;
    hasDestination_ = true;
    // A new target starts a new trip, even for an agent that had finished its last one.
    arrived_ = false;
    NavigationSystem* nav = NavigationSystem::current();
    if (!nav || !nav->ensureMesh()) {
        // Snapped once there is a mesh to snap to.
        destination_ = target;
        targetPending_ = true;
        return true;
    }
    return nav->agentDestinationChanged(this);
}

void NavMeshAgent::stop() {
    if (stopped_) return;
    stopped_ = true;
    // Recorded at the moment of stopping, and only then: a second stop() returns above and keeps
    // the first position.
    heldPosition_ = transform().position();
    velocity_ = {};
    if (auto* nav = NavigationSystem::current()) nav->agentStopped(this);
}

void NavMeshAgent::resume() {
    if (!stopped_) return;
    stopped_ = false;
    if (auto* nav = NavigationSystem::current()) nav->agentResumed(this);
}

bool NavMeshAgent::hasPath() const {
    auto* nav = NavigationSystem::current();
    return nav && nav->agentHasPath(this);
}

float NavMeshAgent::remainingDistance() const {
    auto* nav = NavigationSystem::current();
    return nav ? nav->agentRemainingDistance(this) : 0.0f;
}

bool NavMeshAgent::warp(Vec3 position) {
    Vec3 onMesh = position;
    auto* nav = NavigationSystem::current();
    // The object's origin sits baseOffset above the surface, so the search starts that much lower
    // and the offset is added back afterwards. With an offset of 1, an object sent to height 5
    // searches from 4; a surface found at 3.8 puts it at 4.8.
    bool placed = nav && nav->ensureMesh() && nav->snapToMesh(position - Vec3{0, baseOffset, 0}, &onMesh);
    if (placed) onMesh.y += baseOffset;
    transform().setPosition(placed ? onMesh : position);
    heldPosition_ = transform().position();
    // Called after the move, so the crowd can read the new position, and also when no mesh point
    // was found and the object went to the raw position.
    if (nav) nav->agentWarped(this);
    return placed;
}

void NavMeshAgent::onEnable() {
    // The agent, not physics, moves the object while it is enabled.
    if (auto* body = gameObject().getComponent<Rigidbody>()) {
        body_ = body;
        // Read before setKinematic(true) overwrites it, as onDisable() restores this value.
        bodyWasKinematic_ = body->isKinematic();
        body->setKinematic(true);
    }
    heldPosition_ = transform().position();
    if (auto* nav = NavigationSystem::current()) nav->addAgent(this);
}

void NavMeshAgent::onDisable() {
    if (auto* nav = NavigationSystem::current()) nav->removeAgent(this);
    velocity_ = {};
    // Without a body the cast yields null and nothing is restored. The agent has already left the
    // crowd by now, so the two do not both drive the object.
    if (auto* body = dynamic_cast<Rigidbody*>(body_.get())) body->setKinematic(bodyWasKinematic_);
    body_.reset();
}

namespace navigation {

bool samplePosition(Vec3 point, float maxDistance, Vec3* onMesh) {
    auto* nav = NavigationSystem::current();
    if (!nav || !nav->ensureMesh() || maxDistance <= 0) return false;
    Vec3 found;
    if (!nav->nearestPoint(point, Vec3{maxDistance, maxDistance, maxDistance}, &found)) return false;
    // The search covers a box, whose corners lie farther away than maxDistance. With a limit of 2,
    // a point offset by (2, 0, 2) is inside the box but about 2.83 away, and is refused.
    if (distance(found, point) > maxDistance) return false;
    if (onMesh) *onMesh = found;
    return true;
}

bool hasMesh() {
    auto* nav = NavigationSystem::current();
    return nav && nav->ensureMesh();
}

}  // namespace navigation

PURSUIT_COMPONENT(NavMeshAgent) {
    t.field("speed", &NavMeshAgent::speed);
    t.field("angularSpeed", &NavMeshAgent::angularSpeed);
    t.field("acceleration", &NavMeshAgent::acceleration);
    t.field("stoppingDistance", &NavMeshAgent::stoppingDistance);
    t.field("radius", &NavMeshAgent::radius);
    t.field("height", &NavMeshAgent::height);
    t.field("baseOffset", &NavMeshAgent::baseOffset);
    t.field("autoBraking", &NavMeshAgent::autoBraking);
    // Goes through setDestination() so that writing the property also plans the trip; its result
    // is dropped.
    t.property<Vec3>(
        "destination", [](const NavMeshAgent& a) { return a.destination(); },
        [](NavMeshAgent& a, Vec3 v) { a.setDestination(v); });
    t.property<bool>(
        "isStopped", [](const NavMeshAgent& a) { return a.isStopped(); },
        [](NavMeshAgent& a, bool v) { v ? a.stop() : a.resume(); });
    t.method("stop", &NavMeshAgent::stop);
    t.method("resume", &NavMeshAgent::resume);
}

}  // namespace engine
