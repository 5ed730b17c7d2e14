// The dialogs over a level: pause, the controls panel, failure, the rate
// offer, the busted banner and the loading cover.

#include <tuple>

#include "engine/input/controls.h"
#include "tools/scenegen/gameplay_hud.h"

namespace scenegen {

using namespace ui;

namespace {

// Must be the name addGameplayHud gives the canvas it passes in as `canvas`. The functions below
// build objects through that reference but write their scene references as paths from this string,
// so a rename on one side only leaves the paths pointing at nothing.
constexpr const char* kDialogs = "DialogCanvas";

// `key` looks up the wording in texts(). Callers pass a negative `y`, such as -56, to drop the
// caption below the bottom edge of its round button.
Object& caption(Kit& kit, Object& parent, const std::string& key, float y) {
    Object& c = kit.label(parent, "Caption", texts(key), captionStyle());
    place(c, kBottom, {0, y}, {220, 44});
    return c;
}

// One footer button. `text` is a key for texts(), not the wording itself, and `method` is the name
// of a handler on kLevelController, so a misspelt method still compiles.
struct Action {
    const char* name;
    const char* icon;
    const char* text;
    const char* method;
};

// The foot of a dialog: a quiet action on the left, the main one on the right.
void footer(Kit& kit, Object& panel, const Action* left, const Action& main) {
    // `left` may be null, as in the rate offer; the main button then keeps its place on the right
    // and the left corner stays empty.
    if (left)
        place(kit.pillButton(panel, left->name, left->icon, texts(left->text), palette::kPanelLine,
                             {{kLevelController, left->method}}),
              kBottomLeft, {56, 52}, {360, 112});
    place(kit.pillButton(panel, main.name, main.icon, texts(main.text), palette::kPoliceBlue,
                         {{kLevelController, main.method}}),
          kBottomRight, {-56, 52}, {420, 112});
}

// Shared by the pause and failure dialogs. It is a named constant because footer takes the left
// action by pointer.
constexpr Action kMenu{"MenuBtn", "home", "menu", "MainMenu"};

// Beside the pause panel, under where the rectangle banner shows: the keys and
// pad controls as bound now (ControlsCard writes them), as the README lists them.
void addControlsCard(Kit& kit, Object& pause) {
    // Moves the whole dialog panel 230 to the right to make room for the card. The buttons are
    // children of the panel and move with it.
    pause.inside("Panel").set("RectTransform", "anchoredPosition", vec(230, 0));
    Object& card = kit.panel(pause, "ControlsCard");
    place(card, kLeft, {30, -150}, {460, 640});
    const std::string path = std::string(kDialogs) + "/PauseDialogue/ControlsCard";
    Object& title = kit.label(card, "Title", texts("controls_card"), {type_scale::kCaption, palette::kText, true});
    place(title, kTop, {0, -18}, {-40, 52});
    // Anchored to both side edges, the title takes its width relative to the card: -40 means 460 -
    // 40 = 420. This has to follow place(), which is given a plain kTop anchor.
    title.set("RectTransform", "anchorMin", vec(0, 1)).set("RectTransform", "anchorMax", vec(1, 1));
    // Filled in the order of engine::controls::Action, so entry i belongs to action i. The
    // component receives no action names, only this order.
    Json bindings = Json::array();
    // A new action in the engine gets its row here by itself, but it also needs a text under
    // "act_" plus its name.
    for (int i = 0; i < engine::controls::kActionCount; ++i) {
        const std::string action = engine::controls::actionName(static_cast<engine::controls::Action>(i));
        // Rows go down in steps of 48: row 0 at -80, row 1 at -128, row 2 at -176. At 44 high they
        // leave a gap of 4.
        const float y = -80 - 48.0f * static_cast<float>(i);
        Object& l = kit.label(card, "Label_" + action, texts("act_" + action),
                              {22, palette::kTextMuted, true, engine::TextAnchor::MiddleLeft});
        place(l, kTopLeft, {24, y}, {220, 44});
        // Empty on purpose: the ControlsCard component fills it in through the reference added
        // below, whose path must repeat this object's name.
        Object& b =
            kit.text(card, "Binding_" + action, "", {22, palette::kText, true, engine::TextAnchor::MiddleRight});
        place(b, kTopRight, {-24, y}, {200, 44});
        bindings.push_back(ref(path + "/Binding_" + action + ":Text"));
    }
    Object& hint = kit.label(card, "Hint", texts("rebind_hint"), {20, palette::kTextMuted, false});
    place(hint, kBottom, {0, 14}, {-40, 40});
    // The same stretch as the title, along the bottom edge: 20 free on each side.
    hint.set("RectTransform", "anchorMin", vec(0, 0)).set("RectTransform", "anchorMax", vec(1, 0));
    card.add("ControlsCard").set("bindings", bindings);
}

void addPause(Kit& kit, Object& canvas, Object& gameManager) {
    // Built inactive, so the dialog stays hidden until it is activated through the reference
    // stored in the controller's PauseDialogue field.
    Object& pause = kit.dialog(canvas, "PauseDialogue", texts("paused"), {1040, 620}).active(false);
    Object& panel = pause.inside("Panel");
    Object& restart =
        kit.roundButton(panel, "RestartBtn", "restart", palette::kNightBlue, {{kLevelController, "RestartLevel"}});
    // The two round buttons sit at -150 and 150 and are 150 wide, so their inner edges are at -75
    // and 75.
    place(restart, kCenter, {-150, 40}, {150, 150});
    caption(kit, restart, "restart", -56);
    Object& controls = kit.roundButton(panel, "ControlsBtn", "steering", palette::kNightBlue,
                                       {{kLevelController, "Controls_SelectBtn"}});
    place(controls, kCenter, {150, 40}, {150, 150});
    caption(kit, controls, "controls_short", -56);
    footer(kit, panel, &kMenu, {"ResumeBtn", "play", "resume", "Resume"});
    // The key that paused resumes.
    keyFor(pause.inside("Panel/ResumeBtn"), std::string(kDialogs) + "/PauseDialogue/Panel/ResumeBtn", "pause", true);
    gameManager.set("GameManagerzz", "PauseDialogue", ref(std::string(kDialogs) + "/PauseDialogue"));
    addControlsCard(kit, pause);
}

void addControlsPanel(Kit& kit, Object& canvas, Object& gameManager) {
    Object& dialog = kit.dialog(canvas, "ControlsSelectPanel", texts("controls"), {1360, 600}).active(false);
    Object& panel = dialog.inside("Panel");
    // Narrows the title by 300, which leaves 150 at each side when it is centred; the close button
    // takes up 30 to 134 from the left.
    dialog.inside("Panel/Title").set("RectTransform", "sizeDelta", vec(-300, 110));
    // Choosing a scheme closes the panel; the close button leaves it as it was.
    dialog.add("Closable");
    Object& close = kit.roundButton(panel, "CloseBtn", "close", palette::kNightBlue,
                                    {{std::string(kDialogs) + "/ControlsSelectPanel:Closable", "Close"}});
    place(close, kTopLeft, {30, -30}, {104, 104});
    // The empty action binds no player control, so only Escape presses this button.
    keyFor(close, std::string(kDialogs) + "/ControlsSelectPanel/Panel/CloseBtn", "", true);
    Object& hint = kit.label(panel, "Hint", texts("controls_hint"), bodyStyle());
    place(hint, kTop, {0, -162}, {1000, 56});
    // One tile of the panel. `handler` and `click` are both attached to the same button, and
    // `field` names the controller's field that receives the tile's Image.
    struct Choice {
        const char* name;
        const char* icon;
        const char* text;
        const char* handler;
        const char* click;  // the handler that only clicks
        const char* field;
    };
    // Arrows and Joystick share the click handler TouchControlSelect; their own handlers are what
    // tell the two apart.
    const Choice choices[] = {
        {"Arrows", "arrow_left", "arrows", "Controls_Arrows", "TouchControlSelect", "ArrowImg"},
        {"Steering", "steering", "wheel", "Controls_Steering", "SteeringControlSelect", "SteerImg"},
        {"Tilt", "tilt", "tilt", "Controls_Tilt", "TiltControlSelect", "TiltImg"},
        {"Joystick", "joystick", "joystick", "Controls_Joystick", "TouchControlSelect", "JoystickImg"},
    };
    // Four tiles in steps of 310 land at -465, -155, 155 and 465, centred on the panel. At 210
    // wide they are 100 apart, and the outer edges at 570 stay within the panel's half width of
    // 680. A fifth tile needs a new start and step.
    float x = -465;
    for (const Choice& c : choices) {
        // Marked (a filled disc) or not (a ring): the controller swaps the sprite.
        const bool marked = std::string(c.name) == "Steering";
        Object& tile = kit.roundButton(panel, c.name, c.icon, palette::kPoliceBlue,
                                       {{kLevelController, c.handler}, {kLevelController, c.click}});
        place(tile, kCenter, {x, -26}, {210, 210});
        tile.set("Image", "sprite", asset(marked ? "ui/circle" : "ui/ring"));
        // Hides the ring that roundButton adds. With it on, the marked tile would show a ring too,
        // and the two states would be harder to tell apart.
        tile.inside("Ring").active(false);
        caption(kit, tile, c.text, -62);
        gameManager.set("GameManagerzz", c.field,
                        ref(std::string(kDialogs) + "/ControlsSelectPanel/Panel/" + c.name + ":Image"));
        x += 310;
    }
    // The sprites for marked and unmarked must be the same two the tiles start with above, or the
    // look changes at the first swap.
    gameManager.set("GameManagerzz", "ControlsSelectPanel", ref(std::string(kDialogs) + "/ControlsSelectPanel"))
        .set("GameManagerzz", "ControlSelected", asset("ui/circle"))
        .set("GameManagerzz", "ControlUnSelected", asset("ui/ring"));
}

void addFailure(Kit& kit, Object& canvas, Object& gameManager) {
    Object& dialog = kit.dialog(canvas, "LevelFailDialogue", texts("mission_failed"), {1040, 700}).active(false);
    dialog.inside("Panel/Title").set("Text", "color", color(palette::kPoliceRed));
    Object& panel = dialog.inside("Panel");
    Object& badge = kit.image(panel, "Badge", "ui/circle", withAlpha(palette::kPoliceRed, 0.18f));
    place(badge, kTop, {0, -170}, {150, 150});
    // The icon is a child of the badge, so it stays centred on the disc wherever the badge is
    // placed.
    place(kit.icon(badge, "Icon", "timer", palette::kPoliceRed), kCenter, {0, 0}, {90, 90});
    // The title of the failure: the controller's mode decides it in cop chase and destruction.
    Object& title = kit.label(panel, "FailedText", texts("time_up"), headingStyle());
    place(title, kCenter, {0, -12}, {900, 90});
    const Texts& chase = texts("failed_chase");
    const Texts& timeOver = texts("time_over");
    // Both lists hold plain strings with no language names, so the order zh, de, es, fr, hi, ja
    // carries the meaning and must stay the same in both.
    title.add("MFailedText")
        .set("ChaseTranslations", strings({chase.zh, chase.de, chase.es, chase.fr, chase.hi, chase.ja}))
        .set("DestructionTranslations",
             strings({timeOver.zh, timeOver.de, timeOver.es, timeOver.fr, timeOver.hi, timeOver.ja}));
    Object& hint = kit.label(panel, "Hint", texts("failed_hint"), bodyStyle());
    place(hint, kCenter, {0, -96}, {900, 56});
    footer(kit, panel, &kMenu, {"RestartBtn", "restart", "restart", "RestartLevel"});
    gameManager.set("GameManagerzz", "LevelFailDialogue", ref(std::string(kDialogs) + "/LevelFailDialogue"));
}

void addRateOffer(Kit& kit, Object& canvas, Object& gameManager) {
    Object& dialog = kit.dialog(canvas, "RateusPanel", texts("rate_title"), {1040, 660}).active(false);
    Object& panel = dialog.inside("Panel");
    dialog.inside("Panel/Title").set("RectTransform", "sizeDelta", vec(-300, 110));
    Object& close = kit.roundButton(panel, "CloseBtn", "close", palette::kNightBlue,
                                    {{kLevelController, "RateusPanel_Cross_Btn_Click"}});
    place(close, kTopLeft, {30, -30}, {104, 104});
    keyFor(close, std::string(kDialogs) + "/RateusPanel/Panel/CloseBtn", "", true);
    // Five stars at -240, -120, 0, 120 and 240; at 104 wide they leave gaps of 16. They get no
    // handler here: the rating goes through the footer button.
    for (int i = 0; i < 5; ++i) {
        Object& s = kit.star(panel, "Star" + std::to_string(i + 1), true);
        place(s, kTop, {-240.0f + 120.0f * static_cast<float>(i), -176}, {104, 104});
    }
    Object& body = kit.label(panel, "Body", texts("rate_body"), bodyStyle());
    place(body, kCenter, {0, -54}, {860, 120});
    footer(kit, panel, nullptr, {"RateBtn", "star_filled", "rate_now", "RateusPanelBtn_Click"});
    gameManager.set("GameManagerzz", "RateusPanel", ref(std::string(kDialogs) + "/RateusPanel"));
}

void addBusted(Kit& kit, Object& canvas, Object& gameManager) {
    Object& band = kit.image(canvas, "BustedText", "ui/white", withAlpha(palette::kNightBlueDeep, 0.9f));
    place(band, kCenter, {0, 60}, {1920, 300});
    // Stretches the band across the canvas at mid height.
    band.set("RectTransform", "anchorMin", vec(0, 0.5f)).set("RectTransform", "anchorMax", vec(1, 0.5f));
    // With the anchors at both sides the width counts relative to the canvas, so 0 means exactly
    // as wide. The 1920 set by place() would now be added to the canvas width, so this line must
    // come after it.
    band.set("RectTransform", "sizeDelta", vec(0, 300));
    band.active(false);
    band.add("CanvasGroup");
    band.add("PanelIntro").set("offset", vec(-400, 0)).set("fromScale", 1.0f).set("duration", 0.2f);
    // `y` is both the anchor and the pivot of a light strip: 1 for the top edge, 0 for the bottom.
    // Because the two agree, the strip's 14 units lie inside the band; a pivot of 0.5 would let
    // half of it stick out.
    for (const auto& [name, c, y] :
         {std::tuple{"LightRed", palette::kPoliceRed, 1.0f}, std::tuple{"LightBlue", palette::kPoliceBlue, 0.0f}}) {
        Object& bar = kit.image(band, name, "ui/white", c);
        bar.set("RectTransform", "anchorMin", vec(0, y)).set("RectTransform", "anchorMax", vec(1, y));
        bar.set("RectTransform", "pivot", vec(0.5f, y)).set("RectTransform", "sizeDelta", vec(0, 14));
    }
    Object& title = kit.label(band, "Title", texts("busted"), {150, palette::kText, true});
    // Centred at 30 and 170 high, the title reaches down to -55; the subtitle starts at -60, and
    // both fit in the band's half height of 150.
    place(title, kCenter, {0, 30}, {1400, 170});
    Object& sub = kit.label(band, "Subtitle", texts("busted_sub"), {type_scale::kBody, palette::kGold, true});
    place(sub, kCenter, {0, -90}, {1200, 60});
    gameManager.set("GameManagerzz", "BustedText", ref(std::string(kDialogs) + "/BustedText"));
}

void addLoadingCover(Kit& kit, Object& canvas, Object& gameManager) {
    Object& cover = kit.image(canvas, "LoadingPanel", "ui/white", palette::kNightBlueDeep);
    // The cover catches touches and clicks, so they do not reach the buttons beneath it.
    cover.set("Image", "raycastTarget", true);
    Object& glow = kit.image(cover, "Glow", "ui/vignette", withAlpha(palette::kPoliceBlue, 0.35f));
    fill(glow);
    // Plain text rather than a label from texts(): the name is the same in each language.
    Object& logo = kit.text(cover, "Logo", "PURSUIT", {type_scale::kTitle + 60, palette::kText, true});
    // The middle stays free for the busy indicator of a scene load.
    place(logo, kCenter, {0, 260}, {1200, 200});
    Object& red = kit.image(cover, "LightRed", "ui/rounded-small", palette::kPoliceRed);
    // The red bar spans -290 to -10 and the blue one 10 to 290, an even pair with a gap of 20
    // under the logo.
    place(red, kCenter, {-150, 136}, {280, 24});
    Object& blue = kit.image(cover, "LightBlue", "ui/rounded-small", palette::kPoliceBlue);
    place(blue, kCenter, {150, 136}, {280, 24});
    Object& tip = kit.label(cover, "Tip", texts("loading_tip"), bodyStyle());
    place(tip, kBottom, {0, 180}, {1400, 60});
    Object& loading = kit.text(cover, "LoadingText", "Loading . . .",
                               {type_scale::kCaption, palette::kTextMuted, true, engine::TextAnchor::MiddleLeft});
    // Left-aligned from a fixed left edge, so the start of the line stays put if the length of the
    // text changes.
    place(loading, kBottomLeft, {60, 60}, {320, 50});
    loading.add("levelLoadingMenuStart")
        .set("loadingTxt", ref(std::string(kDialogs) + "/LoadingPanel/LoadingText:Text"));
    gameManager.set("GameManagerzz", "LoadingPanel", ref(std::string(kDialogs) + "/LoadingPanel"));
}

}  // namespace

// Later siblings are drawn over earlier ones. The controls panel comes after pause because a
// button in the pause dialog leads to it. The options are unused: both gameplay scenes get the
// same dialogs.
void addDialogs(Kit& kit, Object& canvas, Object& gameManager, const HudOptions&) {
    addBusted(kit, canvas, gameManager);
    addFailure(kit, canvas, gameManager);
    addRateOffer(kit, canvas, gameManager);
    addPause(kit, canvas, gameManager);
    addControlsPanel(kit, canvas, gameManager);
}

// Kept apart from addDialogs so that addGameplayHud can call it after the tutorials, which puts
// the cover on top of them as well.
void addLoading(Kit& kit, Object& canvas, Object& gameManager) { addLoadingCover(kit, canvas, gameManager); }

}  // namespace scenegen
