#pragma once
// Building blocks of the game's interface in the generator: layout in canvas
// units of the 1920x1080 reference, labels in seven languages, images and
// icons, round and pill buttons with their handlers bound by name, panels and
// dialogs that animate in. One look for every screen: the palette and type
// scale of engine/ui/ui_art.h. Repeated pieces are prefabs of the scene,
// defined the first time the kit makes one.

#include <string>
#include <vector>

#include "engine/ui/text.h"
#include "engine/ui/ui_art.h"
#include "tools/scenegen/scene_model.h"
#include "tools/scenegen/texts.h"

namespace scenegen::ui {

namespace palette = engine::ui_art::palette;
namespace type_scale = engine::ui_art::type_scale;

struct Anchor {
    float x, y;
};
inline constexpr Anchor kTopLeft{0, 1}, kTop{0.5f, 1}, kTopRight{1, 1}, kLeft{0, 0.5f}, kCenter{0.5f, 0.5f},
    kRight{1, 0.5f}, kBottomLeft{0, 0}, kBottom{0.5f, 0}, kBottomRight{1, 0};

// The element's point `a` sits at the same point of its parent, moved by
// `offset`; it is `size` large.
Object& place(Object& o, Anchor a, engine::Vec2 offset, engine::Vec2 size);
// Fills the parent, `inset` in from every side.
Object& fill(Object& o, float inset = 0);

struct TextStyle {
    int size = type_scale::kBody;
    engine::Color color = palette::kText;
    bool bold = false;
    engine::TextAnchor align = engine::TextAnchor::MiddleCenter;
};
TextStyle titleStyle();
TextStyle headingStyle();
TextStyle bodyStyle();
TextStyle captionStyle();
TextStyle numberStyle(int size);

// A button handler: the component at `target` (a path or "Path:Type") and its method.
struct Handler {
    std::string target;
    std::string method;
};

engine::Color withAlpha(engine::Color c, float a);
// Sets the seven texts of a label (a ui.Label instance or an object inside one).
void languageTexts(Object& label, const Texts& texts);

class Kit {
public:
    explicit Kit(Scene& scene) : scene_(scene) {}
    Scene& scene() { return scene_; }

    Object& canvas(const std::string& name, int sortingOrder, bool keyboardNavigation);
    // An empty element that fills its parent.
    Object& group(Object& parent, const std::string& name);
    // A sprite ("ui/rounded", "ui/icon/star" ...), tinted; rounded sprites are nine-sliced.
    Object& image(Object& parent, const std::string& name, const std::string& sprite, engine::Color color);
    Object& icon(Object& parent, const std::string& name, const std::string& iconName, engine::Color color);
    // A rounded panel with a soft shadow.
    Object& panel(Object& parent, const std::string& name, engine::Color color = palette::kNightBlue);
    // A label in every language.
    Object& label(Object& parent, const std::string& name, const Texts& texts, TextStyle style);
    // A text the game writes (numbers, times): one font, no translations.
    Object& text(Object& parent, const std::string& name, const std::string& initial, TextStyle style);
    // A round button with a line icon; 120 units across unless placed otherwise.
    Object& roundButton(Object& parent, const std::string& name, const std::string& iconName, engine::Color color,
                        const std::vector<Handler>& handlers);
    // A 112-high pill with an icon and a label.
    Object& pillButton(Object& parent, const std::string& name, const std::string& iconName, const Texts& label,
                       engine::Color color, const std::vector<Handler>& handlers);
    // A rounded tile that is a button (level tiles, mode cards, choices); no content.
    Object& tileButton(Object& parent, const std::string& name, engine::Color color,
                       const std::vector<Handler>& handlers);
    // A full-screen dialog: a dimmed backdrop that fades in and a panel that
    // slides in at "Panel", with its title at "Panel/Title".
    Object& dialog(Object& parent, const std::string& name, const Texts& title, engine::Vec2 panelSize);
    // A star of a result, lit (gold, filled) or dark.
    Object& star(Object& parent, const std::string& name, bool lit);

    // A gold frame around a button that shows only while a pad or the keys focus it.
    static void focusFrame(Object& button, const std::string& sprite, float outset);
    // Binds the button's click to the handlers, in order.
    static void onClick(Object& button, const std::vector<Handler>& handlers);

private:
    void need(const std::string& prefab);
    Scene& scene_;
};

}  // namespace scenegen::ui
