/*
 * Turns keys, pad controls and forced axes into values for the game's actions, and keeps the
 * player's bindings in a JSON file. All calls share one State, made at first use. Setters copy the
 * current settings, edit the copy and hand it to changed, which clamps, compares, stores and
 * saves. Readers look up the binding of an action and ask Input for its sources. Call attachFile
 * before changing settings that should last: without a path nothing is written, and attaching
 * replaces the settings in memory.
 */
#include "engine/input/controls.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/prefs/damaged_file.h"

namespace engine::controls {
namespace {

// Indexed by Action, so the order must match the enum. The names are also the keys in the saved
// file: after renaming one, fromJson skips the old entry and that action falls back to its
// default.
constexpr const char* kActionNames[kActionCount] = {"throttle", "brake",  "steer_left", "steer_right", "handbrake",
                                                    "nitro",    "camera", "reset",      "pause",       "horn"};

// An empty file name means that changes live in memory only.
struct State {
    Settings settings = defaults();
    std::string file;
};

State& state() {
    static State s;
    return s;
}

// Non-finite values are replaced first because std::clamp lets NaN through: every comparison with
// it is false.
Settings clamped(Settings s) {
    if (!std::isfinite(s.steeringSensitivity)) s.steeringSensitivity = 1.0f;
    if (!std::isfinite(s.deadzone)) s.deadzone = defaults().deadzone;
    s.steeringSensitivity = std::clamp(s.steeringSensitivity, kMinSensitivity, kMaxSensitivity);
    s.deadzone = std::clamp(s.deadzone, 0.0f, kMaxDeadzone);
    return s;
}

// Triggers and stick halves move by degrees; buttons are on or off.
bool analogue(const std::string& pad) { return pad.ends_with("trigger") || pad.ends_with('-') || pad.ends_with('+'); }

std::string lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Writes the whole file beside the old one and renames it over, so that a
// crash or a full disk leaves either the old file or the new one, never half.
bool writeAtomically(const std::string& path, const std::string& text, std::string& error) {
    // The temporary file lies in the same directory, so the rename stays within one file system
    // and can replace the old file in one step.
    const std::string temp = path + ".tmp";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return error = std::strerror(errno), false;
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        // A signal interrupted the call before anything was written; try again.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            error = std::strerror(errno);
            ::close(fd);
            ::unlink(temp.c_str());
            return false;
        }
        // write may accept only part of the data, so the loop goes on from where it stopped.
        done += static_cast<size_t>(n);
    }
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        error = std::strerror(errno);
        ::unlink(temp.c_str());
        return false;
    }
    // Comes only after fsync and close have succeeded, so the real name never points to contents
    // that are still to be written out.
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        error = std::strerror(errno);
        ::unlink(temp.c_str());
        return false;
    }
    return true;
}

// A failed write is only logged; the new settings stay in force in memory.
void save() {
    const State& s = state();
    if (s.file.empty()) return;
    std::string error;
    if (!writeAtomically(s.file, toJson(s.settings), error))
        log::warning("controls: cannot write " + s.file + ": " + error + "; the change holds until the game ends");
}

// The path taken by every setter. Clamping comes before the comparison, so a slider pushed beyond
// its limit while already at the limit causes no further file write.
void changed(Settings next) {
    next = clamped(std::move(next));
    if (next == state().settings) return;
    state().settings = std::move(next);
    save();
}

}  // namespace

const char* actionName(Action a) { return kActionNames[static_cast<size_t>(a)]; }

std::optional<Action> actionNamed(std::string_view name) {
    for (int i = 0; i < kActionCount; ++i)
        if (name == kActionNames[i]) return static_cast<Action>(i);
    return std::nullopt;
}

// Also the base that fromJson fills in, so an action missing from a file gets its binding from
// here.
Settings defaults() {
    Settings s;
    auto bind = [&](Action a, const char* key, const char* pad) { s.of(a) = {key, pad}; };
    bind(Action::Throttle, "Up", "pad:righttrigger");
    bind(Action::Brake, "Down", "pad:lefttrigger");
    bind(Action::SteerLeft, "Left", "pad:leftx-");
    bind(Action::SteerRight, "Right", "pad:leftx+");
    bind(Action::Handbrake, "Space", "pad:b");
    bind(Action::Nitro, "N", "pad:a");
    bind(Action::Camera, "C", "pad:back");
    bind(Action::Reset, "R", "pad:y");
    bind(Action::Pause, "P", "pad:start");
    bind(Action::Horn, "H", "pad:leftstick");
    return s;
}

const Settings& current() { return state().settings; }
void set(Settings settings) { changed(std::move(settings)); }
void resetToDefaults() { changed(defaults()); }

// Swaps keys rather than leaving two actions on one. With Throttle on "Up" and Brake on "Down",
// binding Throttle to "down" gives Brake "Up"; the comparison ignores case, but the key is stored
// as passed.
void bindKey(Action a, const std::string& key) {
    Settings s = current();
    const std::string old = s.of(a).key;
    for (Binding& b : s.bindings)
        if (lower(b.key) == lower(key)) b.key = old;  // the other action takes this one's old key
    s.of(a).key = key;
    changed(std::move(s));
}

