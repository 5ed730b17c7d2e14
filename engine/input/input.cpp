/*
 * Keeps one shared input state that devices and scripts write to and game code reads a frame at a
 * time. The setters store raw values the moment they are called; Input::beginFrame then latches
 * them into a current and a previous copy, and comparing the two gives the "went down" and "went
 * up" answers. Named buttons and axes are looked up in binding tables that turn a name into source
 * strings such as "key:space", and those are tested against the latched copies. Axis overrides and
 * the active device skip the latch and show at once. The state has no lock, so feeding, latching
 * and reading belong on one thread.
 */
#include "engine/input/input.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"

namespace engine {
namespace {

std::string lower(std::string_view s) {
    std::string out(s);
    // std::tolower is undefined for negative values, which a plain char can hold for non-ASCII
    // bytes, hence the cast to unsigned char first.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// A source is "key:<sdl name>", "mouse:<n>", a pad's button ("pad:a"), or an
// analogue name set by a device ("pad:leftx", "pad:righttrigger" ...), which
// counts as held above 0.5.
struct ButtonBinding {
    // Alternatives: the button is held while at least one of them is. Kept in lower case, because
    // the lookups compare them with lower-case names exactly.
    std::vector<std::string> sources;
};

// Keys, analogue sources and mouse movement that add up to one number; getAxis does the sum. The
// dead zone applies to the analogue sources only.
struct AxisBinding {
    std::vector<std::string> positive;  // key or button sources pushing toward +1
    std::vector<std::string> negative;
    std::vector<std::pair<std::string, float>> analog;  // source and scale
    float deadZone = 0.15f;
    bool mouseX = false, mouseY = false;
    float mouseScale = 0.1f;
};

// Something that is on or off (a key, a mouse button, a pad button, a named
// button a script holds): its state between latches and at the last latch.
template <class K>
struct Switches {
    // `live` follows the device at once, while `pressed` and `released` remember that a change
    // happened even if it was undone before the latch.
    std::set<K, std::less<>> live, pressed, released;  // since the last latch
    std::set<K, std::less<>> held, down, up, wasHeld;  // latched

    void set(const K& k, bool on) {
        if (on) {
            // Only a real change is recorded: a repeated "on" for a key already in `live` inserts
            // nothing and so makes no second press.
            if (live.insert(k).second) pressed.insert(k);
        } else if (live.erase(k)) {
            released.insert(k);
        }
    }
    // A tap leaves `live` empty but k in both `pressed` and `released`. This latch puts k in
    // `held` and `down`; the next one finds it only in `wasHeld` and reports it in `up`.
    void latch() {
        // Must come before `held` is refilled, or the previous frame's state would be lost and no
        // edge could be found.
        wasHeld = std::move(held);
        held = live;
        // A tap (down and up again before this latch) holds for this one frame.
        held.insert(pressed.begin(), pressed.end());
        down.clear();
        up.clear();
        for (const K& k : held)
            if (pressed.count(k) || !wasHeld.count(k)) down.insert(k);
        // A key held last frame, let go and pressed again before this latch lands in both `down`
        // and `up`, though it is in `held` on either side. pressedAgain relies on that pair.
        for (const K& k : wasHeld)
            if (!held.count(k) || (pressed.count(k) && released.count(k))) up.insert(k);
        // The edges have been used up; left in place they would report the same press again at the
        // next latch.
        pressed.clear();
        released.clear();
    }
    // Lets go of everything at once (a device gone, focus lost).
    void releaseAll() {
        for (const K& k : live) released.insert(k);
        live.clear();
    }
};

using Analog = std::map<std::string, float, std::less<>>;

// Everything the Input functions share. Members starting with `live` or `pending` collect what the
// setters deliver; their latched partners change only in beginFrame.
struct InputState {
    Switches<std::string> keys;     // lower-case key names
    Switches<std::string> buttons;  // named buttons a script or test holds
    Switches<std::string> pad;      // "pad:a" ...
    Switches<int> mouse;
    // Two latched copies are kept because an analogue source has no stored edges: a press is found
    // by comparing `analog` with `wasAnalog` around the one-half mark.
    Analog liveAnalog, analog, wasAnalog;
    std::map<std::string, std::string, std::less<>> keyNames;  // lower-case -> as SDL writes it
    std::set<std::string, std::less<>> taken;                  // sources whose press this frame is used
    Vec2 liveMouse, mouse_;
    // Movement is summed in `pendingDelta` until the latch, so several mouse events in one frame
    // all count.
    Vec2 pendingDelta, mouseDelta;
    std::vector<Touch> liveTouches, touches;
    // Until a device reports, the tilt is one g into the screen, as for a device lying flat on its
    // back.
    Vec3 liveAcceleration{0, 0, -1}, acceleration{0, 0, -1};
    InputDevice device = InputDevice::None;
    std::map<std::string, float, std::less<>> overrides;
    std::map<std::string, ButtonBinding, std::less<>> bindings;
    std::map<std::string, AxisBinding, std::less<>> axes;
    bool defaultsLoaded = false;
};

// Replaces both tables entirely. Sources are written in lower case here because, unlike those from
// a file, they are not passed through lower().
void loadDefaults(InputState& s) {
    s.bindings.clear();
    s.axes.clear();
    auto button = [&](const char* name, std::vector<std::string> sources) { s.bindings[name] = {std::move(sources)}; };
    button("Xbox_A", {"pad:a", "key:n"});
    button("Xbox_B", {"pad:b"});
    button("Xbox_X", {"pad:x"});
    button("Xbox_Y", {"pad:y"});
    button("Submit", {"key:return", "key:space", "pad:a"});
    button("Cancel", {"key:escape", "key:ac back", "pad:b"});
    button("Fire1", {"mouse:0", "key:left ctrl"});
    button("Jump", {"key:space"});
    button("SwitchCamera", {"key:c", "pad:y"});
    button("LookLeft", {"key:q", "pad:leftshoulder"});
    button("LookRight", {"key:e", "pad:rightshoulder"});
    button("LookBack", {"key:b", "pad:rightstick"});
    // Moving the interface focus between buttons (the driving controls are the
    // player's own bindings: engine/input/controls.h).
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
    // The scale of -1 flips the stick: a reading of -0.8 on "pad:lefty" gives +0.8 on the axis,
    // the same direction as the up key.
    v.analog = {{"pad:lefty", -1.0f}};
    s.axes["Vertical"] = v;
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

// The one way to the shared state. The defaults go in on first use, so a bindings file loaded
// later is laid over them.
InputState& state() {
    static InputState s;
    if (!s.defaultsLoaded) loadDefaults(s);
    return s;
}

// Analogue sources count as held above this.
constexpr float kHeldAbove = 0.5f;

// "pad:leftx-" is the left half of "pad:leftx", "pad:leftx+" the right one.
float analogValue(const Analog& a, std::string_view source) {
    int sign = 0;
    if (source.ends_with('-')) sign = -1;
    if (source.ends_with('+')) sign = 1;
    if (sign != 0) source.remove_suffix(1);
    auto it = a.find(source);
    if (it == a.end()) return 0.0f;
    float v = it->second;
    // For "pad:leftx-" a reading of -0.8 becomes 0.8 and a reading of 0.8 becomes 0, so each half
    // runs from 0 to 1 and ignores the other direction.
    if (sign != 0) v = std::max(0.0f, v * static_cast<float>(sign));
    return std::clamp(v, sign == 0 ? -1.0f : 0.0f, 1.0f);
}

// Skips the six characters of "mouse:", so the caller must have checked that prefix.
int mouseButtonOf(std::string_view source) { return std::atoi(std::string(source.substr(6)).c_str()); }

// The state of one source at the last latch (now) or the one before (!now).
bool sourceHeldAt(const InputState& s, std::string_view source, bool now) {
    if (source.starts_with("key:")) return (now ? s.keys.held : s.keys.wasHeld).count(source.substr(4)) > 0;
    if (source.starts_with("mouse:")) return (now ? s.mouse.held : s.mouse.wasHeld).count(mouseButtonOf(source)) > 0;
    // A pad name may be a digital button or an analogue source. The buttons are tried first; a
    // name not held there falls through to the analogue values, where an unknown one reads 0.
    if ((now ? s.pad.held : s.pad.wasHeld).count(source)) return true;
    return analogValue(now ? s.analog : s.wasAnalog, source) > kHeldAbove;
}

// Went down this frame; for a digital source also a release and a new press within it.
bool sourceWentDown(const InputState& s, std::string_view source) {
    if (source.starts_with("key:")) return s.keys.down.count(source.substr(4)) > 0;
    if (source.starts_with("mouse:")) return s.mouse.down.count(mouseButtonOf(source)) > 0;
    if (s.pad.down.count(source)) return true;
    // Exactly 0.5 is still "not held". Going from 0.4 to 0.6 is a press; going on from 0.6 to 0.9
    // is not.
    return analogValue(s.analog, source) > kHeldAbove && analogValue(s.wasAnalog, source) <= kHeldAbove;
}

bool sourceWentUp(const InputState& s, std::string_view source) {
    if (source.starts_with("key:")) return s.keys.up.count(source.substr(4)) > 0;
    if (source.starts_with("mouse:")) return s.mouse.up.count(mouseButtonOf(source)) > 0;
    if (s.pad.up.count(source)) return true;
    return analogValue(s.analog, source) <= kHeldAbove && analogValue(s.wasAnalog, source) > kHeldAbove;
}

const std::vector<std::string>& sourcesOf(const InputState& s, std::string_view button) {
    // Returned by reference for an unknown name, so it has to outlive the call.
    static const std::vector<std::string> kNone;
    auto it = s.bindings.find(button);
    return it == s.bindings.end() ? kNone : it->second.sources;
}

bool buttonHeldAt(const InputState& s, std::string_view name, bool now) {
    // A name held through setButtonHeld counts even if no binding exists for it. Button names,
    // unlike sources, are compared with their case.
    if ((now ? s.buttons.held : s.buttons.wasHeld).count(name)) return true;
    for (const auto& src : sourcesOf(s, name))
        if (sourceHeldAt(s, src, now)) return true;
    return false;
}

// A source released and pressed again within one frame: a new press although it was held before.
bool pressedAgain(const InputState& s, std::string_view name) {
    // Both edges must be on the same source. With Return held for "Submit", pressing Space gives
    // Space a down but no up, so the button is not pressed a second time.
    if (s.buttons.down.count(name) && s.buttons.up.count(name)) return true;
    for (const auto& src : sourcesOf(s, name))
        if (sourceWentDown(s, src) && sourceWentUp(s, src)) return true;
    return false;
}

// The pressed sources of a button this frame, as `taken` names them ("button:Cancel" for a held name).
std::vector<std::string> pressesOf(const InputState& s, std::string_view name) {
    std::vector<std::string> out;
    if (s.buttons.down.count(name)) out.push_back("button:" + std::string(name));
    for (const auto& src : sourcesOf(s, name))
        if (sourceWentDown(s, src)) out.push_back(src);
    return out;
}

bool take(InputState& s, const std::vector<std::string>& presses) {
    if (presses.empty()) return false;
    // All or nothing: one source already taken refuses the whole press and marks none of the
    // others. "Submit" and "Jump" share "key:space", so when Space is taken for one, the other
    // gets false for the rest of that frame.
    for (const auto& p : presses)
        if (s.taken.count(p)) return false;
    s.taken.insert(presses.begin(), presses.end());
    return true;
}

void noteDevice(InputDevice d) { state().device = d; }

}  // namespace

bool Input::getKey(std::string_view key) { return state().keys.held.count(lower(key)) > 0; }
bool Input::getKeyDown(std::string_view key) { return state().keys.down.count(lower(key)) > 0; }
bool Input::getKeyUp(std::string_view key) { return state().keys.up.count(lower(key)) > 0; }
// Mouse buttons count as keys here; pad buttons and named buttons do not.
bool Input::anyKey() { return !state().keys.held.empty() || !state().mouse.held.empty(); }

bool Input::getButton(std::string_view b) { return buttonHeldAt(state(), b, true); }
bool Input::getButtonDown(std::string_view b) {
    const InputState& s = state();
    if (!buttonHeldAt(s, b, true)) return false;
    // The button is judged as a whole: it must have been up on all its sources last frame, or have
    // one source let go and pressed again.
    return !buttonHeldAt(s, b, false) || pressedAgain(s, b);
}
bool Input::getButtonUp(std::string_view b) {
    const InputState& s = state();
    if (!buttonHeldAt(s, b, false)) return false;
    return !buttonHeldAt(s, b, true) || pressedAgain(s, b);
}

bool Input::takeButtonDown(std::string_view b) {
    if (!getButtonDown(b)) return false;
    // Marks the sources rather than the button name, so the press is also gone for takeKeyDown,
    // takeSourceDown and other buttons bound to the same source. The plain getButtonDown does not
    // look at `taken` and still sees it.
    return take(state(), pressesOf(state(), b));
}

bool Input::takeKeyDown(std::string_view key) {
    if (!getKeyDown(key)) return false;
    return take(state(), {"key:" + lower(key)});
}

bool Input::takeSourceDown(std::string_view source) {
    const std::string src = lower(source);
    if (!sourceWentDown(state(), src)) return false;
    return take(state(), {src});
}

float Input::getAxis(std::string_view name) {
    InputState& s = state();
    // An override is returned as it was given, without clamping, and works for names that have no
    // axis.
    if (auto o = s.overrides.find(name); o != s.overrides.end()) return o->second;
    auto it = s.axes.find(name);
    if (it == s.axes.end()) return 0.0f;
    const AxisBinding& a = it->second;
    float v = 0;
    for (const auto& src : a.positive)
        if (sourceHeldAt(s, src, true)) {
            v += 1;
            // One held key is enough: Right and D together still push by 1, and a key on each side
            // cancels to 0.
            break;
        }
    for (const auto& src : a.negative)
        if (sourceHeldAt(s, src, true)) {
            v -= 1;
            break;
        }
    for (const auto& [src, scale] : a.analog) {
        float f = analogValue(s.analog, src);
        // Past the dead zone the raw value is used without rescaling: with 0.15, a reading of 0.1
        // adds nothing and 0.2 adds 0.2.
        if (std::abs(f) > a.deadZone) v += f * scale;
    }
    // Clamped before the mouse is added: D plus a stick at 0.5 makes 1.5 and is cut to 1, while 30
    // pixels of mouse movement at scale 0.1 may still add 3.
    v = std::clamp(v, -1.0f, 1.0f);
    if (a.mouseX) v += s.mouseDelta.x * a.mouseScale;
    if (a.mouseY) v += s.mouseDelta.y * a.mouseScale;
    return v;
}

float Input::sourceValue(std::string_view source) {
    const InputState& s = state();
    const std::string src = lower(source);
    if (src.starts_with("key:") || src.starts_with("mouse:") || s.pad.held.count(src))
        return sourceHeldAt(s, src, true) ? 1.0f : 0.0f;
    // No dead zone is applied here, and a full stick name such as "pad:leftx" reads 0 when pushed
    // left; the halves give both directions.
    return std::max(0.0f, analogValue(s.analog, src));
}

bool Input::sourceDown(std::string_view source) { return sourceWentDown(state(), lower(source)); }

std::vector<std::string> Input::keysDown() {
    const InputState& s = state();
    std::vector<std::string> out;
    for (const auto& k : s.keys.down) {
        auto name = s.keyNames.find(k);
        out.push_back(name == s.keyNames.end() ? k : name->second);
    }
    return out;
}

std::vector<std::string> Input::padSourcesDown() {
    const InputState& s = state();
    std::vector<std::string> out(s.pad.down.begin(), s.pad.down.end());
    for (const auto& [src, v] : s.analog) {
        if (!src.starts_with("pad:")) continue;
        for (const char* half : {"-", "+"}) {
            // Triggers rest at 0 and go one way: their name has no half.
            const bool trigger = src.ends_with("trigger");
            if (trigger && half[0] == '-') continue;
            const std::string name = trigger ? src : src + half;
            // The half is part of the name tested, so a stick moving from 0.1 to -0.7 is reported
            // as "pad:leftx-" alone.
            if (sourceWentDown(s, name)) out.push_back(name);
        }
    }
    return out;
}

Vec2 Input::mousePosition() { return state().mouse_; }
bool Input::getMouseButton(int b) { return state().mouse.held.count(b) > 0; }
bool Input::getMouseButtonDown(int b) { return state().mouse.down.count(b) > 0; }
bool Input::getMouseButtonUp(int b) { return state().mouse.up.count(b) > 0; }
const std::vector<Touch>& Input::touches() { return state().touches; }
Vec3 Input::acceleration() { return state().acceleration; }
InputDevice Input::activeDevice() { return state().device; }

void Input::setKeyHeld(std::string_view key, bool held) {
    InputState& s = state();
    auto k = lower(key);
    // The state is keyed in lower case; the spelling given here is kept so that keysDown can
    // return the name as the device wrote it.
    s.keyNames[k] = std::string(key);
    // Checked before set() changes `live`, so only a new press switches the active device, not a
    // key that is repeated or let go.
    if (held && !s.keys.live.count(k)) noteDevice(InputDevice::Keyboard);
    s.keys.set(k, held);
}

void Input::setButtonHeld(std::string_view button, bool held) { state().buttons.set(std::string(button), held); }

void Input::setAxisOverride(std::string_view axis, std::optional<float> value) {
    if (value)
        state().overrides[std::string(axis)] = *value;
    else
        state().overrides.erase(std::string(axis));
}

std::optional<float> Input::axisOverride(std::string_view axis) {
    const InputState& s = state();
    if (auto o = s.overrides.find(axis); o != s.overrides.end()) return o->second;
    return std::nullopt;
}

void Input::setAnalog(std::string_view source, float value) {
    InputState& s = state();
    auto src = lower(source);
    // A reference to the previous live value, 0 for a source seen for the first time. It is
    // compared before being overwritten, so small stick drift does not make the pad the active
    // device.
    float& v = s.liveAnalog[src];
    if (src.starts_with("pad:") && std::abs(value) > kHeldAbove && std::abs(v) <= kHeldAbove)
        noteDevice(InputDevice::Pad);
    v = value;
}

void Input::setPadButton(std::string_view source, bool held) {
    InputState& s = state();
    auto src = lower(source);
    if (held && !s.pad.live.count(src)) noteDevice(InputDevice::Pad);
    s.pad.set(src, held);
}

void Input::setMousePosition(Vec2 p) { state().liveMouse = p; }
void Input::addMouseDelta(Vec2 d) { state().pendingDelta = state().pendingDelta + d; }
void Input::setMouseButtonHeld(int b, bool held) {
    InputState& s = state();
    if (held && !s.mouse.live.count(b)) noteDevice(InputDevice::Mouse);
    s.mouse.set(b, held);
}
void Input::setTouches(std::vector<Touch> t) {
    for (const Touch& touch : t)
        if (touch.phase == Touch::Phase::Began) noteDevice(InputDevice::Touch);
    // The list is replaced, not merged, and the latch copies it without clearing it: a touch stays
    // in it until the next call brings a list without it.
    state().liveTouches = std::move(t);
}
void Input::setAcceleration(Vec3 g) { state().liveAcceleration = g; }

// The state is thrown away rather than released, so the next latch reports no "went up" for what
// was held. The bindings are carried over.
void Input::reset() {
    InputState& s = state();
    auto bindings = std::move(s.bindings);
    auto axes = std::move(s.axes);
    s = InputState{};
    s.bindings = std::move(bindings);
    s.axes = std::move(axes);
    // Without this the next state() call would load the defaults over the bindings just carried
    // across.
    s.defaultsLoaded = true;
}

void Input::beginFrame() {
    InputState& s = state();
    s.keys.latch();
    s.buttons.latch();
    s.pad.latch();
    s.mouse.latch();
    // The order matters: the old values move to `wasAnalog` before the live ones are copied in.
    // The live map is kept, as a device may report only changes.
    s.wasAnalog = std::move(s.analog);
    s.analog = s.liveAnalog;
    s.mouse_ = s.liveMouse;
    s.mouseDelta = s.pendingDelta;
    // Movement counts for one frame only, while the position stays until it is set again.
    s.pendingDelta = {};
    s.touches = s.liveTouches;
    s.acceleration = s.liveAcceleration;
    // A taken press matters only in the frame it went down; kept longer, it would block the next
    // press of the same source.
    s.taken.clear();
}

// Lays the file over the current bindings: a name in the file replaces that whole entry, other
// names keep theirs. An entry of the wrong shape stops the reading with false, and the entries
// read before it stay in force.
bool Input::loadBindings(const std::string& path) {
    std::ifstream in(path);
    if (!in) {
        log::error("input bindings: cannot open " + path);
        return false;
    }
    // With exceptions turned off, a syntax error comes back as a discarded value, tested next;
    // wrong types further down do throw and are caught below.
    nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        log::error("input bindings: " + path + " is not a JSON object");
        return false;
    }
    InputState& s = state();
    try {
        if (j.contains("buttons")) {
            for (auto& [name, sources] : j["buttons"].items()) {
                ButtonBinding b;
                for (auto& src : sources) b.sources.push_back(lower(src.get<std::string>()));
                s.bindings[name] = std::move(b);
            }
        }
        if (j.contains("axes")) {
            for (auto& [name, def] : j["axes"].items()) {
                AxisBinding a;
                for (auto& src : def.value("positive", nlohmann::json::array()))
                    a.positive.push_back(lower(src.get<std::string>()));
                for (auto& src : def.value("negative", nlohmann::json::array()))
                    a.negative.push_back(lower(src.get<std::string>()));
                // Each analogue entry is a pair of source and scale, such as ["pad:leftx", 1.0];
                // at() throws if either is absent.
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

void InputSubsystem::beginUpdate() {
    // Polling comes before the latch so that what the devices report now is seen in this frame,
    // not the next. An empty std::function would throw if called, hence the test.
    if (poll_) poll_();
    Input::beginFrame();
}

}  // namespace engine
