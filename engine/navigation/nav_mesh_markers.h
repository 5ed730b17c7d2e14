#pragma once
// Markers that decide which static geometry shapes the navigation mesh.

#include "engine/core/object.h"

namespace engine {

// The static colliders at and below this object go into the navigation mesh,
// whatever their layer.
class NavMeshSurface : public Component {};

// The static colliders at and below this object block agents but are never
// walked on (roofs, barriers, kerbs of traffic islands).
class NavMeshObstacle : public Component {};

}  // namespace engine
