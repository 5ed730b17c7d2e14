/*
 * Runs a repeating phase from 0 to 1 and scales the rest pose, captured at the first play(), by a
 * smooth wave.
 */
#include "engine/ui/tween.h"

#include "engine/core/registry.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace engine {

void TweenAnimation::start() {
    if (playOnStart) play();
}

void TweenAnimation::play() {
    // Captured only once, so playing again in mid-cycle cannot take an animated scale or alpha for
    // the rest pose.
    if (!captured_) {
        restScale_ = transform().localScale();
        if (auto* img = gameObject().getComponent<Image>()) restAlpha_ = img->color.a;
        captured_ = true;
    }
    playing_ = true;
}

void TweenAnimation::pause() {
    if (!playing_) return;
    // The phase is kept, so play() resumes at the same point of the cycle.
    playing_ = false;
    // A paused animation rests in its authored pose.
    transform().setLocalScale(restScale_);
    if (auto* img = gameObject().getComponent<Image>()) img->color.a = restAlpha_;
}

void TweenAnimation::update() {
    if (!playing_ || period <= 0) return;
    phase_ = std::fmod(phase_ + Time::deltaTime() / period, 1.0f);
    // At phase 0.25 the wave is 0.5, so a pulseScale of 1.15 gives 1.075 times the rest scale; at
    // its peak a blink leaves 30% of the alpha.
    float wave = 0.5f - 0.5f * std::cos(phase_ * 2.0f * kPi);  // 0..1..0
    if (kind != Kind::Blink) transform().setLocalScale(restScale_ * (1.0f + (pulseScale - 1.0f) * wave));
    if (kind != Kind::Pulse)
        if (auto* img = gameObject().getComponent<Image>()) img->color.a = restAlpha_ * (1.0f - 0.7f * wave);
}

PURSUIT_COMPONENT(TweenAnimation) {
    t.field("kind", &TweenAnimation::kind);
    t.field("period", &TweenAnimation::period);
    t.field("pulseScale", &TweenAnimation::pulseScale);
    t.field("playOnStart", &TweenAnimation::playOnStart);
    t.method("play", &TweenAnimation::play);
    t.method("pause", &TweenAnimation::pause);
}

}  // namespace engine
