// Registrations and the plain parts of the widgets; the UI system (layout,
// events, drawing) comes with the UI toolkit.

#include "engine/core/registry.h"
#include "engine/platform/platform.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/gui.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scrollbar.h"
#include "engine/ui/text.h"

namespace engine {

void Image::setFillAmount(float amount) {
    // NaN and infinity leave the old amount in place. The test has to come before the clamp,
    // because std::clamp passes NaN through.
    if (!std::isfinite(amount)) return;
    fillAmount_ = std::clamp(amount, 0.0f, 1.0f);
}

void Scrollbar::setSize(float s) {
    // Same rule as for the fill amount: a non-finite size is ignored, so size_ stays within 0..1.
    if (!std::isfinite(s)) return;
    size_ = std::clamp(s, 0.0f, 1.0f);
}

void Button::click() {
    // Checked once for the whole click: a handler that turns interactable off does not stop the
    // handlers after it.
    if (!interactable) return;
    // Copy first: a handler may load a scene or remove this button.
    auto targets = onClickTargets;
    // Targets and methods are paired by index. When one list is longer its extra entries are
    // ignored, and a target that resolves to null is skipped. The listeners run after all of
    // these.
    auto methods = onClickMethods;
    auto listeners = listeners_;
    for (size_t i = 0; i < targets.size() && i < methods.size(); ++i)
        if (Component* c = targets[i].get()) c->callMethod(methods[i]);
    for (auto& l : listeners) l();
}

float Canvas::scaleFactor() const {
    float w = static_cast<float>(platform::screenWidth()) / referenceResolution.x;
    float h = static_cast<float>(platform::screenHeight()) / referenceResolution.y;
    // Blend in log space, as a canvas scaler does.
    float lw = std::log2(std::max(w, 1e-4f)), lh = std::log2(std::max(h, 1e-4f));
    // A match of 0 follows the width alone and 1 the height alone. With a 1920x1080 reference on a
    // 3840x1080 screen the ratios are 2 and 1, and a match of 0.5 gives 2^0.5, about 1.41, where a
    // plain average would give 1.5. The floor of 1e-4 keeps log2 away from zero when the screen
    // has no size.
    return std::pow(2.0f, lw + (lh - lw) * matchWidthOrHeight);
}

// Worked out afresh on each call by climbing through the parents, so it follows changes to them at
// once, at a cost that grows with depth.
UiRect RectTransform::screenRect() const {
    UiRect parentRect{0, 0, static_cast<float>(platform::screenWidth()), static_cast<float>(platform::screenHeight())};
    float scale = 1.0f;
    Transform* p = transform().parent();
    const RectTransform* parentRt = p ? p->gameObject().getComponent<RectTransform>() : nullptr;
    // The screen stands in as the parent when the direct parent has no RectTransform, and also
    // when this object carries a Canvas.
    if (parentRt && !gameObject().getComponent<Canvas>()) parentRect = parentRt->screenRect();
    // The nearest canvas, starting with this object, sets the scale; with none above, canvas units
    // equal pixels.
    for (Transform* t = &transform(); t; t = t->parent())
        if (auto* c = t->gameObject().getComponent<Canvas>()) {
            scale = c->scaleFactor();
            break;
        }
    if (gameObject().getComponent<Canvas>()) return parentRect;
    // In a parent 1920 wide, both anchors at 0.5 meet at 960, so the width is sizeDelta alone: 100
    // at scale 1. Anchors at 0 and 1 span the parent, and a sizeDelta of -40 then gives 1880.
    float ax0 = parentRect.x + parentRect.width * anchorMin.x, ax1 = parentRect.x + parentRect.width * anchorMax.x;
    float ay0 = parentRect.y + parentRect.height * anchorMin.y, ay1 = parentRect.y + parentRect.height * anchorMax.y;
    float w = (ax1 - ax0) + sizeDelta.x * scale;
    float h = (ay1 - ay0) + sizeDelta.y * scale;
    float refX = ax0 + (ax1 - ax0) * pivot.x, refY = ay0 + (ay1 - ay0) * pivot.y;
    float px = refX + anchoredPosition.x * scale, py = refY + anchoredPosition.y * scale;
    // Steps back from the pivot to the bottom-left corner: a pivot at 960 in the middle of a width
    // of 100 gives x = 910.
    return {px - w * pivot.x, py - h * pivot.y, w, h};
}

namespace gui {
namespace {
Color g_color = Color::white();
std::vector<DrawnLabel> g_labels;
// Added to label positions, so content drawn inside window() uses coordinates relative to the
// window's corner.
Vec2 g_origin;
}  // namespace
Style labelStyle() { return {}; }
void setColor(Color c) { g_color = c; }
Color color() { return g_color; }
Rect window(int, Rect rect, const std::function<void(int)>& content, const std::string&) {
    // Put back after the content has run, so labels that follow the window are not shifted by it.
    Vec2 saved = g_origin;
    g_origin = {rect.x, rect.y};
    content(0);
    g_origin = saved;
    return rect;
}
void label(Rect r, const std::string& text, const Style& style) {
    // Position and colour are fixed here; a later setColor() affects only the labels after it.
    g_labels.push_back({{r.x + g_origin.x, r.y + g_origin.y, r.width, r.height}, text, g_color * style.textColor});
}
void dragWindow(Rect) {}
// A reference to the live list: the next label() or beginFrame() changes what the caller sees.
const std::vector<DrawnLabel>& drawnLabels() { return g_labels; }
// Only the labels are dropped; the colour set last carries over into the new frame.
void beginFrame() { g_labels.clear(); }
}  // namespace gui

PURSUIT_COMPONENT(RectTransform) {
    t.field("anchorMin", &RectTransform::anchorMin);
    t.field("anchorMax", &RectTransform::anchorMax);
    t.field("pivot", &RectTransform::pivot);
    t.field("anchoredPosition", &RectTransform::anchoredPosition);
    t.field("sizeDelta", &RectTransform::sizeDelta);
}

PURSUIT_COMPONENT(Canvas) {
    t.field("referenceResolution", &Canvas::referenceResolution);
    t.field("matchWidthOrHeight", &Canvas::matchWidthOrHeight);
    t.field("sortingOrder", &Canvas::sortingOrder);
}

PURSUIT_COMPONENT(Text) {
    t.field("text", &Text::text);
    t.field("font", &Text::font);
    t.field("fontSize", &Text::fontSize);
    t.field("color", &Text::color);
    t.field("alignment", &Text::alignment);
    t.field("wrap", &Text::wrap);
    t.field("bestFit", &Text::bestFit);
    t.field("lineSpacing", &Text::lineSpacing);
    t.field("raycastTarget", &Text::raycastTarget);
}

PURSUIT_COMPONENT(Image) {
    t.field("sprite", &Image::sprite);
    t.field("color", &Image::color);
    t.field("type", &Image::type);
    t.field("fillMethod", &Image::fillMethod);
    t.field("fillOrigin", &Image::fillOrigin);
    t.field("fillClockwise", &Image::fillClockwise);
    t.field("preserveAspect", &Image::preserveAspect);
    t.field("raycastTarget", &Image::raycastTarget);
    // Goes through the setter, so a value written by name is clamped like one set from code.
    t.property<float>(
        "fillAmount", [](const Image& i) { return i.fillAmount(); }, [](Image& i, float v) { i.setFillAmount(v); }, true);
}

PURSUIT_COMPONENT(Button) {
    t.field("interactable", &Button::interactable);
    t.field("normalColor", &Button::normalColor);
    t.field("highlightedColor", &Button::highlightedColor);
    t.field("pressedColor", &Button::pressedColor);
    t.field("disabledColor", &Button::disabledColor);
    t.field("pressedScale", &Button::pressedScale);
    t.field("onClickTargets", &Button::onClickTargets);
    t.field("onClickMethods", &Button::onClickMethods);
    t.method("click", &Button::click);
}

PURSUIT_COMPONENT(Scrollbar) {
    t.field("value", &Scrollbar::value);
    t.property<float>(
        "size", [](const Scrollbar& s) { return s.size(); }, [](Scrollbar& s, float v) { s.setSize(v); }, true);
}

}  // namespace engine
