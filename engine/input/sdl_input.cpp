/*
 * Turns SDL events into the state that Input holds. The constructor starts SDL's event and
 * controller subsystems; if that fails, `initialised` stays false and poll() returns at once. Each
 * poll() first ages the touches of the last frame, then passes every queued event to its State
 * handler and after that to the listeners, and last publishes the touches. Keys, buttons and axes
 * reach Input as they arrive, while fingers are gathered and sent as one list. State remembers
 * what is down, so that a release can be sent when the window loses focus or a pad is unplugged.
 * installSdlInput() ties all this to a Runtime.
 */
#include "engine/input/sdl_input.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/platform/platform.h"

namespace engine {

struct SdlInput::State {
    struct Finger {
        Touch touch;
        bool lifted = false;  // let go in the poll it went down in: Ended comes a frame later
    };
    // Open handles by instance id. State owns them: controllerRemoved() or the destructor closes
    // each one.
    std::map<SDL_JoystickID, SDL_GameController*> controllers;
    // The pad that pressed something last; only its buttons and sticks count
    // (-1: none yet, every pad counts).
    SDL_JoystickID activePad = -1;
    // Names reported to Input as down and not yet as up; releaseKeys() works from this set.
    std::set<std::string> heldKeys;
    // Keyed by SDL's finger id. An entry outlives its finger by one poll, so that Ended can be
    // published before it is erased.
    std::map<SDL_FingerID, Finger> fingers;
    std::map<int, Listener> listeners;
    int nextListener = 1;
    bool initialised = false;
    // Whether the last list published had touches in it; it lets poll() send one empty list after
    // the last finger goes.
    bool hadFingers = false;

    void key(const SDL_KeyboardEvent& e);
    void releaseKeys();
    void finger(const SDL_TouchFingerEvent& e);
    void controllerAdded(int deviceIndex);
    void controllerRemoved(SDL_JoystickID id);
    void padButton(const SDL_ControllerButtonEvent& e);
    void padAxis(const SDL_ControllerAxisEvent& e);
    bool fromActivePad(SDL_JoystickID id, bool press);
    void releasePad();
    void window(const SDL_WindowEvent& e);
    Vec2 pixels(Uint32 windowId, int x, int y) const;
    float pixelScale(Uint32 windowId) const;
};

namespace {

SdlInput* g_current = nullptr;

// Gives the lowest id no tracked finger has: with 0 and 2 taken the next is 1. A finger in its
// Ended frame still occupies its id. The loop ends because n fingers can block at most n ids. It
// is a template because State is private to SdlInput and cannot be named here.
template <class Fingers>
int freeFingerId(const Fingers& fingers) {
    for (int id = 0;; ++id) {
        bool used = false;
        for (const auto& [sdl, f] : fingers) used = used || f.touch.fingerId == id;
        if (!used) return id;
    }
}

// Compared with `>`, so a raw axis value of 16384 (0.50002) is a press and 16383 (0.49998) is not.
constexpr float kPressed = 0.5f;  // a trigger or stick pushed this far is a press

// The raw range is lopsided: 32767 gives exactly 1, but -32768 would give slightly less than -1,
// hence the clamp.
float axisValue(Sint16 raw) { return std::max(-1.0f, static_cast<float>(raw) / 32767.0f); }

// Without a focused window (the offscreen driver, a headless run) SDL holds
// controller events back unless told otherwise.
void allowBackgroundControllers() {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    bool noFocus = (driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0)) ||
                   SDL_WasInit(SDL_INIT_VIDEO) == 0;
    if (noFocus) SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
}

}  // namespace

SdlInput::SdlInput() : state_(std::make_unique<State>()) {
    // The hints come before SDL_InitSubSystem, so that they are in force when the controllers and
    // the event queue start.
    allowBackgroundControllers();
    // Touch and mouse stay apart: each reaches the UI once.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) != 0) {
        log::warning(std::string("input: SDL could not start (") + SDL_GetError() +
                     "); no keyboard, mouse or controllers");
        return;
    }
    // Set only on success: the destructor relies on it to quit just what was started, and
    // current() stays null after a failure.
    state_->initialised = true;
    g_current = this;
    // Controllers already plugged in are announced as added events too.
    platform::setVibrationHandler([this] { rumble(0.8f, 300); });
    // The pointer shows over the window once it exists (SDL keeps the setting).
    platform::setCursorHandler([](bool visible) { SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE); });
}

