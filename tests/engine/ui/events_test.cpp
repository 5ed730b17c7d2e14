/*
 * Builds small canvases of buttons and panels, feeds them mouse, touch and key input, and checks
 * which button clicks, stays pressed or holds the focus. Input set by a test acts only when a
 * frame runs, so raw setters are followed by frame(), and the number of frames between a press and
 * its release is part of what is tested. Results come back through counters that the buttons
 * raise, through flags on the Button, and through ui->focusedButton(). Sizes and offsets are in
 * canvas units, two thirds of a pixel each on this screen, while pointer positions are in pixels.
 */
#include "engine/core/registry.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/focus.h"
#include "engine/ui/pointer_events.h"
#include "tests/engine/ui/ui_fixture.h"

namespace engine::testing {

// A menu-like component whose handler buttons name.
struct UiTestMenu : Component {
    int plays = 0;
    void PlayClick() { ++plays; }
};
// Buttons look handlers up by this string, so it must match the entry put in onClickMethods
// exactly.
PURSUIT_COMPONENT(UiTestMenu) { t.method("PlayClick", &UiTestMenu::PlayClick); }

namespace {

using UiEvents = UiFixture;

// Elements anchored at {0.5, 0.5} with a zero offset are centred here, so overlapping ones compete
// for the same click.
constexpr Vec2 kCentre{640, 360};  // of the 1280x720 test screen

TEST_F(UiEvents, ClickReachesTheTopMostButtonUnderIt) {
    int back = 0, front = 0, otherCanvas = 0;
    GameObject* c = canvas();
    button(c, "Back", {0.5f, 0.5f}, {0, 0}, {400, 200}, &back);
    button(c, "Front", {0.5f, 0.5f}, {0, 0}, {200, 100}, &front);  // later sibling: on top
    click(kCentre);
    EXPECT_EQ(front, 1);
    EXPECT_EQ(back, 0);

    // A canvas with a higher sorting order is above, whatever the hierarchy says.
    GameObject* top = canvas(5);
    button(top, "Dialog", {0.5f, 0.5f}, {0, 0}, {100, 100}, &otherCanvas);
    // Moves the first canvas after the second among their siblings. If hierarchy order decided
    // between canvases, Front would now win, so the click tells the two rules apart.
    c->transform().setSiblingIndex(10);
    click(kCentre);
    EXPECT_EQ(otherCanvas, 1);
    EXPECT_EQ(front, 1);

    // Outside the small buttons the big one gets it.
    click({640 + 120, 360});
    // At 2/3 scale Back reaches 133 px either side of the centre, Front 67 px and Dialog 33 px, so
    // a point 120 px to the right lies on Back alone.
    EXPECT_EQ(back, 1);
}

TEST_F(UiEvents, ClickCallsTheHandlersBoundByName) {
    auto* menu = GameObject::create("MainMenu")->addComponent<UiTestMenu>();
    GameObject* c = canvas();
    Button* play = button(c, "Play", {0.5f, 0.5f}, {0, 0}, {200, 100}, nullptr);
    // The two lists are read in pairs by index: entry 0 calls PlayClick on menu, entry 1 looks for
    // a handler that UiTestMenu does not register.
    play->onClickTargets = {menu, menu};
    play->onClickMethods = {"PlayClick", "NoSuchHandler"};  // a missing handler leaves that step undone
    click(kCentre);
    EXPECT_EQ(menu->plays, 1);
    // The button keeps both target entries after this. The frame lets the removal finish before
    // the click, and menu must not be read from here on, which is why no count is checked.
    destroy(&menu->gameObject());
    frame();
    click(kCentre);  // the target is gone: nothing to call, nothing breaks
}

TEST_F(UiEvents, PanelsBlockWhatIsBehindThemUnlessTheyLetRaysThrough) {
    int clicks = 0;
    GameObject* c = canvas();
    button(c, "Play", {0.5f, 0.5f}, {0, 0}, {200, 100}, &clicks);
    // A later sibling of Play and larger on both axes, so it covers the button completely. It has
    // no handler of its own; its Image is enough to stop the click.
    GameObject* panel = element(c, "Panel", {0.5f, 0.5f}, {0, 0}, {600, 600});
    auto* img = panel->addComponent<Image>();
    click(kCentre);
    EXPECT_EQ(clicks, 0);
    img->raycastTarget = false;
    click(kCentre);
    EXPECT_EQ(clicks, 1);
    // Blocking is switched back on so that the next click passes because of the CanvasGroup alone.
    img->raycastTarget = true;
    panel->addComponent<CanvasGroup>()->blocksRaycasts = false;
    click(kCentre);
    EXPECT_EQ(clicks, 2);
}

TEST_F(UiEvents, OnlyAPressAndReleaseOnTheSameEnabledButtonClicks) {
    int clicks = 0;
    GameObject* c = canvas();
    Button* b = button(c, "Buy", {0.5f, 0.5f}, {0, 0}, {200, 100}, &clicks);
    press(kCentre);
    EXPECT_TRUE(b->pressed);
    release({10, 10});  // slid off before letting go
    EXPECT_EQ(clicks, 0);
    // The pressed state ends with the release wherever the pointer is, even though no click
    // follows.
    EXPECT_FALSE(b->pressed);

    // Three ways to switch the button off follow: its own flag, a CanvasGroup's flag and an
    // inactive object. Each is undone before the next, so no zero count can come from an earlier
    // one.
    b->interactable = false;
    click(kCentre);
    EXPECT_EQ(clicks, 0);
    b->interactable = true;
    b->gameObject().addComponent<CanvasGroup>()->interactable = false;
    click(kCentre);
    EXPECT_EQ(clicks, 0);
    b->gameObject().getComponent<CanvasGroup>()->interactable = true;

    b->gameObject().setActive(false);
    click(kCentre);
    EXPECT_EQ(clicks, 0);
    b->gameObject().setActive(true);
    click(kCentre);
    // Exactly one click shows that the button works again and that none of the blocked clicks was
    // kept for later.
    EXPECT_EQ(clicks, 1);
}

// A touchpad tap presses and lets go before the frame sees either: the
// button still clicks, on the frame that sees the release.
TEST_F(UiEvents, APressAndReleaseWithinOneFrameClicks) {
    int clicks = 0;
    GameObject* c = canvas();
    button(c, "Claim", {0.5f, 0.5f}, {0, 0}, {200, 100}, &clicks);
    // Goes to Input directly, with no frame between down and up, so both changes are waiting when
    // the first frame runs.
    Input::setMousePosition(kCentre);
    Input::setMouseButtonHeld(0, true);
    Input::setMouseButtonHeld(0, false);
    frame();
    EXPECT_EQ(clicks, 0);  // pressed in this frame ...
    frame();
    EXPECT_EQ(clicks, 1);  // ... released in the next, over the same button
}

TEST_F(UiEvents, EachFingerIsItsOwnPointer) {
    int left = 0, right = 0;
    GameObject* c = canvas();
    Button* l = button(c, "Brake", {0, 0}, {150, 150}, {200, 200}, &left);
    Button* r = button(c, "Gas", {1, 0}, {-150, 150}, {200, 200}, &right);
    // The positions come from the laid-out rectangles because touches are in pixels, while the
    // offsets above are in canvas units.
    Vec2 lp = l->gameObject().getComponent<RectTransform>()->screenRect().center();
    Vec2 rp = r->gameObject().getComponent<RectTransform>()->screenRect().center();
    // The ids 1 and 2 tie each touch to its own press across frames, so they must stay the same in
    // the later lists.
    Input::setTouches({{1, lp, Touch::Phase::Began}, {2, rp, Touch::Phase::Began}});
    frame();
    EXPECT_TRUE(l->pressed);
    EXPECT_TRUE(r->pressed);
    Input::setTouches({{1, lp, Touch::Phase::Stationary}, {2, rp, Touch::Phase::Ended}});
    frame();
    EXPECT_EQ(right, 1);
    EXPECT_TRUE(l->pressed);
    Input::setTouches({});  // finger 1 lifted without an Ended report
    frame();
    // A touch that drops out of the list counts as released where it last was, so Brake both
    // clicks and lets go.
    EXPECT_EQ(left, 1);
    EXPECT_FALSE(l->pressed);
}

struct Pedal : Component, PointerHandler {
    int downs = 0, ups = 0, clicks = 0;
    Vec2 dragged;
    void onPointerDown(const PointerEvent&) override { ++downs; }
    void onPointerUp(const PointerEvent&) override { ++ups; }
    void onPointerClick(const PointerEvent&) override { ++clicks; }
    // Adds up the deltas, so the total is the whole movement however many drag events it is split
    // into.
    void onDrag(const PointerEvent& e) override { dragged = dragged + e.delta; }
};

TEST_F(UiEvents, PointerHandlersOnTheHitOrItsParentsGetDownDragAndUp) {
    GameObject* c = canvas();
    GameObject* pedal = element(c, "Pedal", {0.5f, 0.5f}, {0, 0}, {300, 300});
    auto* handler = pedal->addComponent<Pedal>();
    // Only the icon has an Image, so the ray hits the icon and the events must climb to its parent
    // to reach the handler.
    GameObject* icon = element(pedal, "Icon", {0.5f, 0.5f}, {0, 0}, {100, 100});
    icon->addComponent<Image>();
    press(kCentre);
    EXPECT_EQ(handler->downs, 1);
    Input::setMousePosition(kCentre + Vec2{30, -10});
    frame();
    // The drag delta is in screen pixels, not scaled to canvas units.
    EXPECT_EQ(handler->dragged, (Vec2{30, -10}));
    // The pedal covers 540 to 740 px across, so this release is off it: the pressed handler still
    // gets its up, but no click.
    release({0, 0});
    EXPECT_EQ(handler->ups, 1);
    EXPECT_EQ(handler->clicks, 0);
}

TEST_F(UiEvents, ArrowsMoveTheFocusAndSubmitClicksIt) {
    int left = 0, right = 0, covered = 0;
    GameObject* c = canvas();
    Button* l = button(c, "Left", {0.5f, 0.5f}, {-300, 0}, {200, 100}, &left);
    Button* r = button(c, "Right", {0.5f, 0.5f}, {300, 0}, {200, 100}, &right);
    GameObject* other = canvas(1);
    // Placed above Right, where Up would look for it. Cover spans 100 to 500 units upward and
    // Right ends at 50, so only Hidden is covered.
    button(other, "Hidden", {0.5f, 0.5f}, {300, 300}, {200, 100}, &covered);
    element(other, "Cover", {0.5f, 0.5f}, {300, 300}, {400, 400})->addComponent<Image>();

    // Holds the key for one frame and frees it for another, so that the next tap of the same key
    // is a new press.
    auto tap = [&](const char* key) {
        Input::setKeyHeld(key, true);
        frame();
        Input::setKeyHeld(key, false);
        frame();
    };
    tap("Return");
    EXPECT_EQ(left + right, 0);  // nothing focused yet
    tap("Left");                 // the first move picks the button nearest the middle
    // Left and Right are equally far from the middle, so the test does not say which one was
    // picked; moving right ends on Right from either.
    ASSERT_NE(ui->focusedButton(), nullptr);
    tap("Right");
    EXPECT_EQ(ui->focusedButton(), r);
    EXPECT_TRUE(r->focused);
    tap("Up");  // the covered button cannot take focus
    EXPECT_EQ(ui->focusedButton(), r);
    tap("Return");
    EXPECT_EQ(right, 1);
    tap("Left");
    EXPECT_EQ(ui->focusedButton(), l);
    click({10, 700});  // using the pointer hides the focus
    EXPECT_EQ(ui->focusedButton(), nullptr);

    // Only this canvas opts out. The other canvas has just the covered button, so no candidate for
    // focus is left.
    c->getComponent<Canvas>()->keyboardNavigation = false;  // a driving HUD
    tap("Left");
    tap("Return");
    EXPECT_EQ(ui->focusedButton(), nullptr);
    EXPECT_EQ(left, 0);
    EXPECT_EQ(covered, 0);
}

TEST_F(UiEvents, PressedButtonsTintAndShrinkThenRecover) {
    GameObject* c = canvas();
    Button* b = button(c, "Ok", {0.5f, 0.5f}, {0, 0}, {200, 100}, nullptr);
    frame();
    EXPECT_EQ(b->currentTint(), b->normalColor);
    press(kCentre);
    // Tint and scale ease towards their targets over several frames; 20 are enough to come within
    // the tolerance.
    for (int i = 0; i < 20; ++i) frame();
    EXPECT_NEAR(b->currentTint().r, b->pressedColor.r, 0.01f);
    EXPECT_NEAR(b->currentScale(), b->pressedScale, 0.01f);
    const auto& batches = paint();
    ASSERT_FALSE(batches.empty());
    // 200 x 100 units at 2/3 scale on each axis cover about 8889 square pixels, and the pressed
    // scale counts twice because it shrinks both sides.
    EXPECT_NEAR(triangleArea(batches.front()),
                200 * 100 * (720.0f / 1080) * (720.0f / 1080) * b->pressedScale * b->pressedScale, 5);
    EXPECT_NEAR(batches.front().vertices[0].color.r, b->pressedColor.r, 0.01f);
    release({0, 0});
    for (int i = 0; i < 20; ++i) frame();
    EXPECT_NEAR(b->currentScale(), 1.0f, 0.01f);
}

TEST_F(UiEvents, APanelThatOpensTakesTheFocusOnItsFirstButton) {
    int open = 0, first = 0, back = 0;
    GameObject* c = canvas();
    Button* opener = button(c, "Open", {0.5f, 0.5f}, {0, 0}, {200, 100}, &open);
    GameObject* panel = element(c, "Panel", {0.5f, 0.5f}, {0, 0}, {1920, 1080});
    panel->addComponent<Image>();  // covers the opener
    Button* far = button(panel, "First", {0.5f, 0.5f}, {700, -400}, {200, 100}, &first);
    // Sits in the very middle, so the nearest-to-the-middle rule would pick it. Focus on First
    // therefore proves that the named button wins.
    button(panel, "Middle", {0.5f, 0.5f}, {0, 0}, {200, 100}, &back);
    auto* focus = panel->addComponent<FocusOnEnable>();
    focus->button = far;
    focus->returnButton = opener;
    // Closed only after FocusOnEnable is set up, so the opener is uncovered and the listener's
    // setActive(true) is what triggers the focus change.
    panel->setActive(false);
    opener->addListener([&] { panel->setActive(true); });

    auto tap = [&](const char* key) {
        Input::setKeyHeld(key, true);
        frame();
        Input::setKeyHeld(key, false);
        frame();
    };
    tap("Down");  // nearest the middle: the opener
    ASSERT_EQ(ui->focusedButton(), opener);
    tap("Return");
    EXPECT_EQ(open, 1);
    EXPECT_EQ(ui->focusedButton(), far);  // not the button nearest the middle
    EXPECT_TRUE(far->focused);
    panel->setActive(false);
    frame();
    EXPECT_EQ(ui->focusedButton(), opener);  // back where it was

    click({640, 360});  // a pointer user opens it: no focus shown ...
    ASSERT_TRUE(panel->activeSelf());
    frame();
    EXPECT_EQ(ui->focusedButton(), nullptr);
    tap("Left");  // ... until the first move, which starts on the named button
    EXPECT_EQ(ui->focusedButton(), far);
    EXPECT_EQ(first + back, 0);
}

TEST_F(UiEvents, AFocusHighlightShowsOnlyWhileItsButtonHasTheFocus) {
    GameObject* c = canvas();
    Button* b = button(c, "Only", {0.5f, 0.5f}, {0, 0}, {200, 100}, nullptr);
    GameObject* ring = element(&b->gameObject(), "Focus", {0.5f, 0.5f}, {0, 0}, {220, 120});
    auto* img = ring->addComponent<Image>();
    // The ring is larger than its button and lies over it, so as a ray target it would be hit in
    // the button's place.
    img->raycastTarget = false;
    ring->addComponent<FocusHighlight>();
    frame();
    EXPECT_FALSE(img->enabled());
    Input::setKeyHeld("Up", true);
    frame();
    EXPECT_TRUE(img->enabled());
    Input::setKeyHeld("Up", false);
    click({5, 5});
    EXPECT_FALSE(img->enabled());
}

}  // namespace
}  // namespace engine::testing

