/*
 * Records the labels and windows that overlay code asks for during a frame, and paints them later
 * in one go. window() and label() append to the current Pass, which is thrown away as soon as the
 * frame or the runtime changes; paintLastPass() then turns it into quads, all window panels first
 * and the labels over them. Colour, window origin and drags live in one shared GuiState, and drags
 * outlast the passes so that a window can follow the pointer over several frames. Callers work
 * with a top-left origin, while painting and input use a bottom-left one, so y is flipped on the
 * way in and out.
 */
#include "engine/ui/gui.h"

#include <map>

#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/platform/platform.h"
#include "engine/ui/gui_paint.h"
#include "engine/ui/ui_art.h"
#include "engine/ui/ui_paint.h"

namespace engine::gui {
namespace {

struct WindowDrag {
    bool dragging = false;
    Vec2 last;
};

struct Pass {
    const Runtime* runtime = nullptr;  // a pass belongs to one runtime's frames
    int frame = -1;
    std::vector<DrawnLabel> labels;
    std::vector<DrawnWindow> windows;
    std::vector<Style> labelStyles;  // parallel to labels
};

struct GuiState {
    Color color = Color::white();
    Pass pass;
    Vec2 origin;    // of the window being drawn
    Rect dragArea;  // window coordinates; width 0: none
    bool inWindow = false;
    std::map<int, WindowDrag> drags;
};

GuiState& state() {
    static GuiState s;
    return s;
}

// Without a runtime the frame stays 0, so calls keep adding to one pass until beginFrame() starts
// another.
int frameNow() { return Runtime::exists() ? Time::frameCount() : 0; }
const Runtime* runtimeNow() { return Runtime::exists() ? &Runtime::current() : nullptr; }
bool current(const Pass& p) { return p.runtime == runtimeNow() && p.frame == frameNow(); }

// Each frame's first call starts a fresh pass.
Pass& pass() {
    Pass& p = state().pass;
    if (!current(p)) {
        p = Pass{};
        p.runtime = runtimeNow();
        p.frame = frameNow();
    }
    return p;
}

// The pointer in GUI coordinates (top-left origin): the mouse, or the first finger.
struct GuiPointer {
    Vec2 position;
    bool down = false, held = false;
};

GuiPointer pointer() {
    float h = static_cast<float>(platform::screenHeight());
    const auto& touches = Input::touches();
    // While a finger is down it takes the place of the mouse, so only one pointer can drag.
    if (!touches.empty()) {
        const Touch& t = touches.front();
        return {{t.position.x, h - t.position.y}, t.phase == Touch::Phase::Began, t.phase != Touch::Phase::Ended};
    }
    Vec2 m = Input::mousePosition();
    return {{m.x, h - m.y}, Input::getMouseButtonDown(0), Input::getMouseButton(0)};
}

bool inside(const Rect& r, Vec2 p) { return p.x >= r.x && p.x <= r.x + r.width && p.y >= r.y && p.y <= r.y + r.height; }

// Flips y and moves from the top edge to the bottom one: on a screen 1080 high, y = 10 with height
// 20 becomes 1050.
UiRect toScreen(const Rect& r) {
    return {r.x, static_cast<float>(platform::screenHeight()) - r.y - r.height, r.width, r.height};
}

}  // namespace

Style labelStyle() { return {}; }
void setColor(Color c) { state().color = c; }
Color color() { return state().color; }

// The window is recorded at the rectangle passed in, before this frame's drag is applied. Nothing
// here keeps the moved position, so the caller must store the returned rectangle and pass it next
// time, or the window will not move.
Rect window(int id, Rect rect, const std::function<void(int)>& content, const std::string& title) {
    GuiState& s = state();
    pass().windows.push_back({id, rect, s.color});
    Vec2 savedOrigin = s.origin;
    bool savedIn = s.inWindow;
    // From here on label() adds this origin, so the title and `content` draw relative to the
    // window. The caller's origin is put back afterwards.
    s.origin = {rect.x, rect.y};
    s.dragArea = {};
    s.inWindow = true;
    if (!title.empty()) {
        Style ts;
        ts.alignment = TextAnchor::UpperCenter;
        label({0, 2, rect.width, 20}, title, ts);
    }
    if (content) content(id);
    Rect area = s.dragArea;
    s.origin = savedOrigin;
    s.inWindow = savedIn;

    // Dragging: a press inside the window's drag area moves the window with
    // the pointer until it is let go.
    WindowDrag& d = s.drags[id];
    GuiPointer p = pointer();
    // The area was given in window coordinates, so it is moved to the screen before the test. The
    // press must lie in both rectangles, so an area larger than the window cannot catch presses
    // outside it.
    Rect dragScreen{rect.x + area.x, rect.y + area.y, area.width, area.height};
    Rect win = rect;
    if (p.down && area.width > 0 && inside(rect, p.position) && inside(dragScreen, p.position)) {
        d.dragging = true;
        d.last = p.position;
    } else if (d.dragging && p.held) {
        win.x += p.position.x - d.last.x;
        win.y += p.position.y - d.last.y;
        // Only the movement since the last frame is added, so `last` must advance each time: a
        // pointer going from 100 to 110 to 115 moves the window by 10, then 5.
        d.last = p.position;
    } else {
        d.dragging = false;
    }
    // Never lose a window off screen: keep a corner of it visible.
    float sw = static_cast<float>(platform::screenWidth()), sh = static_cast<float>(platform::screenHeight());
    // A window 200 wide on a screen 1920 wide may have x from -184 to 1904, leaving 16 pixels in
    // view. The top edge never goes above the screen, where a title bar would be out of reach.
    win.x = std::clamp(win.x, 16 - win.width, sw - 16);
    win.y = std::clamp(win.y, 0.0f, sh - 16);
    return win;
}

void label(Rect r, const std::string& text, const Style& style) {
    GuiState& s = state();
    Pass& p = pass();
    p.labels.push_back({{r.x + s.origin.x, r.y + s.origin.y, r.width, r.height}, text, s.color * style.textColor});
    // Pushed together with the label, because paintLastPass() pairs the two lists by index.
    p.labelStyles.push_back(style);
}

void dragWindow(Rect area) {
    // Ignored outside a window. The last call made within `content` wins, and window() reads it
    // once `content` returns.
    if (state().inWindow) state().dragArea = area;
}

const std::vector<DrawnLabel>& drawnLabels() {
    static const std::vector<DrawnLabel> kNone;
    // A pass from an earlier frame or another runtime reads as empty. The reference is to live
    // state, so its contents change when the next pass starts.
    return current(state().pass) ? state().pass.labels : kNone;
}

const std::vector<DrawnWindow>& drawnWindows() {
    static const std::vector<DrawnWindow> kNone;
    return current(state().pass) ? state().pass.windows : kNone;
}

// Starts over even within the same frame, which pass() alone would not do.
void beginFrame() {
    state().pass = Pass{};
    state().pass.runtime = runtimeNow();
    state().pass.frame = frameNow();
}

void reset() {
    GuiState& s = state();
    s = GuiState{};
}

void paintLastPass(ui::Batcher& b) {
    const Pass& p = state().pass;
    // Painted while the next frame renders (onGui runs after the renderer), or
    // right after the pass by a caller that paints by hand.
    if (p.runtime != runtimeNow() || p.frame < frameNow() - 1) return;
    auto panel = ui_art::sprite("ui/rounded-small");
    for (const auto& w : p.windows) {
        ui::ImageLook bg;
        bg.sprite = panel.get();
        bg.type = Image::Type::Sliced;
        ui::drawImage(b, bg, toScreen(w.rect), 1.0f, Color{0.04f, 0.07f, 0.16f, 0.78f} * w.color, {});
    }
    for (size_t i = 0; i < p.labels.size(); ++i) {
        const DrawnLabel& l = p.labels[i];
        const Style& st = p.labelStyles[i];
        text::LayoutOptions o;
        o.fontSize = static_cast<float>(std::max(1, st.fontSize));
        o.width = l.rect.width;
        o.height = l.rect.height;
        o.alignment = st.alignment;
        o.wrap = st.wordWrap;
        ui::drawString(b, nullptr, l.text, o, toScreen(l.rect), l.color, {});
    }
}

}  // namespace engine::gui
