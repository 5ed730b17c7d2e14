#pragma once
// A camera marker on a car: the follow camera's fixed and first-person views
// sit at these points.

#include "engine/core/object.h"

namespace game {

class ChildCameraPosition2N : public engine::Component {
public:
    static constexpr int kFirstPerson = 2;
    int mode = 0;  // 2 a first-person point, anything else a fixed point
};

}  // namespace game
