/*
 * Holds one pending focus request and one current button for the whole process; panels post
 * requests as they are enabled or disabled, and highlights poll their button's focused flag every
 * late update.
 */
#include "engine/ui/focus.h"

#include "engine/core/registry.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"

namespace engine {
namespace {
// Built on first call, so it does not depend on static initialisation order.
Ref<Button>& request() {
    static Ref<Button> r;
    return r;
}
Ref<Button>& current() {
    static Ref<Button> c;
    return c;
}
}  // namespace

namespace ui {
Button* currentFocus() { return current().get(); }
void noteFocus(Button* button) { current() = button; }
void requestFocus(Button* button) { request() = button; }
Button* requestedFocus() { return request().get(); }
void clearFocusRequest() { request() = nullptr; }
}  // namespace ui

void FocusOnEnable::onEnable() {
    // Shown again with the focus already inside (its labels switched language): stay.
    if (Button* f = ui::currentFocus())
        for (Transform* t = &f->transform(); t; t = t->parent())
            if (&t->gameObject() == &gameObject()) return;
    if (Button* b = button.get()) ui::requestFocus(b);
}

void FocusOnEnable::onDisable() {
    // There is a single slot, so a later request replaces this one; an unset returnButton leaves a
    // pending request alone.
    if (Button* b = returnButton.get()) ui::requestFocus(b);
}

void FocusHighlight::onEnable() { show(); }
void FocusHighlight::lateUpdate() { show(); }

void FocusHighlight::show() {
    Button* b = button.get();
    if (!b) {
        // Only the direct parent is tried, and anew each time, so reparenting is followed.
        Transform* parent = gameObject().transform().parent();
        b = parent ? parent->gameObject().getComponent<Button>() : nullptr;
    }
    // With no button found the image is hidden.
    if (Image* img = gameObject().getComponent<Image>()) img->setEnabled(b && b->focused);
}

PURSUIT_COMPONENT(FocusOnEnable) {
    t.field("button", &FocusOnEnable::button);
    t.field("returnButton", &FocusOnEnable::returnButton);
}
PURSUIT_COMPONENT(FocusHighlight) { t.field("button", &FocusHighlight::button); }

}  // namespace engine
