/*
 * Feeds hand-made SDL events and virtual game controllers through SdlInput and checks what game
 * code then reads from Input, the Runtime and the platform layer. Events wait in SDL's queue until
 * a test samples a frame, so what is pushed between two samples counts as one frame. Input's state
 * is global, which is why it is reset around the tests. The last test leaves SDL out and holds
 * keys directly to check the shipped bindings file.
 */
#include "engine/input/sdl_input.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/core/asset.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/platform/platform.h"

namespace engine {
namespace {

// The members are built before the constructor body runs, so the resets come after Runtime and
// SdlInput exist. On the way out Input is reset first, then sdl goes, then runtime.
class SdlDevices : public ::testing::Test {
protected:
    SdlDevices() {
        platform::resetForTests();
        Input::reset();
    }
    ~SdlDevices() override { Input::reset(); }

    // One frame's sampling: SDL's queue into Input, then the latch.
    void sample() {
        sdl.poll();
        // The latch has to follow the poll; the other way round, an event would show up in the
        // Down and Up queries one frame late.
        Input::beginFrame();
    }
    // SDL copies the event into its queue, so tests may change and push the same struct again. The
    // ASSERT leaves only this helper: a failed push marks the test as failed but does not stop it.
    void push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
    void key(SDL_Keycode k, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.sym = k;
        push(e);
    }

