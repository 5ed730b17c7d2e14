#pragma once
// Moves the enabled NavMeshAgents with one DetourCrowd (internal to the module).

#include <memory>
#include <vector>

#include "engine/core/math.h"

class dtCrowd;

namespace engine {

class NavMesh;
class NavMeshAgent;

class AgentCrowd {
public:
    explicit AgentCrowd(int initialCapacity);
    ~AgentCrowd();
    AgentCrowd(const AgentCrowd&) = delete;
    AgentCrowd& operator=(const AgentCrowd&) = delete;

    // A new mesh (or none): agents are placed on it at the next step.
    void setMesh(const NavMesh* mesh);

    void add(NavMeshAgent* agent);
    void remove(NavMeshAgent* agent);
    bool contains(const NavMeshAgent* agent) const;
    size_t size() const { return agents_.size(); }

    // One crowd update for every agent, then their objects follow.
    void step(float dt);

    // The agent's requested point changed: snap it to the mesh and send the agent.
    bool destinationChanged(NavMeshAgent* agent);
    void stopped(NavMeshAgent* agent);
    void resumed(NavMeshAgent* agent);
    void warped(NavMeshAgent* agent);
    bool hasPath(const NavMeshAgent* agent) const;
    float remainingDistance(const NavMeshAgent* agent) const;

private:
    bool place(NavMeshAgent* agent);
    void unplace(NavMeshAgent* agent);
    void requestTarget(NavMeshAgent* agent);
    void follow(NavMeshAgent* agent, float dt);
    void grow();
    void makeCrowd(int capacity);

    struct CrowdDeleter {
        void operator()(dtCrowd* crowd) const;
    };
    const NavMesh* mesh_ = nullptr;
    std::unique_ptr<dtCrowd, CrowdDeleter> crowd_;
    int capacity_;
    std::vector<NavMeshAgent*> agents_;
};

}  // namespace engine
