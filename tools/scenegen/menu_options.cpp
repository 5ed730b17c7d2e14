// The options panel: sound and vibration switches, the four graphics levels,
// the four steering schemes and the seven languages. A chosen option shows
// filled, the others as an outline (MainMenu swaps the sprites).

#include "tools/scenegen/menu_scene.h"

namespace scenegen::menu {

using namespace ui;

namespace {

// The same pair is used to build the buttons, passed to the menu as fields and given to
// OptionMarks, so a choice looks the same whichever of them set its sprite.
constexpr const char* kChosen = "ui/rounded";
constexpr const char* kUnchosen = "ui/rounded-outline";

// Makes one row of the card, with its icon and title on the left, and returns it for the caller to
// fill. The title ends at x = 396, which is why the controls in the rows start at 400.
Object& rowTitle(Kit& kit, Object& parent, const std::string& name, const std::string& icon, const std::string& key,
                 float y) {
    Object& row = kit.group(parent, name);
    place(row, kTop, {0, y}, {1560, 140});
    // Set after place() so that the row spans the width of the card. The size below then counts
    // from that width: -80 on a card of 1640 gives 1560, or 40 free on each side.
    row.set("RectTransform", "anchorMin", vec(0, 1)).set("RectTransform", "anchorMax", vec(1, 1));
    row.set("RectTransform", "sizeDelta", vec(-80, 140));
    place(kit.icon(row, "Icon", icon, palette::kTextMuted), kLeft, {20, 0}, {56, 56});
    Object& t =
        kit.label(row, "Label", texts(key), {type_scale::kBody, palette::kText, true, engine::TextAnchor::MiddleLeft});
    place(t, kLeft, {96, 0}, {300, 70});
    return row;
}

// An on/off switch: two buttons in one place, MainMenu shows the one that fits.
void toggle(Menu& m, Object& row, const std::string& rowPath, const std::string& icon, const char* onName,
            const char* offName, const char* onMethod, const char* offMethod, const char* onField, const char* offField,
            float x) {
    Kit& kit = m.kit;
    // Both buttons get the same position. The off button starts inactive, so the row reads as on
    // until the menu switches them. Both are registered as whole objects, not as an Image, since
    // it is the object that gets shown or hidden.
    for (bool on : {true, false}) {
        Object& b =
            kit.pillButton(row, on ? onName : offName, icon, texts(on ? "on" : "off"),
                           on ? palette::kPoliceBlue : palette::kPanelLine, {{kMenu, on ? onMethod : offMethod}});
        place(b, kLeft, {x, 0}, {320, 104});  // room for "Desactivado" at the label's floor
        if (!on) {
            b.inside("Icon").set("Image", "color", color(withAlpha(palette::kTextMuted, 0.6f)));
            b.active(false);
        }
        m.field(on ? onField : offField, ref(rowPath + "/" + (on ? onName : offName)));
    }
}

// The name is the button's object name and also part of the path in its field and in the marks, so
// it must be unique within a row. The method and field are strings that must match the menu's own
// spelling, odd as some of it is.
struct Choice {
    const char* name;
    const char* text;  // a text key, or the text itself for languages
    const char* icon;  // round choices only
    const char* method;
    const char* field;
};

// Puts the choices in a row from left to right, starting at x0. The index given as chosen gets the
// filled sprite in the built scene. The caller has to see that they fit: seven languages of 154
// with gaps of 12 run from 400 to 1550, in a row of 1560.
void chips(Menu& m, Object& row, const std::string& rowPath, const Choice* choices, int count, float width, float gap,
           float x0, bool languageNames, int chosen) {
    Kit& kit = m.kit;
    float x = x0;
    for (int i = 0; i < count; ++i) {
        const Choice& c = choices[i];
        Object& b = kit.tileButton(row, c.name, palette::kPoliceBlue, {{kMenu, c.method}});
        b.set("Image", "sprite", asset(i == chosen ? kChosen : kUnchosen));
        place(b, kLeft, {x, 0}, {width, 96});
        // A language is shown by its own name, which is no text key, so it goes through same()
        // instead of texts(). It also gets the smaller type, since those buttons are narrower.
        Object& l = kit.label(b, "Label", languageNames ? same(c.text) : texts(c.text),
                              {languageNames ? type_scale::kCaption : type_scale::kBody - 4, palette::kText, true});
        fill(l, 10);
        // The reference is to the Image component, because choosing an option changes the sprite
        // and not the object.
        m.field(c.field, ref(rowPath + "/" + c.name + ":Image"));
        x += width + gap;
    }
}

}  // namespace

// Fills the card from the top down, then adds the marks and the focus, which rely on the row and
// button names used above them. The row name given to rowTitle() is repeated in each path, so the
// two must change together.
void addOptions(Menu& m) {
    Kit& kit = m.kit;
    Part p = screen(m, "OptionMenu", "t_options", {kMenu, "OptionBackClick"});
    m.field("OptionMenu", ref(p.path));
    Object& card = kit.panel(p.obj, "Card");
    // The rows are 140 high and start at -30, -180, -350 and -520. The last ends at -660, which
    // leaves 140 of the card's 800 at the bottom.
    place(card, kCenter, {0, -70}, {1640, 800});
    const std::string cardPath = p.path + "/Card";

    Object& switches = rowTitle(kit, card, "Switches", "sound_on", "sound", -30);
    toggle(m, switches, cardPath + "/Switches", "sound_on", "SondONBtn", "SondOffBtn", "SoundONClick", "SoundOffClick",
           "SondONBtn", "SondOffBtn", 400);
    // Vibration shares the row with sound, so its icon and label are placed by hand instead of by
    // rowTitle(). The sound switch ends at 720, and this label ends at 1086, before the second
    // switch at 1100.
    Object& vib = kit.icon(switches, "VibrationIcon", "vibration", palette::kTextMuted);
    place(vib, kLeft, {770, 0}, {56, 56});
    Object& vibLabel = kit.label(switches, "VibrationLabel", texts("vibration"),
                                 {type_scale::kBody, palette::kText, true, engine::TextAnchor::MiddleLeft});
    place(vibLabel, kLeft, {846, 0}, {240, 70});
    toggle(m, switches, cardPath + "/Switches", "vibration", "VibrationONBtn", "VibrationOffBtn", "VibrationONClick",
           "VibrationOffClick", "VibrationONBtn", "VibrationOffBtn", 1100);

    Object& graphics = rowTitle(kit, card, "Graphics", "display", "graphics", -180);
    const Choice levels[] = {{"Low", "low", "", "Graphics_Low", "GraphicLowImg"},
                             {"Medium", "medium", "", "Graphics_Medium", "GraphicMediumImg"},
                             {"High", "high", "", "Graphics_High", "GraphicHighImg"},
                             {"Ultra", "ultra", "", "Graphics_Ultra", "GraphicUltraImg"}};
    // The buttons run from 400 to 1454. The final 0 fills Low in the built scene; the marks below
    // take the stored choice.
    chips(m, graphics, cardPath + "/Graphics", levels, 4, 250, 18, 400, false, 0);
    Object& hint = kit.label(graphics, "Hint", texts("graphics_hint"), {24, palette::kTextMuted, true});
    // The hint hangs over the bottom edge of its row, down to -346 on the card. The next row
    // starts at -350, which is why the gap between these two rows is 30 and not 10.
    place(hint, kBottomLeft, {400, -26}, {1060, 32});
    hint.set("Text", "alignment", static_cast<int>(engine::TextAnchor::MiddleLeft));
    m.field("GraphicSelected", asset(kChosen));
    m.field("GraphicUnSelected", asset(kUnchosen));

    Object& steering = rowTitle(kit, card, "Controls", "steering", "steering", -350);
    const Choice schemes[] = {{"Arrows", "arrows", "arrow_left", "Controls_Arrows", "ArrowImg"},
                              {"Steering", "wheel", "steering", "Controls_Steering", "SteerImg"},
                              {"Tilt", "tilt", "tilt", "Controls_Tilt", "TiltImg"},
                              {"Joystick", "joystick", "joystick", "Controls_Joystick", "JoystickImg"}};
    float x = 400;
    // These buttons carry an icon and a left-aligned label, which chips() doesn't draw, so they
    // have a loop of their own. The index matters as it does there, since the marks use the same
    // array.
    for (int i = 0; i < 4; ++i) {
        const Choice& c = schemes[i];
        Object& b = kit.tileButton(steering, c.name, palette::kPoliceBlue, {{kMenu, c.method}});
        // Index 1 is the steering wheel, the same scheme that the marks below use when nothing is
        // stored. Change both together.
        b.set("Image", "sprite", asset(i == 1 ? kChosen : kUnchosen));
        place(b, kLeft, {x, 0}, {250, 120});
        place(kit.icon(b, "Icon", c.icon, palette::kText), kLeft, {22, 0}, {60, 60});
        Object& l = kit.label(b, "Label", texts(c.text),
                              {type_scale::kCaption, palette::kText, true, engine::TextAnchor::MiddleLeft});
        // The label starts after the icon, which ends at 82, and stops at 240, leaving 10 of the
        // button's 250 free.
        place(l, kLeft, {92, 0}, {148, 90});
        l.set("Text", "wrap", false);  // one line: a long name shrinks rather than breaking inside a word
        m.field(c.field, ref(cardPath + "/Controls/" + c.name + ":Image"));
        x += 268;
    }
    m.field("ControlSelected", asset(kChosen));
    m.field("ControlUnSelected", asset(kUnchosen));

    Object& language = rowTitle(kit, card, "Language", "globe", "language", -520);
    const Choice languages[] = {{"English", "English", "", "Language_English", "EnglishImg"},
                                {"Chinese", "中文", "", "Language_Chinese", "ChineseImg"},
                                {"German", "Deutsch", "", "Language_German", "GermanImg"},
                                {"Spanish", "Español", "", "Language_Spainish", "SpainishImg"},
                                {"French", "Français", "", "Language_French", "FrenchImg"},
                                {"Hindi", "हिन्दी", "", "Language_Hindi", "HindiImg"},
                                {"Japanese", "日本語", "", "Language_Japenese", "JapeneseImg"}};
    chips(m, language, cardPath + "/Language", languages, 7, 154, 12, 400, true, 0);
    m.field("LangugeSelected", asset(kChosen));
    m.field("LanguageUnSelected", asset(kUnchosen));

    Object& privacy = kit.pillButton(card, "PrivacyBtn", "shield", texts("privacy_policy"), palette::kPanelLine,
                                     {{kSocial, "PrivacyPolicyBtn_Click"}});
    // The top of this button is 136 above the card's bottom edge, just under the language row,
    // which ends at 140.
    place(privacy, kBottomRight, {-40, 36}, {420, 100});
    // The keys and pad controls have a page of their own.
    Object& keys = kit.pillButton(card, "KeysBtn", "gamepad", texts("keys_and_pad"), palette::kPoliceBlue,
                                  {{std::string(kRoot) + "/ControlsPage:ControlsPage", "Open"}});
    place(keys, kBottomLeft, {40, 36}, {560, 100});

    // The return reminders, on or off (ReminderSwitch on the menu's services).
    Object& reminders = kit.group(card, "Reminders");
    place(reminders, kBottomLeft, {40, 36}, {800, 104});
    place(kit.icon(reminders, "Icon", "timer", palette::kTextMuted), kLeft, {20, 0}, {56, 56});
    place(kit.label(reminders, "Label", texts("reminders"),
                    {type_scale::kBody, palette::kText, true, engine::TextAnchor::MiddleLeft}),
          kLeft, {96, 0}, {300, 70});
    const std::string remindersPath = cardPath + "/Reminders";
    // toggle() doesn't fit here: its buttons call the main menu and are registered there, while
    // these call the reminder component.
    for (bool on : {true, false}) {
        const char* name = on ? "RemindersONBtn" : "RemindersOffBtn";
        Object& b = kit.pillButton(reminders, name, "timer", texts(on ? "on" : "off"),
                                   on ? palette::kPoliceBlue : palette::kPanelLine,
                                   {{kReminders, on ? "RemindersONClick" : "RemindersOffClick"}});
        place(b, kLeft, {400, 0}, {320, 104});
        if (!on) b.inside("Icon").set("Image", "color", color(withAlpha(palette::kTextMuted, 0.6f)));
        // The field has the same name as the button. MenuServices and its ReminderSwitch must
        // already exist, and buildMenuScene() adds both before it calls addOptions().
        kit.scene().at("MenuServices").set("ReminderSwitch", name, ref(remindersPath + "/" + name));
    }

    // The stored choices show as chosen whenever the panel opens.
    auto marks = [&](const std::string& key, const std::string& row, const Choice* choices, int count, int unset) {
        // Paths are collected in array order, so the position of a choice is its index in the
        // images list. Reordering one of the arrays above changes which button an index stands
        // for.
        std::vector<std::string> paths;
        for (int i = 0; i < count; ++i) paths.push_back(cardPath + "/" + row + "/" + choices[i].name + ":Image");
        // Each call adds another OptionMarks to the same panel, three in all. The fields are
        // therefore set on the component just added, not looked up by type name.
        p.obj.add("OptionMarks")
            .set("key", key)
            .set("images", refs(paths))
            .set("chosen", asset(kChosen))
            .set("unchosen", asset(kUnchosen))
            .set("unsetValue", unset);
    };
    // The -1 lies outside the indexes 0 to 3, so it names none of the four buttons as the value
    // for an unset choice.
    marks("GraphicSet", "Graphics", levels, 4, -1);
    // Until a scheme is stored, the first level played picks the steering wheel.
    marks("ControlSelect", "Controls", schemes, 4, 1);
    marks("LanguageSet", "Language", languages, 7, -1);

    // The graphics buttons stay in place, while the sound buttons above them take turns being
    // shown, so a fixed focus on one of those could point to a hidden button.
    firstFocus(p.obj, cardPath + "/Graphics/Low");
}

}  // namespace scenegen::menu
