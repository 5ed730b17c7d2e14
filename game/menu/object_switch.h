#pragma once
// Shows or hides a referenced scene object; a reference the scene left empty
// leaves the step undone.

#include "engine/core/object.h"

namespace game {

inline void setActive(const engine::ObjectRef& object, bool active) {
    if (auto* go = object.get()) go->setActive(active);
}

}  // namespace game
