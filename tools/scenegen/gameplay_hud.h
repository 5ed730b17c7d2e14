#pragma once
// The HUD and dialogs of the two gameplay scenes, wired to the level
// controller: the paths the game's code looks up ("HudCanvas/DriftTire",
// "GamePlayCanvas/GamePlayBtns/Score/ScoreShow" ...), the controller's
// references to its dialogs, texts, stars and panels, and its button handlers.

#include "tools/scenegen/ui_kit.h"

namespace scenegen {

// The component that answers the HUD's buttons.
inline constexpr const char* kLevelController = "GameManager:GameManagerzz";

struct HudOptions {
    bool roads = true;  // scene 2 (cop chase, drift, free ride); false: the city (destruction)
};

// Adds the HUD canvases to the scene and sets the HUD fields of the
// GameManagerzz on `gameManager`. `camera` carries the chase target pointer.
void addGameplayHud(ui::Kit& kit, Object& gameManager, Object& camera, const HudOptions& options);

// A key for the button at `path` (KeyButton): the player's control `action`
// ("pause", "reset" ...; empty for none) and, with `backKey`, Escape.
void keyFor(Object& button, const std::string& path, const std::string& action, bool backKey);

// The parts (one file each).
void addTopBar(ui::Kit& kit, Object& buttons, Object& gameManager, const HudOptions& options);
void addScorePopups(ui::Kit& kit, Object& canvas);
void addObjectives(ui::Kit& kit, Object& buttons);
void addDriftGauge(ui::Kit& kit);
void addDrivingControls(ui::Kit& kit, Object& buttons, Object& controls);
void addDialogs(ui::Kit& kit, Object& canvas, Object& gameManager, const HudOptions& options);
void addResultDialogs(ui::Kit& kit, Object& canvas, Object& gameManager, const HudOptions& options);
void addTutorials(ui::Kit& kit, Object& canvas, Object& gameManager, const HudOptions& options);
void addLoading(ui::Kit& kit, Object& canvas, Object& gameManager);

}  // namespace scenegen
