#pragma once
// Named buttons and axes, keys, mouse, touch and tilt, latched once per frame
// (frame step 3). Devices (SDL keyboard, mouse, touch, game controllers) feed
// the state; the scenario runner, tests and the autopilot inject into it the
// same way a player would.
//
// Every press counts: a key, mouse button or pad button pressed and let go
// between two latches reads as held and down in the next frame and up in the
// one after, so a quick tap is never lost.
//
// Keys use SDL key names ("Escape", "G", "Left", "Space", "Return"). Buttons and
// axes are named in the bindings ("Xbox_A", "Horizontal", "Mouse X" ...).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/runtime.h"

namespace engine {

struct Touch {
    int fingerId = 0;
    Vec2 position;  // pixels, origin bottom-left
    enum class Phase { Began, Moved, Stationary, Ended } phase = Phase::Began;
};

// What the player last pressed something on.
enum class InputDevice { None, Keyboard, Mouse, Touch, Pad };

class Input {
public:
    // Held now / went down this frame / went up this frame.
    static bool getKey(std::string_view key);
    static bool getKeyDown(std::string_view key);
    static bool getKeyUp(std::string_view key);
    static bool anyKey();

    static bool getButton(std::string_view button);
    static bool getButtonDown(std::string_view button);
    static bool getButtonUp(std::string_view button);

    // A press acts once: true when the button (or key) went down this frame and
    // no one has taken that press yet; the caller takes it. The back key that
    // closes a panel does not also reach the panel under it.
    static bool takeButtonDown(std::string_view button);
    static bool takeKeyDown(std::string_view key);
    static bool takeSourceDown(std::string_view source);

    // -1..1 for sticks and key pairs; pointer deltas for "Mouse X"/"Mouse Y".
    static float getAxis(std::string_view axis);

    // One source of a binding, 0..1: "key:up", "mouse:0", "pad:a", a trigger
    // "pad:righttrigger", or half a stick "pad:leftx-" / "pad:leftx+".
    static float sourceValue(std::string_view source);
    // The source went down this frame (an analogue one: crossed one half).
    static bool sourceDown(std::string_view source);
    // What went down this frame, for taking a new binding: keys by SDL name,
    // pad buttons, triggers and stick halves as sources ("pad:a", "pad:leftx-").
    static std::vector<std::string> keysDown();
    static std::vector<std::string> padSourcesDown();

    static Vec2 mousePosition();  // pixels, origin bottom-left
    static bool getMouseButton(int button);
    static bool getMouseButtonDown(int button);
    static bool getMouseButtonUp(int button);
    static const std::vector<Touch>& touches();
    // Device tilt in g (x right, y up, z out of the screen); a desktop stands in
    // with keys or the mouse (see the bindings).
    static Vec3 acceleration();
    // The device of the latest press (a key, a mouse button, a finger, a pad's
    // button or a trigger or stick pushed past half way).
    static InputDevice activeDevice();

    // --- feeding the state (devices, scenario runner, autopilot) ---------------
    // A press and a release before the next latch make a tap.
    static void setKeyHeld(std::string_view key, bool held);
    static void setButtonHeld(std::string_view button, bool held);
    // Forces an axis to a value until cleared with std::nullopt.
    static void setAxisOverride(std::string_view axis, std::optional<float> value);
    static std::optional<float> axisOverride(std::string_view axis);
    // Raw analogue inputs of a device ("pad:leftx", "pad:righttrigger" ...) that bindings refer to.
    static void setAnalog(std::string_view source, float value);
    // A pad's digital button ("pad:a", "pad:start" ...).
    static void setPadButton(std::string_view source, bool held);
    static void setMousePosition(Vec2 pixels);
    static void addMouseDelta(Vec2 pixels);
    static void setMouseButtonHeld(int button, bool held);
    static void setTouches(std::vector<Touch> touches);
    static void setAcceleration(Vec3 g);
    // Releases everything held and clears overrides.
    static void reset();

    // Loads button and axis bindings from a JSON file (see assets/input/bindings.json);
    // without one the built-in defaults apply. False with a logged message on bad input.
    static bool loadBindings(const std::string& path);

    // Latches this frame's state and edges; called by InputSubsystem at frame step 3.
    static void beginFrame();
};

// Puts input sampling into the frame. Device back-ends (SDL) hook in through
// setPoll, which runs just before the state is latched.
class InputSubsystem : public Subsystem {
public:
    const char* name() const override { return "input"; }
    void beginUpdate() override;
    void setPoll(std::function<void()> poll) { poll_ = std::move(poll); }

private:
    std::function<void()> poll_;
};

}  // namespace engine
