// The wall-clock frame time of a window run: game time keeps up with real
// time whatever the frame rate, a stall is capped, a bad reading adds nothing.

#include "engine/core/frame_clock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/runtime.h"
#include "engine/core/time.h"

using engine::FrameClock;

namespace {

// Runs frames of the given lengths on a made-up clock; returns the clock.
FrameClock play(const std::vector<double>& frameLengths, double start = 1000.0) {
    FrameClock clock;
    double now = start;
    for (double length : frameLengths) {
        clock.beginFrame(now);
        now += length;
        clock.endFrame(now);
    }
    return clock;
}

TEST(FrameClock, GameTimeFollowsWallTimeAtAnyFrameRate) {
    struct Row {
        const char* name;
        double frame;  // seconds each frame takes
        int frames;
    };
    const Row rows[] = {{"4 fps", 0.25, 80}, {"30 fps", 1.0 / 30, 600}, {"144 fps", 1.0 / 144, 2880}};
    for (const Row& r : rows) {
        FrameClock clock = play(std::vector<double>(static_cast<size_t>(r.frames), r.frame));
        SCOPED_TRACE(r.name);
        EXPECT_EQ(clock.frames(), r.frames);
        EXPECT_NEAR(clock.wallSeconds(), r.frame * r.frames, 1e-9);
        // Every frame but the first is as long as the one before it; the first counts as 1/60 s.
        EXPECT_NEAR(clock.gameSeconds(), FrameClock::kFirstStep + r.frame * (r.frames - 1), 1e-3);
    }
    // Frames of mixed lengths: each step is the time since the frame before.
    FrameClock clock;
    const double starts[] = {5.0, 5.1, 5.35, 5.36, 5.9};
    const float expected[] = {static_cast<float>(FrameClock::kFirstStep), 0.1f, 0.25f, 0.01f, 0.3333333f};
    for (int i = 0; i < 5; ++i) EXPECT_NEAR(clock.beginFrame(starts[i]), expected[i], 1e-5) << "frame " << i;
}

TEST(FrameClock, AStallCountsAsAThirdOfASecondAndBadReadingsAsNothing) {
    FrameClock clock;
    clock.beginFrame(10.0);
    EXPECT_NEAR(clock.beginFrame(14.0), 1.0 / 3.0, 1e-6) << "a four-second stall";
    EXPECT_NEAR(clock.beginFrame(14.1), 0.1, 1e-5) << "measured from the stalled frame on";

    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(clock.beginFrame(nan), 0.0f);
    EXPECT_EQ(clock.beginFrame(inf), 0.0f);
    EXPECT_NEAR(clock.beginFrame(14.2), 0.1, 1e-5) << "the reference survives undefined readings";
    EXPECT_EQ(clock.beginFrame(13.0), 0.0f) << "the clock went back";
    EXPECT_NEAR(clock.beginFrame(13.05), 0.05, 1e-5);
    EXPECT_TRUE(std::isfinite(clock.gameSeconds()));
    EXPECT_EQ(clock.frames(), 8);

    // A clock with no frame yet has taken no time; a first reading that is bad does not start it.
    FrameClock fresh;
    EXPECT_EQ(fresh.wallSeconds(), 0.0);
    EXPECT_EQ(fresh.beginFrame(nan), 0.0f);
    EXPECT_NEAR(fresh.beginFrame(3.0), FrameClock::kFirstStep, 1e-7);
}

TEST(FrameClock, NextFrameWaitsForThePeriodFromTheLastStart) {
    FrameClock clock;
    clock.setMinPeriod(1.0 / 30);
    clock.beginFrame(2.0);
    clock.endFrame(2.01);
    EXPECT_NEAR(clock.nextFrameAt(), 2.0 + 1.0 / 30, 1e-12) << "a quick frame waits out the rest of the period";
    clock.beginFrame(2.0 + 1.0 / 30);
    clock.endFrame(2.2);
    EXPECT_LT(clock.nextFrameAt(), 2.2) << "a slow frame is followed at once";
    clock.setMinPeriod(std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(clock.minPeriod(), 0.0);
    clock.setMinPeriod(-1);
    EXPECT_EQ(clock.minPeriod(), 0.0);
}

TEST(FrameClock, TheRuntimeTakesNoUndefinedOrNegativeFrameTime) {
    engine::Runtime rt;
    rt.frame(0.1f);
    rt.frame(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(engine::Time::unscaledDeltaTime(), 0.0f);
    rt.frame(-1.0f);
    EXPECT_EQ(engine::Time::unscaledDeltaTime(), 0.0f);
    rt.frame(5.0f);
    EXPECT_NEAR(engine::Time::unscaledDeltaTime(), 1.0f / 3.0f, 1e-6);
    EXPECT_NEAR(engine::Time::time(), 0.1f + 1.0f / 3.0f, 1e-5);
}

}  // namespace
