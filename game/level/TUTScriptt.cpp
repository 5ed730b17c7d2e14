/*
 * Shows the page whose index equals StatusCounter and hides the other three. A click merely raises
 * the counter, and the next update changes the page. At 4, after the last page, the clock and
 * sound are released and the panel switches itself off.
 */
#include "game/level/TUTScriptt.h"

#include "engine/audio/audio_source.h"
#include "engine/core/registry.h"
#include "engine/core/time.h"
#include "game/level/level_helpers.h"

namespace game {

void TUTScriptt::update() {
    const engine::ObjectRef pages[] = {Step1, Step2, Step3, Step4};
    // A negative counter also counts as finished and closes the panel.
    if (StatusCounter >= 0 && StatusCounter <= 3) {
        for (int i = 0; i < 4; ++i) setActive(pages[i], i == StatusCounter);
        return;
    }
    engine::Time::setTimeScale(1);
    engine::AudioListener::setPause(false);
    for (const auto& page : pages) setActive(page, false);
    gameObject().setActive(false);
}

void TUTScriptt::TutorialBtn_Click() { ++StatusCounter; }

PURSUIT_COMPONENT(TUTScriptt) {
    t.field("StatusCounter", &TUTScriptt::StatusCounter);
    t.field("Step1", &TUTScriptt::Step1);
    t.field("Step2", &TUTScriptt::Step2);
    t.field("Step3", &TUTScriptt::Step3);
    t.field("Step4", &TUTScriptt::Step4);
    t.method("TutorialBtn_Click", &TUTScriptt::TutorialBtn_Click);
}

}  // namespace game
