#pragma once
// Which tag a contact counts by. A car carries its tag and its rigid body on
// the car object while its colliders sit on parts below it, so a ram is known
// by the tag of the body that hit, not of the part; static geometry has no
// body and is known by its collider's own object.

#include <string>

#include "engine/core/collision.h"

namespace game::ai {

const std::string& bodyTag(const engine::Collision& collision);

}  // namespace game::ai
