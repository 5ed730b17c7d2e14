#pragma once
// A scroll bar, also used as a meter: `size` is the filled share, 0..1.

#include "engine/core/object.h"

namespace engine {

class Scrollbar : public Component {
public:
    float value = 0;  // position of the handle, 0..1

    float size() const { return size_; }
    // Clamped to 0..1.
    void setSize(float size);

private:
    float size_ = 0.2f;
};

}  // namespace engine
