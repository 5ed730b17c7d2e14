#include "game/level/GameManagerzz.h"

#include "engine/core/registry.h"
#include "engine/platform/advertising.h"
#include "game/level/DriftController.h"
#include "game/services/RectangleBannerAd_aa.h"

namespace game {

// Placeholder bodies: the level controller's behaviour is being written.
void GameManagerzz::awake() {}
void GameManagerzz::start() {}
void GameManagerzz::update() {}
void GameManagerzz::onDisable() {}
void GameManagerzz::onApplicationPause(bool) {}
void GameManagerzz::PlayerCar_Ins_Call() {}
void GameManagerzz::DelayTutorialShow() {}
void GameManagerzz::DelayPaused() {}
void GameManagerzz::DelayMissionComplete() {}
engine::Routine GameManagerzz::Load() { co_return; }
void GameManagerzz::LevelUnlockSet() {}
void GameManagerzz::Next() {}
void GameManagerzz::PauseClick() {}
void GameManagerzz::Resume() {}
void GameManagerzz::RestartLevel() {}
void GameManagerzz::MainMenu() {}
void GameManagerzz::Controls_SelectBtn() {}
void GameManagerzz::Controls_Arrows() {}
void GameManagerzz::Controls_Steering() {}
void GameManagerzz::Controls_Tilt() {}
void GameManagerzz::Controls_Joystick() {}
void GameManagerzz::SteeringControlSelect() {}
void GameManagerzz::TiltControlSelect() {}
void GameManagerzz::TouchControlSelect() {}
void GameManagerzz::Siren_ONClick() {}
void GameManagerzz::Siren_OffClick() {}
void GameManagerzz::DriftBG_ONClick() {}
void GameManagerzz::DriftBG_OffClick() {}
void GameManagerzz::RateusPanelBtn_Click() {}
void GameManagerzz::RateusPanel_Cross_Btn_Click() {}
void GameManagerzz::ControlsSelection() {}
void GameManagerzz::Player_ResetPoint(engine::GameObject*) {}

PURSUIT_COMPONENT(GameManagerzz) {
    t.field("timer", &GameManagerzz::timer);
    t.field("LevelClear", &GameManagerzz::LevelClear);
    t.field("MissionFailed", &GameManagerzz::MissionFailed);
    t.field("isALreadyPaused", &GameManagerzz::isALreadyPaused);
    t.field("Task1", &GameManagerzz::Task1);
    t.field("Task2", &GameManagerzz::Task2);
    t.field("Task3", &GameManagerzz::Task3);
    t.field("Task4", &GameManagerzz::Task4);
}

}  // namespace game
