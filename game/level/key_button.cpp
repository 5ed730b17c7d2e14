/*
 * Polls each frame for a bound control or back key and turns it into a button click. The press is
 * consumed only after the button proves reachable, so a covered or inactive button leaves it to
 * other components.
 */
#include "game/level/key_button.h"

#include "engine/core/registry.h"
#include "engine/core/runtime.h"
#include "engine/input/controls.h"
#include "engine/input/input.h"
#include "engine/platform/house_ads.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace game {
namespace {

constexpr const char* kBackKeys[] = {"Escape", "AC Back"};

}  // namespace

bool KeyButton::reachable(engine::Button& b) const {
    if (!b.interactable || !b.isActiveAndEnabled()) return false;
    auto* ui = engine::Runtime::exists() ? engine::Runtime::current().subsystem<engine::UiSubsystem>() : nullptr;
    const auto* rect = b.gameObject().getComponent<engine::RectTransform>();
    if (!ui || !rect) return true;  // no interface to cover it
    // Tests only the centre of the button: a panel over that point blocks the key, one over a
    // corner does not.
    return ui->buttonAt(rect->screenRect().center()) == &b;
}

void KeyButton::update() {
    engine::Button* b = button.get();
    if (!b) return;
    const std::optional<engine::controls::Action> a = engine::controls::actionNamed(action);
    bool pressed = a && engine::controls::pressed(*a);
    if (backKey)
        for (const char* key : kBackKeys) pressed = pressed || engine::Input::getKeyDown(key);
    // A full-screen ad lies over everything; the game under it does not answer.
    if (!pressed || engine::HouseAdCard::showing() || !reachable(*b)) return;
    // Every matching source is consumed before the click, and takeKeyDown stands left of the || so
    // that it runs even when taken is already true.
    bool taken = a && engine::controls::take(*a);
    if (backKey)
        for (const char* key : kBackKeys) taken = engine::Input::takeKeyDown(key) || taken;
    if (taken) b->click();
}

PURSUIT_COMPONENT(KeyButton) {
    t.field("button", &KeyButton::button);
    t.field("action", &KeyButton::action);
    t.field("backKey", &KeyButton::backKey);
}

}  // namespace game
