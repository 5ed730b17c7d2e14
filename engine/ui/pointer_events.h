#pragma once
// Pointer events for components that need more than a click: on-screen pedals
// held down, a steering wheel dragged. A component inherits PointerHandler
// next to Component; the event system finds it on the object under the
// pointer or on that object's parents.

#include "engine/core/math.h"

namespace engine {

struct PointerEvent {
    int pointerId = -1;  // -1 the mouse, else the finger id
    Vec2 position;       // pixels, origin bottom-left
    Vec2 pressPosition;
    Vec2 delta;  // since the last event of this pointer
};

class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    virtual void onPointerDown(const PointerEvent&) {}
    // Always sent to the handler that got the press, wherever the pointer is.
    virtual void onPointerUp(const PointerEvent&) {}
    // Released over the handler that got the press.
    virtual void onPointerClick(const PointerEvent&) {}
    virtual void onDrag(const PointerEvent&) {}
};

}  // namespace engine
