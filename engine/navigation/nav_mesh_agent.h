#pragma once
// An agent on the scene's navigation mesh. While enabled it moves its object
// along a path to its destination at `speed`, turns it along the path and keeps
// it on the mesh surface (raised by baseOffset); the object's rigid body, if
// any, is kinematic meanwhile. Disabling the agent hands the object back to
// physics with the kinematic flag it had before.
//
// The agents move in the navigation subsystem's fixed step (NavigationSystem);
// without that subsystem an agent keeps its settings and destination and stays
// where it is.

#include "engine/core/object.h"

namespace engine {

class Rigidbody;

class NavMeshAgent : public Component {
public:
    float speed = 3.5f;           // the speed setting, units per second; 0 holds the agent
    float angularSpeed = 120.0f;  // degrees per second to catch up with the heading of the path
    // Units per second squared. Fast agents get at least 8 × their speed, so that
    // a car at 70 follows its road rather than sliding along the mesh's edges.
    float acceleration = 8.0f;
    // The agent ends its trip this far from the destination.
    float stoppingDistance = 0.0f;
    float radius = 0.5f;
    float height = 2.0f;
    // Height of the object's origin above the mesh surface.
    float baseOffset = 0.0f;
    // Brakes (at the acceleration) so as to come to rest at the destination;
    // without it the agent slows down only over the last two radii.
    bool autoBraking = true;

    // Where the agent is heading: the point on the mesh nearest to the last
    // destination set (that point itself while there is no mesh), or the agent's
    // own position before any was set.
    Vec3 destination() const;
    // Sends the agent; a point off the mesh goes to the nearest point on it.
    // Sending it to the point it is already heading for costs nothing. False when
    // there is a mesh and nothing on it is reachable from the point.
    bool setDestination(Vec3 target);
    // Halts the agent where it is (it keeps its destination); resume() goes on.
    void stop();
    void resume();
    bool isStopped() const { return stopped_; }
    Vec3 velocity() const { return velocity_; }
    // The agent is on the mesh and has a path it has not finished.
    bool hasPath() const;
    // Along the path to the destination; 0 without one.
    float remainingDistance() const;
    // The agent stands on the navigation mesh (it moves only then).
    bool isOnNavMesh() const { return crowdIndex_ >= 0; }
    // Moves the agent to a point (the nearest on the mesh) at once; its trip goes on from there.
    bool warp(Vec3 position);

    void onEnable() override;
    void onDisable() override;

private:
    friend class AgentCrowd;
    Vec3 destination_{};  // where it heads (on the mesh when there is one)
    Vec3 requested_{};    // what was last asked for
    bool hasDestination_ = false;
    bool targetPending_ = false;  // requested_ still has to reach the crowd
    bool stopped_ = false;
    bool arrived_ = false;  // within stoppingDistance: the trip is over
    Vec3 velocity_{};
    int crowdIndex_ = -1;
    Vec3 lastPosition_{};  // the object's position as the agent last wrote it
    Vec3 lastHeading_{};   // flat direction of the last velocity
    Vec3 heldPosition_{};  // where a stopped agent stands
    Ref<Component> body_;  // the body made kinematic, and what it was before
    bool bodyWasKinematic_ = false;
};

namespace navigation {
// The nearest point on the mesh within maxDistance (false without a mesh or
// when nothing is that close).
bool samplePosition(Vec3 point, float maxDistance, Vec3* onMesh);
bool hasMesh();
}  // namespace navigation

}  // namespace engine
