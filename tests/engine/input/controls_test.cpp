// The player's driving controls: how keys and pad controls read, a new binding
// that never loses one, and the file that keeps them.

#include "engine/input/controls.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "tests/engine/prefs/prefs_test_support.h"

namespace engine {
namespace {

using controls::Action;

// Input and the controls are global state, so the fixture resets both before and after each test:
// a key still held, a changed binding or an attached file would otherwise reach the next one.
class Controls : public ::testing::Test {
protected:
    Controls() {
        Input::reset();
        controls::attachFile("");
    }
    ~Controls() override {
        controls::attachFile("");
        Input::reset();
    }
};

// Reads in binary so that the damaged files can be compared byte for byte. A file that cannot be
// opened reads as empty text.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST_F(Controls, KeysAndPadControlsReadThroughDeadzoneAndSensitivity) {
    struct Row {
        const char* what;
        std::function<void()> input;
        Action action;
        float value;
        // Signed, left negative: the right value less the left one. With both steering keys held,
        // SteerLeft alone still reads 1 while steer is 0.
        float steer;
    } rows[] = {
        {"the throttle key", [] { Input::setKeyHeld("Up", true); }, Action::Throttle, 1, 0},
        {"the right trigger half way", [] { Input::setAnalog("pad:righttrigger", 0.575f); }, Action::Throttle, 0.5f, 0},
        {"a trigger inside the deadzone", [] { Input::setAnalog("pad:righttrigger", 0.1f); }, Action::Throttle, 0, 0},
        {"the stick pushed left", [] { Input::setAnalog("pad:leftx", -1); }, Action::SteerLeft, 1, -1},
        {"the stick pushed a little right", [] { Input::setAnalog("pad:leftx", 0.32f); }, Action::SteerRight, 0.2f,
         0.2f},
        {"both steering keys", [] { Input::setKeyHeld("Left", true), Input::setKeyHeld("Right", true); },
         Action::SteerLeft, 1, 0},
        {"a pad button", [] { Input::setPadButton("pad:a", true); }, Action::Nitro, 1, 0},
        {"a key of another action", [] { Input::setKeyHeld("N", true); }, Action::Throttle, 0, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        Input::reset();
        r.input();
        // Input set from outside becomes visible to reads at the latch, so this has to come
        // between the input and the checks.
        Input::beginFrame();
        // The analog rows follow from a default deadzone of 0.15, with the rest stretched to full
        // range: (0.575 - 0.15) / 0.85 = 0.5 for the trigger and (0.32 - 0.15) / 0.85 = 0.2 for
        // the stick.
        EXPECT_NEAR(controls::value(r.action), r.value, 1e-4f);
        EXPECT_NEAR(controls::steer(), r.steer, 1e-4f);
    }
    // Sensitivity scales the steering of keys and sticks alike, within full lock.
    Input::reset();
    Input::setAnalog("pad:leftx", 0.32f);
    Input::beginFrame();
    controls::setSteeringSensitivity(2);
    // The stick's 0.2 from the table, times 2. The settings act on the values already latched, so
    // no new beginFrame is needed after a change.
    EXPECT_NEAR(controls::steer(), 0.4f, 1e-4f);
    controls::setSteeringSensitivity(5);  // past the slider's end
    EXPECT_FLOAT_EQ(controls::current().steeringSensitivity, controls::kMaxSensitivity);
    controls::setDeadzone(0.3f);
    EXPECT_NEAR(controls::steer(), 0.0571f, 1e-3f);  // (0.32 - 0.3) / 0.7, twice
    EXPECT_TRUE(controls::drivingByKeysOrPad());
    // A script's forced axes drive as they are: no sensitivity, no device.
    Input::reset();
    // The forced value must come back as it went in: with the doubled sensitivity it would be
    // -0.6. A negative Vertical reads as the brake and leaves the throttle at 0.
    Input::setAxisOverride("Horizontal", -0.3f);
    Input::setAxisOverride("Vertical", -1);
    Input::beginFrame();
    EXPECT_FLOAT_EQ(controls::steer(), -0.3f);
    EXPECT_FLOAT_EQ(controls::value(Action::Brake), 1);
    EXPECT_FLOAT_EQ(controls::value(Action::Throttle), 0);
    EXPECT_FALSE(controls::drivingByKeysOrPad());
}

TEST_F(Controls, ANewBindingSwapsWithTheActionThatHadIt) {
    controls::bindKey(Action::Throttle, "W");
    EXPECT_EQ(controls::current().of(Action::Throttle).key, "W");
    // N belongs to the nitro: the nitro takes the throttle's W, nothing is left unbound.
    controls::bindKey(Action::Throttle, "N");
    EXPECT_EQ(controls::current().of(Action::Throttle).key, "N");
    EXPECT_EQ(controls::current().of(Action::Nitro).key, "W");
    controls::bindPad(Action::Handbrake, "pad:A");  // SDL names the pad's buttons in lower case
    EXPECT_EQ(controls::current().of(Action::Handbrake).pad, "pad:a");
    // pad:a was the nitro's, so the nitro takes the handbrake's former pad:b, the same swap as for
    // keys.
    EXPECT_EQ(controls::current().of(Action::Nitro).pad, "pad:b");
    // Every key and pad control is still bound exactly once.
    std::set<std::string> keys, pads;
    for (const auto& b : controls::current().bindings) {
        // insert reports false for a name already in the set, so two actions sharing a key or pad
        // control fail here by name.
        EXPECT_TRUE(keys.insert(b.key).second) << b.key;
        EXPECT_TRUE(pads.insert(b.pad).second) << b.pad;
    }
    Input::setKeyHeld("N", true);
    Input::beginFrame();
    EXPECT_FLOAT_EQ(controls::value(Action::Throttle), 1);
    // pressed only reads and leaves the press in place. take uses it up, so the second take finds
    // nothing.
    EXPECT_TRUE(controls::pressed(Action::Throttle));
    EXPECT_TRUE(controls::take(Action::Throttle));
    EXPECT_FALSE(controls::take(Action::Throttle)) << "a press acts once";
    controls::resetToDefaults();
    EXPECT_EQ(controls::current(), controls::defaults());
}

TEST_F(Controls, TheFileKeepsEveryChangeWholeAndADamagedOneIsSetAside) {
    prefs_test::TempDir dir;
    const std::string path = dir.file("controls.json");
    controls::attachFile(path);
    EXPECT_EQ(controls::current(), controls::defaults());
    EXPECT_FALSE(std::filesystem::exists(path)) << "nothing written before a change";
    // There is no save call: each change must reach the file by itself, as attaching it again
    // below shows.
    controls::bindKey(Action::Throttle, "W");
    controls::setDeadzone(0.25f);
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
    controls::attachFile("");
    // Letting go of the file puts the defaults back in memory, so the W and 0.25 found after the
    // next attach can only have come from disk.
    EXPECT_EQ(controls::current(), controls::defaults());
    controls::attachFile(path);
    EXPECT_EQ(controls::current().of(Action::Throttle).key, "W");
    EXPECT_FLOAT_EQ(controls::current().deadzone, 0.25f);

    // Built while the good file still exists, since the first row cuts its text from it. Each
    // reason is matched as the beginning of what the log gives in brackets, so part of the message
    // is enough.
    const struct {
        const char* what;
        std::string text;
        const char* reason;
    } damages[] = {
        {"cut short", readFile(path).substr(0, 40), "not a JSON object"},
        {"garbage", std::string(300, '\x7f'), "not a JSON object"},
        {"a key that is a number", R"({"bindings": {"throttle": {"key": 5}}})", "bindings.throttle.key is not a name"},
        {"a pad control of no pad", R"({"bindings": {"nitro": {"pad": "key:n"}}})", "bindings.nitro.pad"},
        {"a deadzone that is text", R"({"deadzone": "wide"})", "\"deadzone\" is not a number"},
    };
    for (const auto& d : damages) {
        SCOPED_TRACE(d.what);
        // Empties the folder, so that the file counted at the end belongs to this damage alone.
        for (const auto& e : std::filesystem::directory_iterator(dir.path())) std::filesystem::remove(e.path());
        // The stream is a temporary and closes at the end of the statement, so the text is on disk
        // before attachFile reads it.
        std::ofstream(path, std::ios::binary) << d.text;
        log::clearRecord();
        controls::attachFile(path);
        EXPECT_EQ(controls::current(), controls::defaults());
        EXPECT_TRUE(log::contains("controls: " + path + " is damaged (" + d.reason)) << d.reason;
        EXPECT_TRUE(log::contains("the default controls are used"));
        EXPECT_FALSE(std::filesystem::exists(path)) << "moved out of the way";
        int aside = 0;
        for (const auto& e : std::filesystem::directory_iterator(dir.path())) {
            // Holds for every file left in the folder, so neither a rewritten default file nor an
            // altered copy may lie beside the one set aside.
            EXPECT_EQ(readFile(e.path().string()), d.text) << "kept as it was";
            aside += e.path().filename().string().starts_with("controls.json.damaged-");
        }
        EXPECT_EQ(aside, 1);
    }
    // A later version's action and what is missing leave the rest as written.
    std::ofstream(path, std::ios::binary) << R"({"bindings": {"wipers": {"key": "U"}, "horn": {"key": "K"}}})";
    // The unknown "wipers" is passed over without the file counting as damaged, horn takes its K,
    // and the throttle, which the file does not name, keeps its default key and pad control.
    controls::attachFile(path);
    EXPECT_EQ(controls::current().of(Action::Horn).key, "K");
    EXPECT_EQ(controls::current().of(Action::Throttle), controls::defaults().of(Action::Throttle));
}

TEST_F(Controls, AFileThatCannotBeWrittenKeepsTheChangeForTheRun) {
    prefs_test::TempDir dir;
    // The folder does not exist, so the file cannot be created and the write fails.
    const std::string path = dir.path() + "/no-such-folder/controls.json";
    controls::attachFile(path);
    log::clearRecord();
    controls::bindKey(Action::Horn, "K");
    // The failed write is logged but not undone in memory: the new key stays in force.
    EXPECT_EQ(controls::current().of(Action::Horn).key, "K");
    EXPECT_TRUE(log::contains("controls: cannot write " + path));
}

TEST_F(Controls, NamesForThePlayer) {
    const std::pair<const char*, const char*> pads[] = {{"pad:a", "A"},          {"pad:righttrigger", "RT"},
                                                        {"pad:leftx-", "LS ←"},  {"pad:start", "Start"},
                                                        {"pad:leftstick", "L3"}, {"", "—"}};
    // One half of a stick axis carries its sign in the name, so pad:leftx- gets an arrow for its
    // direction.
    for (const auto& [pad, label] : pads) EXPECT_EQ(controls::padLabel(pad), label) << pad;
    EXPECT_EQ(controls::keyLabel("Left Ctrl"), "Left Ctrl");
    EXPECT_EQ(controls::keyLabel(""), "—");
}

}  // namespace
}  // namespace engine
