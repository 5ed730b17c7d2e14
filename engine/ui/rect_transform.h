#pragma once
// Layout of a user-interface element inside its parent's rectangle: anchors
// (fractions of the parent), pivot, size and offset, in canvas units (the
// canvas scales its 1920x1080 reference to the screen).

#include "engine/core/object.h"

namespace engine {

struct UiRect {
    float x = 0, y = 0, width = 0, height = 0;  // pixels, origin bottom-left
    bool contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
    Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
};

class RectTransform : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0, 0};  // pivot's offset from the anchor reference point
    Vec2 sizeDelta{100, 100};     // size beyond the anchors' span

    // Where the element lies on screen now (pixels), from its canvas and parents.
    UiRect screenRect() const;
    // The rectangle inside a parent rectangle, with canvas units scaled by `scale`.
    UiRect rectIn(const UiRect& parent, float scale) const;
};

}  // namespace engine
