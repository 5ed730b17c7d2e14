/*
 * Eases the bar toward the progress of the background load, once a frame. onEnable notes the
 * serial of any load already there, and update counts only a higher one, so an earlier load cannot
 * fill the bar.
 */
#include "game/menu/loading_progress_bar.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/registry.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"

namespace game {

void LoadingProgressBar::onEnable() {
    const engine::AsyncLoad* load = engine::SceneManager::backgroundLoad();
    loadBefore_ = load ? load->serial() : 0;
    shown = 0;
    draw();
}

void LoadingProgressBar::update() {
    const engine::AsyncLoad* load = engine::SceneManager::backgroundLoad();
    const float target = load && load->serial() > loadBefore_ ? std::clamp(load->progress(), 0.0f, 1.0f) : 0.0f;
    // Real time: the menu may have stopped the game clock.
    const float k = 1.0f - std::exp(-engine::Time::unscaledDeltaTime() * 8.0f);
    // Falls at once but rises by a share of the gap: after 0.1 s k is about 0.55, so 0 moves to
    // 0.55 for a target of 1.
    shown = target < shown ? target : shown + (target - shown) * k;
    // Easing only nears its target, and the floor in draw() would hold the text at 99%.
    if (target >= 1.0f && target - shown < 0.01f) shown = 1.0f;
    draw();
}

void LoadingProgressBar::draw() {
    if (engine::Image* f = fill.get()) f->setFillAmount(shown);
    if (engine::Text* t = percent.get()) t->text = std::to_string(static_cast<int>(std::floor(shown * 100.0f))) + "%";
}

PURSUIT_COMPONENT(LoadingProgressBar) {
    t.field("fill", &LoadingProgressBar::fill);
    t.field("percent", &LoadingProgressBar::percent);
    t.field("shown", &LoadingProgressBar::shown);
}

}  // namespace game
