/*
 * Four buttons share one path: each PlayFilm method hands its scene index to play(), which sounds
 * the click, checks that the build holds the scene and starts the load. The return flag is set
 * before the load begins, so the film finds it however soon its scene runs.
 */
#include "game/menu/cutscene_replay.h"

#include "engine/audio/audio_source.h"
#include "engine/core/registry.h"
#include "engine/core/scene.h"
#include "engine/prefs/prefs.h"
#include "game/menu/loading_indicator.h"
#include "game/state/game_mode.h"
#include "game/state/settings.h"

namespace game {

void CutsceneReplay::PlayFilm1() { play(scene_index::kCutscene1); }
void CutsceneReplay::PlayFilm2() { play(scene_index::kCutscene2); }
void CutsceneReplay::PlayFilm3() { play(scene_index::kCutscene3); }
void CutsceneReplay::PlayFilm4() { play(scene_index::kCutscene4); }

void CutsceneReplay::play(int buildIndex) {
    if (soundOn() && btn_click)
        if (auto* source = gameObject().getComponent<engine::AudioSource>()) source->playOneShot(btn_click, 1.0f);
    // Leaving here, before the flag and the panel, keeps the menu usable: otherwise the panel
    // would cover it with no load to end the wait.
    if (!engine::SceneManager::buildEntry(buildIndex)) return;  // a build without its films
    engine::Prefs::setInt(keys::CutsceneReturnDB, 1);
    if (engine::GameObject* loading = LoadingPanel.get()) loading->setActive(true);
    startRoutine(startLoadingIndicator());
    engine::SceneManager::loadSceneAsync(buildIndex);
}

PURSUIT_COMPONENT(CutsceneReplay) {
    t.field("LoadingPanel", &CutsceneReplay::LoadingPanel);
    t.field("btn_click", &CutsceneReplay::btn_click);
    t.method("PlayFilm1", &CutsceneReplay::PlayFilm1);
    t.method("PlayFilm2", &CutsceneReplay::PlayFilm2);
    t.method("PlayFilm3", &CutsceneReplay::PlayFilm3);
    t.method("PlayFilm4", &CutsceneReplay::PlayFilm4);
}

}  // namespace game
