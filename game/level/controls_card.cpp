/*
 * Fills in the labels when the card is enabled, so bindings changed while it stays open appear the
 * next time it is shown.
 */
#include "game/level/controls_card.h"

#include "engine/core/registry.h"
#include "engine/input/controls.h"

namespace game {

void ControlsCard::onEnable() {
    namespace controls = engine::controls;
    const controls::Settings& s = controls::current();
    // Text i belongs to binding i; the shorter list ends the loop.
    for (size_t i = 0; i < bindings.size() && i < s.bindings.size(); ++i)
        if (engine::Text* t = bindings[i].get()) {
            std::string key = controls::keyLabel(s.bindings[i].key);
            // Escape pauses and resumes as well, whatever the pause key is.
            if (static_cast<controls::Action>(i) == controls::Action::Pause) key += " / Esc";
            t->text = key + "  ·  " + controls::padLabel(s.bindings[i].pad);
        }
}

PURSUIT_COMPONENT(ControlsCard) { t.field("bindings", &ControlsCard::bindings); }

}  // namespace game
