#pragma once
// The player's driving controls: each action has one keyboard key and one pad
// control, which the player may change (the Controls page of the options),
// plus the steering sensitivity and the stick's deadzone. Keyboard, pad and
// the on-screen controls all end in the car's one VehicleControls value; this
// is how the first two read. The settings live in controls.json in the data
// directory, written whole on every change (a temporary file, then a rename).

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace engine::controls {

enum class Action { Throttle, Brake, SteerLeft, SteerRight, Handbrake, Nitro, Camera, Reset, Pause, Horn };
inline constexpr int kActionCount = 10;

// "throttle", "steer_left" ... (the names in controls.json).
const char* actionName(Action action);
std::optional<Action> actionNamed(std::string_view name);

struct Binding {
    std::string key;  // an SDL key name ("Up", "Space"), or empty
    std::string pad;  // a pad source ("pad:a", "pad:righttrigger", "pad:leftx-"), or empty
    bool operator==(const Binding&) const = default;
};

struct Settings {
    std::array<Binding, kActionCount> bindings;
    float steeringSensitivity = 1.0f;  // the steering of keys and sticks is multiplied by this
    float deadzone = 0.15f;            // how far a stick or trigger moves before it counts
    bool operator==(const Settings&) const = default;
    const Binding& of(Action a) const { return bindings[static_cast<size_t>(a)]; }
    Binding& of(Action a) { return bindings[static_cast<size_t>(a)]; }
};

inline constexpr float kMinSensitivity = 0.5f, kMaxSensitivity = 2.0f;
inline constexpr float kMaxDeadzone = 0.5f;

Settings defaults();
const Settings& current();
// Replaces the settings (clamped to their ranges) and saves them to the attached file.
void set(Settings settings);
void resetToDefaults();

// The key (or pad control) goes to `action`. An action that had it takes the
// one `action` had, so no binding is ever lost.
void bindKey(Action action, const std::string& key);
void bindPad(Action action, const std::string& pad);
void setSteeringSensitivity(float value);
void setDeadzone(float value);

// --- this frame's input --------------------------------------------------------
// 0..1: the key held is 1; a trigger or stick half past the deadzone, rescaled.
float value(Action action);
bool held(Action action);
// Went down this frame (key or pad).
bool pressed(Action action);
// Pressed this frame and not yet taken by someone else; the caller takes it.
bool take(Action action);
// -1 (left) .. 1 (right): the two steering actions, times the sensitivity.
float steer();
// A driving action (throttle, brake, steering, handbrake, nitro) is held on the keyboard or a pad.
bool drivingByKeysOrPad();

// --- the file ------------------------------------------------------------------
// Reads `path` and saves there from now on. A missing file gives the defaults;
// a damaged one is named in the log, set aside beside it (never overwritten)
// and the defaults are used. Empty: no file, nothing kept.
void attachFile(const std::string& path);
const std::string& attachedFile();
std::string toJson(const Settings& settings);
// Null with `error` saying what is wrong and where.
std::optional<Settings> fromJson(std::string_view text, std::string& error);

// --- names for the player ------------------------------------------------------
// "Up", "Space" ...; "—" when unbound.
std::string keyLabel(const std::string& key);
// "A", "RT", "Left stick ←" ...
std::string padLabel(const std::string& pad);

}  // namespace engine::controls