    Runtime runtime;
    SdlInput sdl;
};

TEST_F(SdlDevices, KeysArriveBySdlNameAndDriveBindings) {
    key(SDLK_g, true);
    key(SDLK_LEFT, true);
    sample();
    EXPECT_TRUE(Input::getKeyDown("G"));
    EXPECT_TRUE(Input::getKey("Left"));
    EXPECT_FLOAT_EQ(Input::getAxis("Horizontal"), -1);
    EXPECT_TRUE(Input::getButtonDown("UiLeft"));
    // Only G is let go. Left has to stay held for the focus loss below to have something to
    // release.
    key(SDLK_g, false);
    sample();
    EXPECT_TRUE(Input::getKeyUp("G"));
    // Focus lost: keys still down are let go, and the game pauses.
    SDL_Event w{};
    w.type = SDL_WINDOWEVENT;
    w.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    push(w);
    sample();
    EXPECT_FALSE(Input::getKey("Left"));
    EXPECT_TRUE(runtime.applicationPaused());
    w.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    push(w);
    sample();
    EXPECT_FALSE(runtime.applicationPaused());
}

TEST_F(SdlDevices, MouseAndFingersBecomePixelsFromTheBottomLeft) {
    SDL_Event m{};
    m.type = SDL_MOUSEMOTION;
    m.motion.x = 100;
    // SDL counts y downward from the top. In a 720 pixel high window 20 becomes 720 - 20 = 700,
    // and the downward motion of 2 becomes a negative Mouse Y.
    m.motion.y = 20;
    m.motion.xrel = 4;
    m.motion.yrel = 2;
    push(m);
    SDL_Event b{};
    b.type = SDL_MOUSEBUTTONDOWN;
    b.button.button = SDL_BUTTON_LEFT;
    b.button.x = 100;
    b.button.y = 20;
    push(b);
    SDL_Event touchMouse = b;  // the synthetic mouse of a touch screen is ignored
    touchMouse.button.which = SDL_TOUCH_MOUSEID;
    touchMouse.button.button = SDL_BUTTON_RIGHT;
    push(touchMouse);
    SDL_Event f{};
    f.type = SDL_FINGERDOWN;
    f.tfinger.fingerId = 77;
    // Finger positions are fractions of the window, also from the top left: at 1280 x 720, x is
    // 0.25 * 1280 = 320 and y is (1 - 0.75) * 720 = 180.
    f.tfinger.x = 0.25f;
    f.tfinger.y = 0.75f;
    push(f);
    sample();
    EXPECT_EQ(Input::mousePosition(), (Vec2{100, 700}));
    EXPECT_TRUE(Input::getMouseButtonDown(0));
    EXPECT_FALSE(Input::getMouseButton(1));
    EXPECT_FLOAT_EQ(Input::getAxis("Mouse Y"), -2 * 0.1f);
    ASSERT_EQ(Input::touches().size(), 1u);
    // SDL's id of 77 is not passed on; the first finger is number 0.
    EXPECT_EQ(Input::touches()[0].fingerId, 0);
    EXPECT_EQ(Input::touches()[0].position, (Vec2{320, 180}));
    EXPECT_EQ(Input::touches()[0].phase, Touch::Phase::Began);
    // Nothing was pushed since the last sample, so the finger is still down but no longer new.
    sample();
    EXPECT_EQ(Input::touches()[0].phase, Touch::Phase::Stationary);
    f.type = SDL_FINGERUP;
    push(f);
    sample();
    ASSERT_EQ(Input::touches().size(), 1u);
    EXPECT_EQ(Input::touches()[0].phase, Touch::Phase::Ended);
    // An ended touch stays in the list for one frame, so that game code can see the Ended phase,
    // and is dropped by the next sample.
    sample();
    EXPECT_TRUE(Input::touches().empty());
}

int g_rumbles = 0;
int countRumble(void*, Uint16 low, Uint16 high) {
    // A call with both motors at zero stops the rumble and is not counted. Returning 0 tells SDL
    // that the call succeeded.
    if (low > 0 || high > 0) ++g_rumbles;
    return 0;
}

TEST_F(SdlDevices, VirtualControllerButtonsSticksAndRumble) {
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "Test Pad";
    desc.Rumble = countRumble;
    int index = SDL_JoystickAttachVirtualEx(&desc);
    ASSERT_GE(index, 0) << SDL_GetError();
    sample();  // hot-plug: the added event opens it
    ASSERT_EQ(sdl.controllerCount(), 1);
    // SDL counts the opens of a joystick, so this handle is the test's own and closing it later
    // leaves SdlInput's handle alone.
    SDL_Joystick* joy = SDL_JoystickOpen(index);
    ASSERT_TRUE(joy);
    SDL_JoystickSetVirtualButton(joy, SDL_CONTROLLER_BUTTON_A, 1);
    SDL_JoystickSetVirtualAxis(joy, SDL_CONTROLLER_AXIS_LEFTX, 32767);
    // Values set on a virtual joystick become events only when SDL updates its joysticks, so this
    // must come before the sample.
    SDL_JoystickUpdate();
    sample();
    EXPECT_TRUE(Input::getButtonDown("Xbox_A"));
    EXPECT_NEAR(Input::getAxis("Horizontal"), 1, 1e-3f);

    g_rumbles = 0;
    platform::vibrate();
    EXPECT_EQ(g_rumbles, 1);

    SDL_JoystickClose(joy);
    // The pad goes while A is down and the stick is fully over, with no release event from the
    // test.
    SDL_JoystickDetachVirtual(index);
    sample();
    EXPECT_EQ(sdl.controllerCount(), 0);
    EXPECT_FALSE(Input::getButton("Xbox_A"));  // nothing stays held by a pad that left
    EXPECT_FLOAT_EQ(Input::getAxis("Horizontal"), 0);
}

// A touchpad tap or `xdotool click` presses and lets go between two frames.
TEST_F(SdlDevices, PressesLetGoWithinOneFrameAreStillSeen) {
    key(SDLK_ESCAPE, true);
    key(SDLK_ESCAPE, false);
    SDL_Event b{};
    b.type = SDL_MOUSEBUTTONDOWN;
    b.button.button = SDL_BUTTON_LEFT;
    b.button.x = 300;
    b.button.y = 200;
    push(b);
    b.type = SDL_MOUSEBUTTONUP;
    push(b);
    SDL_Event f{};
    f.type = SDL_FINGERDOWN;
    f.tfinger.fingerId = 5;
    f.tfinger.x = 0.5f;
    f.tfinger.y = 0.5f;
    push(f);
    f.type = SDL_FINGERUP;
    push(f);
    // Press and release are both in the queue by now. The press is reported in this frame and the
    // release is kept for the next, so neither hides the other.
    sample();
    EXPECT_TRUE(Input::getKeyDown("Escape"));
    EXPECT_TRUE(Input::getButtonDown("Cancel"));
    EXPECT_TRUE(Input::getMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition(), (Vec2{300, 520}));
    ASSERT_EQ(Input::touches().size(), 1u);
    EXPECT_EQ(Input::touches()[0].phase, Touch::Phase::Began);
    sample();
    EXPECT_TRUE(Input::getKeyUp("Escape"));
    EXPECT_TRUE(Input::getMouseButtonUp(0));
    ASSERT_EQ(Input::touches().size(), 1u);
    EXPECT_EQ(Input::touches()[0].phase, Touch::Phase::Ended);
    sample();
    EXPECT_TRUE(Input::touches().empty());
}

namespace {
// Returns the device index, or a negative number on failure. The pad has no rumble callback.
int attachPad(const char* name) {
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = name;
    return SDL_JoystickAttachVirtualEx(&desc);
}
}  // namespace

TEST_F(SdlDevices, ThePadPressedLastDrivesAndAQuickPressCounts) {
    int first = attachPad("First Pad"), second = attachPad("Second Pad");
    ASSERT_GE(first, 0) << SDL_GetError();
    ASSERT_GE(second, 0) << SDL_GetError();
    sample();
    ASSERT_EQ(sdl.controllerCount(), 2);
    SDL_Joystick* a = SDL_JoystickOpen(first);
    SDL_Joystick* b = SDL_JoystickOpen(second);
    ASSERT_TRUE(a && b);

    // A press and release of Start within one frame.
    SDL_JoystickSetVirtualButton(a, SDL_CONTROLLER_BUTTON_START, 1);
    // This update between the two settings turns the press into an event of its own. Without it
    // the 0 would overwrite the 1 and no press would ever be seen.
    SDL_JoystickUpdate();
    SDL_JoystickSetVirtualButton(a, SDL_CONTROLLER_BUTTON_START, 0);
    SDL_JoystickSetVirtualAxis(a, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
    SDL_JoystickUpdate();
    sample();
    EXPECT_TRUE(Input::sourceDown("pad:start"));
    EXPECT_EQ(Input::activeDevice(), InputDevice::Pad);
    EXPECT_NEAR(Input::sourceValue("pad:righttrigger"), 1, 1e-3f);

    // The other pad's stick counts only once it presses something; then the first lets go.
    SDL_JoystickSetVirtualAxis(b, SDL_CONTROLLER_AXIS_LEFTX, 10000);
    SDL_JoystickUpdate();
    sample();
    EXPECT_FLOAT_EQ(Input::sourceValue("pad:leftx+"), 0);
    SDL_JoystickSetVirtualButton(b, SDL_CONTROLLER_BUTTON_A, 1);
    SDL_JoystickUpdate();
    sample();
    EXPECT_TRUE(Input::getButtonDown("Xbox_A"));
    // The first pad's trigger is still fully pulled, but values are read from the active pad,
    // which is now the second.
    EXPECT_FLOAT_EQ(Input::sourceValue("pad:righttrigger"), 0);
    EXPECT_TRUE(log::contains("input: active controller: Second Pad"));

    SDL_JoystickClose(a);
    SDL_JoystickClose(b);
    // The later pad is detached first because device indexes close up when a lower one is removed,
    // which would make the second index stale.
    SDL_JoystickDetachVirtual(second);
    SDL_JoystickDetachVirtual(first);
    sample();
    EXPECT_FALSE(Input::getButton("Xbox_A"));
}

TEST_F(SdlDevices, ClosingTheWindowAsksTheRuntimeToQuit) {
    SDL_Event q{};
    q.type = SDL_QUIT;
    push(q);
    sample();
    EXPECT_TRUE(runtime.quitRequested());
}

TEST(InputBindingsFile, TheShippedFileLoadsWithTheNamesTheGameUses) {
    Input::reset();
    ASSERT_TRUE(Input::loadBindings(std::string(PURSUIT_SOURCE_DIR) + "/assets/input/bindings.json"));
    // A null button or axis means that the case does not check one. The value is used only
    // together with an axis.
    struct Case {
        const char* key;
        const char* button;
        const char* axis;
        float value;
    } cases[] = {{"Escape", "Cancel", nullptr, 0},
                 {"Return", "Submit", nullptr, 0},
                 {"Up", "UiUp", "Vertical", 1},
                 {"A", nullptr, "Horizontal", -1},
                 {"N", "Xbox_A", nullptr, 0}};
    for (const auto& c : cases) {
        // Starts each case afresh, so that a key held for the one before cannot satisfy this one.
        Input::reset();
        Input::setKeyHeld(c.key, true);
        Input::beginFrame();
        if (c.button) {
            EXPECT_TRUE(Input::getButton(c.button)) << c.key;
        }
        if (c.axis) {
            EXPECT_FLOAT_EQ(Input::getAxis(c.axis), c.value) << c.key;
        }
    }
    Input::reset();
}

}  // namespace
}  // namespace engine
