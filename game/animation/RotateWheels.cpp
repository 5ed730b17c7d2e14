#include "game/animation/RotateWheels.h"

#include "engine/core/registry.h"
#include "engine/navigation/nav_mesh_agent.h"

namespace game {
namespace {

// Per frame, not per second: a higher frame rate turns it faster.
constexpr float kDegreesPerFrame = 10.0f;

}  // namespace

void RotateWheels::start() {
    // The scene may name just the vehicle; its agent is then the one to watch.
    if (const engine::GameObject* vehicle = Hummer.get(); vehicle && !agent)
        agent = vehicle->getComponent<engine::NavMeshAgent>();
}

void RotateWheels::update() {
    const engine::NavMeshAgent* a = agent.get();
    if (a && a->speed > 0) transform().rotate(engine::Vec3::right(), kDegreesPerFrame, engine::Space::Self);
}

PURSUIT_COMPONENT(RotateWheels) {
    t.field("Hummer", &RotateWheels::Hummer);
    t.field("agent", &RotateWheels::agent);
}

}  // namespace game
