// The on-screen driving controls, pressed through the UI's own events, and the
// small HUD helpers: parts shown by mode, the split objective counts, panels
// that come in while the game is stopped.

#include "engine/core/time.h"
#include "engine/prefs/prefs.h"
#include "engine/prefs/prefs_store.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/panel_intro.h"
#include "engine/vehicle/car_controller.h"
#include "engine/vehicle/vehicle_controls.h"
#include "engine/vehicle/vehicle_settings.h"
#include "game/level/control_scheme_switch.h"
#include "game/level/joystick_control.h"
#include "game/level/objective_counts.h"
#include "game/level/on_screen_pedal.h"
#include "game/level/shown_by_pref.h"
#include "game/level/steering_wheel_control.h"
#include "game/level/touch_controls_shown.h"
#include "tests/engine/ui/ui_fixture.h"

namespace {

using namespace engine;
using game::OnScreenPedal;

// The 1280x720 test screen shows the 1920x1080 reference at two thirds.
class HudControls : public engine::testing::UiFixture {
protected:
    // The input channels and the current prefs store are shared by the whole process, so the
    // fixture clears the one and swaps its own empty store in for the other. setCurrent hands back
    // the store it replaces, and the destructor needs it.
    HudControls() {
        mobile_input::clear();
        previous_ = Prefs::setCurrent(&store_);
        hud_ = canvas();
        hud_->getComponent<Canvas>()->referenceResolution = {1920, 1080};
    }
    // The old store goes back in here, while store_ still exists: members are destroyed after this
    // body, and the current store must not be left pointing at a dead one.
    ~HudControls() override {
        Prefs::setCurrent(previous_);
        mobile_input::clear();
    }

    // Anchor and pivot are both the lower left corner, so `position` is the pedal's corner in
    // reference units and its 150 units make 100 pixels on screen. `value` is what the pedal adds
    // to its channel while held.
    OnScreenPedal* pedal(const char* name, Vec2 position, OnScreenPedal::Channel channel, float value) {
        GameObject* go = element(hud_, name, {0, 0}, position, {150, 150}, {0, 0});
        go->addComponent<Image>();
        auto* p = go->addComponent<OnScreenPedal>();
        p->channel = channel;
        p->value = value;
        return p;
    }
    // Drags a press that is already down: the position is in screen pixels, and the frame lets the
    // UI see it before the next check.
    void move(Vec2 p) {
        Input::setMousePosition(p);
        frame();
    }

