#pragma once
// A small looping animation on a UI element that can be played and paused:
// a pulse of its scale, a blink of its image's alpha, or both.

#include "engine/core/object.h"

namespace engine {

class TweenAnimation : public Component {
public:
    enum class Kind { Pulse, Blink, PulseAndBlink };
    Kind kind = Kind::Pulse;
    float period = 0.6f;       // seconds per cycle
    float pulseScale = 1.15f;  // largest scale in a pulse
    bool playOnStart = false;

    void play();
    void pause();
    bool isPlaying() const { return playing_; }

    void start() override;
    void update() override;

private:
    bool playing_ = false;
    float phase_ = 0;
    bool captured_ = false;
    Vec3 restScale_{1, 1, 1};
    float restAlpha_ = 1;
};

}  // namespace engine
