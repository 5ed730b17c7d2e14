#pragma once
// A slider: pressed or dragged along its track, its value (0..1) follows the
// pointer; its handle and fill show the value. Whoever owns the setting reads
// moved() and writes the value back with show().

#include "engine/core/object.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/rect_transform.h"

namespace game {

class SliderControl : public engine::Component, public engine::PointerHandler {
public:
    engine::Ref<engine::RectTransform> handle;
    engine::Ref<engine::Image> fill;
    float value = 0;

    void onPointerDown(const engine::PointerEvent& e) override;
    void onDrag(const engine::PointerEvent& e) override;
    // Moved by the player since the last call.
    bool moved();
    // Shows `v` (0..1) without counting as a move.
    void show(float v);

private:
    void follow(engine::Vec2 pointer);
    bool moved_ = false;
};

}  // namespace game