    PrefsStore store_;
    PrefsStore* previous_ = nullptr;
    GameObject* hud_ = nullptr;
};

// Pedal centres on screen: (x + 75) * 2/3.
constexpr Vec2 kLeftArrow{50, 50}, kGas{1050, 50};

TEST_F(HudControls, HeldPedalsAddUpOnTheirChannelAndLetGoWhenHidden) {
    OnScreenPedal* left = pedal("Left", {0, 0}, OnScreenPedal::Channel::Steer, -1);
    pedal("Gas", {1500, 0}, OnScreenPedal::Channel::Throttle, 1);
    press(kLeftArrow);
    EXPECT_FLOAT_EQ(mobile_input::current().steer, -1);
    EXPECT_FLOAT_EQ(mobile_input::current().throttle, 0);
    EXPECT_TRUE(left->held());
    release(kLeftArrow);
    EXPECT_FLOAT_EQ(mobile_input::current().steer, 0);

    // Two arrows held at once cancel out; hiding one under the finger releases it.
    OnScreenPedal* right = pedal("Right", {200, 0}, OnScreenPedal::Channel::Steer, 1);
    // Two fingers need touches with different ids, as the mouse holds one pedal at a time. The
    // second is on the right arrow: (200 + 75) * 2/3 is about 183. The sum is -1 + 1 = 0.
    Input::setTouches({{1, kLeftArrow}, {2, {183, 50}}});
    frame();
    EXPECT_FLOAT_EQ(mobile_input::current().steer, 0);
    // No frame runs between hiding and the check, so the pedal must take its -1 back inside
    // setActive, leaving only the right arrow's 1.
    left->gameObject().setActive(false);
    EXPECT_FLOAT_EQ(mobile_input::current().steer, 1);
    EXPECT_TRUE(right->held());
    // The finger over the hidden arrow lifts too. Were its release counted a second time, the sum
    // would end at 1, not 0.
    Input::setTouches({});
    frame();
    EXPECT_FLOAT_EQ(mobile_input::current().steer, 0);

    press(kGas);
    EXPECT_FLOAT_EQ(mobile_input::current().throttle, 1);
    release(kGas);
    EXPECT_FLOAT_EQ(mobile_input::current().throttle, 0);
}

TEST_F(HudControls, TheWheelTurnsWithTheFingerAroundItAndComesBack) {
    // A 300-unit wheel centred at (300, 300) units: (200, 200) pixels.
    GameObject* wheel = element(hud_, "Wheel", {0, 0}, {300, 300}, {300, 300});
    wheel->addComponent<Image>();
    GameObject* grip = element(wheel, "Grip", {0.5f, 0.5f}, {0, 130}, {40, 40});
    auto* control = wheel->addComponent<game::SteeringWheelControl>();
    control->grip = grip->getComponent<RectTransform>();
    control->gripRadius = 130;
    control->maxAngle = 180;

    press({200, 280});  // the top of the wheel
    // Steer is the angle over maxAngle: 90 / 180 = 0.5. The grip rides on a circle of gripRadius,
    // starting at the top, so a quarter turn puts it at (130, 0).
    move({280, 200});   // a quarter turn clockwise
    EXPECT_NEAR(control->angle(), 90, 0.5f);
    EXPECT_NEAR(mobile_input::current().steer, 0.5f, 0.01f);
    Vec2 g = grip->getComponent<RectTransform>()->anchoredPosition;
    EXPECT_NEAR(g.x, 130, 0.5f);
    EXPECT_NEAR(g.y, 0, 0.5f);
    // The way round goes in quarter turns because a single jump from the right side to the left
    // would be a half turn, with no telling which way. The sum is 270 degrees, held at 180; taking
    // the finger's bare direction instead would read the left side as -90 and steer -0.5.
    move({200, 120});  // and on past the bottom: the turn adds up, up to full lock
    move({120, 200});
    EXPECT_FLOAT_EQ(mobile_input::current().steer, 1);

    release({120, 200});
    Time::setTimeScale(0);  // it comes back on real time
    for (int i = 0; i < 30; ++i) frame();
    EXPECT_FLOAT_EQ(control->angle(), 0);
    EXPECT_FLOAT_EQ(mobile_input::current().steer, 0);
    // Time scale is global, so it is put back before other code runs on it.
    Time::setTimeScale(1);
}

TEST_F(HudControls, TheWheelShowsHowTheCarSteersWhateverSteersIt) {
    GameObject* wheel = element(hud_, "Wheel", {0, 0}, {300, 300}, {300, 300});
    wheel->addComponent<Image>();
    GameObject* grip = element(wheel, "Grip", {0.5f, 0.5f}, {0, 130}, {40, 40});
    auto* control = wheel->addComponent<game::SteeringWheelControl>();
    control->grip = grip->getComponent<RectTransform>();
    control->gripRadius = 130;
    control->maxAngle = 180;
    // The player's car, steered half left by the keys (with no body to drive it keeps what it is given).
    auto* car = GameObject::create("Car")->addComponent<CarController>();
    // Half of full lock is 0.5 * 180 = 90 degrees, here to the left, so the grip belongs at (-130,
    // 0). The steer channel must stay at 0, or the wheel would feed the car's own steering back as
    // input.
    car->controls.steer = -0.5f;
    frame();
    Vec2 g = grip->getComponent<RectTransform>()->anchoredPosition;
    EXPECT_NEAR(g.x, -130, 0.5f);
    EXPECT_NEAR(g.y, 0, 0.5f);
    EXPECT_FLOAT_EQ(mobile_input::current().steer, 0) << "showing is not steering";
    // Under the finger it follows the finger.
    press({200, 280});
    // The drag counts from straight ahead, not from the angle shown before it: a quarter turn
    // added to the shown -90 would put the grip back at the top, with x at 0.
    move({280, 200});
    g = grip->getComponent<RectTransform>()->anchoredPosition;
    EXPECT_NEAR(g.x, 130, 0.5f);
    release({280, 200});
}

TEST_F(HudControls, OnScreenControlsStepAsideForKeysAndPadsAndComeBackOnATouch) {
    GameObject* controls = element(hud_, "ControlsButtons", {0, 0}, {0, 0}, {1920, 1080}, {0, 0});
    auto* group = controls->addComponent<CanvasGroup>();
    auto* shown = controls->addComponent<game::TouchControlsShown>();
    shown->group = group;
    OnScreenPedal* left = nullptr;
    {
        // Built by hand because pedal() hangs its pedals on the HUD itself, and this one must sit
        // under the group that fades and stops taking presses.
        GameObject* go = element(controls, "Left", {0, 0}, {0, 0}, {150, 150}, {0, 0});
        go->addComponent<Image>();
        left = go->addComponent<OnScreenPedal>();
        left->channel = OnScreenPedal::Channel::Steer;
        left->value = -1;
    }
    int pauses = 0;
    button(hud_, "PauseBtn", {1, 1}, {-100, -100}, {120, 120}, &pauses);
    // The button's centre is 100 units in from the top right corner, which is about 67 pixels.
    const Vec2 pause{1280 - 67, 720 - 67};

    const struct {
        const char* what;
        std::function<void(bool)> hold;
    } devices[] = {
        {"a steering key", [](bool on) { Input::setKeyHeld("Left", on); }},
        {"the throttle key", [](bool on) { Input::setKeyHeld("Up", on); }},
        {"a pad's trigger", [](bool on) { Input::setAnalog("pad:righttrigger", on ? 1.0f : 0.0f); }},
    };
    // Each pass starts with the controls shown and must leave them so, or the next device would
    // have nothing to hide.
    for (const auto& d : devices) {
        SCOPED_TRACE(d.what);
        d.hold(true);
        // Enough frames for the fade to finish, so alpha is exactly 0. The device is then let go
        // for a frame before the check: letting go alone does not bring the controls back.
        for (int i = 0; i < 30; ++i) frame();
        d.hold(false);
        frame();
        EXPECT_FALSE(shown->shown);
        EXPECT_FLOAT_EQ(group->alpha, 0);
        EXPECT_FALSE(group->blocksRaycasts) << "presses go through";
        // A HUD button is no reason to bring them back.
        click(pause);
        EXPECT_FALSE(shown->shown);
        // A touch where nothing takes it brings them back, fading in.
        Input::setTouches({{3, kLeftArrow, Touch::Phase::Began}});
        // The touch lands where the left arrow is, but with blocksRaycasts off it goes through the
        // hidden pedal, so it counts as one that nothing took.
        frame();
        Input::setTouches({});
        frame();
        EXPECT_TRUE(shown->shown);
        for (int i = 0; i < 30; ++i) frame();
        EXPECT_FLOAT_EQ(group->alpha, 1);
        EXPECT_TRUE(group->blocksRaycasts);
    }
    // One click per device: the button kept working while the controls were hidden.
    EXPECT_EQ(pauses, 3);
    // Shown again, they take presses as before; a mouse press in the play area shows them too.
    press(kLeftArrow);
    EXPECT_TRUE(left->held());
    release(kLeftArrow);
    Input::setKeyHeld("Right", true);
    frame();
    Input::setKeyHeld("Right", false);
    // The middle of the screen lies clear of both the arrow and the pause button, so nothing takes
    // this press.
    click({640, 360});
    EXPECT_TRUE(shown->shown);
}

TEST_F(HudControls, TheJoystickSteersByItsSidewaysOffsetWithinItsRadius) {
    GameObject* base = element(hud_, "Joystick", {0, 0}, {300, 300}, {300, 300});
    base->addComponent<Image>();
    GameObject* knob = element(base, "Knob", {0.5f, 0.5f}, {0, 0}, {100, 100});
    auto* stick = base->addComponent<game::JoystickControl>();
    stick->knob = knob->getComponent<RectTransform>();
    stick->radius = 100;
    press({200, 200});
    // 40 pixels are 60 units at two thirds scale, and 60 of the radius of 100 gives 0.6.
    move({200 + 40, 200});  // 60 units right
    EXPECT_NEAR(mobile_input::current().steer, 0.6f, 0.01f);
    // 200 pixels are 300 units, three times the radius: knob and steer both stop at full. The
    // finger is now outside the base, and its release there must still centre the stick.
    move({200 + 200, 200});  // far out: held at the rim
    EXPECT_FLOAT_EQ(mobile_input::current().steer, 1);
    EXPECT_NEAR(knob->getComponent<RectTransform>()->anchoredPosition.x, 100, 0.01f);
    release({400, 200});
    EXPECT_FLOAT_EQ(mobile_input::current().steer, 0);
    EXPECT_FLOAT_EQ(knob->getComponent<RectTransform>()->anchoredPosition.x, 0);
}

TEST_F(HudControls, HudPartsFollowTheModeTheSchemeAndTheObjectiveText) {
    Prefs::setInt("ModeDB", 1);
    GameObject* drift = GameObject::create("DriftTire");
    // Kept inactive until key and values are set, since the component decides when its object is
    // activated. No frame runs before the checks: with mode 1 the drift part stays on and the
    // health part turns itself off at once.
    drift->setActive(false);
    drift->addComponent<game::ShownByPref>()->key = "ModeDB";
    drift->getComponent<game::ShownByPref>()->values = {1};
    GameObject* health = GameObject::create("EnemyHealth");
    health->setActive(false);
    health->addComponent<game::ShownByPref>()->key = "ModeDB";
    health->getComponent<game::ShownByPref>()->values = {0};
    drift->setActive(true);
    health->setActive(true);
    EXPECT_TRUE(drift->activeSelf());
    EXPECT_FALSE(health->activeSelf());

    GameObject* schemes = GameObject::create("ControlsButtons");
    auto* sw = schemes->addComponent<game::ControlSchemeSwitch>();
    GameObject* arrows = GameObject::create("Arrows", schemes);
    GameObject* wheel = GameObject::create("Wheel", schemes);
    sw->arrows = arrows;
    sw->wheel = wheel;
    vehicle_settings::setControlType(MobileControlType::TouchScreen);
    // The switch picks up a changed control type on the next frame, so each change needs one
    // before the check.
    frame();
    EXPECT_TRUE(arrows->activeSelf());
    EXPECT_FALSE(wheel->activeSelf());
    vehicle_settings::setControlType(MobileControlType::SteeringWheel);
    frame();
    EXPECT_FALSE(arrows->activeSelf());
    EXPECT_TRUE(wheel->activeSelf());

    GameObject* list = GameObject::create("TxtObjj");
    auto* source = GameObject::create("ObjectiveText", list)->addComponent<Text>();
    auto* counts = list->addComponent<game::ObjectiveCounts>();
    counts->source = source;
    for (int i = 0; i < 4; ++i) counts->counts.push_back(GameObject::create("Count", list)->addComponent<Text>());
    // The gaps are runs of five, four and five tabs, and each run is one separator; splitting at
    // single tabs would leave empty labels between the numbers. Numbers go to the labels in order,
    // and a count of 0 takes the done colour while 3 is still open.
    source->text = "8\t\t\t\t\t10\t\t\t\t0\t\t\t\t\t3";
    frame();
    std::vector<std::string> shown;
    for (const auto& c : counts->counts) shown.push_back(c->text);
    EXPECT_EQ(shown, (std::vector<std::string>{"8", "10", "0", "3"}));
    EXPECT_EQ(counts->counts[2]->color, counts->doneColor);  // a target met
    EXPECT_EQ(counts->counts[3]->color, counts->openColor);
}

TEST_F(HudControls, APanelFadesAndSlidesInOnRealTimeWhileTheGameIsStopped) {
    GameObject* panel = element(hud_, "Panel", {0.5f, 0.5f}, {0, 100}, {600, 400});
    // Inactive while it is set up, because the intro starts on activation and has to find its
    // duration and offset by then.
    panel->setActive(false);
    auto* group = panel->addComponent<CanvasGroup>();
    auto* intro = panel->addComponent<PanelIntro>();
    intro->duration = 0.2f;
    intro->offset = {0, -50};
    Time::setTimeScale(0);
    panel->setActive(true);
    // Checked before any frame, so the panel is never drawn at its resting place first. It starts
    // at 100 - 50 = 50 and ends at its own 100.
    EXPECT_FLOAT_EQ(group->alpha, 0);
    EXPECT_FLOAT_EQ(panel->getComponent<RectTransform>()->anchoredPosition.y, 50);
    for (int i = 0; i < 15; ++i) frame();
    EXPECT_FLOAT_EQ(group->alpha, 1);
    EXPECT_FLOAT_EQ(panel->getComponent<RectTransform>()->anchoredPosition.y, 100);
    EXPECT_FLOAT_EQ(panel->transform().localScale().x, 1);
    Time::setTimeScale(1);
}

}  // namespace
