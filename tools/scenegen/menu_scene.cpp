// Scene 1, the menu: MainMenu on its own object with its click sound and
// music, the services of the menu's buttons, the showroom behind the panels,
// and the canvas with every panel under one root of localised labels.

#include "tools/scenegen/menu_scene.h"
#include "tools/scenegen/scenes.h"

namespace scenegen {

using namespace ui;
using namespace menu;

namespace menu {

// Builds the frame shared by the full-screen panels: a hidden group with an intro, a backdrop if
// asked for, a back button and a title. The caller adds its content to the returned object and
// uses the returned path for references. The panel starts inactive, so something has to activate
// it; the main panel isn't made here and starts visible.
Part screen(Menu& m, const std::string& name, const std::string& titleKey, const Handler& back, bool dim) {
    Kit& kit = m.kit;
    Object& p = kit.group(m.root, name).active(false);
    p.add("CanvasGroup");
    p.add("PanelIntro").set("offset", vec(0, -36)).set("fromScale", 0.98f).set("duration", 0.2f);
    const std::string path = std::string(kRoot) + "/" + name;
    // The showroom stays in sight but steps back behind the panel's content.
    if (dim) fill(kit.image(p, "Backdrop", "ui/white", withAlpha(palette::kNightBlueDeep, 0.9f)));
    // Added after the backdrop, which would otherwise cover it.
    Object& b = kit.roundButton(p, "BackBtn", "back", palette::kNightBlue, {back});
    place(b, kTopLeft, {40, -36}, {120, 120});
    Object& title = kit.label(p, "Title", texts(titleKey),
                              {type_scale::kHeading, palette::kText, true, engine::TextAnchor::MiddleLeft});
    place(title, kTopLeft, {190, -40}, {900, 112});
    // The back key refers to the button itself, so the key and a click share one handler.
    p.add("BackKey").set("button", ref(path + "/BackBtn:Button")).set("priority", 0);
    return {p, path};
}

// Like screen(), but for a dialog of a given size over the other panels. The returned path is that
// of the dialog, while its content belongs in the Panel child, so callers add "/Panel" to reach
// it.
Part overlay(Menu& m, const std::string& name, const std::string& titleKey, engine::Vec2 size, const Handler& close,
             int priority) {
    Object& d = m.kit.dialog(m.root, name, texts(titleKey), size).active(false);
    const std::string path = std::string(kRoot) + "/" + name;
    Object& panel = d.inside("Panel");
    place(m.kit.roundButton(panel, "CloseBtn", "close", palette::kNightBlue, {close}), kTopLeft, {30, -30}, {104, 104});
    // The title keeps clear of the close button on both sides, so it stays centred.
    d.inside("Panel/Title").set("RectTransform", "sizeDelta", vec(-300, 110));
    d.add("BackKey").set("button", ref(path + "/Panel/CloseBtn:Button")).set("priority", priority);
    return {d, path};
}

// Takes object paths and adds ":Button" itself, so callers must leave that off. With an empty
// return path the returnButton field is left unset.
void firstFocus(Object& panel, const std::string& buttonPath, const std::string& returnPath) {
    Component& f = panel.add("FocusOnEnable").set("button", ref(buttonPath + ":Button"));
    if (!returnPath.empty()) f.set("returnButton", ref(returnPath + ":Button"));
}

// Builds a card whose place and size are left to the caller. The parts hang from the top, with the
// caption ending at -520, so a card with a caption needs more height than that; the callers use
// 540 and 640. An empty caption key leaves the caption out.
Object& card(Menu& m, Object& parent, const std::string& name, const std::string& icon, engine::Color accent,
             const std::string& titleKey, const std::string& captionKey, const std::vector<Handler>& handlers) {
    Kit& kit = m.kit;
    Object& c = kit.tileButton(parent, name, palette::kNightBlue, handlers);
    c.set("Image", "sprite", asset("ui/rounded-shadow"));
    Object& stripe = kit.image(c, "Stripe", "ui/rounded-small", accent);
    place(stripe, kTop, {0, -18}, {-36, 12});
    stripe.set("RectTransform", "anchorMin", vec(0, 1)).set("RectTransform", "anchorMax", vec(1, 1));
    Object& disc = kit.image(c, "IconDisc", "ui/circle", withAlpha(accent, 0.2f));
    place(disc, kTop, {0, -64}, {180, 180});
    place(kit.icon(disc, "Icon", icon, accent), kCenter, {0, 0}, {112, 112});
    Object& title = kit.label(c, "Name", texts(titleKey), headingStyle());
    // The negative width is an inset from the card, as the anchors set next span its full width: a
    // card of 400 gets a title of 360.
    place(title, kTop, {0, -262}, {-40, 80});
    title.set("RectTransform", "anchorMin", vec(0, 1)).set("RectTransform", "anchorMax", vec(1, 1));
    title.set("Text", "fontSize", 54).set("Text", "bestFitMinSize", 30);
    if (!captionKey.empty()) {
        Object& cap = kit.label(c, "Caption", texts(captionKey), bodyStyle());
        place(cap, kTop, {0, -360}, {-48, 160});
        cap.set("RectTransform", "anchorMin", vec(0, 1)).set("RectTransform", "anchorMax", vec(1, 1));
        cap.set("Text", "fontSize", type_scale::kCaption).set("Text", "wrap", true).set("Text", "bestFitMinSize", 22);
        cap.set("Text", "alignment", static_cast<int>(engine::TextAnchor::UpperCenter));
    }
    return c;
}

Texts numbered(const std::string& key, int n) {
    Texts t = texts(key);
    const std::string num = std::to_string(n);
    // Works on a local copy and puts the number after the text in all seven languages, so 3 adds "
    // 3" to each. A language added to Texts has to be added to this list too.
    for (std::string* s : {&t.en, &t.zh, &t.de, &t.es, &t.fr, &t.hi, &t.ja}) *s = *s + " " + num;
    return t;
}

}  // namespace menu

// Sets up the controller and the services first, because the panel builders set fields on them,
// and then builds the canvas from back to front.
void buildMenuScene(Scene& scene) {
    Object& controller = scene.root("MainMenu");
    controller.add("MainMenu").set("btn_click", asset("sounds/click"));
    controller.add("AudioSource").set("playOnAwake", false);
    Object& music = scene.root("BackgroundMusic");
    music.add("AudioSource")
        .set("clip", asset("sounds/music_menu"))
        .set("loop", true)
        .set("volume", 0.7f)
        .set("music", true);
    controller.set("MainMenu", "BackgroundMusic", ref("BackgroundMusic"));

    Object& services = scene.root("MenuServices");
    services.add("SocialScripttt");
    services.add("CrossPromoBtnScript");
    services.add("ShareAndr");
    services.add("ExitReminders");
    // The loading panel is named by path before the canvas exists, so this reference has to match
    // the name the panel gets later.
    services.add("CutsceneReplay")
        .set("LoadingPanel", ref(std::string(kRoot) + "/LoadingPanel"))
        .set("btn_click", asset("sounds/click"));
    services.add("ReminderSwitch").set("btn_click", asset("sounds/click"));
    services.add("AudioSource").set("playOnAwake", false);

    Kit kit(scene);
    Object& canvas = kit.canvas("MenuCanvas", 0, true);
    // This group is the root that kRoot names. The panels build their paths from kRoot, so
    // renaming the group or moving it means changing that constant too.
    Object& root = kit.group(canvas, "LanguageObjj");
    Menu m{kit, controller, root};
    m.field("LanguageObjj", ref(kRoot));
    addShowroom(scene, m);

    // Later siblings draw on top: the panels, the bar over them, then dialogs.
    addMainPanel(m);
    addModePanels(m);
    addLevelLists(m);
    addDestructionChoices(m);
    addGarage(m);
    addOptions(m);
    addControlsPage(m);
    // Coming after the full-screen panels keeps the cash bar above their backdrops.
    addTopBar(m);
    addSocialPanel(m);
    addLearnPanel(m);
    addDialogs(m);
    // Last, so that the loading screen covers the dialogs and the bar as well.
    addLoading(m);
}

}  // namespace scenegen
