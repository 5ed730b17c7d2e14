// The drift HUD of scene 2 (drift levels only): the tyre gauge that fills
// while the car drifts, with the multiplier inside it, and the level's target.

#include "tools/scenegen/gameplay_hud.h"

namespace scenegen {

using namespace ui;

void addDriftGauge(Kit& kit) {
    Object& canvas = kit.canvas("HudCanvas", 11, false);
    auto driftOnly = [](Object& o) { o.add("ShownByPref").set("key", "ModeDB").set("values", Json::array({1})); };

    // The track of the gauge lies under it: children would draw over the fill.
    Object& backing = kit.image(canvas, "DriftTireBacking", "ui/circle", palette::kNightBlue);
    place(backing, kTop, {0, -138}, {176, 176});
    driftOnly(backing);
    place(kit.image(backing, "Track", "ui/ring", withAlpha(palette::kPanelLine, 1)), kCenter, {0, 0}, {156, 156});
    Object& caption = kit.label(backing, "Caption", texts("drift"), {20, palette::kTextMuted, true});
    place(caption, kBottom, {0, 34}, {110, 28});

    Object& gauge = kit.image(canvas, "DriftTire", "ui/ring", palette::kGold);
    place(gauge, kTop, {0, -148}, {156, 156});
    gauge.set("Image", "type", 2)
        .set("Image", "fillMethod", 2)
        .set("Image", "fillOrigin", 2)
        .set("Image", "fillAmount", 0.0f);
    driftOnly(gauge);
    Object& multiplier = kit.text(gauge, "DriftText", "", numberStyle(54));
    place(multiplier, kCenter, {0, 8}, {110, 70});

    Object& target = kit.image(canvas, "DriftTargetScore", "ui/pill", palette::kNightBlue);
    // Right-aligned under the score box, clear of the gauge.
    place(target, kTop, {210, -150}, {220, 110});
    driftOnly(target);
    Object& label = kit.label(target, "Caption", texts("target"), {type_scale::kCaption, palette::kGold, true});
    place(label, kTop, {0, -6}, {196, 40});
    Object& value = kit.text(target, "TargetText", "0", numberStyle(50));
    place(value, kBottom, {0, 8}, {190, 56});
}

}  // namespace scenegen
