/*
 * Keeps one shared input state and answers queries about it by name. Devices and injected input
 * write to a live snapshot; Input::beginFrame() moves the current snapshot to the previous one and
 * copies live into its place. Queries read the current snapshot, and the down and up queries
 * compare it with the previous, so a key set halfway through a frame shows only after the next
 * latch. Buttons and axes reach keys, mouse and analogue sources through bindings, while an axis
 * override is read directly and counts at once.
 */
#include "engine/input/input.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <map>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"

namespace engine {
namespace {

// Key and source names are folded to lower case, so "Escape" and "escape" meet in one entry.
// Button and axis names are not folded and must match exactly.
std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// A source is "key:<sdl name>", "mouse:<n>", or an analogue name set by a
// device ("pad:a", "pad:leftx" ...); analogue sources count as held above 0.5.
struct ButtonBinding {
    std::vector<std::string> sources;
};

struct AxisBinding {
    std::vector<std::string> positive;  // key or button sources pushing toward +1
    std::vector<std::string> negative;
    std::vector<std::pair<std::string, float>> analog;  // source and scale
    float deadZone = 0.15f;
    bool mouseX = false, mouseY = false;
    float mouseScale = 0.1f;
};

struct Snapshot {
    std::set<std::string, std::less<>> keys;     // lower-case key names
    std::set<std::string, std::less<>> buttons;  // injected button names
    std::set<int> mouseButtons;
    std::map<std::string, float, std::less<>> analog;
    Vec2 mousePosition;
    Vec2 mouseDelta;
    std::vector<Touch> touches;
    Vec3 acceleration{0, 0, -1};
};

struct InputState {
    Snapshot live, now, prev;
    // Pointer travel since the last latch. It is kept apart from live because it starts at zero
    // again each frame, while held keys carry over.
    Vec2 pendingDelta;
    std::map<std::string, float, std::less<>> overrides;
    std::map<std::string, ButtonBinding, std::less<>> buttons;
    std::map<std::string, AxisBinding, std::less<>> axes;
    bool defaultsLoaded = false;
};

// Sources are written in lower case because sourceHeld() compares them as they stand. One source
// may drive several entries: space is Submit, Jump and Handbrake at once.
void loadDefaults(InputState& s) {
    s.buttons.clear();
    s.axes.clear();
    auto button = [&](const char* name, std::vector<std::string> sources) { s.buttons[name] = {std::move(sources)}; };
    button("Xbox_A", {"pad:a", "key:n"});
    button("Xbox_B", {"pad:b"});
    button("Xbox_X", {"pad:x"});
    button("Xbox_Y", {"pad:y"});
    button("Submit", {"key:return", "key:space", "pad:a"});
    button("Cancel", {"key:escape", "pad:b"});
    button("Fire1", {"mouse:0", "key:left ctrl"});
    button("Jump", {"key:space"});
    button("Handbrake", {"key:space", "pad:b"});
    button("Boost", {"key:n", "pad:a"});
    button("SwitchCamera", {"key:c", "pad:y"});
    button("LookLeft", {"key:q", "pad:leftshoulder"});
    button("LookRight", {"key:e", "pad:rightshoulder"});
    button("LookBack", {"key:b", "pad:rightstick"});
    button("Reset", {"key:r", "pad:back"});
    button("Pause", {"key:p", "pad:start"});
    // Moving the interface focus between buttons.
    button("UiUp", {"key:up", "pad:dpup"});
    button("UiDown", {"key:down", "pad:dpdown"});
    button("UiLeft", {"key:left", "pad:dpleft"});
    button("UiRight", {"key:right", "pad:dpright"});
    AxisBinding h;
    h.positive = {"key:right", "key:d"};
    h.negative = {"key:left", "key:a"};
    h.analog = {{"pad:leftx", 1.0f}};
    s.axes["Horizontal"] = h;
    AxisBinding v;
    v.positive = {"key:up", "key:w"};
    v.negative = {"key:down", "key:s"};
    // The stick's raw value is positive when pulled down, so a scale of -1 makes pushing up give
    // +1.
    v.analog = {{"pad:lefty", -1.0f}};
    s.axes["Vertical"] = v;
    AxisBinding throttle;
    throttle.positive = {"key:up", "key:w"};
    throttle.analog = {{"pad:righttrigger", 1.0f}};
    s.axes["Throttle"] = throttle;
    AxisBinding brake;
    brake.positive = {"key:down", "key:s"};
    brake.analog = {{"pad:lefttrigger", 1.0f}};
    s.axes["Brake"] = brake;
    AxisBinding mx;
    mx.mouseX = true;
    mx.analog = {{"pad:rightx", 1.0f}};
    s.axes["Mouse X"] = mx;
    AxisBinding my;
    my.mouseY = true;
    my.analog = {{"pad:righty", -1.0f}};
    s.axes["Mouse Y"] = my;
    AxisBinding ox;
    ox.analog = {{"pad:rightx", 1.0f}};
    ox.positive = {"key:l"};
    ox.negative = {"key:j"};
    s.axes["OrbitX"] = ox;
    AxisBinding oy;
    oy.analog = {{"pad:righty", -1.0f}};
    oy.positive = {"key:i"};
    oy.negative = {"key:k"};
    s.axes["OrbitY"] = oy;
    s.defaultsLoaded = true;
}

// The defaults are loaded on first use, so they are in place before loadBindings() lays a file's
// entries over them.
InputState& state() {
    static InputState s;
    if (!s.defaultsLoaded) loadDefaults(s);
    return s;
}

// The prefix picks the table: "mouse:1" looks for mouse button 1, "key:left ctrl" for the key
// "left ctrl", and other text is taken whole as an analogue name. An analogue source that has not
// reported yet is not held, nor is one pushed negative.
bool sourceHeld(const Snapshot& snap, std::string_view source) {
    if (source.starts_with("key:")) return snap.keys.count(source.substr(4)) > 0;
    if (source.starts_with("mouse:")) {
        int b = std::atoi(std::string(source.substr(6)).c_str());
        return snap.mouseButtons.count(b) > 0;
    }
    auto it = snap.analog.find(source);
    return it != snap.analog.end() && it->second > 0.5f;
}

// An injected name counts even when no binding has it; otherwise one held source is enough. The
// snapshot is a parameter so that the edge queries can ask the same of both frames.
bool buttonHeld(const InputState& s, const Snapshot& snap, std::string_view name) {
    if (snap.buttons.count(name)) return true;
    auto it = s.buttons.find(name);
    if (it == s.buttons.end()) return false;
    for (const auto& src : it->second.sources)
        if (sourceHeld(snap, src)) return true;
    return false;
}

}  // namespace

bool Input::getKey(std::string_view key) { return state().now.keys.count(lower(key)) > 0; }
bool Input::getKeyDown(std::string_view key) {
    auto k = lower(key);
    return state().now.keys.count(k) && !state().prev.keys.count(k);
}
bool Input::getKeyUp(std::string_view key) {
    auto k = lower(key);
    return !state().now.keys.count(k) && state().prev.keys.count(k);
}
bool Input::anyKey() { return !state().now.keys.empty() || !state().now.mouseButtons.empty(); }

bool Input::getButton(std::string_view b) { return buttonHeld(state(), state().now, b); }
// The edge belongs to the button as a whole: pressing a second source while the first is held
// gives no new down.
bool Input::getButtonDown(std::string_view b) {
    return buttonHeld(state(), state().now, b) && !buttonHeld(state(), state().prev, b);
}
bool Input::getButtonUp(std::string_view b) {
    return !buttonHeld(state(), state().now, b) && buttonHeld(state(), state().prev, b);
}

float Input::getAxis(std::string_view name) {
    InputState& s = state();
    // An override replaces the whole sum and is returned as given, without clamping, even for an
    // axis that no binding names.
    if (auto o = s.overrides.find(name); o != s.overrides.end()) return o->second;
    auto it = s.axes.find(name);
    if (it == s.axes.end()) return 0.0f;
    const AxisBinding& a = it->second;
    const Snapshot& n = s.now;
    float v = 0;
    // One held source is enough, so "key:up" and "key:w" together still give 1. Held keys on both
    // sides cancel to 0.
    for (const auto& src : a.positive)
        if (sourceHeld(n, src)) {
            v += 1;
            break;
        }
    for (const auto& src : a.negative)
        if (sourceHeld(n, src)) {
            v -= 1;
            break;
        }
    for (const auto& [src, scale] : a.analog) {
        auto f = n.analog.find(src);
        // The dead zone cuts off but does not rescale: with 0.15, a stick at 0.1 adds nothing and
        // one at 0.2 adds its full 0.2 times the scale.
        if (f != n.analog.end() && std::abs(f->second) > a.deadZone) v += f->second * scale;
    }
    // Clamped before the mouse is added: a key and a stick together cannot exceed 1, but a fast
    // pointer movement may.
    v = std::clamp(v, -1.0f, 1.0f);
    if (a.mouseX) v += n.mouseDelta.x * a.mouseScale;
    if (a.mouseY) v += n.mouseDelta.y * a.mouseScale;
    return v;
}

Vec2 Input::mousePosition() { return state().now.mousePosition; }
bool Input::getMouseButton(int b) { return state().now.mouseButtons.count(b) > 0; }
bool Input::getMouseButtonDown(int b) {
    return state().now.mouseButtons.count(b) && !state().prev.mouseButtons.count(b);
}
bool Input::getMouseButtonUp(int b) { return !state().now.mouseButtons.count(b) && state().prev.mouseButtons.count(b); }
const std::vector<Touch>& Input::touches() { return state().now.touches; }
Vec3 Input::acceleration() { return state().now.acceleration; }

void Input::setKeyHeld(std::string_view key, bool held) {
    auto k = lower(key);
    if (held)
        state().live.keys.insert(k);
    else
        state().live.keys.erase(k);
}

void Input::setButtonHeld(std::string_view button, bool held) {
    if (held)
        state().live.buttons.emplace(button);
    else
        state().live.buttons.erase(std::string(button));
}

void Input::setAxisOverride(std::string_view axis, std::optional<float> value) {
    if (value)
        state().overrides[std::string(axis)] = *value;
    else
        state().overrides.erase(std::string(axis));
}

void Input::setAnalog(std::string_view source, float value) { state().live.analog[lower(source)] = value; }
void Input::setMousePosition(Vec2 p) { state().live.mousePosition = p; }
void Input::addMouseDelta(Vec2 d) { state().pendingDelta = state().pendingDelta + d; }
void Input::setMouseButtonHeld(int b, bool held) {
    if (held)
        state().live.mouseButtons.insert(b);
    else
        state().live.mouseButtons.erase(b);
}
void Input::setTouches(std::vector<Touch> t) { state().live.touches = std::move(t); }
void Input::setAcceleration(Vec3 g) { state().live.acceleration = g; }

// Clearing now and prev along with live means that the releases give no up edges. Bindings are
// left as they are.
void Input::reset() {
    InputState& s = state();
    s.live = Snapshot{};
    s.now = Snapshot{};
    s.prev = Snapshot{};
    s.pendingDelta = {};
    s.overrides.clear();
}

// The old snapshot must move to prev before now is overwritten. live is copied, not moved, because
// held keys last until their release arrives. A key set before frame 5 is in now but not in prev
// at frame 5, a down edge, and in both at frame 6.
void Input::beginFrame() {
    InputState& s = state();
    s.prev = std::move(s.now);
    s.live.mouseDelta = s.pendingDelta;
    s.pendingDelta = {};
    s.now = s.live;
}

// An entry replaces the whole binding of the same name, and names the file leaves out keep the
// binding they had.
bool Input::loadBindings(const std::string& path) {
    std::ifstream in(path);
    if (!in) {
        log::error("input bindings: cannot open " + path);
        return false;
    }
    nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        log::error("input bindings: " + path + " is not a JSON object");
        return false;
    }
    InputState& s = state();
    // Conversions and at() throw on a wrong type or a missing element. Entries stored before that
    // point stay in effect although the result is false.
    try {
        if (j.contains("buttons")) {
            for (auto& [name, sources] : j["buttons"].items()) {
                ButtonBinding b;
                for (auto& src : sources) b.sources.push_back(lower(src.get<std::string>()));
                s.buttons[name] = std::move(b);
            }
        }
        if (j.contains("axes")) {
            for (auto& [name, def] : j["axes"].items()) {
                AxisBinding a;
                for (auto& src : def.value("positive", nlohmann::json::array()))
                    a.positive.push_back(lower(src.get<std::string>()));
                for (auto& src : def.value("negative", nlohmann::json::array()))
                    a.negative.push_back(lower(src.get<std::string>()));
                for (auto& an : def.value("analog", nlohmann::json::array()))
                    a.analog.emplace_back(lower(an.at(0).get<std::string>()), an.at(1).get<float>());
                a.deadZone = def.value("deadZone", a.deadZone);
                a.mouseX = def.value("mouseX", false);
                a.mouseY = def.value("mouseY", false);
                a.mouseScale = def.value("mouseScale", a.mouseScale);
                s.axes[name] = std::move(a);
            }
        }
    } catch (const nlohmann::json::exception& e) {
        log::error("input bindings: " + path + ": " + e.what());
        return false;
    }
    return true;
}

// Polling first gets this frame's events into live before the latch; the other way round they
// would show a frame late.
void InputSubsystem::beginUpdate() {
    if (poll_) poll_();
    Input::beginFrame();
}

}  // namespace engine