void bindPad(Action a, const std::string& pad) {
    Settings s = current();
    const std::string old = s.of(a).pad;
    // Stored in lower case because analogue and padLabel compare names exactly.
    const std::string wanted = lower(pad);
    for (Binding& b : s.bindings)
        if (b.pad == wanted) b.pad = old;
    s.of(a).pad = wanted;
    changed(std::move(s));
}

void setSteeringSensitivity(float v) {
    Settings s = current();
    s.steeringSensitivity = v;
    changed(std::move(s));
}

void setDeadzone(float v) {
    Settings s = current();
    s.deadzone = v;
    changed(std::move(s));
}

// A script or test that forces the axes "Horizontal", "Vertical", "Throttle"
// or "Brake" drives with them as a stick would.
static float forced(Action a) {
    // Gives the half of an axis that points in the direction of sign, and 0 if the axis is not
    // forced. A "Vertical" of -0.6 is 0.6 for Brake and 0 for Throttle.
    auto part = [](const char* axis, float sign) {
        return std::max(0.0f, Input::axisOverride(axis).value_or(0) * sign);
    };
    switch (a) {
        case Action::Throttle:
            return std::max(part("Throttle", 1), part("Vertical", 1));
        case Action::Brake:
            return std::max(part("Brake", 1), part("Vertical", -1));
        case Action::SteerLeft:
            return part("Horizontal", -1);
        case Action::SteerRight:
            return part("Horizontal", 1);
        default:
            return 0;
    }
}

// The keys and pad controls alone.
static float deviceValue(Action a) {
    const Settings& s = current();
    const Binding& b = s.of(a);
    // A key is all or nothing; the pad below can only raise the value, so the stronger of the two
    // counts.
    float v = !b.key.empty() && Input::getKey(b.key) ? 1.0f : 0.0f;
    if (!b.pad.empty()) {
        float p = Input::sourceValue(b.pad);
        // The range above the dead zone is stretched back to 0..1, so the value does not jump at
        // its edge. With a dead zone of 0.2, a raw 0.2 gives 0, 0.6 gives 0.5 and 1 gives 1. The
        // division needs a dead zone below 1.
        if (analogue(b.pad)) p = p <= s.deadzone ? 0.0f : (p - s.deadzone) / (1.0f - s.deadzone);
        v = std::max(v, std::clamp(p, 0.0f, 1.0f));
    }
    return v;
}

// Forced axes are capped at 1 here, as part sets no upper limit.
float value(Action a) { return std::max(deviceValue(a), std::min(forced(a), 1.0f)); }

// An analogue control counts as held past the middle of its range after the dead zone: with a dead
// zone of 0.2, above a raw 0.6.
bool held(Action a) { return value(a) > 0.5f; }

// Looks at the key and pad sources only; a forced axis does not produce a press.
bool pressed(Action a) {
    const Binding& b = current().of(a);
    return (!b.key.empty() && Input::getKeyDown(b.key)) || (!b.pad.empty() && Input::sourceDown(b.pad));
}

bool take(Action a) {
    const Binding& b = current().of(a);
    // Both takes run before the results are joined. Written as one || expression, a key press
    // would skip the pad call and leave a press there untaken.
    const bool key = !b.key.empty() && Input::takeKeyDown(b.key);
    const bool pad = !b.pad.empty() && Input::takeSourceDown(b.pad);
    return key || pad;
}

float steer() {
    // A forced "Horizontal" is the steering itself, not scaled by the player's sensitivity.
    if (std::optional<float> h = Input::axisOverride("Horizontal")) return std::clamp(*h, -1.0f, 1.0f);
    // Left and right held together cancel out. The clamp matters when the sensitivity is above 1:
    // full steering is then reached before the stick is at its end.
    const float raw = value(Action::SteerRight) - value(Action::SteerLeft);
    return std::clamp(raw * current().steeringSensitivity, -1.0f, 1.0f);
}

// Uses deviceValue and not value, so axes forced by a script do not count as the player driving.
// Camera, reset, pause and horn do not count either.
bool drivingByKeysOrPad() {
    for (Action a :
         {Action::Throttle, Action::Brake, Action::SteerLeft, Action::SteerRight, Action::Handbrake, Action::Nitro})
        if (deviceValue(a) > 0) return true;
    return false;
}

// --- the file ----------------------------------------------------------------

std::string toJson(const Settings& s) {
    // The ordered variant keeps the entries in the order they are added here, so the file is laid
    // out the same at each save.
    nlohmann::ordered_json j;
    j["version"] = 1;
    nlohmann::ordered_json bindings = nlohmann::ordered_json::object();
    for (int i = 0; i < kActionCount; ++i) {
        const Binding& b = s.bindings[static_cast<size_t>(i)];
        bindings[kActionNames[i]] = {{"key", b.key}, {"pad", b.pad}};
    }
    j["bindings"] = std::move(bindings);
    j["steeringSensitivity"] = s.steeringSensitivity;
    j["deadzone"] = s.deadzone;
    return j.dump(2) + "\n";
}

