/*
 * Writes interface objects into the generator's scene as components with named properties. Kit's
 * elements mostly follow one path: need() defines a shared prefab in the scene if it is not there
 * yet, the parent gets an instance of it, and set() then changes only what differs, such as
 * colour, sprite or words. Instances start with the prefab's layout, so callers use the returned
 * Object& with place() or fill() to move them. The state shared between calls is the scene itself,
 * whose prefab list tells need() what already exists.
 */
#include "tools/scenegen/ui_kit.h"

#include <algorithm>
#include <tuple>

#include "engine/ui/image.h"

namespace scenegen::ui {
namespace {

constexpr int kUiLayer = 5;

int anchorValue(engine::TextAnchor a) { return static_cast<int>(a); }

// Expects the bare icon name, without the "ui/icon/" prefix, and reports an unknown one while the
// scene is being generated.
void checkIcon(const std::string& name) {
    const auto& names = engine::ui_art::iconNames();
    if (std::find(names.begin(), names.end(), name) == names.end()) contentError("no icon \"" + name + "\"");
}

// Matches by prefix, so variants such as "ui/rounded-shadow" and "ui/pill-outline" count too. A
// new sprite whose name starts this way will be nine-sliced by image() and focusFrame().
bool slicedSprite(const std::string& sprite) {
    return sprite.starts_with("ui/rounded") || sprite.starts_with("ui/pill");
}

// Adds the component only to a Plain object that lacks one, so place() and fill() can be called
// repeatedly on the same object. Other kinds, such as prefab instances, pass through untouched and
// just have their values set.
Object& rect(Object& o) {
    if (o.kind() == Object::Kind::Plain && !o.has("RectTransform")) o.add("RectTransform");
    return o;
}

// Leaves out s.bold, because weight is a matter of fonts: label() picks another prefab for it and
// text() swaps the font.
void applyStyle(Object& o, const TextStyle& s) {
    // The smallest best-fit size is three fifths of the font size but at least 14: size 40 gives
    // 24, while size 20 would give 12 and is raised to 14. Multiplying before dividing matters, as
    // 3 / 5 alone is 0 in integers.
    o.set("Text", "fontSize", s.size)
        .set("Text", "color", color(s.color))
        .set("Text", "alignment", anchorValue(s.align))
        .set("Text", "bestFitMinSize", std::max(14, s.size * 3 / 5));
}

}  // namespace

// English is written twice, as the Text's own content and as one of the LanguageLabel's entries.
// The object needs both components, so this suits instances of ui.Label and ui.LabelBold but not
// ui.Number.
void languageTexts(Object& o, const Texts& t) {
    o.set("Text", "text", t.en)
        .set("LanguageLabel", "EnglishText", t.en)
        .set("LanguageLabel", "ChineseText", t.zh)
        .set("LanguageLabel", "GermanText", t.de)
        .set("LanguageLabel", "SpaininshText", t.es)
        .set("LanguageLabel", "FrenchText", t.fr)
        .set("LanguageLabel", "HindiText", t.hi)
        .set("LanguageLabel", "JapeneseText", t.ja);
}

engine::Color withAlpha(engine::Color c, float a) { return {c.r, c.g, c.b, a}; }

// Both anchors and the pivot share one point, so sizeDelta is the plain size and does not depend
// on the parent. Y points up: with kTop, an offset of {0, -46} puts the top edge 46 below the
// parent's.
Object& place(Object& o, Anchor a, engine::Vec2 offset, engine::Vec2 size) {
    rect(o);
    return o.set("RectTransform", "anchorMin", vec(a.x, a.y))
        .set("RectTransform", "anchorMax", vec(a.x, a.y))
        .set("RectTransform", "pivot", vec(a.x, a.y))
        .set("RectTransform", "anchoredPosition", vec(offset))
        .set("RectTransform", "sizeDelta", vec(size));
}

// The anchors span the parent, so sizeDelta is added to the parent's size, and the inset counts
// twice, once per side. An inset of 28 in a 120-unit button leaves 64; a negative inset makes the
// element larger than its parent.
Object& fill(Object& o, float inset) {
    rect(o);
    return o.set("RectTransform", "anchorMin", vec(0, 0))
        .set("RectTransform", "anchorMax", vec(1, 1))
        .set("RectTransform", "pivot", vec(0.5f, 0.5f))
        .set("RectTransform", "anchoredPosition", vec(0, 0))
        .set("RectTransform", "sizeDelta", vec(-2 * inset, -2 * inset));
}

// These initialisers are positional (size, colour, bold), so they depend on the field order of
// TextStyle. The alignment is left at its default, MiddleCenter.
TextStyle titleStyle() { return {type_scale::kTitle, palette::kText, true}; }
TextStyle headingStyle() { return {type_scale::kHeading, palette::kText, true}; }
TextStyle bodyStyle() { return {type_scale::kBody, palette::kTextMuted, false}; }
TextStyle captionStyle() { return {type_scale::kCaption, palette::kTextMuted, true}; }
TextStyle numberStyle(int size) { return {size, palette::kText, true}; }

// --- prefabs --------------------------------------------------------------------

void Kit::need(const std::string& name) {
    // Makes repeated calls cheap and keeps a prefab from being defined twice in one scene.
    if (scene_.hasPrefab(name)) return;
    if (name == "ui.Label" || name == "ui.LabelBold") {
        const bool bold = name == "ui.LabelBold";
        Object& p = scene_.prefab(name).layer(kUiLayer);
        fill(p);
        p.add("Text")
            .set("font", asset(bold ? "fonts/latin-bold" : "fonts/latin"))
            .set("bestFit", true)
            .set("raycastTarget", false);
        p.add("LanguageLabel")
            .set("Eng_Font", asset(bold ? "fonts/latin-bold" : "fonts/latin"))
            .set("ArlFont", asset(bold ? "fonts/international-bold" : "fonts/international"));
    } else if (name == "ui.Number") {
        Object& p = scene_.prefab(name).layer(kUiLayer);
        fill(p);
        // Has no LanguageLabel, since the game writes this text itself. The bold font is the
        // default, which text() replaces for styles that are not bold.
        p.add("Text").set("font", asset("fonts/latin-bold")).set("bestFit", true).set("wrap", false);
    } else if (name == "ui.Image") {
        Object& p = scene_.prefab(name).layer(kUiLayer);
        fill(p);
        p.add("Image").set("raycastTarget", false);
    } else if (name == "ui.RoundButton") {
        Object& p = scene_.prefab(name).layer(kUiLayer);
        place(p, kCenter, {0, 0}, {120, 120});
        p.add("Image").set("sprite", asset("ui/circle")).set("color", color(palette::kNightBlue));
        p.add("Button").set("targetGraphic", ref("."));
        Object& ring = p.child("Ring").layer(kUiLayer);
        fill(ring);
        ring.add("Image")
            .set("sprite", asset("ui/ring"))
            .set("color", color(withAlpha(palette::kPanelLine, 0.9f)))
            .set("raycastTarget", false);
        Object& icon = p.child("Icon").layer(kUiLayer);
        fill(icon, 28);
        icon.add("Image").set("preserveAspect", true).set("raycastTarget", false);
        // The frame is stretched from the button's edges, so it comes out at 144 units on the
        // default 120 and follows any other size.
        focusFrame(p, "ui/ring", 12);
    } else if (name == "ui.TileButton") {
        Object& p = scene_.prefab(name).layer(kUiLayer);
        place(p, kCenter, {0, 0}, {240, 160});
        p.add("Image")
            .set("sprite", asset("ui/rounded"))
            .set("type", static_cast<int>(engine::Image::Type::Sliced))
            .set("color", color(palette::kNightBlue));
        p.add("Button").set("targetGraphic", ref("."));
        focusFrame(p, "ui/rounded-outline", 10);
    } else if (name == "ui.PillButton") {
        // The label's prefab has to exist before this one can hold an instance of it.
        need("ui.LabelBold");
        Object& p = scene_.prefab(name).layer(kUiLayer);
        place(p, kCenter, {0, 0}, {380, 112});
        p.add("Image")
            .set("sprite", asset("ui/pill"))
            .set("type", static_cast<int>(engine::Image::Type::Sliced))
            .set("color", color(palette::kPoliceBlue));
        p.add("Button").set("targetGraphic", ref("."));
        Object& icon = p.child("Icon").layer(kUiLayer);
        place(icon, kLeft, {34, 0}, {56, 56});
        icon.add("Image").set("preserveAspect", true).set("raycastTarget", false);
        Object& label = p.instance("ui.LabelBold", "Label");
        // On the default 380 by 112 pill the label is 230 by 92, its centre 22 right of the
        // middle. It then runs from 97 to 327, clear of the icon, which covers 34 to 90.
        label.set("RectTransform", "anchoredPosition", vec(22, 0)).set("RectTransform", "sizeDelta", vec(-150, -20));
        label.set("Text", "fontSize", type_scale::kBody).set("Text", "bestFitMinSize", 24);
        focusFrame(p, "ui/pill-outline", 10);
    } else if (name == "ui.Star") {
        Object& p = scene_.prefab(name).layer(kUiLayer);
        place(p, kCenter, {0, 0}, {150, 150});
        p.add("Image").set("preserveAspect", true).set("raycastTarget", false);
    } else if (name == "ui.Dialog") {
        need("ui.LabelBold");
        Object& p = scene_.prefab(name).layer(kUiLayer);
        fill(p);
        p.add("Image").set("sprite", asset("ui/white")).set("color", color({0.01f, 0.02f, 0.06f, 0.72f}));
        p.add("CanvasGroup");
        // No offset and full scale keep the backdrop from moving or growing as it appears, so it
        // covers its parent throughout.
        p.add("PanelIntro").set("offset", vec(0, 0)).set("fromScale", 1.0f);
        Object& panel = p.child("Panel").layer(kUiLayer);
        // Only a starting size: dialog() sets its own on the instance. The lights and the title
        // are anchored to the top edge, so they stay in place when it changes.
        place(panel, kCenter, {0, 0}, {1100, 760});
        panel.add("Image")
            .set("sprite", asset("ui/rounded-shadow"))
            .set("type", static_cast<int>(engine::Image::Type::Sliced))
            .set("color", color(withAlpha(palette::kNightBlue, 0.97f)));
        panel.add("PanelIntro");
        // The police light bar on the top edge: red and blue.
        for (const auto& [light, x, c] : {std::tuple{"LightRed", -66.0f, palette::kPoliceRed},
                                          std::tuple{"LightBlue", 66.0f, palette::kPoliceBlue}}) {
            Object& bar = panel.child(light).layer(kUiLayer);
            // Centres at -66 and 66 with a width of 124 leave a gap of 8 between the lights.
            // Raised by 12 at a height of 24, they sit half above the panel's edge.
            place(bar, kTop, {x, 12}, {124, 24});
            bar.add("Image")
                .set("sprite", asset("ui/rounded-small"))
                .set("type", static_cast<int>(engine::Image::Type::Sliced))
                .set("color", color(c))
                .set("raycastTarget", false);
        }
        Object& title = panel.instance("ui.LabelBold", "Title");
        place(title, kTop, {0, -46}, {-120, 110});
        // Must follow place(), which sets both anchors to the top centre. Stretching them across
        // the width turns the -120 into a margin of 60 on either side, so a 1100 panel has a 980
        // title; the height stays 110.
        title.set("RectTransform", "anchorMin", vec(0, 1)).set("RectTransform", "anchorMax", vec(1, 1));
        title.set("Text", "fontSize", type_scale::kHeading).set("Text", "bestFitMinSize", 36);
    } else {
        contentError("no interface prefab \"" + name + "\"");
    }
}

// --- elements -------------------------------------------------------------------

Object& Kit::canvas(const std::string& name, int sortingOrder, bool keyboardNavigation) {
    Object& c = scene_.root(name).layer(kUiLayer);
    c.add("Canvas")
        .set("referenceResolution", vec(1920, 1080))
        .set("matchWidthOrHeight", 0.5f)
        .set("sortingOrder", sortingOrder)
        .set("keyboardNavigation", keyboardNavigation);
    c.add("RectTransform");
    return c;
}

Object& Kit::group(Object& parent, const std::string& name) { return fill(parent.child(name).layer(kUiLayer)); }

Object& Kit::image(Object& parent, const std::string& name, const std::string& sprite, engine::Color c) {
    need("ui.Image");
    Object& o = parent.instance("ui.Image", name);
    o.set("Image", "sprite", asset(sprite)).set("Image", "color", color(c));
    if (slicedSprite(sprite)) o.set("Image", "type", static_cast<int>(engine::Image::Type::Sliced));
    if (sprite.starts_with("ui/icon/")) {
        // Skips the 8 characters of "ui/icon/", so "ui/icon/star" is checked as "star". icon()
        // gets its check through here as well.
        checkIcon(sprite.substr(8));
        o.set("Image", "preserveAspect", true);
    }
    return o;
}

Object& Kit::icon(Object& parent, const std::string& name, const std::string& iconName, engine::Color c) {
    return image(parent, name, "ui/icon/" + iconName, c);
}

Object& Kit::panel(Object& parent, const std::string& name, engine::Color c) {
    return image(parent, name, "ui/rounded-shadow", c);
}

Object& Kit::label(Object& parent, const std::string& name, const Texts& t, TextStyle style) {
    // Weight is chosen by prefab because the font is set in two components, Text and
    // LanguageLabel, and both must agree.
    const std::string prefab = style.bold ? "ui.LabelBold" : "ui.Label";
    need(prefab);
    Object& o = parent.instance(prefab, name);
    applyStyle(o, style);
    languageTexts(o, t);
    return o;
}

Object& Kit::text(Object& parent, const std::string& name, const std::string& initial, TextStyle style) {
    need("ui.Number");
    Object& o = parent.instance("ui.Number", name);
    o.set("Text", "text", initial);
    applyStyle(o, style);
    if (!style.bold) o.set("Text", "font", asset("fonts/latin"));
    return o;
}

// Takes the distance outwards, hence the negated inset: 10 around a 380 by 112 pill gives 400 by
// 132. The child is always called "Focus".
void Kit::focusFrame(Object& button, const std::string& sprite, float outset) {
    Object& f = button.child("Focus").layer(kUiLayer);
    fill(f, -outset);
    f.add("Image")
        .set("sprite", asset(sprite))
        .set("type", static_cast<int>(slicedSprite(sprite) ? engine::Image::Type::Sliced : engine::Image::Type::Simple))
        .set("color", color(palette::kGold))
        .set("raycastTarget", false);
    f.add("FocusHighlight");
}

Object& Kit::tileButton(Object& parent, const std::string& name, engine::Color c,
                        const std::vector<Handler>& handlers) {
    need("ui.TileButton");
    Object& b = parent.instance("ui.TileButton", name);
    b.set("Image", "color", color(c));
    if (!handlers.empty()) onClick(b, handlers);
    return b;
}

// Builds two parallel lists in which entry i of one belongs to entry i of the other, so they must
// stay equal in length and order. The button builders skip this call when there are no handlers,
// leaving the prefab's Button as it is.
void Kit::onClick(Object& button, const std::vector<Handler>& handlers) {
    Json targets = Json::array(), methods = Json::array();
    for (const Handler& h : handlers) {
        targets.push_back(ref(h.target));
        methods.push_back(h.method);
    }
    button.set("Button", "onClickTargets", targets).set("Button", "onClickMethods", methods);
}

Object& Kit::roundButton(Object& parent, const std::string& name, const std::string& iconName, engine::Color c,
                         const std::vector<Handler>& handlers) {
    need("ui.RoundButton");
    // Needed here because the sprite is set directly on the prefab's "Icon" child, bypassing the
    // check in image().
    checkIcon(iconName);
    Object& b = parent.instance("ui.RoundButton", name);
    b.set("Image", "color", color(c));
    b.inside("Icon").set("Image", "sprite", asset("ui/icon/" + iconName));
    if (!handlers.empty()) onClick(b, handlers);
    return b;
}

Object& Kit::pillButton(Object& parent, const std::string& name, const std::string& iconName, const Texts& t,
                        engine::Color c, const std::vector<Handler>& handlers) {
    need("ui.PillButton");
    checkIcon(iconName);
    Object& b = parent.instance("ui.PillButton", name);
    b.set("Image", "color", color(c));
    b.inside("Icon").set("Image", "sprite", asset("ui/icon/" + iconName));
    // Changes only the words; font size and position stay as the prefab set them, and no TextStyle
    // is applied.
    languageTexts(b.inside("Label"), t);
    if (!handlers.empty()) onClick(b, handlers);
    return b;
}

Object& Kit::dialog(Object& parent, const std::string& name, const Texts& t, engine::Vec2 panelSize) {
    need("ui.Dialog");
    Object& d = parent.instance("ui.Dialog", name);
    d.inside("Panel").set("RectTransform", "sizeDelta", vec(panelSize));
    languageTexts(d.inside("Panel/Title"), t);
    return d;
}

Object& Kit::star(Object& parent, const std::string& name, bool lit) {
    need("ui.Star");
    Object& s = parent.instance("ui.Star", name);
    // The prefab has no sprite of its own, so both states must set one. The two differ in shape as
    // well as colour.
    s.set("Image", "sprite", asset(lit ? "ui/icon/star_filled" : "ui/icon/star"))
        .set("Image", "color", color(lit ? palette::kGold : withAlpha(palette::kPanelLine, 1.0f)));
    return s;
}

}  // namespace scenegen::ui