SdlInput::~SdlInput() {
    // SDL counts the starts of a subsystem, so quitting one that never started here would upset
    // the count.
    if (!state_->initialised) return;
    // A back-end created later may have taken the pointer over; leave that one in place.
    if (g_current == this) g_current = nullptr;
    // The handler captured `this`, so it must not outlast the object.
    platform::setVibrationHandler(nullptr);
    platform::setCursorHandler(nullptr);
    // The handles have to be closed while the controller subsystem is still running, so this comes
    // before SDL_QuitSubSystem.
    for (auto& [id, c] : state_->controllers) SDL_GameControllerClose(c);
    state_->releaseKeys();
    SDL_QuitSubSystem(SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER);
}

SdlInput* SdlInput::current() { return g_current; }

int SdlInput::controllerCount() const { return static_cast<int>(state_->controllers.size()); }

void SdlInput::addMappingsFile(const std::string& path) {
    // The database is optional: a file that cannot be opened is passed over without a warning.
    if (!state_->initialised || !std::ifstream(path).good()) return;
    const int added = SDL_GameControllerAddMappingsFromFile(path.c_str());
    if (added < 0) {
        log::warning("input: " + path + " is not a controller database (" + SDL_GetError() + ")");
        return;
    }
    log::info("input: " + std::to_string(added) + " controller mappings from " + path);
    // A pad already plugged in that only now has a mapping is opened as if it came.
    for (int i = 0; i < SDL_NumJoysticks(); ++i) state_->controllerAdded(i);
}

void SdlInput::rumble(float strength, int ms) {
    // Maps 0..1 to SDL's 16-bit motor level, dropping the fraction: 0.5 becomes 32767. The clamp
    // keeps the cast in range.
    auto level = static_cast<Uint16>(std::clamp(strength, 0.0f, 1.0f) * 0xFFFF);
    for (auto& [id, c] : state_->controllers)
        SDL_GameControllerRumble(c, level, level, static_cast<Uint32>(std::max(ms, 0)));
}

int SdlInput::addListener(Listener l) {
    int id = state_->nextListener++;
    state_->listeners[id] = std::move(l);
    return id;
}

void SdlInput::removeListener(int id) { state_->listeners.erase(id); }

float SdlInput::State::pixelScale(Uint32 windowId) const {
    SDL_Window* w = SDL_GetWindowFromID(windowId);
    // An event may name a window that is gone by now; its points then count as pixels.
    if (!w) return 1.0f;
    int ww = 0, wh = 0, pw = 0, ph = 0;
    SDL_GetWindowSize(w, &ww, &wh);
    SDL_GetWindowSizeInPixels(w, &pw, &ph);
    // Pixels per window point, from the widths alone and used for both axes: 1600 pixels across
    // 800 points give 2.
    return ww > 0 ? static_cast<float>(pw) / static_cast<float>(ww) : 1.0f;
}

// SDL counts window points from the top; Input counts pixels from the bottom.
Vec2 SdlInput::State::pixels(Uint32 windowId, int x, int y) const {
    float s = pixelScale(windowId);
    // On a 1600 x 1200 pixel screen at scale 2, point (100, 50) becomes (200, 1100). Scaling comes
    // before the flip because screenHeight() is in pixels.
    return {static_cast<float>(x) * s, static_cast<float>(platform::screenHeight()) - static_cast<float>(y) * s};
}

void SdlInput::State::key(const SDL_KeyboardEvent& e) {
    // A repeat says nothing new: the key is held already.
    if (e.repeat) return;
    std::string name = SDL_GetKeyName(e.keysym.sym);
    if (name.empty()) return;
    bool down = e.type == SDL_KEYDOWN;
    Input::setKeyHeld(name, down);
    if (down)
        heldKeys.insert(name);
    else
        heldKeys.erase(name);
}

// Keys held when the window loses focus would never see their release.
void SdlInput::State::releaseKeys() {
    // Input is told directly, without going through key(), so the set does not change while it is
    // being walked.
    for (const auto& k : heldKeys) Input::setKeyHeld(k, false);
    heldKeys.clear();
    // The buttons 0, 1 and 2 are those poll() assigns to left, right and middle. They are let go
    // whether or not they were down, as State keeps no record of them.
    for (int b = 0; b < 3; ++b) Input::setMouseButtonHeld(b, false);
}

