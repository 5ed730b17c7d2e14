// The Controls page of the options: the ten driving actions in two columns,
// each with its key and its pad control (a button each: choose it, then press
// the new one), the steering sensitivity and stick deadzone sliders with their
// − and + buttons, and the way back to the defaults.

#include "engine/input/controls.h"
#include "engine/ui/image.h"
#include "tools/scenegen/menu_scene.h"

namespace scenegen::menu {

using namespace ui;

namespace {

// Buttons a thumb can take (96 units), rows of 98.
constexpr float kColumn = 860, kRow = 98, kFirstRow = -88, kButton = 96;
// Within a column a key button spans 320 to 540 and a pad button 560 to 780, which leaves 80 of
// the 860-unit column free before the next one. With the columns starting at 40 and 900, the last
// pad button ends at 1680 on the 1760-wide card.
constexpr float kLabelWidth = 300, kKeyX = 320, kPadX = 560, kBindingWidth = 220;

// A row's key or pad button: a tile with the binding's name, which ControlsPage writes.
Object& bindingButton(Kit& kit, Object& card, const std::string& name, const Handler& h, engine::Vec2 at) {
    Object& b = kit.tileButton(card, name, palette::kPoliceBlue, {h});
    b.set("Image", "sprite", asset("ui/rounded-outline"));
    place(b, kTopLeft, at, {kBindingWidth, kButton});
    // The child has to be called "Text": addControlsPage builds its references to it as "/Key_..."
    // or "/Pad_..." plus "/Text:Text".
    Object& t = kit.text(b, "Text", "", {type_scale::kBody - 4, palette::kText, true});
    fill(t, 8);
    return b;
}

// A slider with − and + beside it (the pad and keys move it by steps) and its value.
void sliderRow(Kit& kit, Object& card, const std::string& cardPath, const std::string& name, const char* textKey,
               const std::string& page, float x0, float y) {
    // The name is the stem of everything in the row: "Sensitivity" gives SensitivityLabel,
    // SensitivityDown, SensitivitySlider, SensitivityUp and SensitivityValue. The two buttons call
    // page methods of the same names as themselves, and addControlsPage refers to the slider and
    // the value by these names, so a new stem has to be carried through all of them.
    Object& l = kit.label(card, name + "Label", texts(textKey),
                          {type_scale::kCaption, palette::kText, true, engine::TextAnchor::MiddleLeft});
    place(l, kTopLeft, {x0, y}, {kLabelWidth, kButton});
    Object& minus = kit.roundButton(card, name + "Down", "arrow_left", palette::kNightBlue, {{page, name + "Down"}});
    place(minus, kTopLeft, {x0 + kKeyX, y}, {kButton, kButton});
    minus.inside("Icon").set("RectTransform", "sizeDelta", vec(-40, -40));
    Object& track = kit.image(card, name + "Slider", "ui/rounded-small", palette::kPanelLine);
    // The row is packed by hand from kKeyX: minus 320 to 416, track 432 to 612, plus 628 to 724,
    // value 730 to 840, so it stays inside the 860-unit column. The 38 centres the 20-high track
    // on the 96-high buttons, (96 - 20) / 2.
    place(track, kTopLeft, {x0 + kKeyX + 112, y - 38}, {180, 20});
    // The track carries the SliderControl, so it takes the pointer; the fill and the handle lie
    // over it and have raycastTarget turned off so that they don't catch the press instead.
    track.set("Image", "raycastTarget", true);
    Object& fillBar = kit.image(track, "Fill", "ui/rounded-small", palette::kPoliceBlue);
    fill(fillBar);
    fillBar.set("Image", "type", static_cast<int>(engine::Image::Type::Filled))
        .set("Image", "fillMethod", static_cast<int>(engine::Image::FillMethod::Horizontal))
        .set("Image", "raycastTarget", false);
    Object& handle = kit.image(track, "Handle", "ui/circle", palette::kText);
    place(handle, kLeft, {0, 0}, {44, 44});
    // With a centred pivot the 44-unit handle straddles its point: at offset 0 it reaches 22 units
    // to either side of the track's left end.
    handle.set("RectTransform", "pivot", vec(0.5f, 0.5f)).set("Image", "raycastTarget", false);
    const std::string trackPath = cardPath + "/" + name + "Slider";
    track.add("SliderControl")
        .set("handle", ref(trackPath + "/Handle:RectTransform"))
        .set("fill", ref(trackPath + "/Fill:Image"));
    Object& plus = kit.roundButton(card, name + "Up", "arrow_right", palette::kNightBlue, {{page, name + "Up"}});
    place(plus, kTopLeft, {x0 + kKeyX + 308, y}, {kButton, kButton});
    plus.inside("Icon").set("RectTransform", "sizeDelta", vec(-40, -40));
    Object& value = kit.text(card, name + "Value", "", {type_scale::kBody - 4, palette::kTextMuted, true});
    place(value, kTopLeft, {x0 + kKeyX + 410, y}, {110, kButton});
}

}  // namespace

// References and handlers are strings made from scene paths, so the buttons can name the
// ControlsPage component here although it is added to the page only at the end. The price is that
// each object name is repeated in a path further down, and the two have to stay equal.
void addControlsPage(Menu& m) {
    Kit& kit = m.kit;
    const std::string path = std::string(kRoot) + "/ControlsPage";
    const std::string page = path + ":ControlsPage";
    Part p = screen(m, "ControlsPage", "t_keys_and_pad", {page, "Back"});
    Object& card = kit.panel(p.obj, "Card");
    place(card, kCenter, {0, -66}, {1760, 830});
    const std::string cardPath = p.path + "/Card";

    for (int c = 0; c < 2; ++c) {
        const float x0 = 40 + kColumn * static_cast<float>(c);
        // The column number keeps the heading names apart, "keyboard1" and "keyboard2", since
        // objects are addressed by name.
        const std::string n = std::to_string(c + 1);
        for (auto [key, x] : {std::pair{"keyboard", kKeyX}, std::pair{"controller", kPadX}}) {
            Object& h = kit.label(card, std::string(key) + n, texts(key), captionStyle());
            place(h, kTopLeft, {x0 + x, -28}, {kBindingWidth, 48});
            h.set("Text", "color", color(palette::kTextMuted));
        }
    }
    // Both arrays are filled in the order of the Action enum, so entry i is the text of action i.
    // Keep one entry per action, in that order.
    Json keyTexts = Json::array(), padTexts = Json::array();
    for (int i = 0; i < engine::controls::kActionCount; ++i) {
        const std::string action = engine::controls::actionName(static_cast<engine::controls::Action>(i));
        // Five actions go in each column: action 7 has 7 / 5 = 1, so x0 is 900, and 7 % 5 = 2, so
        // y is -88 - 196 = -284. The card has room for ten; an eleventh would start a third column
        // at 1760, the card's own width.
        const float x0 = 40 + kColumn * static_cast<float>(i / 5);
        const float y = kFirstRow - kRow * static_cast<float>(i % 5);
        Object& l = kit.label(card, "Label_" + action, texts("act_" + action),
                              {type_scale::kBody - 4, palette::kText, true, engine::TextAnchor::MiddleLeft});
        place(l, kTopLeft, {x0, y}, {kLabelWidth, kButton});
        bindingButton(kit, card, "Key_" + action, {page, "Key_" + action}, {x0 + kKeyX, y});
        bindingButton(kit, card, "Pad_" + action, {page, "Pad_" + action}, {x0 + kPadX, y});
        keyTexts.push_back(ref(cardPath + "/Key_" + action + "/Text:Text"));
        padTexts.push_back(ref(cardPath + "/Pad_" + action + "/Text:Text"));
    }
    // The sliders sit under the fifth row at -88 - 490 - 12 = -590 and end at -686. The prompt and
    // the defaults button reach up to 120 above the bottom of the 830-high card, which is -710, so
    // 24 units stay between them.
    const float sliders = kFirstRow - kRow * 5 - 12;
    sliderRow(kit, card, cardPath, "Sensitivity", "steer_sensitivity", page, 40, sliders);
    sliderRow(kit, card, cardPath, "Deadzone", "stick_deadzone", page, 40 + kColumn, sliders);

    // While a key or pad control is awaited, the card says what to do.
    Object& prompt = kit.group(card, "Prompt").active(false);
    place(prompt, kBottomLeft, {40, 20}, {1100, 100});
    // Both messages fill the same box, so just one can be legible at a time; the page gets a
    // separate reference to each, besides the one to the whole prompt.
    for (auto [name, key] : {std::pair{"Key", "press_key"}, std::pair{"Pad", "press_pad"}}) {
        Object& t = kit.label(prompt, name, texts(key),
                              {type_scale::kBody, palette::kGold, true, engine::TextAnchor::MiddleLeft});
        fill(t);
    }
    Object& reset = kit.pillButton(card, "DefaultsBtn", "restart", texts("controls_defaults"), palette::kPanelLine,
                                   {{page, "ResetDefaults"}});
    place(reset, kBottomRight, {-40, 20}, {460, 100});

    // A reference with a colon names a component on the object, as in ":SliderControl" or ":Text";
    // without one it names the object itself, as for the prompts.
    p.obj.add("ControlsPage")
        .set("options", ref(std::string(kRoot) + "/OptionMenu"))
        .set("keyTexts", keyTexts)
        .set("padTexts", padTexts)
        .set("prompt", ref(cardPath + "/Prompt"))
        .set("keyPrompt", ref(cardPath + "/Prompt/Key"))
        .set("padPrompt", ref(cardPath + "/Prompt/Pad"))
        .set("sensitivity", ref(cardPath + "/SensitivitySlider:SliderControl"))
        .set("deadzone", ref(cardPath + "/DeadzoneSlider:SliderControl"))
        .set("sensitivityText", ref(cardPath + "/SensitivityValue:Text"))
        .set("deadzoneText", ref(cardPath + "/DeadzoneValue:Text"));
    // This path holds only while one of the actions is named "throttle", since the key buttons
    // take their names from actionName.
    firstFocus(p.obj, cardPath + "/Key_throttle", std::string(kRoot) + "/OptionMenu/Card/KeysBtn");
}

}  // namespace scenegen::menu
