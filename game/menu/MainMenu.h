/*
 * Button handlers turn presses into counters, preferences and panel changes. In the garage,
 * browsing moves only SelectCarcounter, and SelectCarClick stores it as the player's car. A
 * graphics, controls or language button sets its counter and then runs the matching Selection
 * method, which bounds the value, stores it and repaints the choices. The road level handlers meet
 * in loadingLevelClick, which writes the level's key before it starts Load and LoadNewScene; a
 * destruction level stores its number and opens the handling panel instead.
 */
#pragma once
// The menu scene's controller: its panels and the way through them, the level
// lists, the garage, the options, and the loading of a gameplay scene. It
// writes the player's choices into the preferences store, where the gameplay
// scene reads them.

#include <array>
#include <initializer_list>

#include "engine/audio/audio_clip.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"

namespace game {

class MainMenu : public engine::Component {
public:
    engine::ObjectRef Menu;
    engine::ObjectRef OptionMenu;
    engine::ObjectRef SelectMode;
    engine::ObjectRef CopChaseLevelSelectionPanel;
    engine::ObjectRef SelectCarPanel;
    engine::ObjectRef DriftModeLevelSelectionPanel;
    engine::ObjectRef FREERideLevelSelectionPanel;
    engine::ObjectRef DestructionLevelSelectionPanel;
    engine::ObjectRef DestructionPhysicsPanel;
    engine::ObjectRef DestructionMapPanel;
    engine::ObjectRef SocialPanel;
    engine::ObjectRef ExitDialogue;
    bool Exitbool = false;
    engine::ObjectRef LoadingPanel;
    engine::ObjectRef SelectCarNext, SelectCarLock;
    engine::ObjectRef SondOffBtn, SondONBtn;
    engine::ObjectRef BackgroundMusic;
    engine::ObjectRef VibrationOffBtn, VibrationONBtn;
    int LevelCounter = 0;
    int DestructionLevelCounter = 0;
    // Zero-based index into kCars and SelectCar, so 3 shows SelectCar4. It is the car on display
    // and may differ from the stored choice.
    int SelectCarcounter = 0;
    std::array<engine::ObjectRef, 8> SelectCar;  // SelectCar1 .. SelectCar8 (index n - 1)
    engine::ObjectRef CarSel_RightClick, CarSel_LeftClick;
    engine::Ref<engine::Text> CarName;
    engine::Ref<engine::Image> PowerBar, SpeedBar, HandlingBar;
    engine::ObjectRef CarBuyBtn;
    engine::Ref<engine::Text> CarPriceText;
    engine::ObjectRef PriceTextObj, NotEnoughCash;
    engine::Ref<engine::Text> CashText;
    engine::AssetRef<engine::AudioClip> btn_click;
    bool CarSelectionBool = false;
    // 0 English, 1 Chinese, 2 German, 3 Spanish, 4 French, 5 Hindi, 6 Japanese. defaultLanguage
    // returns the same numbers, so a change of order must reach both.
    int LanguageCounter = 0;
    engine::Ref<engine::Image> EnglishImg, ChineseImg, GermanImg, SpainishImg, FrenchImg, HindiImg, JapeneseImg;
    engine::AssetRef<engine::Sprite> LangugeSelected, LanguageUnSelected;
    int GraphicCounter = 0;
    engine::Ref<engine::Image> GraphicLowImg, GraphicMediumImg, GraphicHighImg, GraphicUltraImg;
    engine::AssetRef<engine::Sprite> GraphicSelected, GraphicUnSelected;
    // Numbered arrows, steering, tilt, joystick, which is not the order the images are declared in
    // below: 0 lights ArrowImg and 2 lights TiltImg.
    int ControlsCounter = 0;
    engine::Ref<engine::Image> TiltImg, SteerImg, ArrowImg, JoystickImg;
    engine::AssetRef<engine::Sprite> ControlSelected, ControlUnSelected;
    engine::ObjectRef EarnAndLearnPanel;
    int LearnCounter = 0;
    std::array<engine::ObjectRef, 7> Textt_;  // Textt_1 .. Textt_7 (index n - 1)
    engine::ObjectRef LearnForwardBtn, LearnReverseBtn;
    // Root of the translated labels. chooseLanguage turns it off and LanguageSelection turns it on
    // after storing the language, so the labels wake to the new value.
    engine::ObjectRef LanguageObjj;

