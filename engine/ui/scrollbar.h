#pragma once
// A scroll bar, also used as a meter: `size` is the filled share, 0..1. The
// handle (a child with an image) is laid out from value and size.

#include "engine/core/object.h"
#include "engine/ui/rect_transform.h"

namespace engine {

class Scrollbar : public Component {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    float value = 0;  // position of the handle, 0..1
    Direction direction = Direction::LeftToRight;
    Ref<RectTransform> handleRect;

    float size() const { return size_; }
    // Clamped to 0..1.
    void setSize(float size);

    // Sets the handle's anchors for the current value and size.
    void layoutHandle() const;

private:
    float size_ = 0.2f;
};

}  // namespace engine
