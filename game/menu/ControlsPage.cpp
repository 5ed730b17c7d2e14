/*
 * Shows the player's control settings and changes them through `engine::controls`, which holds the
 * values; the page keeps only the state of a capture. A row's button calls startCapture, update
 * then waits for a key or pad source, binds it and calls endCapture. Menu navigation is off for
 * exactly that time, so each way out of a capture has to pass through endCapture. After a change
 * refresh rewrites the labels, sliders and percentages from the stored settings.
 */
#include "game/menu/ControlsPage.h"

#include <cmath>
#include <cstdio>
#include <functional>
#include <string>

#include "engine/core/registry.h"
#include "engine/core/time.h"
#include "engine/input/controls.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_art.h"
#include "game/level/level_helpers.h"
#include "game/menu/back_key.h"

namespace game {
namespace controls = engine::controls;

namespace {

constexpr float kSensitivityStep = 0.1f, kDeadzoneStep = 0.05f;

// Rounded rather than cut off, because repeated steps of 0.05 may land a hair under a whole
// percent, which would then read one too low.
std::string percent(float v) { return std::to_string(static_cast<int>(std::lround(v * 100))) + "%"; }

// The sliders run 0..1 over each setting's range.
float sensitivityOf(float slider) {
    // Slider 0 gives the minimum, 1 the maximum and 0.5 the value halfway between.
    // sliderOfSensitivity is the exact inverse, so the two have to change together.
    return controls::kMinSensitivity + slider * (controls::kMaxSensitivity - controls::kMinSensitivity);
}
float sliderOfSensitivity(float s) {
    return (s - controls::kMinSensitivity) / (controls::kMaxSensitivity - controls::kMinSensitivity);
}

}  // namespace

void ControlsPage::onEnable() {
    capturing = -1;
    refresh();
}

// Hiding the page by any route must end a capture, or the canvas would be left without keyboard
// navigation.
void ControlsPage::onDisable() { endCapture(); }

void ControlsPage::Open() {
    setActive(options, false);
    gameObject().setActive(true);
}

void ControlsPage::Back() {
    // Ended while the page is still active. If hiding it then runs onDisable, the second
    // endCapture finds nothing to end and returns.
    endCapture();
    gameObject().setActive(false);
    setActive(options, true);
}

void ControlsPage::ResetDefaults() {
    // A capture still waiting would otherwise go on after the reset and bind the next key over the
    // fresh defaults.
    endCapture();
    controls::resetToDefaults();
    refresh();
}

void ControlsPage::SensitivityDown() {
    // The step starts from the stored setting, not from the slider. The refresh reads the setting
    // back, so the page shows what the setter kept, not what was asked for.
    controls::setSteeringSensitivity(controls::current().steeringSensitivity - kSensitivityStep);
    refresh();
}
void ControlsPage::SensitivityUp() {
    controls::setSteeringSensitivity(controls::current().steeringSensitivity + kSensitivityStep);
    refresh();
}
void ControlsPage::DeadzoneDown() {
    controls::setDeadzone(controls::current().deadzone - kDeadzoneStep);
    refresh();
}
void ControlsPage::DeadzoneUp() {
    controls::setDeadzone(controls::current().deadzone + kDeadzoneStep);
    refresh();
}

void ControlsPage::startCapture(int action, bool pad) {
    if (action < 0 || action >= controls::kActionCount) return;
    capturing = action;
    capturingPad = pad;
    // The press that chose the row (Return, a pad's A) is not the new binding.
    startedFrame_ = engine::Time::frameCount();
    // Has to come before the ellipsis is written: it puts back the label of a row whose capture
    // this one replaces, and would wipe the new mark if it ran later.
    refresh();
    auto& texts = pad ? padTexts : keyTexts;
    // A row without a text still captures; it just shows no mark.
    if (static_cast<size_t>(action) < texts.size())
        if (engine::Text* t = texts[static_cast<size_t>(action)].get()) {
            t->text = "…";
            t->color = engine::ui_art::palette::kGold;
        }
    // The two inner prompts are set anew at each start, which is why endCapture needs to hide only
    // the outer one.
    setActive(prompt, true);
    setActive(keyPrompt, !pad);
    setActive(padPrompt, pad);
    // Arrows, Space and Escape are candidates now, not the menu's.
    setNavigation(false);
}

void ControlsPage::endCapture() {
    // With no capture running this leaves the navigation and the labels alone, so callers need not
    // check first.
    if (capturing < 0) return;
    capturing = -1;
    setActive(prompt, false);
    setNavigation(true);
    refresh();
}

void ControlsPage::setNavigation(bool on) {
    if (auto* canvas = gameObject().getComponentInParent<engine::Canvas>()) canvas->keyboardNavigation = on;
    // The page's own back key is switched along with the canvas, so that Escape cancels the
    // capture instead of also closing the page.
    if (auto* back = gameObject().getComponent<BackKey>()) back->setEnabled(on);
}

void ControlsPage::update() {
    if (capturing < 0) {
        // A slider dragged moves its setting.
        if (SliderControl* s = sensitivity.get(); s && s->moved()) {
            // The slider's 0..1 position is turned into the setting's own range first. The
            // deadzone below starts at zero, so there a plain product is enough.
            controls::setSteeringSensitivity(sensitivityOf(s->value));
            refresh();
        }
        if (SliderControl* d = deadzone.get(); d && d->moved()) {
            controls::setDeadzone(d->value * controls::kMaxDeadzone);
            refresh();
        }
        return;
    }
    if (engine::Time::frameCount() == startedFrame_) return;
    // Asked before the keys are listed, so Escape cancels a pad capture too and can never be bound
    // from here.
    if (engine::Input::takeKeyDown("Escape")) {
        endCapture();
        return;
    }
    const auto action = static_cast<controls::Action>(capturing);
    if (!capturingPad) {
        // Only the first key of the frame is bound; returning at once keeps a second key from
        // replacing it. The press is taken before endCapture turns navigation back on, so the menu
        // does not act on it as well.
        for (const std::string& key : engine::Input::keysDown()) {
            controls::bindKey(action, key);
            engine::Input::takeKeyDown(key);
            endCapture();
            return;
        }
    } else {
        const std::vector<std::string> pads = engine::Input::padSourcesDown();
        if (!pads.empty()) {
            controls::bindPad(action, pads.front());
            engine::Input::takeSourceDown(pads.front());
            endCapture();
        }
    }
}

void ControlsPage::refresh() {
    const controls::Settings& s = controls::current();
    // Every row is rewritten, not just the one bound, because a swap changes a second action too.
    // It also restores the normal colour of the row that was waiting.
    for (int i = 0; i < controls::kActionCount; ++i) {
        const controls::Binding& b = s.bindings[static_cast<size_t>(i)];
        auto show = [&](std::vector<engine::Ref<engine::Text>>& texts, const std::string& label) {
            if (i >= static_cast<int>(texts.size())) return;
            if (engine::Text* t = texts[static_cast<size_t>(i)].get()) {
                t->text = label;
                t->color = engine::ui_art::palette::kText;
            }
        };
        show(keyTexts, controls::keyLabel(b.key));
        show(padTexts, controls::padLabel(b.pad));
    }
    if (SliderControl* sl = sensitivity.get()) sl->show(sliderOfSensitivity(s.steeringSensitivity));
    if (SliderControl* sl = deadzone.get()) sl->show(s.deadzone / controls::kMaxDeadzone);
    if (engine::Text* t = sensitivityText.get()) t->text = percent(s.steeringSensitivity);
    if (engine::Text* t = deadzoneText.get()) t->text = percent(s.deadzone);
}

PURSUIT_COMPONENT(ControlsPage) {
    using P = ControlsPage;
    t.field("options", &P::options);
    t.field("keyTexts", &P::keyTexts);
    t.field("padTexts", &P::padTexts);
    t.field("prompt", &P::prompt);
    t.field("keyPrompt", &P::keyPrompt);
    t.field("padPrompt", &P::padPrompt);
    t.field("sensitivity", &P::sensitivity);
    t.field("deadzone", &P::deadzone);
    t.field("sensitivityText", &P::sensitivityText);
    t.field("deadzoneText", &P::deadzoneText);
    t.field("capturing", &P::capturing);
    t.field("capturingPad", &P::capturingPad);
    t.method("Open", &P::Open);
    t.method("Back", &P::Back);
    t.method("ResetDefaults", &P::ResetDefaults);
    t.method("SensitivityDown", &P::SensitivityDown);
    t.method("SensitivityUp", &P::SensitivityUp);
    t.method("DeadzoneDown", &P::DeadzoneDown);
    t.method("DeadzoneUp", &P::DeadzoneUp);
    // Each action gets its own pair of named methods, such as "Key_throttle" and "Pad_throttle".
    // The lambdas copy `i`, since they run long after this loop has ended.
    for (int i = 0; i < controls::kActionCount; ++i) {
        const std::string name = controls::actionName(static_cast<controls::Action>(i));
        t.method("Key_" + name, std::function<void(P&)>([i](P& p) { p.startCapture(i, false); }));
        t.method("Pad_" + name, std::function<void(P&)>([i](P& p) { p.startCapture(i, true); }));
    }
}

}  // namespace game