namespace engine::testing {
namespace {

TEST_F(UiEvents, ATapFromCodeLandsAtTheNextDispatchBeforeThePointersAndEveryClickIsSeen) {
    std::vector<std::string> heard;
    // The observer is shared by all buttons and captures heard by reference. This guard is
    // declared after heard, so it is destroyed first and clears the observer while the vector
    // still exists.
    struct Unhook {
        ~Unhook() { Button::setClickObserver(nullptr); }
    } unhook;
    Button::setClickObserver([&](Button& b) { heard.push_back("seen " + b.gameObject().name); });
    GameObject* c = canvas();
    Button* nitro = button(c, "Nitro", {0.2f, 0.5f}, {0, 0}, {100, 100}, nullptr);
    Button* play = button(c, "Play", {0.5f, 0.5f}, {0, 0}, {200, 100}, nullptr);
    Button* hidden = button(c, "Hidden", {0.8f, 0.5f}, {0, 0}, {100, 100}, nullptr);
    for (Button* b : {nitro, play, hidden})
        b->addListener([&heard, b] { heard.push_back("click " + b->gameObject().name); });

    // tap() only queues the click. Nitro lies away from the centre, so the pointer press below
    // cannot be what clicks it.
    nitro->tap();
    hidden->tap();
    hidden->gameObject().setActive(false);  // gone before the tap lands: no click
    EXPECT_TRUE(heard.empty()) << "a tap waits for the event dispatch";
    press(kCentre);
    release(kCentre);
    // The observer runs before the button's own listeners, and the queued tap comes before the
    // pointer's click.
    const std::vector<std::string> expected = {"seen Nitro", "click Nitro", "seen Play", "click Play"};
    EXPECT_EQ(heard, expected);

    // A button that does not take clicks runs nothing, and nothing is seen.
    heard.clear();
    nitro->interactable = false;
    nitro->tap();
    frame();
    EXPECT_TRUE(heard.empty());
}

}  // namespace
}  // namespace engine::testing
