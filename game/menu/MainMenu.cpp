/*
 * Runs the main menu as a set of panels, where each button handler shows its next panel and hides
 * the ones it may have come from. The choices made on the way (mode, handling, map) are written to
 * the saved preferences at each click, and the scene loads read the mode from there. The loads run
 * as routines that wait a second before they start. The exit dialog works differently: handlers
 * only set Exitbool, and lateUpdate shows or hides the dialog from it every frame.
 */
#include "game/menu/MainMenu.h"

#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/platform/platform.h"
#include "engine/prefs/prefs.h"
#include "game/menu/loading_indicator.h"
#include "game/menu/object_switch.h"
#include "game/services/LeaderboardManager.h"
#include "game/services/ServiceSettings.h"
#include "game/state/game_mode.h"
#include "game/state/keys.h"
#include "game/state/payouts.h"
#include "game/state/settings.h"

namespace game {

using engine::Prefs;
using M = MainMenu;

// --- lifecycle -------------------------------------------------------------------

void MainMenu::awake() { engine::Time::setTimeScale(1); }

// Brings the menu to a known state whatever scene came before: time running, audio unpaused, and
// the first panel alone in front of those listed.
void MainMenu::start() {
    engine::Time::setTimeScale(1);
    engine::platform::stopBusyIndicator();
    // A stored 0, which is also what a save without the key reads as, marks a first run. It is
    // handled before the cash and car are read below, so they pick up whatever the defaults set.
    if (Prefs::getInt(keys::GraphicDB) == 0) applyFirstRunDefaults();
    if (auto* t = CashText.get()) t->text = std::to_string(Prefs::getInt(keys::CashDB));
    SelectCarcounter = Prefs::getInt(keys::CarSelDB);
    engine::AudioListener::setPause(false);
    Prefs::setInt(keys::CutsceneReturnDB, 0);  // a film left half-watched is over
    setPanels({&M::Menu}, {&M::OptionMenu, &M::SelectMode, &M::CopChaseLevelSelectionPanel,
                           &M::DestructionLevelSelectionPanel, &M::SelectCarPanel, &M::ExitDialogue});

    // Anything but "False" (a fresh install has nothing) turns the switch on.
    const char* sound = Prefs::getString(keys::Sound_Status) == "False" ? "False" : "True";
    // Writing the result back leaves exactly "True" or "False" in the save, so an empty or unknown
    // text does not survive the first visit to the menu.
    Prefs::setString(keys::Sound_Status, sound);
    Prefs::save();
    setActive(BackgroundMusic, soundOn());
    const char* vibration = Prefs::getString(keys::Vibration) == "False" ? "False" : "True";
    Prefs::setString(keys::Vibration, vibration);
    Prefs::save();

    // Sign-in and the achievement bonuses belong to this platform only; elsewhere the earned flags
    // are left untouched.
    if (engine::platform::kind() == engine::PlatformKind::IPhone) {
        LeaderboardManager::AuthenticateToGameCenter();
        payAchievementBonuses();
    }
}

// Pays each achievement at most once. The paid flag has to be 0 and the earned flag exactly 1;
// then the bonus is added and both flags are turned over. If the first one is earned again later,
// its paid flag is still 1, so the 2000 is not paid twice.
void MainMenu::payAchievementBonuses() {
    static const struct {
        const char* paid;
        const char* earned;
        int bonus;
    } kAchievements[] = {
        {keys::Achive1DB, keys::AchA, 2000}, {keys::Achive2DB, keys::AchB, 5000}, {keys::Achive3DB, keys::AchC, 10000}};
    for (const auto& a : kAchievements) {
        if (Prefs::getInt(a.paid) != 0 || Prefs::getInt(a.earned) != 1) continue;
        // The earned key doubles as the label of the payout.
        payouts::add(a.bonus, a.earned);
        Prefs::setInt(a.paid, 1);
        Prefs::setInt(a.earned, 0);
    }
}

// The back key is asked for only while the menu panel is visible, so a press made on another panel
// is not taken here.
void MainMenu::lateUpdate() {
    if (CarSelectionBool) CarSelectionCheckk();
    // A new press of the back key that no panel answered (it went back one) asks to leave.
    if (auto* menu = Menu.get(); menu && menu->activeInHierarchy() && backKeyPressed()) Exitbool = true;
    // Set every frame from the flag, so showing or hiding the dialog directly elsewhere would last
    // only until the next lateUpdate.
    setActive(ExitDialogue, Exitbool);
    refreshSwitchButtons();
}

// Coming back always sets normal speed, not the speed from before the pause.
void MainMenu::onApplicationPause(bool paused) { engine::Time::setTimeScale(paused ? 0.0f : 1.0f); }

// --- helpers ---------------------------------------------------------------------

// The keyboard's Escape, or the device's back button ("AC Back"), or a pad's B: the "Cancel" button.
bool MainMenu::backKeyPressed() { return engine::Input::takeButtonDown("Cancel"); }

// Hides first and shows last, so a panel named in both lists ends up visible. A panel in neither
// list keeps its state, which means a new panel has to be added to the hide list of each handler
// that can leave it.
void MainMenu::setPanels(std::initializer_list<Panel> show, std::initializer_list<Panel> hide) {
    for (Panel p : hide) setActive(this->*p, false);
    for (Panel p : show) setActive(this->*p, true);
}

// Silent when the sound is off, no clip is set or the menu's object has no audio source. Handlers
// can call it without checking.
void MainMenu::clickSound() {
    if (!soundOn() || !btn_click) return;
    if (auto* source = gameObject().getComponent<engine::AudioSource>()) source->playOneShot(btn_click, 1.0f);
}

// --- menu flow -------------------------------------------------------------------

void MainMenu::PlayClick() {
    // The saved mode stays as it was until one of the mode buttons is pressed.
    setPanels({&M::SelectMode}, {&M::Menu, &M::OptionMenu, &M::SelectCarPanel, &M::CopChaseLevelSelectionPanel,
                                 &M::DestructionLevelSelectionPanel});
    clickSound();
}

void MainMenu::Mode_CopChaseClick() {
    // The mode is saved at the click, since LoadNewScene later reads it to decide whether the
    // intro film comes first.
    Prefs::setInt(keys::ModeDB, mode::kCopChase);
    setPanels({&M::CopChaseLevelSelectionPanel},
              {&M::Menu, &M::OptionMenu, &M::SelectCarPanel, &M::SelectMode, &M::DestructionLevelSelectionPanel});
    clickSound();
}

void MainMenu::Mode_DriftClick() {
    Prefs::setInt(keys::ModeDB, mode::kDrift);
    setPanels({&M::DriftModeLevelSelectionPanel},
              {&M::Menu, &M::OptionMenu, &M::SelectCarPanel, &M::SelectMode, &M::FREERideLevelSelectionPanel});
    clickSound();
}

void MainMenu::Mode_FreeRideClick() {
    Prefs::setInt(keys::ModeDB, mode::kFreeRide);
    setPanels({&M::FREERideLevelSelectionPanel},
              {&M::Menu, &M::OptionMenu, &M::SelectCarPanel, &M::SelectMode, &M::CopChaseLevelSelectionPanel,
               &M::DriftModeLevelSelectionPanel, &M::DestructionLevelSelectionPanel});
    clickSound();
}

void MainMenu::Mode_DestructionClick() {
    Prefs::setInt(keys::ModeDB, mode::kDestruction);
    setPanels({&M::DestructionLevelSelectionPanel},
              {&M::Menu, &M::OptionMenu, &M::SelectCarPanel, &M::SelectMode, &M::CopChaseLevelSelectionPanel});
    clickSound();
}

void MainMenu::Mode_BackClick() {
    // Leaving the mode choice puts the saved mode back to cop chase, whichever mode was picked
    // before.
    Prefs::setInt(keys::ModeDB, mode::kCopChase);
    setPanels({&M::Menu},
              {&M::OptionMenu, &M::SelectCarPanel, &M::SelectMode, &M::CopChaseLevelSelectionPanel,
               &M::DestructionLevelSelectionPanel, &M::DriftModeLevelSelectionPanel, &M::FREERideLevelSelectionPanel});
    clickSound();
}

// One step back from any mode's levels. Unlike Mode_BackClick it leaves the saved mode alone,
// because the next mode button overwrites it.
void MainMenu::LevelSelection_BackClick() {
    setPanels({&M::SelectMode},
              {&M::Menu, &M::OptionMenu, &M::SelectCarPanel, &M::CopChaseLevelSelectionPanel,
               &M::DriftModeLevelSelectionPanel, &M::FREERideLevelSelectionPanel, &M::DestructionLevelSelectionPanel});
    clickSound();
}

void MainMenu::OptionClick() {
    setPanels({&M::OptionMenu},
              {&M::Menu, &M::CopChaseLevelSelectionPanel, &M::DestructionLevelSelectionPanel, &M::SelectCarPanel});
    clickSound();
}

void MainMenu::OptionBackClick() {
    setPanels({&M::Menu}, {&M::OptionMenu, &M::SelectCarPanel, &M::CopChaseLevelSelectionPanel,
                           &M::DestructionLevelSelectionPanel});
    clickSound();
}

// The handling choice ("CarPhyDB": 0 arcade, 1 racing, 2 drift, 3 fun) leads to the map choice.
void MainMenu::chooseHandling(int carPhy) {
    // Saved before the map is chosen, so it is already in place when chooseMap starts the load.
    Prefs::setInt(keys::CarPhyDB, carPhy);
    setPanels({&M::DestructionMapPanel},
              {&M::Menu, &M::OptionMenu, &M::SelectCarPanel, &M::SelectMode, &M::CopChaseLevelSelectionPanel,
               &M::DestructionLevelSelectionPanel, &M::DestructionPhysicsPanel});
    clickSound();
}

void MainMenu::Destruction_ArcadePhsyicsClick() { chooseHandling(0); }
void MainMenu::Destruction_RacingPhsyicsClick() { chooseHandling(1); }
void MainMenu::Destruction_DriftPhsyicsClick() { chooseHandling(2); }
void MainMenu::Destruction_FunPhsyicsClick() { chooseHandling(3); }

void MainMenu::Destruction_CarPhsyics_BackClick() {
    // Going back drops the handling choice and returns it to 0, arcade.
    Prefs::setInt(keys::CarPhyDB, 0);
    setPanels({&M::DestructionLevelSelectionPanel},
              {&M::Menu, &M::OptionMenu, &M::SelectCarPanel, &M::SelectMode, &M::CopChaseLevelSelectionPanel,
               &M::DestructionPhysicsPanel, &M::DestructionMapPanel});
    clickSound();
}

// The map choice ("SeasonDB": 0 day, 1 night, 2 snow) loads the city.
void MainMenu::chooseMap(int season) {
    // Stored before the load starts, so the value is there for the city scene.
    Prefs::setInt(keys::SeasonDB, season);
    setPanels({&M::LoadingPanel},
              {&M::Menu, &M::OptionMenu, &M::SelectCarPanel, &M::SelectMode, &M::CopChaseLevelSelectionPanel,
               &M::DestructionLevelSelectionPanel, &M::DestructionPhysicsPanel, &M::DestructionMapPanel});
    // Two routines run side by side: one drives the loading indicator, the other waits and then
    // loads the city. The loading panel is already up by then.
    startRoutine(Load());
    startRoutine(LoadDestructionScene());
    clickSound();
}

void MainMenu::Destruction_DayMapClick() { chooseMap(0); }
void MainMenu::Destruction_NightMapClick() { chooseMap(1); }
void MainMenu::Destruction_SnowMapClick() { chooseMap(2); }

// Keeps the handling value chosen earlier; choosing again simply overwrites it.
void MainMenu::Destruction_Map_Back_Click() {
    setPanels({&M::DestructionPhysicsPanel},
              {&M::Menu, &M::OptionMenu, &M::SelectCarPanel, &M::SelectMode, &M::CopChaseLevelSelectionPanel,
               &M::DestructionLevelSelectionPanel, &M::DestructionMapPanel});
    clickSound();
}

// --- exit ------------------------------------------------------------------------

void MainMenu::ExitBtn_Click() {
    // Only the flag changes here; the next lateUpdate brings up the dialog, just as it does for
    // the back key.
    Exitbool = true;
    clickSound();
}

// Nothing is saved here: the store commits every change at the end of the frame it was made in.
void MainMenu::Q_YesBtn() {
    // Android ends the process outright with status 0, while the other platforms ask the
    // application to quit.
    if (engine::platform::kind() == engine::PlatformKind::Android)
        engine::platform::exitProcess(0);
    else
        engine::application::quit();
}

void MainMenu::Q_NoBtn() {
    // Clearing the flag is what closes the dialog. Without it lateUpdate would open the dialog
    // again in the same frame.
    Exitbool = false;
    setPanels({&M::Menu}, {});
    clickSound();
}

// --- social and learn panels -----------------------------------------------------

void MainMenu::Social_Btn() { setPanels({&M::SocialPanel}, {}); }
// The social panel opens over the menu without hiding anything, so closing it needs nothing shown
// again. The learn panel works the same way.
void MainMenu::Social_Back_Btn() { setPanels({}, {&M::SocialPanel}); }

void MainMenu::FBLikeBtn_Click() {
    std::string url = service_settings::value("SocialPageUrl");
    // With no address configured the button does nothing.
    if (!url.empty()) engine::platform::openUrl(url);
}

// The games service has no leaderboard or achievements to show.
void MainMenu::ShowLeaderBoardBtn_Android_Click() {}
void MainMenu::ShowAchievementBtn_Android_Click() {}

void MainMenu::Learn_Btn() {
    // The first page is set up before the panel opens, so it never appears on the page where it
    // was last left.
    LearnCounter = 0;
    LearnScreenSelection();
    setPanels({&M::EarnAndLearnPanel}, {});
}

void MainMenu::Learn_Back_Btn() { setPanels({}, {&M::EarnAndLearnPanel}); }

void MainMenu::LearnForwardClick() {
    // Pages run from 0 to 6, and a press on the last one stays at 6. The reverse button stops at 0
    // in the same way.
    LearnCounter = std::min(LearnCounter + 1, 6);
    LearnScreenSelection();
    clickSound();
}

void MainMenu::LearnReverseClick() {
    LearnCounter = std::max(LearnCounter - 1, 0);
    LearnScreenSelection();
    clickSound();
}

// Shows one of the seven pages and the arrows that lead somewhere: page 0 has only forward, page 6
// only reverse, those between have both. A counter outside the range shows page 0 but is not
// itself corrected.
void MainMenu::LearnScreenSelection() {
    int page = LearnCounter >= 0 && LearnCounter <= 6 ? LearnCounter : 0;
    for (int i = 0; i < 7; ++i) setActive(Textt_[static_cast<size_t>(i)], i == page);
    setActive(LearnForwardBtn, page < 6);
    setActive(LearnReverseBtn, page > 0);
}

// --- loading ---------------------------------------------------------------------

engine::Routine MainMenu::Load() { return startLoadingIndicator(); }
// Picks the film or the roads once, when the routine is created, and not after the delay. The film
// also needs an entry in the build's scene list; without one the roads load and the film stays
// marked as unseen.
engine::Routine MainMenu::LoadNewScene() {
    // The first cop chase of a save starts with the intro film, which goes on
    // to the road tracks by itself. A save with a chase level cleared already
    // (from before the film was there) goes straight on.
    const bool intro = Prefs::getInt(keys::ModeDB) == mode::kCopChase && Prefs::getInt(keys::IntroSeenDB) == 0 &&
                       Prefs::getInt(std::string(keys::UnlockedLevel) + "2") == 0 &&
                       engine::SceneManager::buildEntry(scene_index::kCutscene1);
    if (intro) {
        // Marked before the film plays, so a player who leaves it halfway goes straight to the
        // roads the next time.
        Prefs::setInt(keys::IntroSeenDB, 1);
        Prefs::setInt(keys::CutsceneReturnDB, 0);
    }
    return loadAfterDelay(intro ? scene_index::kCutscene1 : scene_index::kRoads);
}
engine::Routine MainMenu::LoadDestructionScene() { return loadAfterDelay(scene_index::kCity); }

// Shared by both loads. The request number is taken after the wait, so it counts loads in the
// order they start, not the order of the presses.
engine::Routine MainMenu::loadAfterDelay(int buildIndex) {
    co_await engine::waitForSeconds(1.0f);
    // A later request (a second button pressed within the second) replaces this
    // one and its progress handle; only the latest routine keeps polling.
    int request = ++loadRequests_;
    // The loop has to compare the request before it asks `load`: once a later request has replaced
    // the handle, the comparison fails first and the old pointer is not touched.
    engine::AsyncLoad* load = engine::SceneManager::loadSceneAsync(buildIndex);
    while (request == loadRequests_ && !load->isDone()) co_await engine::nextFrame();
}

}  // namespace game
