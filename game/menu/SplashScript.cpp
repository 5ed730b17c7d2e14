/*
 * Runs the start-up sequence: the busy indicator starts at once, and a delayed call one second
 * later swaps the splash images and loads the menu scene. Disabling the object before then cancels
 * the pending load.
 */
#include "game/menu/SplashScript.h"

#include "engine/core/registry.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/platform/platform.h"
#include "game/menu/loading_indicator.h"
#include "game/menu/object_switch.h"
#include "game/state/game_mode.h"

namespace game {

void SplashScript::awake() {
    engine::Time::setTimeScale(1);
    startRoutine(Load());
}

void SplashScript::start() {
    engine::platform::startBusyIndicator();
    invoke("MenuLoadCall", 1.0f);
}

void SplashScript::onDisable() {
    if (isInvoking("MenuLoadCall")) cancelInvoke("MenuLoadCall");
}

// The menu scene stops the busy indicator when it starts.
void SplashScript::MenuLoadCall() {
    setActive(CompanySplash, false);
    // The game splash is switched on before the load is requested, so it is what shows meanwhile.
    setActive(GameSpalsh, true);
    startRoutine(Load());
    engine::SceneManager::loadScene(scene_index::kMenu);
}

engine::Routine SplashScript::Load() { return startLoadingIndicator(); }

PURSUIT_COMPONENT(SplashScript) {
    t.field("CompanySplash", &SplashScript::CompanySplash);
    t.field("GameSpalsh", &SplashScript::GameSpalsh);
    t.method("MenuLoadCall", &SplashScript::MenuLoadCall);
    // Load only returns a routine, so the registered form wraps it in startRoutine to make it run.
    t.method("Load", std::function<void(SplashScript&)>([](SplashScript& s) { s.startRoutine(s.Load()); }));
}

}  // namespace game
