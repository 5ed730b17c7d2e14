#include "engine/core/frame_clock.h"

#include <algorithm>
#include <cmath>

namespace engine {

float FrameClock::beginFrame(double now) {
    double step = 0;
    if (!std::isfinite(now)) {
        // No reading: the frame takes no time and the last start stays the reference.
    } else if (!started_) {
        started_ = true;
        first_ = last_ = end_ = now;
        step = kFirstStep;
    } else if (now < last_) {
        last_ = now;  // the clock went back: measure from here on
    } else {
        step = std::min(now - last_, kMaxStep);
        last_ = now;
    }
    ++frames_;
    const auto out = static_cast<float>(step);
    game_ += out;
    return out;
}

void FrameClock::endFrame(double now) {
    if (started_ && std::isfinite(now) && now >= last_) end_ = now;
}

void FrameClock::setMinPeriod(double seconds) { minPeriod_ = std::isfinite(seconds) ? std::max(seconds, 0.0) : 0; }

double FrameClock::nextFrameAt() const { return last_ + minPeriod_; }

double FrameClock::wallSeconds() const { return !started_ ? 0 : std::max(end_, last_) - first_; }

}  // namespace engine