void SdlInput::State::finger(const SDL_TouchFingerEvent& e) {
    // SDL gives finger positions as fractions of the window from the top left: on a 1600 x 1200
    // screen (0.25, 0.25) becomes (400, 900).
    Vec2 p{e.x * static_cast<float>(platform::screenWidth()),
           (1.0f - e.y) * static_cast<float>(platform::screenHeight())};
    auto it = fingers.find(e.fingerId);
    if (e.type == SDL_FINGERDOWN) {
        // Picked before the entry is written, so if SDL reuses a finger id whose old touch is
        // still in the map, the new touch gets a different id.
        int id = freeFingerId(fingers);
        fingers[e.fingerId] = {{id, p, Touch::Phase::Began}};
        return;
    }
    // Motion or release of a finger whose press was not seen has no touch to update.
    if (it == fingers.end()) return;
    Touch& t = it->second.touch;
    t.position = p;
    if (e.type == SDL_FINGERUP) {
        // A tap down and up within one frame still begins, and ends in the next.
        if (t.phase == Touch::Phase::Began)
            it->second.lifted = true;
        else
            t.phase = Touch::Phase::Ended;
    } else if (t.phase != Touch::Phase::Began) {
        // A finger that moves in the poll it went down in keeps Began; only its position changes.
        t.phase = Touch::Phase::Moved;
    }
}

void SdlInput::State::controllerAdded(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) return;
    SDL_GameController* c = SDL_GameControllerOpen(deviceIndex);
    if (!c) return;
    SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
    // This happens when addMappingsFile() walks over pads that are open already. SDL counts opens
    // per device, so closing the extra one leaves the stored handle working.
    if (controllers.count(id)) {
        SDL_GameControllerClose(c);  // announced twice; one handle is enough
        return;
    }
    controllers[id] = c;
    const char* name = SDL_GameControllerName(c);
    log::info(std::string("input: controller connected: ") + (name ? name : "unnamed"));
}

void SdlInput::State::controllerRemoved(SDL_JoystickID id) {
    auto it = controllers.find(id);
    // Joysticks without a game controller mapping were never opened and end here.
    if (it == controllers.end()) return;
    SDL_GameControllerClose(it->second);
    controllers.erase(it);
    // Let go of whatever it held, so no stick stays pushed.
    if (activePad == id || activePad == -1) releasePad();
    // Back to none: the remaining pads all count again until one of them presses something. This
    // must follow releasePad(), whose condition reads the old value.
    if (activePad == id) activePad = -1;
    log::info("input: controller disconnected");
}

void SdlInput::State::releasePad() {
    // Input knows buttons and axes by name, not by pad, so every name is cleared, whichever pad
    // set it.
    for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX; ++b)
        if (const char* n = SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(b)))
            Input::setPadButton(std::string("pad:") + n, false);
    for (int a = 0; a < SDL_CONTROLLER_AXIS_MAX; ++a)
        if (const char* n = SDL_GameControllerGetStringForAxis(static_cast<SDL_GameControllerAxis>(a)))
            Input::setAnalog(std::string("pad:") + n, 0);
}

// With several pads, the one pressed last drives: what the others hold is let go.
bool SdlInput::State::fromActivePad(SDL_JoystickID id, bool press) {
    if (activePad == id) return true;
    // A release or a small stick movement never changes the active pad. Before the first press it
    // is let through from any pad; afterwards it is dropped unless it comes from the active one.
    if (!press) return activePad == -1;
    // Say A is active and B presses: all names are cleared, B becomes active and the caller then
    // sets B's button. When A's button comes up later it is ignored. A lone pad's first press has
    // nothing of others to clear.
    if (activePad != -1 || controllers.size() > 1) {
        releasePad();
        auto c = controllers.find(id);
        const char* name = c != controllers.end() ? SDL_GameControllerName(c->second) : nullptr;
        log::info(std::string("input: active controller: ") + (name ? name : "unnamed"));
    }
    activePad = id;
    return true;
}

void SdlInput::State::padButton(const SDL_ControllerButtonEvent& e) {
    const char* n = SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(e.button));
    const bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
    // The name is checked first, so a button without one cannot make its pad active.
    if (!n || !fromActivePad(e.which, down)) return;
    Input::setPadButton(std::string("pad:") + n, down);
}

void SdlInput::State::padAxis(const SDL_ControllerAxisEvent& e) {
    const char* n = SDL_GameControllerGetStringForAxis(static_cast<SDL_GameControllerAxis>(e.axis));
    const float v = axisValue(e.value);
    // The threshold only decides who may take over: a stick resting at raw 8000 (0.24) on another
    // pad is ignored, while the active pad passes every value, including the return to 0.
    if (!n || !fromActivePad(e.which, std::abs(v) > kPressed)) return;
    Input::setAnalog(std::string("pad:") + n, v);
}

