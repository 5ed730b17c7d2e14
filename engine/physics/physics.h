#pragma once
// Scene queries and world settings.

#include <cstdint>
#include <vector>

#include "engine/core/object.h"

namespace engine {

class Collider;
class Rigidbody;

constexpr uint32_t kAllLayers = 0xFFFFFFFFu;

struct RaycastHit {
    Vec3 point;
    Vec3 normal;
    float distance = 0;
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;
    GameObject* gameObject = nullptr;
};

namespace physics {

// Closest hit along the ray within maxDistance on the given layers; triggers
// are skipped unless asked for.
bool raycast(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit* hit = nullptr, uint32_t layerMask = kAllLayers,
             bool hitTriggers = false);
bool sphereCast(Vec3 origin, float radius, Vec3 direction, float maxDistance, RaycastHit* hit = nullptr,
                uint32_t layerMask = kAllLayers);
// The same sweep against what cannot move only (colliders with no body): walls,
// buildings, the ground. Cars and the props they knock over are passed through.
bool sphereCastStatic(Vec3 origin, float radius, Vec3 direction, float maxDistance, RaycastHit* hit = nullptr,
                      uint32_t layerMask = kAllLayers);
std::vector<Collider*> overlapSphere(Vec3 center, float radius, uint32_t layerMask = kAllLayers);

Vec3 gravity();
void setGravity(Vec3 g);
// Whether bodies on two layers collide (all pairs do by default).
void setLayerCollision(int layerA, int layerB, bool collide);
bool layersCollide(int layerA, int layerB);

}  // namespace physics
}  // namespace engine