    void awake() override;
    void start() override;
    void lateUpdate() override;
    void onApplicationPause(bool paused) override;

    // Menu flow.
    void PlayClick();
    void Mode_CopChaseClick();
    void Mode_DriftClick();
    void Mode_FreeRideClick();
    void Mode_DestructionClick();
    void Mode_BackClick();
    void LevelSelection_BackClick();
    void OptionClick();
    void OptionBackClick();
    void Destruction_ArcadePhsyicsClick();
    void Destruction_RacingPhsyicsClick();
    void Destruction_DriftPhsyicsClick();
    void Destruction_FunPhsyicsClick();
    void Destruction_CarPhsyics_BackClick();
    void Destruction_DayMapClick();
    void Destruction_NightMapClick();
    void Destruction_SnowMapClick();
    void Destruction_Map_Back_Click();
    void ExitBtn_Click();
    void Q_YesBtn();
    void Q_NoBtn();
    void Social_Btn();
    void Social_Back_Btn();
    void Learn_Btn();
    void Learn_Back_Btn();
    void LearnForwardClick();
    void LearnReverseClick();
    void FBLikeBtn_Click();
    void ShowLeaderBoardBtn_Android_Click();
    void ShowAchievementBtn_Android_Click();
    void LearnScreenSelection();

    // Level buttons: the handlers Level01_Click .. Level20_Click,
    // Drift_Level01_Click .. Drift_Level20_Click, DriftModeLevel_1_Click ..
    // DriftModeLevel_4_Click, FreeRideLevel_1_Click .. FreeRideLevel_4_Click and
    // Destruction_Level01_Click .. Destruction_Level10_Click call these.
    void chaseLevelClick(int level);
    void driftLevelClick(int level);
    // Has no lock and shares its level key with driftLevelClick, so level 3 from either stores the
    // same 3.
    void extraDriftLevelClick(int level);
    void freeRideLevelClick(int level);
    void destructionLevelClick(int level);

    // Garage.
    void Garage_Click();
    void Garage_BackClick();
    void SelectCarClick();
    void CarSelectForwardClick();
    void CarSelectReverseClick();
    void CarBuyBtn_Click();
    void CarSelectionCheckk();

    // Options.
    void SoundOffClick();
    void SoundONClick();
    void VibrationOffClick();
    void VibrationONClick();
    void Graphics_Low();
    void Graphics_Medium();
    void Graphics_High();
    void Graphics_Ultra();
    void Controls_Arrows();
    void Controls_Steering();
    void Controls_Tilt();
    void Controls_Joystick();
    void Language_English();
    void Language_Chinese();
    void Language_German();
    void Language_Spainish();
    void Language_French();
    void Language_Hindi();
    void Language_Japenese();
    void GraphicSelection();
    void ControlsSelection();
    void LanguageSelection();

    // Loading routines.
    engine::Routine Load();
    engine::Routine LoadNewScene();
    engine::Routine LoadDestructionScene();

private:
    using Panel = engine::ObjectRef MainMenu::*;
    // The lists hold pointers to ObjectRef members, so a handler names its panels as &M::Menu
    // without fetching the objects itself.
    void setPanels(std::initializer_list<Panel> show, std::initializer_list<Panel> hide);
    void clickSound();
    static bool backKeyPressed();
    // Picks graphics from memory: 2000 MB gives 1 and 2001 MB gives 2, while a software renderer
    // forces 0 whatever the memory. It overwrites the stored language, graphics and vibration, so
    // running it later would discard the player's own settings.
    void applyFirstRunDefaults();
    void payAchievementBonuses();
    // Sound and vibration count as on unless their preference holds exactly "False". The switch
    // handlers do not swap their own buttons; that happens here.
    void refreshSwitchButtons();
    void loadingLevelClick(bool locked, const char* levelKey, int level);
    void chooseHandling(int carPhy);
    void chooseMap(int season);
    void chooseLanguage(int language);
    engine::Routine loadAfterDelay(int buildIndex);

    int loadRequests_ = 0;  // the latest background load this menu asked for
};

}  // namespace game
