// Stand-in for the navigation layer until Recast/Detour lands: an agent holds
// its settings and destination and does not move.

#include "engine/core/registry.h"
#include "engine/core/transform.h"
#include "engine/navigation/nav_mesh_agent.h"

namespace engine {

// Keeps a navigation agent's settings, destination and stopped flag, and registers them with the
// component registry; no code here moves the agent along a path. setDestination stores the target
// that destination() hands back later, and until a target is set destination() answers with the
// object's current position. Of the agent's calls, warp is the one that changes the transform. The
// path and mesh queries give fixed answers: no path, zero distance left, no mesh.
Vec3 NavMeshAgent::destination() const { return hasDestination_ ? destination_ : transform().position(); }
bool NavMeshAgent::setDestination(Vec3 t) {
    destination_ = t;
    hasDestination_ = true;
    return true;
}
void NavMeshAgent::stop() { stopped_ = true; }
void NavMeshAgent::resume() { stopped_ = false; }
Vec3 NavMeshAgent::velocity() const { return velocity_; }
bool NavMeshAgent::hasPath() const { return false; }
float NavMeshAgent::remainingDistance() const { return 0; }
bool NavMeshAgent::warp(Vec3 p) {
    transform().setPosition(p);
    return true;
}
void NavMeshAgent::onEnable() {}
void NavMeshAgent::onDisable() {}

namespace navigation {
// The point goes to out even though the result is false, so a caller that ignores the result still
// gets p back. out may be null.
bool samplePosition(Vec3 p, float, Vec3* out) {
    if (out) *out = p;
    return false;
}
bool hasMesh() { return false; }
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
    t.property<Vec3>(
        "destination", [](const NavMeshAgent& a) { return a.destination(); },
        [](NavMeshAgent& a, Vec3 v) { a.setDestination(v); });
    t.method("stop", &NavMeshAgent::stop);
    t.method("resume", &NavMeshAgent::resume);
}

}  // namespace engine
