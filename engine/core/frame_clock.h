#pragma once
// The frame time of a run that follows the wall clock (a window): each frame
// advances the game by the real time since the frame before, so a slow machine
// plays choppy but never in slow motion. A stall counts as at most kMaxStep;
// a clock reading that is undefined or goes back counts as no time at all.
// It also says when the next frame may start (a frame-rate cap, or the
// display's rate where the swap does not wait for it) and keeps the run's
// totals: frames, game time and wall time.

namespace engine {

class FrameClock {
public:
    static constexpr double kMaxStep = 1.0 / 3.0;
    // The first frame has no frame before it: it counts as one of 60 Hz.
    static constexpr double kFirstStep = 1.0 / 60.0;

    // The unscaled time step of the frame that starts at `now` (seconds of a
    // steady clock).
    float beginFrame(double now);
    // The frame begun last has ended at `now`.
    void endFrame(double now);

    // The shortest time from one frame's start to the next; 0 or less: none.
    void setMinPeriod(double seconds);
    double minPeriod() const { return minPeriod_; }
    // When the next frame may start: the last one's start plus the period.
    // Before the first frame, or with no period, it is the last start (no wait).
    double nextFrameAt() const;

    int frames() const { return frames_; }
    double gameSeconds() const { return game_; }  // the steps handed out, summed
    // From the first frame's start to the last frame's end (or start, while it runs).
    double wallSeconds() const;

private:
    double first_ = 0, last_ = 0, end_ = 0;
    double minPeriod_ = 0;
    double game_ = 0;
    int frames_ = 0;
    bool started_ = false;  // a first good reading was had
};

}  // namespace engine
