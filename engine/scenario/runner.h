#pragma once
// Runs a parsed scenario script against a runtime: the game loop with a fixed
// frame time, driven and checked by the script's commands. It stops at the
// first failed expectation or command.

#include <map>
#include <string>

#include "engine/core/runtime.h"
#include "engine/scenario/script.h"

namespace engine::scenario {

struct [[nodiscard]] RunResult {
    bool ok = true;
    int line = 0;         // of the command that failed
    std::string message;  // "FILE:LINE: expected X, got Y (what)" or "FILE:LINE: error: ..."
    int commandsRun = 0;
};

class ScenarioRunner {
public:
    ScenarioRunner(Runtime& runtime, float frameDeltaTime) : runtime_(runtime), frameDeltaTime_(frameDeltaTime) {}

    RunResult run(const Script& script);

private:
    struct Outcome {
        bool ok = true;
        std::string text;  // after "FILE:LINE: "
    };
    Outcome execute(const Command& c);
    Outcome expectField(const Command& c);
    Outcome compareField(const Command& c);
    Outcome expectPref(const Command& c);
    Outcome expectTextAbsent(const Command& c);
    static float numberOf(Component& target, const FieldInfo& field);
    // Left button down and up at a pixel (origin bottom-left) before one frame.
    Outcome click(Vec2 pixels);
    void runFrames(int count);
    // Frames until `seconds` of unscaled frame time have passed; at least one when asked.
    void runFor(float seconds, bool atLeastOne);

    Runtime& runtime_;
    float frameDeltaTime_;
    std::map<std::string, float> notes_;  // field note NAME -> the number
};

}  // namespace engine::scenario