void SdlInput::State::window(const SDL_WindowEvent& e) {
    switch (e.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED:
            // Losing focus and minimising may both be reported for one action; the second call
            // finds no keys left and repeats harmless releases.
            releaseKeys();
            if (Runtime::exists()) Runtime::current().setApplicationPaused(true);
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_RESTORED:
            if (Runtime::exists()) Runtime::current().setApplicationPaused(false);
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            if (SDL_Window* w = SDL_GetWindowFromID(e.windowID)) {
                int pw = 0, ph = 0;
                SDL_GetWindowSizeInPixels(w, &pw, &ph);
                // A window without area keeps the last real size, which pixels() and finger() need
                // for their conversions.
                if (pw > 0 && ph > 0) platform::setScreenSize(pw, ph);
            }
            break;
        default:
            break;
    }
}

void SdlInput::poll() {
    if (!state_->initialised) return;
    State& s = *state_;
    // Last frame's lifted fingers are gone; a tap ends now; the others stand
    // still until they move.
    std::erase_if(s.fingers, [](const auto& f) { return f.second.touch.phase == Touch::Phase::Ended; });
    for (auto& [id, f] : s.fingers) {
        // A tap within one poll shows as Began in that frame, Ended here in the next, and is
        // erased in the one after.
        f.touch.phase = f.lifted ? Touch::Phase::Ended : Touch::Phase::Stationary;
        f.lifted = false;
    }

    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                s.key(e.key);
                break;
            case SDL_MOUSEMOTION:
                // Mouse events that SDL makes out of touches carry this id; the finger events
                // report the same contact.
                if (e.motion.which == SDL_TOUCH_MOUSEID) break;
                Input::setMousePosition(s.pixels(e.motion.windowID, e.motion.x, e.motion.y));
                // The y step is negated because SDL counts downwards and Input upwards.
                Input::addMouseDelta(Vec2{static_cast<float>(e.motion.xrel), static_cast<float>(-e.motion.yrel)} *
                                     s.pixelScale(e.motion.windowID));
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                if (e.button.which == SDL_TOUCH_MOUSEID) break;
                // Other buttons get -1: they still update the pointer position but hold nothing.
                int b = e.button.button == SDL_BUTTON_LEFT     ? 0
                        : e.button.button == SDL_BUTTON_RIGHT  ? 1
                        : e.button.button == SDL_BUTTON_MIDDLE ? 2
                                                               : -1;
                Input::setMousePosition(s.pixels(e.button.windowID, e.button.x, e.button.y));
                if (b >= 0) Input::setMouseButtonHeld(b, e.type == SDL_MOUSEBUTTONDOWN);
                break;
            }
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP:
                s.finger(e.tfinger);
                break;
            case SDL_CONTROLLERDEVICEADDED:
                // `which` is a device index here but an instance id in the removed event, hence
                // the different parameter types.
                s.controllerAdded(e.cdevice.which);
                break;
            case SDL_CONTROLLERDEVICEREMOVED:
                s.controllerRemoved(e.cdevice.which);
                break;
            case SDL_CONTROLLERBUTTONDOWN:
            case SDL_CONTROLLERBUTTONUP:
                s.padButton(e.cbutton);
                break;
            case SDL_CONTROLLERAXISMOTION:
                s.padAxis(e.caxis);
                break;
            case SDL_WINDOWEVENT:
                s.window(e.window);
                break;
            case SDL_QUIT:
                if (Runtime::exists()) Runtime::current().requestQuit();
                break;
            default:
                break;
        }
        // Runs over a copy, so a listener may add or remove listeners while being called. One
        // removed during an event still receives that event; one added starts with the next.
        for (auto& [id, l] : std::map<int, Listener>(s.listeners)) l(e);
    }

    // Only while fingers are down (or just lifted), so touches that a scenario
    // injects are left alone.
    if (s.fingers.empty() && !s.hadFingers) return;
    // After the final Ended frame the map is empty but the flag still true, so one empty list goes
    // out and the polls after that return above.
    s.hadFingers = !s.fingers.empty();
    std::vector<Touch> touches;
    // The order follows SDL's finger ids, so a touch is matched between frames by fingerId, not by
    // its place in the list.
    for (const auto& [id, f] : s.fingers) touches.push_back(f.touch);
    Input::setTouches(std::move(touches));
}

namespace {
// Owns the back-end for the runtime; input polls it through setPoll.
class SdlInputHolder : public Subsystem {
public:
    const char* name() const override { return "sdl-input"; }
    SdlInput sdl;
};
}  // namespace

SdlInput& installSdlInput(Runtime& rt) {
    auto& holder = rt.addSubsystem<SdlInputHolder>();
    // The lookup happens once, here: if the runtime has no InputSubsystem yet, nothing is hooked
    // up to call poll().
    if (auto* input = rt.subsystem<InputSubsystem>()) input->setPoll([&holder] { holder.sdl.poll(); });
    return holder.sdl;
}

}  // namespace engine
