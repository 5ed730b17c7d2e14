#include "game/menu/back_key.h"

#include <algorithm>
#include <vector>

#include "engine/core/registry.h"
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
    // The press acts once: a panel the click opens, or the main menu's exit
    // check after all updates, finds it taken.
    if (winner != this || !engine::Input::takeButtonDown("Cancel")) return;
    button->click();
}

PURSUIT_COMPONENT(BackKey) {
    t.field("button", &BackKey::button);
    t.field("priority", &BackKey::priority);
}

}  // namespace game
