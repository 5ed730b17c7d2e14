/*
 * Measures the frame rate and draws it in a small window. update adds up one rate per frame in
 * accum and counts frames; the readings routine, started once by start, averages them every
 * frequency seconds, stores the text and colour, and resets both sums. onGui only draws the last
 * stored reading.
 */
#include "game/environment/FPS.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/registry.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/platform/platform.h"

namespace game {
namespace {

constexpr int kMaxDecimals = 10;
constexpr float kGoodFps = 30;
constexpr float kPoorFps = 10;

}  // namespace

std::string FPS::formatReading(float fps, int decimals) {
    char text[64];
    // The clamp also keeps the text within the buffer: the largest float has 39 digits before the
    // point, and with 10 decimals it still fits in 64 characters.
    std::snprintf(text, sizeof text, "%.*f", std::clamp(decimals, 0, kMaxDecimals), static_cast<double>(fps));
    return text;
}

engine::Color FPS::readingColor(float fps) {
    if (fps >= kGoodFps) return engine::Color::green();
    if (fps > kPoorFps) return engine::Color::red();
    return engine::Color::yellow();
}

void FPS::start() { startRoutine(readings()); }

void FPS::update() {
    // Paused frames (time scale 0, no game time) count but add nothing, so the
    // reading after a pause comes out low.
    const float frameTime = engine::Time::deltaTime();
    // Dividing the time scale by the scaled frame time gives the real rate: at half speed, a game
    // time of 0.01 s is 0.02 s of real time, and 0.5 / 0.01 is 50.
    if (frameTime > 0) accum += engine::Time::timeScale() / frameTime;
    ++frames;
}

engine::Routine FPS::readings() {
    accum = 0;
    // Nothing has been added up yet, so the first reading is 0 / 1 = 0.
    frames = 1;
    while (engine::application::isPlaying()) {
        // The count can still be 0 if no update ran since the last reset, so the divisor is held
        // at 1 or more.
        const float fps = accum / static_cast<float>(frames < 1 ? 1 : frames);
        sFPS = formatReading(fps, nbDecimal);
        color = readingColor(fps);
        accum = 0;
        frames = 0;
        co_await engine::waitForSeconds(frequency);
    }
}

void FPS::onGui() {
    namespace gui = engine::gui;
    // The style is built on the first draw and then reused.
    if (!styleMade_) {
        style = gui::labelStyle();
        style.textColor = engine::Color::white();
        style.alignment = engine::TextAnchor::MiddleCenter;
        styleMade_ = true;
    }
    gui::setColor(updateColor ? color : engine::Color::white());
    // The returned rectangle is stored because it carries the window's dragged position into the
    // next call.
    startRect = gui::window(
        0, startRect,
        [this](int) {
            gui::label({0, 0, startRect.width, startRect.height}, sFPS + " FPS", style);
            if (allowDrag)
                gui::dragWindow({0, 0, static_cast<float>(engine::platform::screenWidth()),
                                 static_cast<float>(engine::platform::screenHeight())});
        },
        "");
}

PURSUIT_COMPONENT(FPS) {
    // The rectangle travels as its corner and its size.
    t.property<engine::Vec2>(
        "startRect.position",
        [](const FPS& c) {
            return engine::Vec2{c.startRect.x, c.startRect.y};
        },
        [](FPS& c, engine::Vec2 v) { c.startRect.x = v.x, c.startRect.y = v.y; }, true);
    t.property<engine::Vec2>(
        "startRect.size",
        [](const FPS& c) {
            return engine::Vec2{c.startRect.width, c.startRect.height};
        },
        [](FPS& c, engine::Vec2 v) { c.startRect.width = v.x, c.startRect.height = v.y; }, true);
    t.field("updateColor", &FPS::updateColor);
    t.field("allowDrag", &FPS::allowDrag);
    t.field("frequency", &FPS::frequency);
    t.field("nbDecimal", &FPS::nbDecimal);
    t.field("accum", &FPS::accum);
    t.field("frames", &FPS::frames);
    t.field("color", &FPS::color);
    t.field("sFPS", &FPS::sFPS);
}

}  // namespace game
