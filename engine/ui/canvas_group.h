#pragma once
// Fades and locks a whole subtree: panels fade in by alpha, and a dialog on
// its way out stops taking clicks.

#include "engine/core/object.h"

namespace engine {

class CanvasGroup : public Component {
public:
    float alpha = 1.0f;  // multiplies every graphic below
    bool interactable = true;
    bool blocksRaycasts = true;
};

}  // namespace engine
