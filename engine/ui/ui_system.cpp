/*
 * Feeds mouse, touch, keyboard and controller input to the UI and paints the result. Each update
 * delivers taps from code, collects a snapshot of the canvas nodes, runs the pointers through
 * press, move and release, moves the focus, and then sets the visual state of the buttons.
 * Raycasts against that one snapshot decide who gets an event. Painting happens later through
 * draw2d painters and collects its own snapshot. Pointers and focus live in Events and carry over
 * from frame to frame.
 */
#include "engine/ui/ui_system.h"

#include <climits>
#include <map>

#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/platform/platform.h"
#include "engine/render/draw2d.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/focus.h"
#include "engine/ui/gui.h"
#include "engine/ui/gui_paint.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_paint.h"
#include "engine/ui/ui_tree.h"

namespace engine {
namespace {

// Shares the pointer map with finger ids, so it must differ from all of them.
constexpr int kMouse = -1;
constexpr int kBusyOrder = INT_MAX;  // above everything
constexpr int kUiOrder = 1000;

// What takes a press: the first object from the hit upward with a button or a
// pointer handler.
struct Target {
    GameObject* object = nullptr;
    Button* button = nullptr;
    bool interactable = false;
};

// Walks from the hit node up through its parents, so a press on a label inside a button reaches
// the button. The walk stops at the first taker even when it is not interactable: a disabled
// button absorbs the press instead of passing it to something behind or above it.
Target resolve(const ui::UiFrame& f, int hit) {
    if (hit < 0) return {};
    for (Transform* t = &f.nodes[static_cast<size_t>(hit)].object->transform(); t; t = t->parent()) {
        GameObject& go = t->gameObject();
        const ui::UiNode* found = f.node(&go);
        if (!found) break;  // left the canvas tree
        const ui::UiNode& n = *found;
        if (n.button) return {&go, n.button, n.interactable && n.button->interactable};
        for (const auto& c : go.components())
            if (c->enabled() && dynamic_cast<PointerHandler*>(c.get())) return {&go, nullptr, n.interactable};
    }
    return {};
}

// Calls fn on the enabled handlers of the object; a null object is ignored.
template <class Fn>
void forHandlers(GameObject* go, Fn fn) {
    if (!go) return;
    for (const auto& c : go->components())
        if (auto* h = dynamic_cast<PointerHandler*>(c.get()); h && c->enabled()) fn(*h);
}

// Opposite directions held together cancel to 0.
Vec2 direction(bool l, bool r, bool d, bool u) {
    return {(r ? 1.0f : 0.0f) - (l ? 1.0f : 0.0f), (u ? 1.0f : 0.0f) - (d ? 1.0f : 0.0f)};
}

}  // namespace

// Input state kept between frames. Focus has two parts: the button that holds it, and whether it
// is shown. A focus that is held but not shown waits for the first directional key before it
// appears.
struct UiSubsystem::Events {
    struct Pointer {
        Ref<GameObject> target;
        Ref<Button> button;
        bool interactable = false;
        // The press point goes into every later event of this pointer; last gives the movement
        // deltas and the release point of a finger that vanishes.
        Vec2 press, last;
    };
    std::map<int, Pointer> pointers;
    Ref<Button> hovered;
    Ref<Button> focus;
    bool focusShown = false;
    bool navigating = false;  // the player last moved the focus with keys or a pad
    int requestAge = 0;       // frames a focus request has waited for its button
    bool mouseSeen = false;
    // (-1, -1) means no position has been read yet, so the first reading does not count as mouse
    // movement.
    Vec2 lastMouse{-1, -1};
    Vec2 stickLast;

