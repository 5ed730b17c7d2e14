// The top of the HUD: time and score in the middle with the criminal's health
// bar under them, pause and the switches on the right; and the pop-ups of
// points earned and lost.

#include "tools/scenegen/gameplay_hud.h"

namespace scenegen {

using namespace ui;

namespace {

// A round switch: lit while on; off, the icon dims and a red cross sits on it.
Object& switchButton(Kit& kit, Object& parent, const std::string& name, const std::string& icon, bool on,
                     const std::string& method) {
    Object& b = kit.roundButton(parent, name, icon, on ? palette::kPoliceBlue : palette::kNightBlue,
                                {{kLevelController, method}});
    fill(b);
    if (!on) {
        b.inside("Icon").set("Image", "color", color(withAlpha(palette::kTextMuted, 0.55f)));
        Object& badge = kit.image(b, "Off", "ui/circle", palette::kPoliceRed);
        place(badge, kBottomRight, {4, -4}, {46, 46});
        place(kit.icon(badge, "Cross", "close", palette::kText), kCenter, {0, 0}, {30, 30});
    }
    return b;
}

// A box of the top bar: a pill with an icon and a value.
Object& infoBox(Kit& kit, Object& parent, const std::string& name, engine::Vec2 offset, const std::string& icon,
                engine::Color iconColor, const std::string& valueName, const std::string& initial) {
    Object& box = kit.image(parent, name, "ui/pill", palette::kNightBlue);
    place(box, kTop, offset, {300, 96});
    place(kit.icon(box, "Icon", icon, iconColor), kLeft, {26, 0}, {52, 52});
    Object& value = kit.text(box, valueName, initial, numberStyle(58));
    value.set("RectTransform", "anchoredPosition", vec(30, 0)).set("RectTransform", "sizeDelta", vec(-110, -16));
    return box;
}

}  // namespace

void addTopBar(Kit& kit, Object& buttons, Object& gameManager, const HudOptions& options) {
    infoBox(kit, buttons, "Timer", {-170, -28}, "timer", palette::kText, "TimeShow", "00:00");
    infoBox(kit, buttons, "Score", {170, -28}, "star_filled", palette::kGold, "ScoreShow", "0");
    gameManager.set("GameManagerzz", "TimerButton", ref("GamePlayCanvas/GamePlayBtns/Timer"))
        .set("GameManagerzz", "GameScoreButton", ref("GamePlayCanvas/GamePlayBtns/Score"))
        .set("GameManagerzz", "TimeShow", ref("GamePlayCanvas/GamePlayBtns/Timer/TimeShow:Text"));

    Object& pause =
        kit.roundButton(buttons, "PauseBtn", "pause", palette::kNightBlue, {{kLevelController, "PauseClick"}});
    place(pause, kTopRight, {-32, -28}, {120, 120});
    keyFor(pause, "GamePlayCanvas/GamePlayBtns/PauseBtn", "pause", true);
    Object& controls = kit.roundButton(buttons, "ControlsBtn", "steering", palette::kNightBlue,
                                       {{kLevelController, "Controls_SelectBtn"}});
    place(controls, kTopRight, {-168, -28}, {120, 120});

    Object& siren = kit.group(buttons, "Siren");
    place(siren, kTopRight, {-304, -28}, {120, 120});
    switchButton(kit, siren, "SirenON", "siren", true, "Siren_OffClick");
    switchButton(kit, siren, "SirenOFF", "siren", false, "Siren_ONClick").active(false);
    gameManager.set("GameManagerzz", "SirenONBtn", ref("GamePlayCanvas/GamePlayBtns/Siren/SirenON"))
        .set("GameManagerzz", "SirenOFFBtn", ref("GamePlayCanvas/GamePlayBtns/Siren/SirenOFF"));

    if (options.roads) {
        // Shown by the drift scorer once the points pass 20 (drift levels 2 and up).
        Object& music = kit.group(buttons, "DriftMusic").active(false);
        place(music, kTopRight, {-440, -28}, {120, 120});
        switchButton(kit, music, "MusicON", "music", true, "DriftBG_OffClick");
        switchButton(kit, music, "MusicOFF", "music", false, "DriftBG_ONClick").active(false);
        gameManager.set("GameManagerzz", "DriftBUTTON", ref("GamePlayCanvas/GamePlayBtns/DriftMusic"))
            .set("GameManagerzz", "DriftBGONBtn", ref("GamePlayCanvas/GamePlayBtns/DriftMusic/MusicON"))
            .set("GameManagerzz", "DriftBGOFFBtn", ref("GamePlayCanvas/GamePlayBtns/DriftMusic/MusicOFF"));

        // The criminal's health: the controller finds the fill by its tag.
        Object& health = kit.image(buttons, "EnemyHealth", "ui/pill", palette::kNightBlue);
        place(health, kTop, {0, -140}, {640, 72});
        health.add("ShownByPref").set("key", "ModeDB").set("values", Json::array({0}));
        place(kit.icon(health, "Icon", "car", palette::kPoliceRed), kLeft, {24, 0}, {48, 48});
        Object& caption = kit.label(health, "Caption", texts("criminal"),
                                    {type_scale::kCaption, palette::kPoliceRed, true, engine::TextAnchor::MiddleLeft});
        place(caption, kLeft, {82, 0}, {200, 52});
        Object& track = kit.image(health, "Track", "ui/rounded-small", {0.02f, 0.03f, 0.08f, 0.9f});
        place(track, kRight, {-28, 0}, {320, 30});
        Object& bar = kit.image(track, "Fill", "ui/white", palette::kPoliceRed).tag("EnemyHealthbar");
        fill(bar, 4);
        bar.set("Image", "type", 2).set("Image", "fillMethod", 0).set("Image", "fillAmount", 1.0f);
    }
}

void addScorePopups(Kit& kit, Object& canvas) {
    // Empty until the player car writes them; they pop in when shown.
    struct Popup {
        const char* name;
        engine::Color color;
        float x;
    };
    for (const Popup& p :
         {Popup{"ScoreEarnedText", palette::kGold, -300}, Popup{"ScoreDeductedText", palette::kPoliceRed, 300}}) {
        Object& t = kit.text(canvas, p.name, "", numberStyle(84));
        place(t, kTop, {p.x, -250}, {240, 110});
        t.set("Text", "color", color(p.color));
        t.add("CanvasGroup");
        t.add("PanelIntro").set("duration", 0.15f).set("offset", vec(0, -30)).set("fromScale", 0.6f);
    }
}

}  // namespace scenegen
