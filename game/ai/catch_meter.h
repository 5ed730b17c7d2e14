#pragma once
// The catch meter of the catch-meter criminals: a scroll bar whose size
// fills while the player keeps close and drains while the player is away.

namespace engine {
class NavMeshAgent;
class Scrollbar;
}  // namespace engine

namespace game::ai {

// Adds `rate` while the player is close, takes it off (down to 0) while away.
// True once the meter is full; a full meter is held at 1. False without one.
bool stepCatchMeter(engine::Scrollbar* meter, bool playerClose, float rate);

// A caught criminal stands still.
void haltCaught(engine::NavMeshAgent& agent);

}  // namespace game::ai
