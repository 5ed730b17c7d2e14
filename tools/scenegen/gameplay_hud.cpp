#include "tools/scenegen/gameplay_hud.h"

namespace scenegen {

void keyFor(Object& button, const std::string& path, const std::string& action, bool backKey) {
    button.add("KeyButton").set("button", ref(path + ":Button")).set("action", action).set("backKey", backKey);
}

void addGameplayHud(ui::Kit& kit, Object& gameManager, Object& camera, const HudOptions& options) {
    // The speed blur of a boost lies under the HUD.
    Object& effects = kit.canvas("EffectsCanvas", 0, false);
    Object& blur = kit.image(effects, "SpeedBlur", "ui/vignette", ui::withAlpha(ui::palette::kPoliceBlue, 0.55f));
    blur.active(false);
    Scene& scene = kit.scene();
    Object& nitro = scene.root("NitroController");
    nitro.add("NOSControllerzz")
        .set("SpeedBlurr", ref("EffectsCanvas/SpeedBlur"))
        .set("NosImage", ref("GamePlayCanvas/GamePlayBtns/NitroBtn/Gauge:Image"));

    // Steering keys must never press a HUD button.
    Object& hud = kit.canvas("GamePlayCanvas", 10, false);
    Object& buttons = kit.group(hud, "GamePlayBtns");
    Object& controls = kit.group(hud, "ControlsButtons");
    // Out of the way while the player drives with the keys or a pad; back on a touch.
    controls.add("CanvasGroup");
    controls.add("TouchControlsShown").set("group", ref("GamePlayCanvas/ControlsButtons:CanvasGroup"));
    addTopBar(kit, buttons, gameManager, options);
    if (!options.roads) addObjectives(kit, buttons);
    addDrivingControls(kit, buttons, controls);
    addScorePopups(kit, hud);
    if (options.roads) {
        addDriftGauge(kit);
        // The chase pointer floats ahead of the camera and turns toward the criminal car.
        Object& pointer = camera.child("TargetPointer").position({0, 1.6f, 6});
        pointer.add("LookAtTargetController").set("smooth", true).set("damping", 6.0f);
        // A red arrow head, flat, its tip raised well up from the pointer's forward
        // axis: the camera sees its face, a triangle that leans toward the
        // criminal car, not the round base of a cone aimed away from it.
        pointer.child("Arrow")
            .rotation({25, 0, 0})
            .scale({0.5f, 0.9f, 0.22f})
            .add("MeshRenderer")
            .set("mesh", asset("builtin:cone"))
            .set("material", asset("materials/footage/siren_red"))
            .set("castShadows", false);
    }
    gameManager.set("GameManagerzz", "GamePlayButtons", ref("GamePlayCanvas/GamePlayBtns"))
        .set("GameManagerzz", "ControlsButtons", ref("GamePlayCanvas/ControlsButtons"));

    Object& dialogs = kit.canvas("DialogCanvas", 20, true);
    addResultDialogs(kit, dialogs, gameManager, options);
    addDialogs(kit, dialogs, gameManager, options);
    addTutorials(kit, dialogs, gameManager, options);
    addLoading(kit, dialogs, gameManager);  // last: over everything
}

}  // namespace scenegen
