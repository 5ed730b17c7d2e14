#pragma once
// A screen canvas: the root of a user-interface tree, drawn over the scene.

#include "engine/core/object.h"

namespace engine {

class Canvas : public Component {
public:
    Vec2 referenceResolution{1920, 1080};
    // 0 scales with the screen width, 1 with the height, in between blends.
    float matchWidthOrHeight = 0.5f;
    int sortingOrder = 0;

    // Canvas units to pixels for the current screen size.
    float scaleFactor() const;
};

}  // namespace engine
