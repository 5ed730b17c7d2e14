#pragma once
// An agent on the scene's navigation mesh. While enabled it moves its object
// along a path to its destination and turns it along the path; the object's
// rigid body, if any, is kinematic meanwhile. Disabling the agent hands the
// object back to physics.

#include "engine/core/object.h"

namespace engine {

class NavMeshAgent : public Component {
public:
    float speed = 3.5f;          // the speed setting, units per second
    float angularSpeed = 120.0f; // degrees per second
    float acceleration = 8.0f;
    float stoppingDistance = 0.0f;
    float radius = 0.5f;
    float height = 2.0f;
    float baseOffset = 0.0f;
    bool autoBraking = true;

    // Where the agent is heading (its own position until one is set).
    Vec3 destination() const;
    // Sends the agent; a point off the mesh goes to the nearest point on it.
    bool setDestination(Vec3 target);
    // Halts the agent where it is (it keeps its destination); resume() goes on.
    void stop();
    void resume();
    bool isStopped() const { return stopped_; }
    Vec3 velocity() const;
    bool hasPath() const;
    float remainingDistance() const;
    // Moves the agent to a point at once.
    bool warp(Vec3 position);

    void onEnable() override;
    void onDisable() override;
    struct Impl;

protected:
    Vec3 destination_{};
    bool hasDestination_ = false;
    bool stopped_ = false;
    Vec3 velocity_{};
    Impl* impl_ = nullptr;
};

namespace navigation {
// The nearest point on the mesh within maxDistance.
bool samplePosition(Vec3 point, float maxDistance, Vec3* onMesh);
bool hasMesh();
}  // namespace navigation

}  // namespace engine
