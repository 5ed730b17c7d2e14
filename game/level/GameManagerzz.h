#pragma once
// The level controller of a gameplay scene: sets the level up from the saved
// choices, places the player's car, runs the timer, decides failure and
// completion, pays the results and answers the HUD's buttons.

#include <array>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "game/level/level_table.h"

namespace engine {
class AdvertisingService;
}

namespace game {

class DriftController;
class RectangleBannerAd_aa;

class GameManagerzz : public engine::Component {
public:
    engine::ObjectRef Helicopter;
    std::vector<engine::ObjectRef> PlayerCars;  // car templates by car index
    engine::ObjectRef PlayerCar;
    std::vector<engine::ObjectRef> PlayerInsPoint;  // 30 spawn points
    engine::AssetRef<engine::AudioClip> btn_click;
    bool MissionFailed = false;
    bool isALreadyPaused = false;
    bool LevelClear = false;
    engine::ObjectRef BustedText;
    engine::ObjectRef PauseDialogue, LevelCompleteDialogue, DriftLevelCompleteDialogue, LevelFailDialogue,
        ControlsSelectPanel;
    engine::ObjectRef GamePlayButtons, ControlsButtons;
    engine::ObjectRef TimerButton, GameScoreButton;
    engine::Ref<engine::Text> TimeShow;
    float timer = 0;
    float Maxtimer = 0, Halftimer = 0, ThirdfHalftimer = 0;
    int minutes = 0, seconds = 0;
    bool LevelClearAD = true;
    bool GameoverAd = true;
    engine::Ref<engine::Image> Healthbar;
    engine::ObjectRef Track01, Track02, Track04, OffRoadTrack;
    engine::ObjectRef Track01_Day, Track01_Night, Track02_Day, Track02_Night, Track04_Day, Track04_Night;
    engine::ObjectRef OffRoadTrack_Summer, OffRoadTrack_Winter, OffRoadTrack_Autmn;
    engine::ObjectRef City, City_Day, City_Night, City_Snow;
    // Level_1 .. Level_20 and Des_Level_1 .. Des_Level_10 (index n - 1).
    std::array<engine::ObjectRef, 20> Level_;
    std::array<engine::ObjectRef, 10> Des_Level_;
    engine::ObjectRef Track01_Traffic, Track02_Traffic, Track04_Traffic, OffRoadTrack_Traffic;
    int BounsScore = 0;
    engine::Ref<engine::Text> BonusScoreText, EarnedScoreText, DeductedScoreText, TotalWinsScoreText, DriftPointsText,
        DriftTotalCoinsWinsText, DriftBonusScoreText;
    engine::ObjectRef SirenSounddd, SirenONBtn, SirenOFFBtn;
    engine::ObjectRef ChaseBadge_1, ChaseBadge_2, ChaseBadge_3, ChaseBadge_Dark_1, ChaseBadge_Dark_2, ChaseBadge_Dark_3;
    engine::ObjectRef DriftBadge_1, DriftBadge_2, DriftBadge_3, DriftBadge_Dark_1, DriftBadge_Dark_2, DriftBadge_Dark_3;
    int ControlsCounter = 0;
    engine::Ref<engine::Image> TiltImg, SteerImg, ArrowImg, JoystickImg;
    engine::AssetRef<engine::Sprite> ControlSelected, ControlUnSelected;
    engine::Ref<DriftController> DriftControllerScript;
    engine::ObjectRef LoadingPanel, RateusPanel, TutorialPanel, DriftingTutorialPanel, DestructionTutorialPanel;
    engine::ObjectRef DriftBGMusicc, DriftBGONBtn, DriftBGOFFBtn, DriftBUTTON;
    bool Task1 = false, Task2 = false, Task3 = false, Task4 = false;
    engine::Ref<engine::AdvertisingService> AdCallerScriptComboObj;
    engine::Ref<RectangleBannerAd_aa> RectangleBannerAd_aaScript;

    // Lifecycle: creation step, level start, every-frame step, disable step.
    void awake() override;
    void start() override;
    void update() override;
    void onDisable() override;
    void onApplicationPause(bool paused) override;

    // Car placement, called once by the level start.
    void PlayerCar_Ins_Call();
    // Delayed calls.
    void DelayTutorialShow();
    void DelayPaused();
    void DelayMissionComplete();
    // Step-wise routine before every scene load.
    engine::Routine Load();
    void LevelUnlockSet();

    // Button handlers.
    void Next();
    void PauseClick();
    void Resume();
    void RestartLevel();
    void MainMenu();
    void Controls_SelectBtn();
    void Controls_Arrows();
    void Controls_Steering();
    void Controls_Tilt();
    void Controls_Joystick();
    void SteeringControlSelect();
    void TiltControlSelect();
    void TouchControlSelect();
    void Siren_ONClick();
    void Siren_OffClick();
    void DriftBG_ONClick();
    void DriftBG_OffClick();
    void RateusPanelBtn_Click();
    void RateusPanel_Cross_Btn_Click();
    void ControlsSelection();
    // In destruction mode, puts the car back at the level's start point.
    void Player_ResetPoint(engine::GameObject* car);

private:
    void applyRoadLevel(int level, bool drift);
    void showTrack(level_table::Track track, level_table::Variant variant);
    void applyQualityLevel();
    void applyControlScheme();
    void applySiren();
    void countDown();
    void requestDelayPaused(float delay);
    // Completion of each mode, in the first completed frame.
    void completeLevel(int gameMode);
    void CopChaseComplete();
    void DriftComplete();
    void DestructionComplete();
    // Lights the stars of the rating and sets BounsScore; the drift dialog has its own stars.
    void rateLevel(bool drift);
    void rateOffer(int level);
    void showBanners();
    void hideBanners();
    void click();

    // The last DelayPaused request, so that a stopped clock does not pile up copies of it.
    double lastDelayPausedAt_ = -1;
    float lastDelayPausedDelay_ = 0;
};

}  // namespace game
