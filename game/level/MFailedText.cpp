/*
 * Words the failure title from the saved mode each time the object is enabled, changing the Text
 * on the same object and doing nothing when there is none.
 */
#include "game/level/MFailedText.h"

#include "engine/core/registry.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/text.h"
#include "game/state/game_mode.h"

namespace game {

void MFailedText::onEnable() {
    auto* title = gameObject().getComponent<engine::Text>();
    if (!title) return;
    switch (engine::Prefs::getInt(keys::ModeDB)) {
        case mode::kCopChase:
            title->text = "Failed To Chase Criminal!";
            break;
        case mode::kDestruction:
            title->text = "Time Over";
            break;
        default:
            break;  // the authored title stands
    }
}

PURSUIT_COMPONENT(MFailedText) {}

}  // namespace game
