/*
 * Checks a spline's curve and the follower that moves an object along it. The curve tests compare
 * evaluate(), tangent() and length() with dense samples of the same curve, where t runs from 0 to
 * 1 by distance. The follower tests advance the runtime in frames of 0.02 s and compare the
 * object's place with the spline at the follower's position, a fraction of the same kind. Each
 * test sets up a Runtime before it creates objects.
 */
#include "engine/spline/spline.h"

#include <gtest/gtest.h>

#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/physics/rigidbody.h"

namespace {

using engine::Spline;
using engine::SplineFollower;
using engine::Vec3;

// The points are relative to the new object, so the curve appears in the world shifted by at. The
// object is created in the running scene, and callers do not delete what they get back.
Spline* makeSpline(std::vector<Vec3> pts, bool closed = false, Vec3 at = {}) {
    auto* go = engine::GameObject::create("Spline");
    go->transform().setPosition(at);
    auto* s = go->addComponent<Spline>();
    s->points = std::move(pts);
    s->closed = closed;
    return s;
}

// Dense samples of the curve and the length along it up to each sample.
struct Samples {
    std::vector<Vec3> pts;
    std::vector<float> along;
};
// Takes n steps and so n + 1 samples, with both ends included. The length adds up straight chords,
// which cut the bends, so it comes out slightly short and gets closer as n grows.
Samples sample(const Spline& s, int n = 400) {
    Samples out;
    float run = 0;
    for (int i = 0; i <= n; ++i) {
        Vec3 p = s.evaluate(static_cast<float>(i) / static_cast<float>(n));
        if (i > 0) run += engine::distance(out.pts.back(), p);
        out.pts.push_back(p);
        out.along.push_back(run);
    }
    return out;
}

// Measures to the closest sample, not to the curve itself. A point exactly on the curve can still
// be about half a sample spacing away, so tolerances must be larger than that.
float nearest(const Samples& s, Vec3 p) {
    float best = 1e9f;
    for (Vec3 q : s.pts) best = std::min(best, engine::distance(p, q));
    return best;
}

struct CurveCase {
    const char* name;
    std::vector<Vec3> pts;
    bool closed;
};

// "uneven" puts a gap of 0.1 next to one of about 10, which strains the spacing by arc length.
// "loop" does not repeat its first point; the closed flag adds the span back to it.
const CurveCase kCurves[] = {
    {"ramp", {{0, 0, 0}, {0, 1, 10}, {0, 4, 20}, {0, 5, 25}}, false},
    {"uneven", {{0, 0, 0}, {0.1f, 0, 0}, {10, 0, 0}, {10, 3, 0.2f}, {40, 3, 0}}, false},
    {"loop", {{0, 0, 0}, {20, 0, 0}, {20, 0, 20}, {0, 2, 20}}, true},
    {"two points", {{0, 0, 0}, {0, 0, 30}}, false},
};

TEST(Spline, PassesThroughItsPointsByArcLength) {
    for (const CurveCase& c : kCurves) {
        SCOPED_TRACE(c.name);
        engine::Runtime rt;
        Vec3 offset{5, 1, -3};
        Spline* s = makeSpline(c.pts, c.closed, offset);
        Samples smp = sample(*s, 4000);
        for (Vec3 p : c.pts) EXPECT_LT(nearest(smp, p + offset), s->length() / 4000);
        EXPECT_LT(engine::distance(s->evaluate(0), c.pts.front() + offset), 1e-3f);
        // At t = 1 a closed curve is back at its first point, having also run the span after the
        // last one.
        Vec3 end = c.closed ? c.pts.front() : c.pts.back();
        EXPECT_LT(engine::distance(s->evaluate(1), end + offset), 1e-3f);
        EXPECT_NEAR(s->length(), smp.along.back(), 0.01f * s->length());
        // The free polyline draws the same curve, control point to control point.
        std::vector<Vec3> poly = engine::splinePolyline(s->worldPoints(), c.closed, 8);
        // Eight points per span. Four open points have three spans plus the end point: 32 + 1 - 8
        // = 25. Four closed points have four spans and no repeated start, so 32. The negative int
        // wraps when it is converted to size_t, and the unsigned sum still comes out right.
        EXPECT_EQ(poly.size(), c.pts.size() * 8 + (c.closed ? 0 : 1 - 8));
        EXPECT_EQ(poly.front(), c.pts.front() + offset);
        for (Vec3 p : poly) EXPECT_LT(nearest(smp, p), s->length() / 1000);
        // Equal steps of t are equal distances along the curve.
        for (int q = 1; q < 4; ++q)
            EXPECT_NEAR(smp.along[static_cast<size_t>(q * 1000)], s->length() * q / 4, 0.01f * s->length());
        // The tangent points along the curve.
        for (float t : {0.0f, 0.3f, 0.7f, 1.0f}) {
            // The clamping turns the difference into a one-sided one at the ends, where t - 0.01
            // or t + 0.01 would leave the range.
            Vec3 ahead = s->evaluate(std::min(1.0f, t + 0.01f)) - s->evaluate(std::max(0.0f, t - 0.01f));
            EXPECT_GT(engine::dot(s->tangent(t), ahead.normalized()), 0.95f) << "t = " << t;
            EXPECT_NEAR(s->tangent(t).magnitude(), 1.0f, 1e-3f);
        }
    }
}

TEST(Spline, UnevenPointsDoNotOvershoot) {
    engine::Runtime rt;
    // Points on a line, one pair very close: a uniform Catmull-Rom curve swings
    // back behind the start here.
    Spline* s = makeSpline({{0, 0, 0}, {0.1f, 0, 0}, {10, 0, 0}, {10.2f, 0, 0}});
    for (Vec3 p : sample(*s).pts) {
        EXPECT_GE(p.x, -1e-3f);
        EXPECT_LE(p.x, 10.2f + 1e-3f);
    }
}

TEST(Spline, FollowsItsObjectAndChildren) {
    engine::Runtime rt;
    Spline* s = makeSpline({{0, 0, 0}, {0, 0, 10}});
    EXPECT_NEAR(s->evaluate(1).z, 10, 1e-3f);
    s->transform().setPosition({0, 0, 100});
    // The object's z of 100 plus the local end point at 10: moving the object takes effect without
    // setting the points again.
    EXPECT_NEAR(s->evaluate(1).z, 110, 1e-3f);

    // From here the children's positions replace the points set above. With children at x = 1, 2
    // and 3 and the last one inactive, the curve runs from 1 to 2 and has length 1.
    s->usePointsFromChildren = true;
    for (float x : {1.0f, 2.0f, 3.0f})
        engine::GameObject::create("P", &s->gameObject())->transform().setLocalPosition({x, 0, 0});
    s->transform().child(2)->gameObject().setActive(false);
    EXPECT_NEAR(s->evaluate(1).x, 2, 1e-3f);  // the inactive child is left out
    EXPECT_NEAR(s->length(), 1, 1e-3f);
}

// Fixed steps of 0.02 s with frames of that length.
void step(engine::Runtime& rt, int steps = 1) {
    for (int i = 0; i < steps; ++i) rt.frame(0.02f);
}

TEST(SplineFollower, RunsARampFromStartToEndAndLetsGo) {
    engine::Runtime rt;
    Spline* ramp = makeSpline({{0, 0, 0}, {0, 1, 10}, {0, 4, 20}, {0, 5, 25}}, false, {50, 0, 0});
    auto* car = engine::GameObject::create("Car");
    auto* body = car->addComponent<engine::Rigidbody>();
    body->setUseGravity(false);  // the same whether or not a physics world runs
    auto* f = car->addComponent<SplineFollower>();
    f->speed = 20;
    step(rt);
    EXPECT_EQ(car->transform().position(), Vec3{}) << "no spline, nothing moves";

    f->position = 0;
    f->setSpline(ramp);
    const float len = ramp->length();
    float last = 0;
    int steps = 0;
    // The follower clears its own spline on reaching the end, which is what ends the loop. The
    // step limit stops the test if that never happens.
    while (f->spline && steps < 1000) {
        step(rt);
        ++steps;
        // The step that lets go has already cleared the spline, so the checks below, which hold
        // while following, no longer apply.
        if (!f->spline) break;
        EXPECT_GT(f->position, last);
        last = f->position;
        // A physics step may carry the body one step further along.
        EXPECT_LT(engine::distance(car->transform().position(), ramp->evaluate(f->position)), 20 * 0.02f + 0.2f);
        EXPECT_GT(engine::dot(car->transform().forward(), ramp->tangent(f->position)), 0.99f);
        EXPECT_NEAR(body->velocity().magnitude(), 20, 0.5f);
    }
    // The last step is counted whole even if the end is reached partway through it, so the time
    // can be off by up to 0.02 s; 0.03 leaves room for that.
    EXPECT_NEAR(steps * 0.02f, len / 20, 0.03f);
    EXPECT_FLOAT_EQ(f->position, 1.0f);
    // It leaves the end of the ramp moving along it.
    EXPECT_GT(engine::dot(body->velocity().normalized(), ramp->tangent(1)), 0.99f);
    EXPECT_LT(engine::distance(car->transform().position(), Vec3{50, 5, 25}), 1.0f);
}

TEST(SplineFollower, PositionCanBeSetAndNoSplineReleases) {
    engine::Runtime rt;
    Spline* line = makeSpline({{0, 0, 0}, {0, 0, 100}});
    auto* go = engine::GameObject::create("Mover");
    auto* f = go->addComponent<SplineFollower>();
    f->speed = 10;
    f->setSpline(line);
    f->position = 0.5f;
    step(rt);
    // Half of 100 is 50, and one step at speed 10 adds 10 * 0.02 = 0.2.
    EXPECT_NEAR(go->transform().position().z, 50.2f, 0.01f);
    f->setSpline(nullptr);
    Vec3 left = go->transform().position();
    step(rt, 10);
    EXPECT_EQ(go->transform().position(), left);

    // Held at the end when asked to, and a destroyed spline lets go as well.
    f->releaseAtEnd = false;
    f->setSpline(line);
    // Starts at z = 99.9, and five steps would add 1.0, so the follower has to stop at the end and
    // keep its spline.
    f->position = 0.999f;
    step(rt, 5);
    EXPECT_TRUE(f->spline);
    EXPECT_NEAR(go->transform().position().z, 100, 1e-3f);
    engine::destroy(&line->gameObject());
    step(rt);
    step(rt);
    EXPECT_FALSE(f->spline);
}

TEST(SplineFollower, GoesRoundAClosedSplineAndBackwards) {
    engine::Runtime rt;
    Spline* loop = makeSpline({{0, 0, 0}, {20, 0, 0}, {20, 0, 20}, {0, 0, 20}}, true);
    auto* go = engine::GameObject::create("Mover");
    auto* f = go->addComponent<SplineFollower>();
    f->setSpline(loop);
    f->speed = loop->length() / 2;  // once round in two seconds
    // 110 steps are 2.2 s, which at half the length per second is 1.1 rounds; the position wraps
    // to 0.1.
    step(rt, 110);
    EXPECT_TRUE(f->spline);
    EXPECT_NEAR(f->position, 0.1f, 1e-3f);

    // One step back from 0 is 0.2 units, which wraps to just below 1. Moving backwards also turns
    // the object round, so its forward points against the tangent.
    f->speed = -10;
    f->position = 0;
    step(rt);
    EXPECT_GT(f->position, 0.9f);
    EXPECT_LT(engine::dot(go->transform().forward(), loop->tangent(f->position)), -0.99f);
}

TEST(SplineFollower, IgnoresDegenerateSplines) {
    // No points, a single point and two equal points: none of these has a length to divide by.
    // Together with a NaN position this checks that no invalid number reaches the object's
    // transform.
    for (std::vector<Vec3> pts : {std::vector<Vec3>{}, {{1, 2, 3}}, {{1, 2, 3}, {1, 2, 3}}}) {
        engine::Runtime rt;
        Spline* s = makeSpline(pts);
        auto* go = engine::GameObject::create("Mover");
        go->transform().setPosition({7, 7, 7});
        auto* f = go->addComponent<SplineFollower>();
        f->setSpline(s);
        f->position = std::nanf("");
        step(rt, 3);
        EXPECT_EQ(go->transform().position(), (Vec3{7, 7, 7}));
        EXPECT_TRUE(s->evaluate(0.5f).isFinite());
    }
}

}  // namespace
