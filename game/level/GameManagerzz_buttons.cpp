// The level controller's buttons, the application's pause notification and the
// destruction reset point.

#include "engine/audio/audio_source.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/platform/platform.h"
#include "engine/prefs/prefs.h"
#include "engine/vehicle/vehicle_settings.h"
#include "game/level/GameManagerzz.h"
#include "game/level/level_helpers.h"
#include "game/level/level_table.h"
#include "game/level/play_events.h"
#include "game/services/ServiceSettings.h"
#include "game/state/game_mode.h"
#include "game/state/settings.h"

namespace game {

using engine::MobileControlType;
using engine::Prefs;
using engine::Time;

// Stays silent when sound is off, when no clip is assigned or when this object has no AudioSource.
// Handlers can therefore call it without checking anything first.
void GameManagerzz::click() {
    if (!soundOn() || !btn_click) return;
    if (auto* source = gameObject().getComponent<engine::AudioSource>()) source->playOneShot(btn_click, 1.0f);
}

// --- pause, resume, restart, menu ------------------------------------------------------

void GameManagerzz::PauseClick() {
    // The HUD and control buttons are hidden while paused. Resume brings both back, so a new set
    // of buttons hidden here needs the matching line there.
    setActive(GamePlayButtons, false);
    setActive(ControlsButtons, false);
    showBanners();
    play_events::send("Pause");
    engine::AudioListener::setPause(true);
    Prefs::setInt(keys::PauseAdCallDB, 1);
    // onApplicationPause reads this flag to decide whether the clock may stay at 0 when the
    // application goes to the background.
    isALreadyPaused = true;
    Time::setTimeScale(0);
}

// Undoes PauseClick step by step and also closes PauseDialogue. The listener is released before
// click() because a sound started on a paused listener would not be heard at once.
void GameManagerzz::Resume() {
    Time::setTimeScale(1);
    isALreadyPaused = false;
    hideBanners();
    engine::AudioListener::setPause(false);
    setActive(GamePlayButtons, true);
    setActive(ControlsButtons, true);
    setActive(PauseDialogue, false);
    play_events::send("Resume");
    click();
}

// Reloads the active scene, so the same saved level choice is played again. The clock is set
// running first because this can be pressed while PauseClick holds it at 0.
void GameManagerzz::RestartLevel() {
    Time::setTimeScale(1);
    setActive(LoadingPanel, true);
    play_events::send("restart");
    click();
    startRoutine(Load());
    // The banners stay as they are: the new level start hides them.
    engine::SceneManager::loadScene(engine::SceneManager::activeBuildIndex());
}

// Takes the same way out as RestartLevel, but loads the menu scene and hides the banners itself,
// since no new level start follows to do it.
void GameManagerzz::MainMenu() {
    Time::setTimeScale(1);
    setActive(LoadingPanel, true);
    hideBanners();
    play_events::send("MenuClick");
    startRoutine(Load());
    engine::SceneManager::loadScene(scene_index::kMenu);
}

// The clock stops here only when the application goes to the background with isALreadyPaused set.
// Leaving a running level, or coming back in either state, sets the scale to 1.
void GameManagerzz::onApplicationPause(bool paused) {
    play_events::send(paused ? "ForceMinimized" : "ForceMaximized");
    // Coming back always runs the clock: a paused level stops it again in its next
    // frame, a finished one when its waiting DelayPaused calls run.
    Time::setTimeScale(paused && isALreadyPaused ? 0.0f : 1.0f);
}

// --- controls panel -----------------------------------------------------------------------

void GameManagerzz::Controls_SelectBtn() { setActive(ControlsSelectPanel, true); }

namespace {

// Common path of the four scheme buttons. The type goes to the vehicle settings, while the counter
// is what ControlsSelection saves and highlights, so both arguments must name the same scheme.
void chooseControls(GameManagerzz& g, MobileControlType type, int counter) {
    engine::vehicle_settings::setControlType(type);
    g.ControlsCounter = counter;
    g.ControlsSelection();
    setActive(g.ControlsSelectPanel, false);
}

}  // namespace

// The numbers 0 to 3 are the saved values of ControlSelect and also the image positions in
// ControlsSelection. Renumbering them would change the meaning of existing saves.
void GameManagerzz::Controls_Arrows() { chooseControls(*this, MobileControlType::TouchScreen, 0); }
void GameManagerzz::Controls_Steering() { chooseControls(*this, MobileControlType::SteeringWheel, 1); }
void GameManagerzz::Controls_Tilt() { chooseControls(*this, MobileControlType::Gyro, 2); }
void GameManagerzz::Controls_Joystick() { chooseControls(*this, MobileControlType::Joystick, 3); }

// Saves the choice and marks its image. A ControlsCounter outside 0 to 3 counts as 0, so a value
// of 7 is saved as arrows; ControlsCounter itself keeps its old value.
void GameManagerzz::ControlsSelection() {
    const int choice = ControlsCounter >= 0 && ControlsCounter <= 3 ? ControlsCounter : 0;
    Prefs::setInt(keys::ControlSelect, choice);
    // In the order of "ControlSelect": arrows, steering wheel, tilt, joystick.
    engine::Image* images[] = {ArrowImg.get(), SteerImg.get(), TiltImg.get(), JoystickImg.get()};
    // One image gets the selected sprite and the others the unselected one. An image that is not
    // assigned is skipped.
    for (int i = 0; i < 4; ++i)
        if (images[i]) images[i]->sprite = i == choice ? ControlSelected : ControlUnSelected;
}

// These three handlers make the click sound and nothing more. The scheme itself is changed by the
// Controls_ handlers above.
void GameManagerzz::SteeringControlSelect() { click(); }
void GameManagerzz::TiltControlSelect() { click(); }
void GameManagerzz::TouchControlSelect() { click(); }

// --- siren and drift music ------------------------------------------------------------------

void GameManagerzz::Siren_OffClick() {
    // SirenDB is stored inverted: 1 means the siren is off and 0 means it is on. SirenONBtn is
    // visible while the siren sounds, SirenOFFBtn while it is silent.
    setActive(SirenSounddd, false);
    Prefs::setInt(keys::SirenDB, 1);
    setActive(SirenONBtn, false);
    setActive(SirenOFFBtn, true);
    click();
}

void GameManagerzz::Siren_ONClick() {
    Prefs::setInt(keys::SirenDB, 0);
    setActive(SirenSounddd, true);
    setActive(SirenONBtn, true);
    setActive(SirenOFFBtn, false);
    click();
}

// Works like the siren switch, with the same inverted storage: DriftMusicDB is 1 when the music is
// off.
void GameManagerzz::DriftBG_OffClick() {
    setActive(DriftBGMusicc, false);
    Prefs::setInt(keys::DriftMusicDB, 1);
    setActive(DriftBGONBtn, false);
    setActive(DriftBGOFFBtn, true);
    click();
}

void GameManagerzz::DriftBG_ONClick() {
    Prefs::setInt(keys::DriftMusicDB, 0);
    setActive(DriftBGMusicc, true);
    setActive(DriftBGONBtn, true);
    setActive(DriftBGOFFBtn, false);
    click();
}

// --- rate panel ------------------------------------------------------------------------------

void GameManagerzz::RateusPanelBtn_Click() {
    // With no store address for the platform nothing is opened, but the panel still closes and
    // RateusDB is still set.
    const std::string storePage = service_settings::forPlatform("GameStorePageUrl", engine::platform::kind());
    if (!storePage.empty()) engine::platform::openUrl(storePage);
    // A nonzero RateusDB makes rateOffer return at once, so the player is not asked again.
    Prefs::setInt(keys::RateusDB, 1);
    setActive(RateusPanel, false);
}

// Closing with the cross leaves RateusDB alone, so a later rateOffer can show the panel again.
void GameManagerzz::RateusPanel_Cross_Btn_Click() { setActive(RateusPanel, false); }

// --- destruction reset point -------------------------------------------------------------------

void GameManagerzz::Player_ResetPoint(engine::GameObject* car) {
    if (!car || Prefs::getInt(keys::ModeDB) != mode::kDestruction) return;
    const int entry = level_table::spawnEntry(mode::kDestruction, Prefs::getInt(keys::DesLevelSelDB));
    // Covers an entry below zero as well as a scene with fewer spawn points than the table
    // expects. The car then stays where it is.
    if (entry < 0 || entry >= static_cast<int>(PlayerInsPoint.size())) return;
    if (engine::GameObject* point = PlayerInsPoint[static_cast<size_t>(entry)].get())
        car->transform().setPositionAndRotation(point->transform().position(), point->transform().rotation());
}

}  // namespace game