// Returns settings only if everything it reads is well formed; otherwise it sets error and returns
// nothing, never a half-read result. Missing entries keep their defaults, and numbers out of range
// are clamped rather than refused.
std::optional<Settings> fromJson(std::string_view text, std::string& error) {
    // The last argument turns exceptions off: a syntax error gives a discarded value, which the
    // next line checks.
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return error = "not a JSON object", std::nullopt;
    Settings s = defaults();
    if (j.contains("bindings")) {
        const nlohmann::json& bindings = j["bindings"];
        if (!bindings.is_object()) return error = "\"bindings\" is not an object", std::nullopt;
        for (const auto& [name, b] : bindings.items()) {
            const std::optional<Action> a = actionNamed(name);
            if (!a) continue;  // an action of a later version
            if (!b.is_object()) return error = "bindings." + name + " is not an object", std::nullopt;
            for (const char* field : {"key", "pad"}) {
                if (!b.contains(field)) continue;
                const nlohmann::json& v = b[field];
                if (!v.is_string() || v.get<std::string>().size() > 64)
                    return error = "bindings." + name + "." + field + " is not a name", std::nullopt;
                const std::string value = v.get<std::string>();
                // An empty name is accepted and leaves the action without a pad control.
                if (std::string_view(field) == "pad" && !value.empty() && !value.starts_with("pad:"))
                    return error = "bindings." + name + ".pad is not a pad control (\"pad:...\")", std::nullopt;
                (std::string_view(field) == "key" ? s.of(*a).key : s.of(*a).pad) = value;
            }
        }
    }
    // Pairs each field name with the address of its member, so both numbers go through the same
    // checks.
    for (auto [field, out] :
         {std::pair{"steeringSensitivity", &s.steeringSensitivity}, std::pair{"deadzone", &s.deadzone}}) {
        if (!j.contains(field)) continue;
        if (!j[field].is_number()) return error = std::string("\"") + field + "\" is not a number", std::nullopt;
        *out = j[field].get<float>();
    }
    return clamped(s);
}

// Assigns the settings directly instead of through changed, so reading a file never writes one.
// The defaults go in first, so nothing of a previously attached file remains when the new one is
// absent or damaged.
void attachFile(const std::string& path) {
    State& s = state();
    s.file = path;
    s.settings = defaults();
    if (path.empty()) return;
    std::ifstream in(path, std::ios::binary);
    if (!in) return;  // none yet: the defaults, written at the first change
    std::ostringstream text;
    text << in.rdbuf();
    std::string error;
    if (std::optional<Settings> read = fromJson(text.str(), error)) {
        s.settings = *read;
        return;
    }
    in.close();
    // The damaged file is moved away so that the next save does not replace it and its contents
    // can still be looked at.
    const SetAsideResult aside = setAsideDamaged(path, std::time(nullptr));
    if (aside.moved)
        log::error("controls: " + path + " is damaged (" + error + "); moved it to " + aside.newPath +
                   " and the default controls are used");
    else
        log::error("controls: " + path + " is damaged (" + error + ") and could not be moved aside (" + aside.error +
                   "); the default controls are used");
}

const std::string& attachedFile() { return state().file; }

// --- names for the player ------------------------------------------------------

std::string keyLabel(const std::string& key) { return key.empty() ? "—" : key; }

std::string padLabel(const std::string& pad) {
    static const std::pair<const char*, const char*> kNames[] = {
        {"pad:a", "A"},
        {"pad:b", "B"},
        {"pad:x", "X"},
        {"pad:y", "Y"},
        {"pad:back", "Back"},
        {"pad:guide", "Guide"},
        {"pad:start", "Start"},
        {"pad:leftstick", "L3"},
        {"pad:rightstick", "R3"},
        {"pad:leftshoulder", "LB"},
        {"pad:rightshoulder", "RB"},
        {"pad:dpup", "D-pad ↑"},
        {"pad:dpdown", "D-pad ↓"},
        {"pad:dpleft", "D-pad ←"},
        {"pad:dpright", "D-pad →"},
        {"pad:lefttrigger", "LT"},
        {"pad:righttrigger", "RT"},
        {"pad:leftx-", "LS ←"},
        {"pad:leftx+", "LS →"},
        {"pad:lefty-", "LS ↑"},
        {"pad:lefty+", "LS ↓"},
        {"pad:rightx-", "RS ←"},
        {"pad:rightx+", "RS →"},
        {"pad:righty-", "RS ↑"},
        {"pad:righty+", "RS ↓"},
    };
    if (pad.empty()) return "—";
    for (const auto& [source, name] : kNames)
        if (pad == source) return name;
    // A control without an entry shows its bare name: "pad:misc1" becomes "misc1". Without a
    // colon, find returns npos, and npos + 1 wraps to 0, so the whole name is shown.
    return pad.substr(pad.find(':') + 1);
}

}  // namespace engine::controls
