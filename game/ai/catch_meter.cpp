/*
 * Steps the meter by a fixed amount per call, so the caller's update rate decides how fast it
 * fills.
 */
#include "game/ai/catch_meter.h"

#include <algorithm>

#include "engine/navigation/nav_mesh_agent.h"
#include "engine/ui/scrollbar.h"

namespace game::ai {

bool stepCatchMeter(engine::Scrollbar* meter, bool playerClose, float rate) {
    if (!meter) return false;
    const float size = meter->size();
    meter->setSize(playerClose ? size + rate : std::max(size - rate, 0.0f));
    // Read back from the bar, so the test uses the size it really holds.
    if (meter->size() < 1.0f) return false;
    meter->setSize(1);
    return true;
}

void haltCaught(engine::NavMeshAgent& agent) {
    agent.speed = 0;
    agent.stop();
}

}  // namespace game::ai
