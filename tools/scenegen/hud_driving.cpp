// The driving controls: on the left the steering of the four schemes (arrows,
// tilt, wheel, joystick; the current one is shown), on the right the gas,
// brake and handbrake, with nitro, reset and repair above them.

#include "tools/scenegen/gameplay_hud.h"

namespace scenegen {

using namespace ui;

namespace {

// Builds the touch controls under two parents: the steering schemes, pedals and handbrake go into
// controls, while nitro, reset and repair go into buttons. addDrivingControls calls addSteering
// for the left side, then adds the right side itself. The pieces are wired to their components by
// path strings, those of the steering starting from kControls, so an object renamed here needs the
// same change in its path.
constexpr const char* kControls = "GamePlayCanvas/ControlsButtons";

// A control held with a finger; the channels of OnScreenPedal: 0 steer,
// 1 throttle, 2 brake, 3 handbrake.
Object& pedal(Kit& kit, Object& parent, const std::string& name, const std::string& icon, engine::Color color, Anchor a,
              engine::Vec2 offset, engine::Vec2 size, int channel, float value) {
    Object& p = kit.image(parent, name, "ui/rounded-shadow", color);
    place(p, a, offset, size);
    // The finger has to hit this image for the OnScreenPedal on it to be held, so it must take
    // raycasts.
    p.set("Image", "raycastTarget", true);
    p.add("OnScreenPedal").set("channel", channel).set("value", value);
    // Half the shorter side keeps the icon square on an oblong pedal: the gas at 220 by 300 gets
    // an icon of 110, an arrow at 210 by 210 one of 105.
    const float side = std::min(size.x, size.y) * 0.5f;
    place(kit.icon(p, "Icon", icon, palette::kText), kCenter, {0, 0}, {side, side});
    return p;
}

void addSteering(Kit& kit, Object& controls) {
    const engine::Color pad = withAlpha(palette::kNightBlue, 0.8f);
    Object& arrows = kit.group(controls, "Arrows");
    // Both arrows feed channel 0 and differ only in sign, -1 for left and 1 for right. They start
    // 240 apart and are 210 wide, which leaves a gap of 30.
    pedal(kit, arrows, "Left", "arrow_left", pad, kBottomLeft, {40, 40}, {210, 210}, 0, -1);
    pedal(kit, arrows, "Right", "arrow_right", pad, kBottomLeft, {280, 40}, {210, 210}, 0, 1);

    // This scheme has nothing to touch: the group holds just a hint, so no input component is
    // added to it.
    Object& tilt = kit.group(controls, "Tilt");
    Object& hint = kit.image(tilt, "Hint", "ui/pill", pad);
    place(hint, kBottomLeft, {40, 60}, {460, 112});
    place(kit.icon(hint, "Icon", "tilt", palette::kText), kLeft, {28, 0}, {64, 64});
    Object& hintText = kit.label(hint, "Label", texts("tilt_hint"), {type_scale::kCaption, palette::kText, true});
    place(hintText, kLeft, {110, 0}, {320, 80});

    Object& wheel = kit.image(controls, "Wheel", "ui/circle", pad);
    place(wheel, kBottomLeft, {40, 30}, {360, 360});
    wheel.set("Image", "raycastTarget", true);
    place(kit.image(wheel, "Rim", "ui/ring", withAlpha(palette::kText, 0.5f)), kCenter, {0, 0}, {330, 330});
    place(kit.icon(wheel, "Hub", "steering", withAlpha(palette::kText, 0.9f)), kCenter, {0, 0}, {150, 150});
    Object& grip = kit.image(wheel, "Grip", "ui/circle", palette::kPoliceBlue);
    place(grip, kCenter, {0, 140}, {60, 60});
    // gripRadius repeats the grip's starting offset of 140 above the centre, so change the two
    // together. With a grip 60 wide its outer edge lies 170 from the centre, inside the wheel's
    // 180.
    wheel.add("SteeringWheelControl")
        .set("grip", ref(std::string(kControls) + "/Wheel/Grip:RectTransform"))
        .set("gripRadius", 140.0f)
        .set("maxAngle", 180.0f);

    Object& stick = kit.image(controls, "Joystick", "ui/circle", pad);
    place(stick, kBottomLeft, {50, 40}, {320, 320});
    stick.set("Image", "raycastTarget", true);
    place(kit.image(stick, "Ring", "ui/ring", withAlpha(palette::kPanelLine, 1)), kCenter, {0, 0}, {300, 300});
    Object& knob = kit.image(stick, "Knob", "ui/circle", palette::kPoliceBlue);
    place(knob, kCenter, {0, 0}, {140, 140});
    place(kit.icon(knob, "Icon", "joystick", palette::kText), kCenter, {0, 0}, {70, 70});
    stick.add("JoystickControl")
        .set("knob", ref(std::string(kControls) + "/Joystick/Knob:RectTransform"))
        .set("radius", 100.0f);

    // The four schemes share the bottom left corner and none is turned off here, so the choice of
    // the one to show rests with this component. It gets the root of each by path, so the object
    // names above must match.
    controls.add("ControlSchemeSwitch")
        .set("arrows", ref(std::string(kControls) + "/Arrows"))
        .set("tilt", ref(std::string(kControls) + "/Tilt"))
        .set("wheel", ref(std::string(kControls) + "/Wheel"))
        .set("joystick", ref(std::string(kControls) + "/Joystick"));
}

}  // namespace

void addDrivingControls(Kit& kit, Object& buttons, Object& controls) {
    addSteering(kit, controls);
    pedal(kit, controls, "Gas", "gas", withAlpha(palette::kPoliceBlue, 0.9f), kBottomRight, {-40, 36}, {220, 300}, 1,
          1);
    // Offsets from the right edge are negative. Gas and brake are both 220 wide and sit 250 apart,
    // which leaves 30 between them.
    pedal(kit, controls, "Brake", "brake", withAlpha(palette::kPoliceRed, 0.9f), kBottomRight, {-290, 36}, {220, 220},
          2, 1);
    // Built by hand because pedal() would give a rounded rectangle and an icon of 70; this one is
    // a circle with an icon of 80. Its OnScreenPedal is set up the same way.
    Object& handbrake = kit.image(controls, "Handbrake", "ui/circle", withAlpha(palette::kNightBlue, 0.85f));
    place(handbrake, kBottomRight, {-330, 290}, {140, 140});
    handbrake.set("Image", "raycastTarget", true);
    handbrake.add("OnScreenPedal").set("channel", 3).set("value", 1.0f);
    place(kit.icon(handbrake, "Icon", "handbrake", palette::kText), kCenter, {0, 0}, {80, 80});

    // Nitro: the ring around the button is the gauge.
    Object& nitro = kit.roundButton(buttons, "NitroBtn", "nitro", palette::kNightBlue,
                                    {{"NitroController:NOSControllerzz", "NOSbtn_Clickk"}});
    place(nitro, kBottomRight, {-65, 370}, {170, 170});
    Object& gauge = kit.image(nitro, "Gauge", "ui/ring", {0.45f, 0.85f, 1.0f, 1});
    fill(gauge, -6);
    // The fill amount of 1 makes the ring start full.
    gauge.set("Image", "type", 2)
        .set("Image", "fillMethod", 2)
        .set("Image", "fillOrigin", 0)
        .set("Image", "fillAmount", 1.0f);

    // The player car binds these two by their paths when it is placed.
    Object& reset = kit.roundButton(buttons, "CarResetBtn", "reset", palette::kNightBlue, {});
    place(reset, kBottomRight, {-90, 570}, {120, 120});
    // The path is written out in full, so it has to follow the name CarResetBtn and its parents.
    keyFor(reset, "GamePlayCanvas/GamePlayBtns/CarResetBtn", "reset", false);
    place(kit.roundButton(buttons, "CarDeformBtn", "wrench", palette::kNightBlue, {}), kBottomRight, {-90, 710},
          {120, 120});
}

}  // namespace scenegen
