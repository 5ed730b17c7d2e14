// MainMenu's fields and handlers by name, for the scene and its buttons.

#include <cstdio>
#include <string>

#include "engine/core/registry.h"
#include "game/menu/MainMenu.h"
#include "game/menu/numbered_fields.h"

namespace game {

namespace {

// Builds a handler name from a printf pattern, which must hold exactly one int conversion:
// "Drift_Level%02d_Click" with 7 gives Drift_Level07_Click.
std::string numbered(const char* pattern, int n) {
    // snprintf keeps at most 63 characters and the closing null, so a longer pattern would
    // register a shortened name rather than overrun the buffer. The longest name made here,
    // Destruction_Level10_Click, has 25.
    char buf[64];
    std::snprintf(buf, sizeof buf, pattern, n);
    // The return type copies the local buffer into a std::string, so nothing refers to buf after
    // the function ends.
    return buf;
}

// One named handler per level button, each calling its family's handler.
void levelButtons(engine::TypeBuilder<MainMenu>& t, const char* pattern, int count, void (MainMenu::*family)(int)) {
    // Runs from 1 through count because n is both part of the name and the level passed on: with
    // "Level%02d_Click", the third pass registers Level03_Click, which calls chaseLevelClick(3).
    // The lambda captures family and n by value since it is called after the loop has ended, when
    // references to them would dangle.
    for (int n = 1; n <= count; ++n)
        t.method(numbered(pattern, n), std::function<void(MainMenu&)>([family, n](MainMenu& m) { (m.*family)(n); }));
}

}  // namespace

using M = MainMenu;

// The strings are the names the scene uses, so they must match its spelling letter for letter, odd
// forms such as SondOffBtn included. The compiler checks the member on the right but not the
// string, so a mistyped name still builds. A new field or handler that the scene needs must get a
// line here; private members such as loadRequests_ have none.
PURSUIT_COMPONENT(MainMenu) {
    t.field("Menu", &M::Menu);
    t.field("OptionMenu", &M::OptionMenu);
    t.field("SelectMode", &M::SelectMode);
    t.field("CopChaseLevelSelectionPanel", &M::CopChaseLevelSelectionPanel);
    t.field("SelectCarPanel", &M::SelectCarPanel);
    t.field("DriftModeLevelSelectionPanel", &M::DriftModeLevelSelectionPanel);
    t.field("FREERideLevelSelectionPanel", &M::FREERideLevelSelectionPanel);
    t.field("DestructionLevelSelectionPanel", &M::DestructionLevelSelectionPanel);
    t.field("DestructionPhysicsPanel", &M::DestructionPhysicsPanel);
    t.field("DestructionMapPanel", &M::DestructionMapPanel);
    t.field("SocialPanel", &M::SocialPanel);
    t.field("ExitDialogue", &M::ExitDialogue);
    t.field("Exitbool", &M::Exitbool);
    t.field("LoadingPanel", &M::LoadingPanel);
    t.field("SelectCarNext", &M::SelectCarNext);
    t.field("SelectCarLock", &M::SelectCarLock);
    t.field("SondOffBtn", &M::SondOffBtn);
    t.field("SondONBtn", &M::SondONBtn);
    t.field("BackgroundMusic", &M::BackgroundMusic);
    t.field("VibrationOffBtn", &M::VibrationOffBtn);
    t.field("VibrationONBtn", &M::VibrationONBtn);
    // The counters are registered like the objects, so their values need not come from a handler.
    // Code using them allows for that: CarSelectionCheckk returns on a bad car, and the option
    // methods fall back to choice 0.
    t.field("LevelCounter", &M::LevelCounter);
    t.field("DestructionLevelCounter", &M::DestructionLevelCounter);
    t.field("SelectCarcounter", &M::SelectCarcounter);
    // Names count from 1 and the array from 0, so a SelectCarcounter of 3 shows the object named
    // SelectCar4.
    numberedFields(t, "SelectCar", 1, &M::SelectCar);
    t.field("CarSel_RightClick", &M::CarSel_RightClick);
    t.field("CarSel_LeftClick", &M::CarSel_LeftClick);
    t.field("CarName", &M::CarName);
    t.field("PowerBar", &M::PowerBar);
    t.field("SpeedBar", &M::SpeedBar);
    t.field("HandlingBar", &M::HandlingBar);
    t.field("CarBuyBtn", &M::CarBuyBtn);
    t.field("CarPriceText", &M::CarPriceText);
    t.field("PriceTextObj", &M::PriceTextObj);
    t.field("NotEnoughCash", &M::NotEnoughCash);
    t.field("CashText", &M::CashText);
    t.field("btn_click", &M::btn_click);
    t.field("CarSelectionBool", &M::CarSelectionBool);
    t.field("LanguageCounter", &M::LanguageCounter);
    t.field("EnglishImg", &M::EnglishImg);
    t.field("ChineseImg", &M::ChineseImg);
    t.field("GermanImg", &M::GermanImg);
    t.field("SpainishImg", &M::SpainishImg);
    t.field("FrenchImg", &M::FrenchImg);
    t.field("HindiImg", &M::HindiImg);
    t.field("JapeneseImg", &M::JapeneseImg);
    t.field("LangugeSelected", &M::LangugeSelected);
    t.field("LanguageUnSelected", &M::LanguageUnSelected);
    t.field("GraphicCounter", &M::GraphicCounter);
    t.field("GraphicLowImg", &M::GraphicLowImg);
    t.field("GraphicMediumImg", &M::GraphicMediumImg);
    t.field("GraphicHighImg", &M::GraphicHighImg);
    t.field("GraphicUltraImg", &M::GraphicUltraImg);
    // One pair of sprites serves all four images: the chosen image gets the first and the other
    // three get the second.
    t.field("GraphicSelected", &M::GraphicSelected);
    t.field("GraphicUnSelected", &M::GraphicUnSelected);
    t.field("ControlsCounter", &M::ControlsCounter);
    // The order of these lines is not that of the control numbers. ControlsSelection sets that
    // order itself, with arrows at 0 and tilt at 2.
    t.field("TiltImg", &M::TiltImg);
    t.field("SteerImg", &M::SteerImg);
    t.field("ArrowImg", &M::ArrowImg);
    t.field("JoystickImg", &M::JoystickImg);
    t.field("ControlSelected", &M::ControlSelected);
    t.field("ControlUnSelected", &M::ControlUnSelected);
    t.field("EarnAndLearnPanel", &M::EarnAndLearnPanel);
    t.field("LearnCounter", &M::LearnCounter);
    numberedFields(t, "Textt_", 1, &M::Textt_);
    t.field("LearnForwardBtn", &M::LearnForwardBtn);
    t.field("LearnReverseBtn", &M::LearnReverseBtn);
    t.field("LanguageObjj", &M::LanguageObjj);

    // These handlers take no argument, so the choice has to be in the name: there is one per mode
    // and per map instead of one with a parameter.
    t.method("PlayClick", &M::PlayClick);
    t.method("Mode_CopChaseClick", &M::Mode_CopChaseClick);
    t.method("Mode_DriftClick", &M::Mode_DriftClick);
    t.method("Mode_FreeRideClick", &M::Mode_FreeRideClick);
    t.method("Mode_DestructionClick", &M::Mode_DestructionClick);
    t.method("Mode_BackClick", &M::Mode_BackClick);
    t.method("LevelSelection_BackClick", &M::LevelSelection_BackClick);
    t.method("OptionClick", &M::OptionClick);
    t.method("OptionBackClick", &M::OptionBackClick);
    t.method("Destruction_ArcadePhsyicsClick", &M::Destruction_ArcadePhsyicsClick);
    t.method("Destruction_RacingPhsyicsClick", &M::Destruction_RacingPhsyicsClick);
    t.method("Destruction_DriftPhsyicsClick", &M::Destruction_DriftPhsyicsClick);
    t.method("Destruction_FunPhsyicsClick", &M::Destruction_FunPhsyicsClick);
    t.method("Destruction_CarPhsyics_BackClick", &M::Destruction_CarPhsyics_BackClick);
    t.method("Destruction_DayMapClick", &M::Destruction_DayMapClick);
    t.method("Destruction_NightMapClick", &M::Destruction_NightMapClick);
    t.method("Destruction_SnowMapClick", &M::Destruction_SnowMapClick);
    t.method("Destruction_Map_Back_Click", &M::Destruction_Map_Back_Click);
    t.method("ExitBtn_Click", &M::ExitBtn_Click);
    t.method("Q_YesBtn", &M::Q_YesBtn);
    t.method("Q_NoBtn", &M::Q_NoBtn);
    t.method("Social_Btn", &M::Social_Btn);
    t.method("Social_Back_Btn", &M::Social_Back_Btn);
    t.method("Learn_Btn", &M::Learn_Btn);
    t.method("Learn_Back_Btn", &M::Learn_Back_Btn);
    t.method("LearnForwardClick", &M::LearnForwardClick);
    t.method("LearnReverseClick", &M::LearnReverseClick);
    t.method("FBLikeBtn_Click", &M::FBLikeBtn_Click);
    t.method("ShowLeaderBoardBtn_Android_Click", &M::ShowLeaderBoardBtn_Android_Click);
    t.method("ShowAchievementBtn_Android_Click", &M::ShowAchievementBtn_Android_Click);
    t.method("LearnScreenSelection", &M::LearnScreenSelection);

    // The count is the limit of what a button can reach: Level20_Click exists, while a
    // Level21_Click would have no handler.
    levelButtons(t, "Level%02d_Click", 20, &M::chaseLevelClick);
    levelButtons(t, "Drift_Level%02d_Click", 20, &M::driftLevelClick);
    // Plain %d here and in the free-ride family, so the names carry no leading zero; %02d would
    // register DriftModeLevel_01_Click, a different name.
    levelButtons(t, "DriftModeLevel_%d_Click", 4, &M::extraDriftLevelClick);
    levelButtons(t, "FreeRideLevel_%d_Click", 4, &M::freeRideLevelClick);
    // Unlike the families above, these do not start a load; an open level is stored and leads to
    // DestructionPhysicsPanel.
    levelButtons(t, "Destruction_Level%02d_Click", 10, &M::destructionLevelClick);

    t.method("Garage_Click", &M::Garage_Click);
    t.method("Garage_BackClick", &M::Garage_BackClick);
    t.method("SelectCarClick", &M::SelectCarClick);
    t.method("CarSelectForwardClick", &M::CarSelectForwardClick);
    t.method("CarSelectReverseClick", &M::CarSelectReverseClick);
    t.method("CarBuyBtn_Click", &M::CarBuyBtn_Click);
    // Safe to repeat as a redraw: it reads the counter and the ownership and changes neither.
    t.method("CarSelectionCheckk", &M::CarSelectionCheckk);

    t.method("SoundOffClick", &M::SoundOffClick);
    t.method("SoundONClick", &M::SoundONClick);
    t.method("VibrationOffClick", &M::VibrationOffClick);
    t.method("VibrationONClick", &M::VibrationONClick);
    // The graphics and control handlers only set their counter and call the matching selection
    // method, so a press is stored at once, with no separate confirm step.
    t.method("Graphics_Low", &M::Graphics_Low);
    t.method("Graphics_Medium", &M::Graphics_Medium);
    t.method("Graphics_High", &M::Graphics_High);
    t.method("Graphics_Ultra", &M::Graphics_Ultra);
    t.method("Controls_Arrows", &M::Controls_Arrows);
    t.method("Controls_Steering", &M::Controls_Steering);
    t.method("Controls_Tilt", &M::Controls_Tilt);
    t.method("Controls_Joystick", &M::Controls_Joystick);
    t.method("Language_English", &M::Language_English);
    t.method("Language_Chinese", &M::Language_Chinese);
    t.method("Language_German", &M::Language_German);
    t.method("Language_Spainish", &M::Language_Spainish);
    t.method("Language_French", &M::Language_French);
    t.method("Language_Hindi", &M::Language_Hindi);
    t.method("Language_Japenese", &M::Language_Japenese);
    // Called by name, a selection method works from the current counter, not from the stored
    // preference, and overwrites that preference with it.
    t.method("GraphicSelection", &M::GraphicSelection);
    t.method("ControlsSelection", &M::ControlsSelection);
    // Switches LanguageObjj on but not off first. Labels already on screen therefore need the
    // language buttons' route through chooseLanguage to pick up a change.
    t.method("LanguageSelection", &M::LanguageSelection);

    // The loading routines, started by name.
    t.method("Load", std::function<void(M&)>([](M& m) { m.startRoutine(m.Load()); }));
    // A loading method returns a Routine, while a handler here returns nothing, so the lambda
    // passes the Routine to startRoutine. The level buttons start this one right after Load, as a
    // pair.
    t.method("LoadNewScene", std::function<void(M&)>([](M& m) { m.startRoutine(m.LoadNewScene()); }));
    // The lambda captures nothing and gets the menu as its argument, so it is not tied to one
    // instance.
    t.method("LoadDestructionScene", std::function<void(M&)>([](M& m) { m.startRoutine(m.LoadDestructionScene()); }));
}

}  // namespace game
