/*
 * Turns elapsed time into one progress number k, 0 for hidden and 1 for in place, and lets pose()
 * derive alpha, position and scale from it, so the three stay in step.
 */
#include "engine/ui/panel_intro.h"

#include <algorithm>

#include "engine/core/registry.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"

namespace engine {

void PanelIntro::onEnable() {
    auto* rt = gameObject().getComponent<RectTransform>();
    // The rest place is read once, before pose() first moves the panel; reading it again later
    // could take a shifted position for the laid-out one.
    if (!captured_ && rt) {
        rest_ = rt->anchoredPosition;
        captured_ = true;
    }
    elapsed_ = 0;
    running_ = duration > 0;
    pose(running_ ? 0.0f : 1.0f);
}

void PanelIntro::update() {
    if (!running_) return;
    elapsed_ += Time::unscaledDeltaTime();
    float t = std::clamp(elapsed_ / duration, 0.0f, 1.0f);
    // Halfway in time, t = 0.5 gives k = 0.875, so an offset of -48 has only 6 units left to
    // travel.
    float k = 1 - (1 - t) * (1 - t) * (1 - t);  // ease out
    pose(k);
    running_ = t < 1;
}

// Hidden half-way, it comes back in place the next time.
void PanelIntro::onDisable() {
    running_ = false;
    pose(1);
}

void PanelIntro::pose(float k) {
    if (auto* g = gameObject().getComponent<CanvasGroup>()) g->alpha = k;
    if (auto* rt = gameObject().getComponent<RectTransform>(); rt && captured_)
        rt->anchoredPosition = {rest_.x + offset.x * (1 - k), rest_.y + offset.y * (1 - k)};
    float s = fromScale + (1 - fromScale) * k;
    transform().setLocalScale({s, s, s});
}

PURSUIT_COMPONENT(PanelIntro) {
    t.field("duration", &PanelIntro::duration);
    t.field("offset", &PanelIntro::offset);
    t.field("fromScale", &PanelIntro::fromScale);
}

}  // namespace engine
