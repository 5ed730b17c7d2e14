#pragma once
// Conversions between the engine's math types and Bullet's. Internal to the
// physics and vehicle modules.

#include <btBulletDynamicsCommon.h>

#include "engine/core/math.h"

namespace engine::bt {

inline btVector3 vec(Vec3 v) { return {v.x, v.y, v.z}; }
inline Vec3 vec(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion quat(Quat q) { return {q.x, q.y, q.z, q.w}; }
inline Quat quat(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }
inline btTransform pose(Vec3 p, Quat q) { return btTransform(quat(q.normalized()), vec(p)); }

}  // namespace engine::bt
