#include "game/menu/back_key.h"

#include <algorithm>
#include <vector>

#include "engine/core/registry.h"
#include "engine/core/time.h"
#include "engine/input/input.h"

namespace game {
namespace {

std::vector<BackKey*>& open() {
    static std::vector<BackKey*> list;
    return list;
}

bool answers(const BackKey& k) {
    const engine::Button* b = k.button.get();
    return b && b->interactable && b->isActiveAndEnabled();
}

}  // namespace

void BackKey::onEnable() { open().push_back(this); }

void BackKey::onDisable() { std::erase(open(), this); }

void BackKey::update() {
    if (!engine::Input::getButtonDown("Cancel") || !answers(*this)) return;
    const BackKey* winner = nullptr;  // the highest priority; the first opened of equals
    for (const BackKey* k : open())
        if (answers(*k) && (!winner || k->priority > winner->priority)) winner = k;
    if (winner != this) return;
    // The press is this frame's: a panel opened by the click waits for the next one.
    static int lastFrame = -1;
    if (lastFrame == engine::Time::frameCount()) return;
    lastFrame = engine::Time::frameCount();
    button->click();
}

PURSUIT_COMPONENT(BackKey) {
    t.field("button", &BackKey::button);
    t.field("priority", &BackKey::priority);
}

}  // namespace game
