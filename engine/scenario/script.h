#pragma once
// Scenario scripts: one command a line (docs/scenarios.md). parse() reads a
// whole script and reports every malformed line before anything runs.

#include <string>
#include <string_view>
#include <vector>

#include "engine/scenario/target.h"

namespace engine::scenario {

enum class Op {
    Load,
    Frames,
    Wait,
    PrefSet,
    PrefExpect,
    PrefExpectMissing,
    Call,
    FieldSet,
    FieldExpect,
    FieldAbove,
    FieldBelow,
    FieldNote,
    ActiveSet,
    ActiveExpect,
    KeyHold,
    ButtonHold,
    KeyTap,
    KeyDown,
    KeyUp,
    ButtonTap,
    ClickAt,
    ClickOn,
    AxisSet,
    AxisClear,
    TimescaleExpect,
    SceneExpect,
    SceneWait,
    LogExpect,
    TextAbsent,
    Screenshot,
};

struct Command {
    Op op = Op::Frames;
    int line = 0;
    int number = 0;      // load, frames, scene expect and wait; the value of pref set ... int
    float amount = 0;    // seconds of wait, scene wait and holds; the axis value; the time scale; field above/below
    float x = 0, y = 0;  // click X Y: pixels from the top-left corner
    bool flag = false;   // active set/expect; pref set: true for an int
    std::string name;    // the key, method, path, key name, button or axis
    std::string value;   // the value or text as written (quotes removed)
    std::string note;    // field note: the name; field expect/above/below: the number noted as @NOTE
    Target target;       // call, field
    const FieldInfo* field = nullptr;
};

struct ScriptError {
    int line = 0;
    std::string message;
};

struct Script {
    std::string fileName;
    std::vector<Command> commands;
    std::vector<ScriptError> errors;
    bool ok() const { return errors.empty(); }
    // "FILE:LINE: error: message", one a line.
    std::string errorText() const;
};

Script parse(std::string_view text, std::string fileName);

// The command syntax, one line each ("load N", "field set TARGET FIELD VALUE" ...).
std::vector<std::string> commandUsages();

}  // namespace engine::scenario
