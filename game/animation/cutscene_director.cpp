#include "game/animation/cutscene_director.h"

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/platform/platform.h"
#include "engine/prefs/prefs.h"
#include "game/animation/flasher.h"
#include "game/level/level_helpers.h"
#include "game/state/game_mode.h"

namespace game {
namespace {

constexpr float kLightHalfPeriod = 0.2f;
constexpr float kRecHalfPeriod = 0.5f;
// The recording label is the "first light" of its flasher, with nothing paired.
constexpr flasher::Phases kRecPhases{"RecCallOff", "RecCallOn"};

}  // namespace

void CutsceneDirector::start() {
    engine::AudioListener::setPause(false);
    // The menu's load started the busy indicator; a film is the scene it waited for.
    engine::platform::stopBusyIndicator();
    showOnly(0);
    setActive(RecText, true);
    setActive(SkipButton, false);
    const CutsceneTimeline& t = timeline_;
    invoke("DelaySkip", t.delaySkip);
    invoke("AnimationPlay2", t.play2);
    if (t.play3 >= 0) invoke("AnimationPlay3", t.play3);
    invoke("Sound", t.end);
}

void CutsceneDirector::update() {
    auto shotList = shots();
    auto labelList = labels();
    if (!TextBool) {
        for (const engine::ObjectRef* label : labelList) setActive(*label, false);
        return;
    }
    for (size_t i = 0; i < shotList.size(); ++i) {
        const engine::GameObject* shot = shotList[i]->get();
        if (!shot || !shot->activeInHierarchy()) continue;
        for (size_t j = 0; j < labelList.size(); ++j) setActive(*labelList[j], j == i);
        return;
    }
    // No shot on: the labels keep what they show.
}

void CutsceneDirector::fixedUpdate() {
    flasher::step(*this, Counter, LightBlue, RedBlue, kLightHalfPeriod);
    flasher::step(*this, RecCounter, RecText, nullptr, kRecHalfPeriod, kRecPhases);
}

void CutsceneDirector::showOnly(size_t n) {
    auto shotList = shots();
    for (size_t i = 0; i < shotList.size(); ++i) setActive(*shotList[i], i == n);
}

void CutsceneDirector::switchToShot(size_t n) {
    // A skip has already moved on to the ending: pending shot switches are void.
    if (!skipBool) showOnly(n);
}

void CutsceneDirector::DelaySkip() { setActive(SkipButton, true); }
void CutsceneDirector::AnimationPlay2() { switchToShot(1); }

void CutsceneDirector::Sound() {
    setActive(SkipButton, false);
    setActive(SoundOff, false);
    if (timeline_.hideShotsAtEnd)
        for (const engine::ObjectRef* shot : shots()) setActive(*shot, false);
    Counter = 0;
    setActive(CCTVImage, false);
    TextBool = false;
    setActive(Loading, true);
    invoke("LaodLevel", timeline_.loadDelay);
}

void CutsceneDirector::LaodLevel() {
    int index = timeline_.buildIndex;
    // A film watched from How to play goes back to the menu.
    if (engine::Prefs::getInt(keys::CutsceneReturnDB) == 1) {
        engine::Prefs::setInt(keys::CutsceneReturnDB, 0);
        index = scene_index::kMenu;
    }
    if (!engine::SceneManager::buildEntry(index)) {
        // A build list without the next scene is a content fault: say so once
        // and go to the menu rather than stay on the loading screen.
        if (!reportedMissingScene_)
            engine::log::error(std::string(typeName()) + ": build index " + std::to_string(index) +
                               " names no scene in the build list; going to the menu");
        reportedMissingScene_ = true;
        index = scene_index::kMenu;
    }
    engine::SceneManager::loadScene(index);
}

void CutsceneDirector::CounterRed() { Counter = 1; }
void CutsceneDirector::CounterBlue() { Counter = 0; }
void CutsceneDirector::RecCallOff() { RecCounter = 1; }
void CutsceneDirector::RecCallOn() { RecCounter = 0; }

void CutsceneDirector::SkipClick() {
    // The audio stays paused through the loading screen; the next scene lifts it.
    engine::AudioListener::setPause(true);
    skipBool = true;
    setActive(SkipButton, false);
    Sound();
}

}  // namespace game
