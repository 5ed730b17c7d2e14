#pragma once
// A screen canvas: the root of a user-interface tree, drawn over the scene.
// Canvases draw in order of sortingOrder (higher on top), then in hierarchy
// order; inside a canvas later siblings draw over earlier ones.

#include <vector>

#include "engine/core/object.h"

namespace engine {

class Canvas : public Component {
public:
    Vec2 referenceResolution{1920, 1080};
    // 0 scales with the screen width, 1 with the height, in between blends.
    float matchWidthOrHeight = 0.5f;
    int sortingOrder = 0;
    // Arrow keys and the d-pad move the focus between this canvas's buttons.
    // A driving HUD turns it off so that steering keys never press buttons.
    bool keyboardNavigation = true;

    // Canvas units to pixels for the current screen size.
    float scaleFactor() const;

    void onEnable() override;
    void onDisable() override;
    // Enabled canvases, in the order they were enabled.
    static const std::vector<Canvas*>& enabledCanvases();
};

}  // namespace engine
