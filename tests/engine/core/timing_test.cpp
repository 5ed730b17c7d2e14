// Delayed calls and routines on scaled game time.

#include <gtest/gtest.h>

#include "engine/core/registry.h"
#include "engine/core/routine.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"

using namespace engine;

namespace {

// Counts what the engine runs on it, so a test can tell from plain numbers whether a delayed call
// or a routine has gone on.
class Clock : public Component {
public:
    int pings = 0, pongs = 0;
    // Game time of each Ping, from which the gap between two repeats is measured.
    std::vector<float> pingTimes;
    void Ping() {
        ++pings;
        pingTimes.push_back(Time::time());
    }
    void Pong() { ++pongs; }

    int steps = 0;
    // The value of steps tells where the routine waits: 1 once started, 2 after one scaled second,
    // 3 one frame later.
    Routine Steps() {
        ++steps;
        co_await waitForSeconds(1.0f);
        ++steps;
        co_await nextFrame();
        ++steps;
    }
};

// invoke finds methods by these strings, so a new method needs an entry here before a test can
// schedule it by name.
PURSUIT_COMPONENT(Clock) {
    t.method("Ping", &Clock::Ping);
    t.method("Pong", &Clock::Pong);
}

class TimingTest : public ::testing::Test {
protected:
    // Rounds to the nearest whole number of frames: 0.45 s at 1/60 gives 27. Without the added
    // half, a quotient just below a whole number would lose a frame.
    void run(float seconds, float dt = 1.0f / 60) {
        int n = static_cast<int>(seconds / dt + 0.5f);
        for (int i = 0; i < n; ++i) rt.frame(dt);
    }
    // Must stay above clock: members are initialised in this order, and the object is created
    // inside a running runtime.
    Runtime rt;
    Clock* clock = GameObject::create("clock")->addComponent<Clock>();
};

TEST_F(TimingTest, DelayedCallRunsOnceAfterItsDelay) {
    clock->invoke("Ping", 0.5f);
    run(0.45f);
    EXPECT_EQ(clock->pings, 0);
    // 27 frames have passed; 6 more bring the time to 0.55 s, just past the delay.
    run(0.1f);
    EXPECT_EQ(clock->pings, 1);
    run(2);
    EXPECT_EQ(clock->pings, 1);
}

TEST_F(TimingTest, NothingAdvancesAtTimeScaleZeroAndWaitingCallsRunWhenTimeRestarts) {
    // The way a completed level asks to stop time again every frame.
    for (int i = 0; i < 30; ++i) {
        // A request does not replace an earlier one of the same name. The 30 here and the 120 made
        // while time stands still add up to the 150 expected at the end.
        clock->invoke("Ping", 0.1f);
        rt.frame(1.0f / 60);
    }
    Time::setTimeScale(0);
    int before = clock->pings;
    for (int i = 0; i < 120; ++i) {
        clock->invoke("Ping", 0.1f);
        rt.frame(1.0f / 60);
    }
    EXPECT_EQ(clock->pings, before);
    Time::setTimeScale(1);
    // 12 frames cover the 0.1 s delay of the latest request, so none is left waiting.
    run(0.2f);
    EXPECT_EQ(clock->pings, 150);
}

TEST_F(TimingTest, CancelByNameLeavesOtherNamesAndLaterRequests) {
    clock->invoke("Ping", 0.2f);
    clock->invoke("Ping", 0.3f);
    clock->invoke("Pong", 0.2f);
    EXPECT_TRUE(clock->isInvoking("Ping"));
    clock->cancelInvoke("Ping");
    EXPECT_FALSE(clock->isInvoking("Ping"));
    // Made after the cancel, so it has to survive it. Had the two cancelled requests run as well,
    // pings would be 3.
    clock->invoke("Ping", 0.4f);
    run(0.5f);
    EXPECT_EQ(clock->pings, 1);
    EXPECT_EQ(clock->pongs, 1);
}

TEST_F(TimingTest, RepeatingCallKeepsItsRate) {
    clock->invokeRepeating("Ping", 0.0f, 0.07f);
    // Calls fall due at 0, 0.07 and so on up to 0.63, which makes ten. The last is due right at
    // the end of the run, so nine are accepted too.
    run(0.63f);
    ASSERT_GE(clock->pings, 9);
    EXPECT_LE(clock->pings, 10);
    // A call runs on a frame, and 0.07 s is no multiple of 1/60, so a single gap may be off by up
    // to one frame.
    EXPECT_NEAR(clock->pingTimes[3] - clock->pingTimes[2], 0.07f, 1.0f / 60 + 1e-4f);
    clock->cancelInvoke("Ping");
    int n = clock->pings;
    run(0.5f);
    EXPECT_EQ(clock->pings, n);
}

TEST_F(TimingTest, DelayedCallsDieWithTheirComponent) {
    clock->invoke("Ping", 0.1f);
    destroy(clock->gameObject().getComponent<Clock>());
    run(0.3f);
    // Looked up afresh, because clock now points at a destroyed component.
    EXPECT_FALSE(findObjectOfType<Clock>());
}

TEST_F(TimingTest, CancelledCallsAndThoseOfDestroyedComponentsStopWaitingAtOnce) {
    // Asked again every frame and cancelled, as a finished level does before a scene load.
    for (int i = 0; i < 300; ++i) {
        // 300 frames are 5 s, less than the 5.5 s delay, so every request is still waiting when
        // the cancel comes.
        clock->invoke("Ping", 5.5f);
        rt.frame(1.0f / 60);
    }
    clock->invoke("Pong", 1.0f);
    clock->cancelInvoke("Ping");
    EXPECT_EQ(rt.pendingInvokeCount(), 1u);
    Clock* other = GameObject::create("other")->addComponent<Clock>();
    other->invokeRepeating("Ping", 60.0f, 60.0f);
    other->invoke("Pong", 30.0f);
    destroy(&other->gameObject());
    // With delays of 30 and 60 s neither call can have run by now, so a count of one means that
    // the destruction removed them.
    rt.frame(1.0f / 60);
    EXPECT_EQ(rt.pendingInvokeCount(), 1u);
    run(1.1f);
    EXPECT_EQ(clock->pongs, 1);
    EXPECT_EQ(clock->pings, 0);
    EXPECT_EQ(rt.pendingInvokeCount(), 0u);
}

TEST_F(TimingTest, UnknownMethodIsLoggedAndIgnored) {
    clock->invoke("NoSuchMethod", 0.1f);
    EXPECT_FALSE(clock->isInvoking("NoSuchMethod"));
}

TEST_F(TimingTest, RoutineWaitsScaledSecondsAndFrames) {
    clock->startRoutine(clock->Steps());
    EXPECT_EQ(clock->steps, 1);  // runs at once up to its first wait
    Time::setTimeScale(0);
    run(2);
    EXPECT_EQ(clock->steps, 1);
    Time::setTimeScale(1);
    // The two-second limit makes a routine that never resumes fail the test instead of hanging it.
    double resumed = Time::timeAsDouble();
    while (clock->steps == 1 && Time::timeAsDouble() < resumed + 2) rt.frame(1.0f / 60);
    EXPECT_EQ(clock->steps, 2);
    // The wait ends on a frame, so it may overrun by up to one.
    EXPECT_NEAR(Time::timeAsDouble() - resumed, 1.0, 1.0 / 60 + 1e-6);
    rt.frame(1.0f / 60);
    EXPECT_EQ(clock->steps, 3);
    EXPECT_EQ(rt.routineCount(), 0u);
}

TEST_F(TimingTest, RoutineStopsWhenItsObjectIsDeactivated) {
    clock->startRoutine(clock->Steps());
    clock->gameObject().setActive(false);
    // One frame passes while the object is inactive. Activating it again must not bring the
    // routine back.
    rt.frame(1.0f / 60);
    clock->gameObject().setActive(true);
    run(2);
    EXPECT_EQ(clock->steps, 1);
    EXPECT_EQ(rt.routineCount(), 0u);
}

TEST_F(TimingTest, DeltaTimeIsCappedAndScaled) {
    Time::setTimeScale(0.5f);
    // The cap comes before the scale: 2 s is cut to 1/3 s, and half of that is 1/6 s.
    rt.frame(2.0f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 1.0f / 3.0f);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 1.0f / 6.0f);
    Time::setTimeScale(-1);  // refused
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.5f);
}

}  // namespace
