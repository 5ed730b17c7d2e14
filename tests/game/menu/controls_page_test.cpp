// The Controls page: a chosen row waits for the new key or pad control, which
// swaps with the action that had it; Escape cancels; the press that chose the
// row is not taken for the new binding; the sliders and their steps move the
// settings within their ranges.

#include "engine/input/controls.h"
#include "game/menu/ControlsPage.h"
#include "game/menu/back_key.h"
#include "tests/engine/ui/ui_fixture.h"

namespace {

using namespace engine;
using controls::Action;

class ControlsPageTest : public engine::testing::UiFixture {
protected:
    ControlsPageTest() {
        controls::attachFile("");
        GameObject* c = canvas();
        c->getComponent<Canvas>()->referenceResolution = {1920, 1080};
        canvas_ = c->getComponent<Canvas>();
        options_ = element(c, "Options", {0.5f, 0.5f}, {0, 0}, {100, 100});
        GameObject* pageObj = element(c, "Page", {0, 0}, {0, 0}, {1920, 1080}, {0, 0});
        page_ = pageObj->addComponent<game::ControlsPage>();
        back_ = pageObj->addComponent<game::BackKey>();
        back_->button = button(pageObj, "BackBtn", {0, 1}, {100, -100}, {120, 120}, &backs_);
        page_->options = options_;
        for (int i = 0; i < controls::kActionCount; ++i) {
            page_->keyTexts.push_back(GameObject::create("Key", pageObj)->addComponent<Text>());
            page_->padTexts.push_back(GameObject::create("Pad", pageObj)->addComponent<Text>());
        }
        GameObject* track = element(pageObj, "Slider", {0, 0}, {300, 300}, {600, 40}, {0, 0});
        track->addComponent<Image>();
        page_->sensitivity = track->addComponent<game::SliderControl>();
        page_->sensitivityText = GameObject::create("Value", pageObj)->addComponent<Text>();
        pageObj->setActive(false);
        frame();
    }
    ~ControlsPageTest() override { controls::resetToDefaults(); }

    std::string keyShown(Action a) { return page_->keyTexts[static_cast<size_t>(a)]->text; }
    std::string padShown(Action a) { return page_->padTexts[static_cast<size_t>(a)]->text; }
    void tapKey(const char* key) {
        Input::setKeyHeld(key, true);
        Input::setKeyHeld(key, false);
        frame();
        frame();
    }

    Canvas* canvas_ = nullptr;
    GameObject* options_ = nullptr;
    game::ControlsPage* page_ = nullptr;
    game::BackKey* back_ = nullptr;
    int backs_ = 0;
};

TEST_F(ControlsPageTest, ARowTakesTheNextKeyOrPadControlAndSwapsWithItsOwner) {
    page_->Open();
    frame();
    EXPECT_FALSE(options_->activeSelf());
    EXPECT_EQ(keyShown(Action::Throttle), "Up");
    EXPECT_EQ(padShown(Action::Nitro), "A");

    page_->startCapture(static_cast<int>(Action::Throttle), false);
    EXPECT_FALSE(canvas_->keyboardNavigation) << "the arrows are candidates now, not the menu's";
    EXPECT_FALSE(back_->enabled());
    tapKey("N");  // the nitro's key: the nitro gets Up
    EXPECT_EQ(page_->capturing, -1);
    EXPECT_EQ(controls::current().of(Action::Throttle).key, "N");
    EXPECT_EQ(controls::current().of(Action::Nitro).key, "Up");
    EXPECT_EQ(keyShown(Action::Throttle), "N");
    EXPECT_EQ(keyShown(Action::Nitro), "Up");
    EXPECT_TRUE(canvas_->keyboardNavigation);
    EXPECT_TRUE(back_->enabled());

    // A pad's button, then half a stick.
    page_->startCapture(static_cast<int>(Action::Handbrake), true);
    tapKey("H");  // a key is no pad control
    EXPECT_EQ(page_->capturing, static_cast<int>(Action::Handbrake));
    Input::setPadButton("pad:x", true);
    frame();
    Input::setPadButton("pad:x", false);
    frame();
    EXPECT_EQ(controls::current().of(Action::Handbrake).pad, "pad:x");
    EXPECT_EQ(padShown(Action::Handbrake), "X");
    page_->startCapture(static_cast<int>(Action::Camera), true);
    frame();
    Input::setAnalog("pad:righty", -0.9f);
    frame();
    Input::setAnalog("pad:righty", 0);
    EXPECT_EQ(controls::current().of(Action::Camera).pad, "pad:righty-");
    EXPECT_EQ(padShown(Action::Camera), "RS ↑");
}

TEST_F(ControlsPageTest, EscapeCancelsAndThePressThatChoseTheRowIsNotTheNewKey) {
    // The pause row's key button in the middle of the screen, where the keys' focus lands first.
    Button* row = button(&page_->gameObject(), "Key_pause", {0.5f, 0.5f}, {0, 0}, {220, 80}, nullptr);
    row->addListener([this] { page_->startCapture(static_cast<int>(Action::Pause), false); });
    page_->Open();
    frame();
    tapKey("Down");  // the focus shows on the row
    // Return presses it (the capture starts in that frame) and is no new key.
    tapKey("Return");
    EXPECT_EQ(page_->capturing, static_cast<int>(Action::Pause)) << "still waiting";
    EXPECT_EQ(keyShown(Action::Pause), "…");
    tapKey("Escape");
    EXPECT_EQ(page_->capturing, -1);
    EXPECT_EQ(controls::current().of(Action::Pause).key, "P");
    EXPECT_EQ(backs_, 0) << "the Escape that cancels does not also go back";
    EXPECT_TRUE(page_->gameObject().activeSelf());
    // The next one does.
    tapKey("Escape");
    EXPECT_EQ(backs_, 1);
    page_->Back();
    EXPECT_TRUE(options_->activeSelf());
    EXPECT_FALSE(page_->gameObject().activeSelf());
}

TEST_F(ControlsPageTest, TheSliderAndItsStepsMoveTheSettingWithinItsRange) {
    page_->Open();
    frame();
    EXPECT_EQ(page_->sensitivityText->text, "100%");
    // The track spans 600 units from x 300: 400 pixels from x 200 on the 1280 screen.
    click({200 + 400 * 0.75f, 200 + 13});
    EXPECT_NEAR(controls::current().steeringSensitivity, 0.5f + 0.75f * 1.5f, 0.01f);
    EXPECT_EQ(page_->sensitivityText->text, "163%");
    for (int i = 0; i < 20; ++i) page_->SensitivityUp();
    EXPECT_FLOAT_EQ(controls::current().steeringSensitivity, controls::kMaxSensitivity);
    EXPECT_FLOAT_EQ(page_->sensitivity->value, 1);
    for (int i = 0; i < 20; ++i) page_->DeadzoneDown();
    EXPECT_FLOAT_EQ(controls::current().deadzone, 0);
    page_->ResetDefaults();
    EXPECT_EQ(controls::current(), controls::defaults());
    EXPECT_EQ(page_->sensitivityText->text, "100%");
}

}  // namespace
