// Costs of the interface: a busy menu screen's events and drawing each frame.

#include <benchmark/benchmark.h>

#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/platform/platform.h"
#include "engine/render/draw2d.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_art.h"
#include "engine/ui/ui_system.h"

namespace {

// A level list: 60 buttons with a panel, an icon and a label in several scripts.
engine::UiSubsystem& buildMenu(engine::Runtime& rt) {
    using namespace engine;
    platform::setScreenSize(1920, 1080);
    rt.addSubsystem<InputSubsystem>();
    auto& ui = rt.addSubsystem<UiSubsystem>();
    GameObject* canvas = GameObject::create("Canvas");
    canvas->addComponent<RectTransform>();
    canvas->addComponent<Canvas>();
    const char* labels[] = {"Level 12", "关卡 12", "レベル 12", "स्तर 12"};
    auto intl = assets::load<Font>("fonts/international");
    for (int i = 0; i < 60; ++i) {
        GameObject* b = GameObject::create("Level", canvas);
        auto* layout = b->addComponent<RectTransform>();
        // Both anchors sit on one corner, so sizeDelta is the button's full size and
        // anchoredPosition counts from that corner.
        layout->anchorMin = layout->anchorMax = {0, 1};
        // Ten columns by six rows: button 0 lands at (150, -150) and button 59 at (1680, -900).
        // Steps of 170 and 150 leave 20 units between buttons of 150 by 130.
        layout->anchoredPosition = {150.0f + 170 * (i % 10), -150.0f - 150 * (i / 10)};
        layout->sizeDelta = {150, 130};
        auto* img = b->addComponent<Image>();
        img->sprite = ui_art::sprite("ui/rounded-shadow");
        img->type = Image::Type::Sliced;
        b->addComponent<Button>();
        GameObject* icon = GameObject::create("Lock", b);
        icon->addComponent<RectTransform>()->sizeDelta = {48, 48};
        icon->addComponent<Image>()->sprite = ui_art::sprite("ui/icon/lock");
        GameObject* label = GameObject::create("Label", b);
        label->addComponent<RectTransform>()->sizeDelta = {140, 40};
        auto* t = label->addComponent<Text>();
        // The four labels take turns, so each script appears on 15 buttons and all of them share
        // one font.
        t->text = labels[i % 4];
        t->font = intl;
        t->fontSize = 28;
    }
    // Runs one frame before the caller starts timing, which keeps first-frame work on the new
    // objects out of the measurement.
    rt.frame(1.0f / 60);
    return ui;
}

// One frame of the menu: events, then the overlay submitted for drawing.
void ui_menu_frame_us(benchmark::State& state) {
    engine::Runtime rt;
    // The menu lives in rt, so rt must outlast this reference.
    auto& ui = buildMenu(rt);
    // The pointer is placed once and stays put, so every iteration handles the same input.
    engine::Input::setMousePosition({500, 500});
    for (auto _ : state) {
        rt.frame(1.0f / 60);
        // Clearing comes before each paint so that submissions do not pile up from one iteration
        // to the next; its cost is part of the measured time.
        engine::draw2d::clear();
        ui.paint();
    }
    // The last iteration's paint is still submitted when the loop ends; this drops it before
    // another benchmark runs.
    engine::draw2d::clear();
}

}  // namespace

// The _us ending makes the reporter in bench/main.cpp print this time by itself.
BENCHMARK(ui_menu_frame_us)->Unit(benchmark::kMicrosecond);
