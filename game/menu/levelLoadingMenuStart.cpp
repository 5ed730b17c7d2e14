/*
 * Cycles a loading text through three dot patterns with a repeating call that lasts while the
 * object is enabled.
 */
#include "game/menu/levelLoadingMenuStart.h"

#include "engine/core/registry.h"

namespace game {

void levelLoadingMenuStart::onEnable() { invokeRepeating("a", 0.0f, 0.07f); }

// Enabled again, the animation must not run twice as fast.
void levelLoadingMenuStart::onDisable() { cancelInvoke("a"); }

void levelLoadingMenuStart::a() {
    // The first two tests use the count before the step, the last the count after it, so the text
    // changes on calls 3, 6 and 9.
    const int old = n++;
    engine::Text* text = loadingTxt.get();
    if (old == 2) {
        if (text) text->text = "Loading . .  ";
    } else if (old == 5) {
        if (text) text->text = "Loading . . .";
    } else if (n == 9) {
        if (text) text->text = "Loading .    ";
        n = 0;
    }
}

PURSUIT_COMPONENT(levelLoadingMenuStart) {
    t.field("loadingTxt", &levelLoadingMenuStart::loadingTxt);
    t.field("n", &levelLoadingMenuStart::n);
    t.method("a", &levelLoadingMenuStart::a);
}

}  // namespace game
