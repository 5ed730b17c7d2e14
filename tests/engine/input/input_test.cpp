// The latch: what a frame sees of presses and releases that came between two
// latches, for every kind of switch, and presses taken once.

#include "engine/input/input.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace engine {
namespace {

class InputLatch : public ::testing::Test {
protected:
    InputLatch() { Input::reset(); }
    ~InputLatch() override { Input::reset(); }
};

// One kind of switch: how to press it, and how a frame reads it.
struct Kind {
    const char* name;
    std::function<void(bool)> set;
    std::function<bool()> held, down, up;
};

std::vector<Kind> kinds() {
    return {
        {"key", [](bool on) { Input::setKeyHeld("G", on); }, [] { return Input::getKey("g"); },
         [] { return Input::getKeyDown("G"); }, [] { return Input::getKeyUp("G"); }},
        {"mouse button", [](bool on) { Input::setMouseButtonHeld(0, on); }, [] { return Input::getMouseButton(0); },
         [] { return Input::getMouseButtonDown(0); }, [] { return Input::getMouseButtonUp(0); }},
        // A pad's button reaches its named button ("Xbox_A" is pad:a).
        {"pad button", [](bool on) { Input::setPadButton("pad:a", on); }, [] { return Input::getButton("Xbox_A"); },
         [] { return Input::getButtonDown("Xbox_A"); }, [] { return Input::getButtonUp("Xbox_A"); }},
        {"named button", [](bool on) { Input::setButtonHeld("Submit", on); }, [] { return Input::getButton("Submit"); },
         [] { return Input::getButtonDown("Submit"); }, [] { return Input::getButtonUp("Submit"); }},
    };
}

// What happens between latches ("+" press, "-" release) and what each frame reads.
struct Case {
    const char* what;
    std::vector<std::string> between;  // one entry per frame: the presses before its latch
    std::string expected;              // per frame: H held, D down, U up, . nothing (e.g. "HD")
};

std::string read(const Kind& k) {
    std::string s;
    if (k.held()) s += 'H';
    if (k.down()) s += 'D';
    if (k.up()) s += 'U';
    return s.empty() ? "." : s;
}

TEST_F(InputLatch, EveryPressIsSeenWhateverCameBetweenTwoFrames) {
    const Case cases[] = {
        {"a hold", {"+", "", "-", ""}, "HD H U ."},
        {"a tap within one frame: down in it, up in the next", {"+-", "", ""}, "HD U ."},
        {"a release and a new press within one frame", {"+", "-+", ""}, "HD HDU H"},
        {"down, up and down again from nothing", {"+-+", ""}, "HD H"},
        {"a press repeated while held (key repeat)", {"+", "+", "-"}, "HD H U"},
        {"a release of what was never pressed", {"-", ""}, ". ."},
    };
    for (const Kind& k : kinds()) {
        for (const Case& c : cases) {
            Input::reset();
            std::string seen;
            for (const std::string& events : c.between) {
                for (char e : events) k.set(e == '+');
                Input::beginFrame();
                seen += (seen.empty() ? "" : " ") + read(k);
            }
            EXPECT_EQ(seen, c.expected) << k.name << ": " << c.what;
        }
    }
}

TEST_F(InputLatch, APressIsTakenOnceAndSharedSourcesShareIt) {
    // Escape is a source of "Cancel"; once Cancel's press is taken, Escape's is too.
    Input::setKeyHeld("Escape", true);
    Input::beginFrame();
    EXPECT_TRUE(Input::takeButtonDown("Cancel"));
    EXPECT_FALSE(Input::takeButtonDown("Cancel"));
    EXPECT_FALSE(Input::takeKeyDown("Escape"));
    EXPECT_TRUE(Input::getButtonDown("Cancel"));  // reading is not taking
    // Held on, it is no new press in the next frame.
    Input::beginFrame();
    EXPECT_FALSE(Input::takeButtonDown("Cancel"));
    Input::setKeyHeld("Escape", false);
    Input::beginFrame();

    // Another source of the same button is a press of its own.
    Input::setPadButton("pad:b", true);
    Input::beginFrame();
    EXPECT_FALSE(Input::takeKeyDown("Escape"));
    EXPECT_TRUE(Input::takeButtonDown("Cancel"));
    // A held name (a script's button) is taken like a source.
    Input::setButtonHeld("Submit", true);
    Input::beginFrame();
    EXPECT_TRUE(Input::takeButtonDown("Submit"));
    EXPECT_FALSE(Input::takeButtonDown("Submit"));
}

TEST_F(InputLatch, SourcesReadAsValuesAndNewBindingsSeeWhatWentDown) {
    Input::setAnalog("pad:leftx", -0.8f);
    Input::setAnalog("pad:righttrigger", 0.3f);
    Input::setPadButton("pad:y", true);
    Input::setKeyHeld("Left Ctrl", true);
    Input::beginFrame();
    EXPECT_FLOAT_EQ(Input::sourceValue("pad:leftx-"), 0.8f);
    EXPECT_FLOAT_EQ(Input::sourceValue("pad:leftx+"), 0.0f);
    EXPECT_FLOAT_EQ(Input::sourceValue("pad:righttrigger"), 0.3f);
    EXPECT_FLOAT_EQ(Input::sourceValue("pad:y"), 1.0f);
    EXPECT_FLOAT_EQ(Input::sourceValue("key:left ctrl"), 1.0f);
    EXPECT_FLOAT_EQ(Input::sourceValue("key:up"), 0.0f);
    // The stick's half crossed the middle; the trigger did not. Keys keep SDL's spelling.
    auto pad = Input::padSourcesDown();
    std::sort(pad.begin(), pad.end());
    EXPECT_EQ(pad, (std::vector<std::string>{"pad:leftx-", "pad:y"}));
    EXPECT_EQ(Input::keysDown(), (std::vector<std::string>{"Left Ctrl"}));
    EXPECT_EQ(Input::activeDevice(), InputDevice::Keyboard);
    Input::setAnalog("pad:righttrigger", 0.9f);
    Input::beginFrame();
    EXPECT_EQ(Input::padSourcesDown(), (std::vector<std::string>{"pad:righttrigger"}));
    EXPECT_TRUE(Input::sourceDown("pad:righttrigger"));
    EXPECT_FALSE(Input::sourceDown("pad:leftx-"));  // still pushed: no new press
    EXPECT_TRUE(Input::keysDown().empty());
    EXPECT_EQ(Input::activeDevice(), InputDevice::Pad);
    Input::setMouseButtonHeld(1, true);
    EXPECT_EQ(Input::activeDevice(), InputDevice::Mouse);
    Input::setTouches({{0, {5, 5}, Touch::Phase::Began}});
    EXPECT_EQ(Input::activeDevice(), InputDevice::Touch);
}

}  // namespace
}  // namespace engine
