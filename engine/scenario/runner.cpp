/*
 * Carries out the commands of a parsed scenario one after another on the calling thread, moving
 * the game on by a fixed frame step. run() hands a command to execute(), which acts on the input,
 * prefs, scene or component state, or compares it with what the script wants, and returns an
 * Outcome; run() puts the file and line in front of a failure's text. Frames run only inside
 * commands that ask for them, so a change made by a command that runs none meets its first frame
 * in a later command. Numbers noted from fields live in notes_, so a note must come before the
 * comparison that names it, and notes last from one run() to the next on the same runner.
 */
#include "engine/scenario/runner.h"

#include <chrono>
#include <climits>
#include <cmath>
#include <thread>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/platform/platform.h"
#include "engine/prefs/prefs.h"
#include "engine/scenario/field_text.h"
#include "engine/ui/rect_transform.h"

namespace engine::scenario {
namespace {

std::string boolText(bool b) { return b ? "true" : "false"; }

// An int key answers every default with its value; a string key does not.
bool prefIsInt(const std::string& key) { return Prefs::getInt(key, INT_MIN) == Prefs::getInt(key, INT_MAX); }

// The stored value as messages show it: an int as a number, a string in quotes.
std::string prefText(const std::string& key) {
    // Must come before prefIsInt(): a missing key hands back both defaults, which differ, so it
    // would pass for a string.
    if (!Prefs::hasKey(key)) return "no value";
    return prefIsInt(key) ? std::to_string(Prefs::getInt(key)) : quoted(Prefs::getString(key));
}

}  // namespace

RunResult ScenarioRunner::run(const Script& script) {
    RunResult result;
    // A script with a malformed line runs none of its commands: commandsRun stays 0 and line is
    // that of the first error, while the message holds them all.
    if (!script.ok()) {
        result.ok = false;
        result.line = script.errors.front().line;
        result.message = script.errorText();
        // errorText() gives one error a line; this drops the last line's newline. pop_back() on an
        // empty string is undefined, hence the test.
        if (!result.message.empty()) result.message.pop_back();
        return result;
    }
    for (const Command& c : script.commands) {
        Outcome o = execute(c);
        // Counted before the outcome is looked at, so the failing command is included: a failure
        // in the third command gives 3.
        ++result.commandsRun;
        if (!o.ok) {
            result.ok = false;
            result.line = c.line;
            result.message = script.fileName + ":" + std::to_string(c.line) + ": " + o.text;
            return result;
        }
    }
    return result;
}

void ScenarioRunner::runFrames(int count) {
    for (int i = 0; i < count; ++i) runtime_.frame(frameDeltaTime_);
}

// Counts unscaled time, so a game that sets its time scale to 0 still gets to the end of a wait.
// The time is rounded up to whole frames: 0.5 s at a step of 0.2 s takes 3. With 0 seconds no
// frame runs unless atLeastOne is set. The slack also covers steps a float stores slightly low:
// fifty steps of 0.02f add up to just under 1.
void ScenarioRunner::runFor(float seconds, bool atLeastOne) {
    double elapsed = 0;
    // A little slack so that 1 s at 1/60 s is 60 frames, not 61.
    while (elapsed + 1e-6 < seconds || atLeastOne) {
        runtime_.frame(frameDeltaTime_);
        elapsed += runtime_.timeState().unscaledDeltaTime;
        atLeastOne = false;
    }
}

ScenarioRunner::Outcome ScenarioRunner::execute(const Command& c) {
    // "error:" marks a command that could not be carried out; a check that ran and failed reads
    // "expected ..., got ..." instead.
    auto error = [](std::string text) { return Outcome{false, "error: " + std::move(text)}; };
    // The texts are arguments, so they are built even when the check passes and must be valid to
    // build in either case.
    auto expect = [](bool ok, const std::string& want, const std::string& got, const std::string& what) {
        return ok ? Outcome{} : Outcome{false, "expected " + want + ", got " + got + " (" + what + ")"};
    };
    switch (c.op) {
        case Op::Load: {
            if (c.number >= SceneManager::buildCount())
                return error("no scene at build index " + std::to_string(c.number) + " (the build list has " +
                             std::to_string(SceneManager::buildCount()) + ")");
            if (!runtime_.loadSceneNow(c.number))
                return error("scene " + std::to_string(c.number) + " did not load: " + runtime_.lastLoadError());
            // The next command then meets a scene that has been through a frame.
            runFrames(1);
            return {};
        }
        case Op::Frames:
            runFrames(c.number);
            return {};
        case Op::Wait:
            runFor(c.amount, false);
            return {};
        case Op::KeyHold:
        case Op::ButtonHold: {
            // Both functions take a name and a state, so one pointer serves keys and buttons
            // alike.
            auto hold = c.op == Op::KeyHold ? &Input::setKeyHeld : &Input::setButtonHeld;
            hold(c.name, true);
            // At least one frame, so that a hold of 0 seconds is still seen as pressed before it
            // is let go.
            runFor(c.amount, true);
            hold(c.name, false);
            runFrames(1);  // so that the release is seen
            return {};
        }
        case Op::KeyTap:
        case Op::ButtonTap: {
            // Down and up before one frame sees either, as a quick tap is.
            auto hold = c.op == Op::KeyTap ? &Input::setKeyHeld : &Input::setButtonHeld;
            hold(c.name, true);
            hold(c.name, false);
            runFrames(2);  // the press, then the release
            return {};
        }
        case Op::KeyDown:
            Input::setKeyHeld(c.name, true);  // held while the next commands run
            return {};
        case Op::KeyUp:
            Input::setKeyHeld(c.name, false);
            runFrames(1);  // so that the release is seen
            return {};
        case Op::ClickAt:
            // The script counts y from the top and click() from the bottom: on a screen 720 pixels
            // high, y 20 becomes 700.
            return click({c.x, static_cast<float>(platform::screenHeight()) - c.y});
        case Op::ClickOn: {
            // Inactive objects are searched too, so that a hidden element gets its own message
            // below instead of "no object".
            GameObject* go = findIncludingInactive(c.name);
            if (!go) return error("no object at the path \"" + c.name + "\"");
            const auto* rt = go->getComponent<RectTransform>();
            if (!rt) return error(c.name + " is not an element of the interface (it has no RectTransform)");
            if (!go->activeInHierarchy()) return error(c.name + " is not on screen (it is not active)");
            // The click goes to the pixel at the middle of the element, not to the object itself,
            // so it takes the same way through the input as a player's.
            return click(rt->screenRect().center());
        }
        case Op::AxisSet:
            // The override stays over later commands until an axis clear passes nullopt for the
            // same name.
            Input::setAxisOverride(c.name, c.amount);
            return {};
        case Op::AxisClear:
            Input::setAxisOverride(c.name, std::nullopt);
            return {};
        case Op::PrefSet:
            if (c.flag)
                Prefs::setInt(c.name, c.number);
            else
                Prefs::setString(c.name, c.value);
            return {};
        case Op::PrefExpect:
            return expectPref(c);
        case Op::PrefExpectMissing:
            return expect(!Prefs::hasKey(c.name), "no value", prefText(c.name), "pref " + quoted(c.name));
        case Op::Call: {
            std::string why;
            // Looked up when the command runs, not when the script is parsed, since the component
            // may belong to a scene that an earlier command loaded.
            Component* target = resolveTarget(c.target, why);
            if (!target) return error(why);
            target->callMethod(c.name);
            return {};
        }
        case Op::FieldSet: {
            std::string why;
            Component* target = resolveTarget(c.target, why);
            if (!target) return error(why);
            if (!setFieldFromText(*target, *c.field, c.value, why))
                return error("field " + c.name + " of " + c.target.text + ": " + why);
            return {};
        }
        case Op::FieldExpect:
            return expectField(c);
        case Op::FieldAbove:
        case Op::FieldBelow:
            return compareField(c);
        case Op::FieldNote: {
            std::string why;
            Component* target = resolveTarget(c.target, why);
            if (!target) return error(why);
            // Noting under a name already in use replaces the old number.
            notes_[c.note] = numberOf(*target, *c.field);
            return {};
        }
        case Op::ActiveSet:
        case Op::ActiveExpect: {
            GameObject* go = findIncludingInactive(c.name);
            if (!go) return error("no object at the path \"" + c.name + "\"");
            if (c.op == Op::ActiveSet) {
                go->setActive(c.flag);
                return {};
            }
            // Compares the state in the hierarchy, not just the object's own flag.
            return expect(go->activeInHierarchy() == c.flag, boolText(c.flag), boolText(go->activeInHierarchy()),
                          "active in hierarchy: " + c.name);
        }
        case Op::TimescaleExpect:
            // Within 0.0001: a scale of 0.50005 passes for 0.5.
            return expect(std::abs(Time::timeScale() - c.amount) <= 1e-4f, formatFloat(c.amount),
                          formatFloat(Time::timeScale()), "time scale");
        case Op::SceneExpect:
            return expect(SceneManager::activeBuildIndex() == c.number, std::to_string(c.number),
                          std::to_string(SceneManager::activeBuildIndex()), "build index of the active scene");
        case Op::SceneWait: {
            // A background load that ends by its loader thread needs real time,
            // however fast the frames run; one that ends by frames does not.
            const bool byFrames = runtime_.config().backgroundLoadFrames > 0;
            double elapsed = 0;
            // Runs no frame if the scene is already active. The limit is in frame time, not real
            // time.
            while (SceneManager::activeBuildIndex() != c.number && elapsed + 1e-6 < c.amount) {
                runtime_.frame(frameDeltaTime_);
                elapsed += runtime_.timeState().unscaledDeltaTime;
                // A millisecond a frame gives the loader thread time to work: 10 s at 1/60 s is
                // 600 frames, so at least 0.6 s of real time.
                if (!byFrames) std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            // Asked again after the loop, so a scene that became active in the last frame allowed
            // still passes.
            return expect(SceneManager::activeBuildIndex() == c.number, std::to_string(c.number),
                          std::to_string(SceneManager::activeBuildIndex()),
                          "build index of the active scene after " + formatFloat(c.amount) + " s");
        }
        case Op::LogExpect:
            return expect(log::contains(c.value), "a log line containing " + quoted(c.value), "none", "log");
        case Op::TextAbsent:
            return expectTextAbsent(c);
        case Op::Screenshot:
            if (!platform::captureScreen(c.value))
                return error("screenshot " + c.value + " not written: this run has no renderer to capture");
            return {};
    }
    // Every Op has a case that returns; a new one without a case would end here and count as
    // passed.
    return {};
}

// NAN stands for a field that holds neither an int nor a float. It compares false with everything,
// so expect, above and below all fail on it. Ints become floats, which are exact up to 16777216.
float ScenarioRunner::numberOf(Component& target, const FieldInfo& field) {
    const FieldValue v = field.get(target);
    return std::holds_alternative<int>(v)     ? static_cast<float>(std::get<int>(v))
           : std::holds_alternative<float>(v) ? std::get<float>(v)
                                              : NAN;
}

// The position is set before the button so that the press lands on the new pixel.
ScenarioRunner::Outcome ScenarioRunner::click(Vec2 pixels) {
    Input::setMousePosition(pixels);
    Input::setMouseButtonHeld(0, true);
    Input::setMouseButtonHeld(0, false);
    runFrames(2);  // the press, then the release that clicks
    return {};
}

ScenarioRunner::Outcome ScenarioRunner::expectField(const Command& c) {
    std::string why;
    Component* target = resolveTarget(c.target, why);
    if (!target) return {false, "error: " + why};
    // With a note, the field is compared with the noted number and c.value is not used.
    if (!c.note.empty()) {
        auto n = notes_.find(c.note);
        if (n == notes_.end()) return {false, "error: no number was noted as \"" + c.note + "\""};
        const float now = numberOf(*target, *c.field);
        // Ints must match exactly; floats may differ by 0.0001, so 1.50005 still equals a noted
        // 1.5.
        const bool same = c.field->kind == FieldKind::Int ? now == n->second : std::abs(now - n->second) <= 1e-4f;
        if (same) return {};
        return {false, "expected " + formatFloat(n->second) + " (@" + c.note + "), got " +
                           fieldText(*target, *c.field) + " (field " + c.name + " of " + c.target.text + ")"};
    }
    if (fieldEquals(*target, *c.field, c.value)) return {};
    return {false, "expected " + expectedText(*c.field, c.value) + ", got " + fieldText(*target, *c.field) +
                       " (field " + c.name + " of " + c.target.text + ")"};
}

ScenarioRunner::Outcome ScenarioRunner::compareField(const Command& c) {
    std::string why;
    Component* target = resolveTarget(c.target, why);
    if (!target) return {false, "error: " + why};
    const float now = numberOf(*target, *c.field);
    float bound = c.amount;
    std::string boundText = formatFloat(c.amount);
    if (!c.note.empty()) {
        auto n = notes_.find(c.note);
        if (n == notes_.end()) return {false, "error: no number was noted as \"" + c.note + "\""};
        // With a note, the amount is an offset from it: 10 noted and an amount of 5 give a bound
        // of 15. The message shows that sum and the expression as written.
        bound = n->second + c.amount;
        boundText = formatFloat(bound) + " (" + c.value + ")";
    }
    const bool above = c.op == Op::FieldAbove;
    // Strict both ways: at a bound of 15, a value of 15 is neither above nor below.
    if (above ? now > bound : now < bound) return {};
    return {false, std::string("expected ") + (above ? "above " : "below ") + boundText + ", got " +
                       fieldText(*target, *c.field) + " (field " + c.name + " of " + c.target.text + ")"};
}

// Every text field of every component of the loaded scenes, shown or not:
// the labels' texts in each language as much as the texts on screen now.
ScenarioRunner::Outcome ScenarioRunner::expectTextAbsent(const Command& c) {
    std::string found;
    forEachObject(
        [&](GameObject& go) {
            for (const auto& component : go.components()) {
                for (const FieldInfo* f : component->typeInfo()->allFields()) {
                    // valueKind() is tested rather than kind so that lists of strings are searched
                    // as well as single ones.
                    if (f->valueKind() != FieldKind::String) continue;
                    const size_t n = f->kind == FieldKind::List ? f->size(*component) : 1;
                    // Once found is set this loop does no more work for the remaining fields, so
                    // the message names the first match.
                    for (size_t i = 0; i < n && found.empty(); ++i) {
                        const FieldValue v = f->kind == FieldKind::List ? f->getAt(*component, i) : f->get(*component);
                        const std::string* text = std::get_if<std::string>(&v);
                        if (text && text->find(c.value) != std::string::npos)
                            found = quoted(*text) + " (field " + f->name + " of " + go.path() + ":" +
                                    component->typeName() + ")";
                    }
                }
            }
            return found.empty();
        },
        true);
    if (found.empty()) return {};
    return {false, "expected no text containing " + quoted(c.value) + ", got " + found};
}

ScenarioRunner::Outcome ScenarioRunner::expectPref(const Command& c) {
    std::string what = "pref " + quoted(c.name);
    std::string want = c.value;
    if (Prefs::hasKey(c.name)) {
        const bool isInt = prefIsInt(c.name);
        int number = 0;
        // The stored kind decides how to compare: an int key needs c.value to parse as a number,
        // so "abc" fails against it, while a string key must match character for character.
        if (isInt ? parseInt(c.value, number) && number == Prefs::getInt(c.name) : Prefs::getString(c.name) == c.value)
            return {};
        // The kind is named because an int 5 and a string "5" are different prefs; a missing key
        // gets neither and shows "no value".
        what += isInt ? ", an int" : ", a string";
        if (!isInt) want = quoted(c.value);
    }
    return {false, "expected " + want + ", got " + prefText(c.name) + " (" + what + ")"};
}

}  // namespace engine::scenario
