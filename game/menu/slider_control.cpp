/*
 * Presses and drags go through follow(), which turns the pointer's x into a share of the track for
 * show() to clamp, store and draw. Only follow() sets moved_, so an owner calling show() does not
 * read its own value back as a move.
 */
#include "game/menu/slider_control.h"

#include <algorithm>

#include "engine/core/registry.h"

namespace game {

void SliderControl::onPointerDown(const engine::PointerEvent& e) { follow(e.position); }
void SliderControl::onDrag(const engine::PointerEvent& e) { follow(e.position); }

void SliderControl::follow(engine::Vec2 pointer) {
    const auto* rt = gameObject().getComponent<engine::RectTransform>();
    if (!rt) return;
    const engine::UiRect r = rt->screenRect();
    if (r.width <= 0) return;
    // On a track 200 wide starting at 100, a pointer at 250 gives 0.75.
    show((pointer.x - r.x) / r.width);
    moved_ = true;
}

// Reading clears the flag, so a second reader would miss the move.
bool SliderControl::moved() {
    const bool m = moved_;
    moved_ = false;
    return m;
}

void SliderControl::show(float v) {
    value = std::clamp(v, 0.0f, 1.0f);
    if (engine::RectTransform* h = handle.get()) h->anchorMin.x = h->anchorMax.x = value;
    if (engine::Image* f = fill.get()) f->setFillAmount(value);
}

PURSUIT_COMPONENT(SliderControl) {
    t.field("handle", &SliderControl::handle);
    t.field("fill", &SliderControl::fill);
    t.field("value", &SliderControl::value);
}

}  // namespace game
