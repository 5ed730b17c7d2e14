#pragma once
// Routes of the AI cars: lists of scene points, and the index steps that the
// cars' route logic takes. Route logic may push an index past either end; a
// point is only ever read through routePoint, which finds none there.

#include <vector>

#include "engine/core/object.h"

namespace engine {
class NavMeshAgent;
}

namespace game::ai {

using Route = std::vector<engine::Ref<engine::Transform>>;

// The direct children of `parent`, in child order (none without a parent).
Route childrenOf(const engine::GameObject* parent);
// Every active transform below `root`, at any depth, in hierarchy order,
// leaving out `root` itself.
Route activeDescendantsOf(const engine::Transform* root);

inline int pointCount(const Route& route) { return static_cast<int>(route.size()); }
// Point `i`, or null when `i` is outside the route or the point is gone.
engine::Transform* routePoint(const Route& route, int i);

// The forward step the cars share: one on, or back to the first point once
// the index has reached the end.
inline int nextOrFirst(int i, int count) { return i < count ? i + 1 : 0; }

// Sends the agent on to point `i` when `destination` is more than 1 unit from
// it, and remembers the point in `destination`. False (nothing done) when the
// route has no point `i`.
bool routeStep(const Route& route, int i, engine::Vec3& destination, engine::NavMeshAgent* agent);

// The route following of the scripted cars: the route step unless `i` stands
// at the end, then an index at or past the end starts the route again.
void followAndWrap(const Route& route, int& i, engine::Vec3& destination, engine::NavMeshAgent* agent);

}  // namespace game::ai
