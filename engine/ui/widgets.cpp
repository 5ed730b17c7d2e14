// The widgets' own rules (clamping, click dispatch, tint animation, layout
// arithmetic) and their registrations by name.

#include <cmath>

#include "engine/core/registry.h"
#include "engine/platform/platform.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scrollbar.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"

namespace engine {
namespace {
// Filled by onEnable and emptied by onDisable. The order is that of enabling; collectFrame does
// the sorting.
std::vector<Canvas*>& canvases() {
    static std::vector<Canvas*> list;
    return list;
}

Color lerpColor(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
}  // namespace

// A NaN or infinite amount leaves the old fill in place, since a clamp would let NaN through.
void Image::setFillAmount(float amount) {
    if (!std::isfinite(amount)) return;
    fillAmount_ = std::clamp(amount, 0.0f, 1.0f);
}

void Scrollbar::setSize(float s) {
    if (!std::isfinite(s)) return;
    size_ = std::clamp(s, 0.0f, 1.0f);
}

// Turns value and size into the handle's anchors, as fractions of its parent. With value 0.5 and
// size 0.2 the handle spans 0.4 to 0.6; with value 1 it spans 0.8 to 1, so it stays inside the
// track. The value is a plain field, hence the check here and not in a setter.
void Scrollbar::layoutHandle() const {
    RectTransform* h = handleRect.get();
    if (!h) return;
    float v = std::isfinite(value) ? std::clamp(value, 0.0f, 1.0f) : 0.0f;
    float lo = v * (1.0f - size_), hi = lo + size_;
    bool reversed = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    // Mirrors the span: 0.2 to 0.4 becomes 0.6 to 0.8. The new low end waits in a local because hi
    // is still computed from the old lo.
    if (reversed) {
        float l = 1.0f - hi;
        hi = 1.0f - lo;
        lo = l;
    }
    bool horizontal = direction == Direction::LeftToRight || direction == Direction::RightToLeft;
    // Across the sliding direction the anchors run from 0 to 1, so the handle stretches with its
    // parent.
    h->anchorMin = horizontal ? Vec2{lo, 0} : Vec2{0, lo};
    h->anchorMax = horizontal ? Vec2{hi, 1} : Vec2{1, hi};
}

namespace {
std::function<void(Button&)>& clickObserver() {
    static std::function<void(Button&)> observer;
    return observer;
}
// Held as Ref and not as plain pointers, because a button may be gone by the time deliverTaps
// runs.
std::vector<Ref<Button>>& queuedTaps() {
    static std::vector<Ref<Button>> taps;
    return taps;
}
}  // namespace

void Button::setClickObserver(std::function<void(Button&)> observer) { clickObserver() = std::move(observer); }

// With a UI subsystem running the tap waits for deliverTaps; without one nothing is there to
// deliver it, so the click happens at once.
void Button::tap() {
    if (Runtime::exists() && Runtime::current().subsystem<UiSubsystem>())
        queuedTaps().emplace_back(this);
    else
        click();
}

// Swapping the queue out first means that a tap made by a click handler waits for the next call
// and does not grow the list being walked. Each button is checked again, as an earlier click may
// have disabled or destroyed it.
void ui::deliverTaps() {
    std::vector<Ref<Button>> taps;
    taps.swap(queuedTaps());
    for (const Ref<Button>& t : taps)
        if (Button* b = t.get(); b && b->isActiveAndEnabled()) b->click();
}

// Runs the observer, then the target and method pairs, then the listeners. The two lists are
// matched by position: with three targets and two methods the third target is skipped. After the
// copies are made no member is read, so a handler may destroy the button.
void Button::click() {
    if (!interactable) return;
    if (clickObserver()) clickObserver()(*this);
    // Copy first: a handler may load a scene or remove this button.
    auto targets = onClickTargets;
    auto methods = onClickMethods;
    auto listeners = listeners_;
    for (size_t i = 0; i < targets.size() && i < methods.size(); ++i)
        if (Component* c = targets[i].get()) c->callMethod(methods[i]);
    for (auto& l : listeners) l();
}

// The first matching state wins: disabled, then pressed, then hovered or focused, then normal. A
// pressed button that cannot interact therefore shows the disabled colour at full size.
void Button::animate(float dt, bool canInteract) {
    Color target = !canInteract           ? disabledColor
                   : pressed              ? pressedColor
                   : (hovered || focused) ? highlightedColor
                                          : normalColor;
    float targetScale = pressed && canInteract ? pressedScale : 1.0f;
    // Close 99% of the gap within fadeDuration; the first frame shows the state at once.
    float k = !animated_ || fadeDuration <= 0 ? 1.0f : 1.0f - std::exp(-dt * 4.6f / fadeDuration);
    // With a fade of 0.1 s and a frame of 0.02 s, k is about 0.6. Exponential steps multiply up,
    // so two short frames end where one long frame would.
    tint_ = lerpColor(tint_, target, k);
    scale_ += (targetScale - scale_) * k;
    animated_ = true;
}

// The hover, press and focus flags would otherwise still be set on the next enable. Clearing
// animated_ makes the next animate jump to its state and not fade from an old tint.
void Button::onDisable() {
    hovered = pressed = focused = false;
    animated_ = false;
}

// Pixels per canvas unit. With a width ratio of 2, a height ratio of 1 and a match of 0.5 the
// result is 2^0.5, about 1.41. The lower bounds keep the division and the logarithm finite for a
// zero reference size or a zero-sized window.
float Canvas::scaleFactor() const {
    float w = static_cast<float>(platform::screenWidth()) / std::max(referenceResolution.x, 1.0f);
    float h = static_cast<float>(platform::screenHeight()) / std::max(referenceResolution.y, 1.0f);
    // Blend in log space, as a canvas scaler does.
    float lw = std::log2(std::max(w, 1e-4f)), lh = std::log2(std::max(h, 1e-4f));
    return std::pow(2.0f, lw + (lh - lw) * std::clamp(matchWidthOrHeight, 0.0f, 1.0f));
}

void Canvas::onEnable() { canvases().push_back(this); }
void Canvas::onDisable() { std::erase(canvases(), this); }
const std::vector<Canvas*>& Canvas::enabledCanvases() { return canvases(); }

// Anchors are fractions of the parent's rect, which is in pixels already; sizeDelta and
// anchoredPosition are canvas units and need the scale. In a parent 800 wide at scale 2, both
// anchors and the pivot at 0.5 with sizeDelta 100 give a width of 200 starting at 300. Anchors 0
// and 1 with sizeDelta -20 give 760 starting at 20.
UiRect RectTransform::rectIn(const UiRect& parent, float scale) const {
    float ax0 = parent.x + parent.width * anchorMin.x, ax1 = parent.x + parent.width * anchorMax.x;
    float ay0 = parent.y + parent.height * anchorMin.y, ay1 = parent.y + parent.height * anchorMax.y;
    float w = (ax1 - ax0) + sizeDelta.x * scale;
    float h = (ay1 - ay0) + sizeDelta.y * scale;
    float refX = ax0 + (ax1 - ax0) * pivot.x, refY = ay0 + (ay1 - ay0) * pivot.y;
    float px = refX + anchoredPosition.x * scale, py = refY + anchoredPosition.y * scale;
    return {px - w * pivot.x, py - h * pivot.y, w, h};
}

// Climbs the parents recursively and caches nothing, so each call costs the depth of the tree. The
// result is the layout rect, without the scaling about the centre that a UiNode adds in its xform.
UiRect RectTransform::screenRect() const {
    UiRect screen{0, 0, static_cast<float>(platform::screenWidth()), static_cast<float>(platform::screenHeight())};
    if (gameObject().getComponent<Canvas>()) {
        Transform* p = transform().parent();
        auto* parentRt = p ? p->gameObject().getComponentInParent<RectTransform>() : nullptr;
        return parentRt ? parentRt->screenRect() : screen;
    }
    Canvas* canvas = gameObject().getComponentInParent<Canvas>();
    float scale = canvas ? canvas->scaleFactor() : 1.0f;
    Transform* p = transform().parent();
    const RectTransform* parentRt = p ? p->gameObject().getComponent<RectTransform>() : nullptr;
    UiRect parentRect = parentRt ? parentRt->screenRect() : screen;
    return rectIn(parentRect, scale);
}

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
    t.field("keyboardNavigation", &Canvas::keyboardNavigation);
}

PURSUIT_COMPONENT(CanvasGroup) {
    t.field("alpha", &CanvasGroup::alpha);
    t.field("interactable", &CanvasGroup::interactable);
    t.field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
}

PURSUIT_COMPONENT(Text) {
    t.field("text", &Text::text);
    t.field("font", &Text::font);
    t.field("fontSize", &Text::fontSize);
    t.field("color", &Text::color);
    t.field("alignment", &Text::alignment);
    t.field("wrap", &Text::wrap);
    t.field("bestFit", &Text::bestFit);
    t.field("bestFitMinSize", &Text::bestFitMinSize);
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
    // Registered through the setter, so that a value set by name is clamped like any other.
    t.property<float>(
        "fillAmount", [](const Image& i) { return i.fillAmount(); }, [](Image& i, float v) { i.setFillAmount(v); },
        true);
}

PURSUIT_COMPONENT(Button) {
    t.field("interactable", &Button::interactable);
    t.field("normalColor", &Button::normalColor);
    t.field("highlightedColor", &Button::highlightedColor);
    t.field("pressedColor", &Button::pressedColor);
    t.field("disabledColor", &Button::disabledColor);
    t.field("pressedScale", &Button::pressedScale);
    t.field("fadeDuration", &Button::fadeDuration);
    t.field("targetGraphic", &Button::targetGraphic);
    // These two lists belong together: click pairs them by index.
    t.field("onClickTargets", &Button::onClickTargets);
    t.field("onClickMethods", &Button::onClickMethods);
    t.method("click", &Button::click);
}

PURSUIT_COMPONENT(Scrollbar) {
    t.field("value", &Scrollbar::value);
    t.field("direction", &Scrollbar::direction);
    t.field("handleRect", &Scrollbar::handleRect);
    // Goes through setSize for its clamp, whereas value above is written raw and clamped in
    // layoutHandle.
    t.property<float>(
        "size", [](const Scrollbar& s) { return s.size(); }, [](Scrollbar& s, float v) { s.setSize(v); }, true);
}

}  // namespace engine