    void pointerDown(const ui::UiFrame& f, int id, Vec2 p);
    void pointerMove(int id, Vec2 p);
    void pointerUp(const ui::UiFrame& f, int id, Vec2 p);
    void navigate(const ui::UiFrame& f);
};

// Starts tracking a pointer and hides the focus, as the player is now pointing. The entry is
// stored even when nothing was hit; otherwise a finger held on empty space would count as a new
// press each frame and could press whatever moves under it.
void UiSubsystem::Events::pointerDown(const ui::UiFrame& f, int id, Vec2 p) {
    Target t = resolve(f, f.raycast(p));
    focusShown = false;
    navigating = false;
    Pointer& ptr = pointers[id];
    ptr = {t.object, t.button, t.interactable, p, p};
    PointerEvent e{id, p, p, {}};
    if (t.interactable) forHandlers(t.object, [&](PointerHandler& h) { h.onPointerDown(e); });
}

// Sends drags to the object that took the press, even after the pointer has left it. A pointer
// that is not pressed has no entry, so plain mouse movement sends nothing. Going from (10, 10) to
// (14, 13) reports a delta of (4, 3).
void UiSubsystem::Events::pointerMove(int id, Vec2 p) {
    auto it = pointers.find(id);
    if (it == pointers.end()) return;
    Pointer& ptr = it->second;
    if (p == ptr.last) return;
    PointerEvent e{id, p, ptr.press, p - ptr.last};
    ptr.last = p;
    if (ptr.interactable) forHandlers(ptr.target.get(), [&](PointerHandler& h) { h.onDrag(e); });
}

// Ends a press: up goes to the pressed object wherever the release happens, then click follows if
// the release is over it, first to its handlers and last to its button. An unknown id does
// nothing, so it may be called repeatedly.
void UiSubsystem::Events::pointerUp(const ui::UiFrame& f, int id, Vec2 p) {
    auto it = pointers.find(id);
    if (it == pointers.end()) return;
    // Copied because erasing the entry destroys the original, and erased before any handler runs.
    Pointer ptr = it->second;
    pointers.erase(it);
    PointerEvent e{id, p, ptr.press, p - ptr.last};
    GameObject* go = ptr.target.get();
    if (!go || !ptr.interactable) return;
    forHandlers(go, [&](PointerHandler& h) { h.onPointerUp(e); });
    // A click needs the release over the object that took the press.
    if (resolve(f, f.raycast(p)).object != go) return;
    forHandlers(go, [&](PointerHandler& h) { h.onPointerClick(e); });
    if (Button* b = ptr.button.get()) b->click();
}

void UiSubsystem::Events::navigate(const ui::UiFrame& f) {
    // Candidates: buttons that a click at their centre would reach.
    struct Candidate {
        Button* button;
        Vec2 centre;
    };
    std::vector<Candidate> candidates;
    for (const ui::UiNode& n : f.nodes) {
        if (!n.button || !n.interactable || !n.button->interactable || !n.canvas->keyboardNavigation) continue;
        Vec2 c = n.drawnRect().center();
        // The raycast leaves out buttons that are covered at their centre.
        if (resolve(f, f.raycast(c)).button == n.button) candidates.push_back({n.button, c});
    }
    Button* current = focus.get();
    // Points into candidates, so nothing may be added to that vector from here on.
    const Candidate* at = nullptr;
    for (const auto& c : candidates)
        if (c.button == current) at = &c;
    // A focused button that vanished, was disabled or got covered loses the focus.
    if (!at) {
        focus = nullptr;
        focusShown = false;
    }
    // A panel that opened asks for its first button; a button still sliding
    // in (or covered) gets a few frames to become reachable.
    if (Button* wanted = ui::requestedFocus()) {
        const Candidate* found = nullptr;
        for (const auto& c : candidates)
            if (c.button == wanted) found = &c;
        if (found) {
            at = found;
            focus = wanted;
            // Shown at once only to a player already using keys or a pad; for others the focus is
            // held silently.
            focusShown = navigating;
            ui::clearFocusRequest();
            // The request survives 30 failed frames and is dropped on the 31st.
            requestAge = 0;
        } else if (++requestAge > 30) {
            ui::clearFocusRequest();
            requestAge = 0;
        }
    }

    Vec2 stick{Input::getAxis("Horizontal"), Input::getAxis("Vertical")};
    // A stick counts once per push: going from 0.3 to 0.7 moves the focus, holding 0.8 does not,
    // and it must fall back to 0.5 or less before it can move again.
    auto edge = [](float now, float before, float sign) { return now * sign > 0.5f && before * sign <= 0.5f; };
    Vec2 dir = direction(Input::getButtonDown("UiLeft") || edge(stick.x, stickLast.x, -1),
                         Input::getButtonDown("UiRight") || edge(stick.x, stickLast.x, 1),
                         Input::getButtonDown("UiDown") || edge(stick.y, stickLast.y, -1),
                         Input::getButtonDown("UiUp") || edge(stick.y, stickLast.y, 1));
    stickLast = stick;
    if ((dir.x != 0 || dir.y != 0) && !candidates.empty()) {
        navigating = true;
        if (at && !focusShown) {
            // First move onto a panel that named its first button: show it.
        } else if (!at || !focusShown) {
            // First move: the button nearest the middle of the screen.
            Vec2 mid{platform::screenWidth() * 0.5f, platform::screenHeight() * 0.5f};
            const Candidate* best = nullptr;
            float bestD = 1e30f;
            for (const auto& c : candidates) {
                Vec2 d = c.centre - mid;
                float dd = d.x * d.x + d.y * d.y;
                // The strict comparison lets the earlier node win a tie.
                if (dd < bestD) bestD = dd, best = &c;
            }
            at = best;
        } else {
            // Nearest button in that direction, favouring those straight ahead.
            const Candidate* best = nullptr;
            float bestScore = 1e30f;
            for (const auto& c : candidates) {
                if (&c == at) continue;
                Vec2 d = c.centre - at->centre;
                // Along is the distance in the pressed direction, across the distance to its side.
                // Sideways distance counts double: moving right, a button 100 ahead scores 100 and
                // beats one 60 ahead and 30 up, which scores 120.
                float along = d.x * dir.x + d.y * dir.y;
                float across = std::abs(d.x * dir.y - d.y * dir.x);
                // Drops buttons behind or level with the current one. If none is left, the focus
                // stays where it is.
                if (along <= 1) continue;
                float score = along + 2 * across;
                if (score < bestScore) bestScore = score, best = &c;
            }
            if (best) at = best;
        }
        focus = at ? at->button : nullptr;
        focusShown = focus.get() != nullptr;
    }
    ui::noteFocus(focus.get());
    // Runs after the move, so a direction and Submit in the same frame click the newly focused
    // button.
    if (focusShown && at && Input::getButtonDown("Submit")) at->button->click();
}

// The painters are registered with this object's address, so the destructor must remove them
// before the object goes away.
UiSubsystem::UiSubsystem() : events_(std::make_unique<Events>()) {
    gui::reset();
    painter_ = draw2d::addPainter([this] { paint(); }, kUiOrder);
    busyPainter_ = draw2d::addPainter(paintBusyIndicator, kBusyOrder);
}

UiSubsystem::~UiSubsystem() {
    draw2d::removePainter(painter_);
    draw2d::removePainter(busyPainter_);
}

// The order matters: pointers come before navigation because a press hides the focus, and the
// button states come last because they read the outcome of both.
void UiSubsystem::beginUpdate() {
    Events& ev = *events_;
    // Taps from code land first, then what the pointers did.
    ui::deliverTaps();
    // Collected after the taps, since a click may have changed the tree.
    ui::UiFrame f = ui::collectFrame();

    // The mouse (the left button) is one pointer, each finger another.
    Vec2 mouse = Input::mousePosition();
    if (mouse != ev.lastMouse && ev.lastMouse != Vec2{-1, -1}) ev.mouseSeen = true;
    ev.lastMouse = mouse;
    if (Input::getMouseButtonDown(0)) {
        ev.mouseSeen = true;
        ev.pointerDown(f, kMouse, mouse);
    }
    ev.pointerMove(kMouse, mouse);
    // Tests that the button is not held rather than that it was just released, so a press also
    // ends if the release itself was not seen.
    if (!Input::getMouseButton(0)) ev.pointerUp(f, kMouse, mouse);

    std::vector<int> seen;
    for (const Touch& t : Input::touches()) {
        seen.push_back(t.fingerId);
        bool known = ev.pointers.count(t.fingerId) > 0;
        // A touch first seen in its Ended phase starts no press, and the release below then finds
        // no entry.
        if (!known && t.phase != Touch::Phase::Ended) ev.pointerDown(f, t.fingerId, t.position);
        ev.pointerMove(t.fingerId, t.position);
        if (t.phase == Touch::Phase::Ended) ev.pointerUp(f, t.fingerId, t.position);
    }
    // A finger that vanished without an Ended phase is released where it was.
    std::vector<int> gone;
    // Ids are gathered first because pointerUp erases from the map this loop walks.
    for (const auto& [id, p] : ev.pointers)
        if (id != kMouse && std::find(seen.begin(), seen.end(), id) == seen.end()) gone.push_back(id);
    for (int id : gone) ev.pointerUp(f, id, ev.pointers[id].last);

    ev.navigate(f);

    // Without this check a button under the resting cursor would light up before the mouse was
    // ever used.
    Button* hovered = ev.mouseSeen ? resolve(f, f.raycast(mouse)).button : nullptr;
    // Unscaled time lets buttons animate while the game's time is slowed or stopped.
    float dt = Runtime::exists() ? Time::unscaledDeltaTime() : 0.0f;
    for (const auto& n : f.nodes) {
        if (!n.button) continue;
        Button& b = *n.button;
        b.hovered = &b == hovered;
        b.focused = ev.focusShown && ev.focus.get() == &b;
        // Looks pressed only while a pointer that pressed it is still over it, the same condition
        // a release needs to click. Sliding off shows that letting go will do nothing.
        b.pressed = false;
        for (const auto& [id, p] : ev.pointers)
            if (p.button.get() == &b && resolve(f, f.raycast(p.last)).button == &b) b.pressed = true;
        b.animate(dt, n.interactable && b.interactable);
    }
}

void UiSubsystem::endFrame() { ui::endTextFrame(); }

// Takes a fresh snapshot because the tree may have changed since the input step.
void UiSubsystem::paint() {
    ui::UiFrame f = ui::collectFrame();
    // Buttons tint their target image (or their own label when they have no image).
    std::map<const void*, Color> tints;
    // Tints need a pass of their own: a button's target may be drawn before the button's node
    // comes up.
    for (const auto& n : f.nodes) {
        if (!n.button) continue;
        const void* target = n.button->targetGraphic.get();
        if (!target) target = n.image ? static_cast<const void*>(n.image) : static_cast<const void*>(n.text);
        if (target) tints[target] = n.button->currentTint();
    }
    auto tinted = [&](const void* g, Color c, float alpha) {
        if (auto it = tints.find(g); it != tints.end()) c = c * it->second;
        c.a *= alpha;
        return c;
    };
    ui::Batcher b;
    for (const auto& n : f.nodes) {
        // The image goes before the text of the same node, so a label lies over its background.
        if (n.image)
            ui::drawImage(b, ui::lookOf(*n.image), n.rect, n.scale, tinted(n.image, n.image->color, n.alpha), n.xform);
        if (n.text) ui::drawText(b, *n.text, n.rect, n.scale, tinted(n.text, n.text->color, n.alpha), n.xform);
    }
    // Comes last so that the immediate-mode GUI covers the canvases.
    gui::paintLastPass(b);
}

GameObject* UiSubsystem::raycast(Vec2 p) const {
    ui::UiFrame f = ui::collectFrame();
    int hit = f.raycast(p);
    return hit < 0 ? nullptr : f.nodes[static_cast<size_t>(hit)].object;
}

// Resolves like a real press, so a point on a button's label finds the button, and a disabled one
// gives null.
Button* UiSubsystem::buttonAt(Vec2 p) const {
    ui::UiFrame f = ui::collectFrame();
    Target t = resolve(f, f.raycast(p));
    return t.interactable ? t.button : nullptr;
}

// A focus that is held but not yet shown is reported as null.
Button* UiSubsystem::focusedButton() const { return events_->focusShown ? events_->focus.get() : nullptr; }

}  // namespace engine
