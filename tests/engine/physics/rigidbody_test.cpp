/*
 * Drives rigidbodies through their public calls and checks velocity, position, sleep state and log
 * lines against values worked out by hand. The tests place bodies with body(), add ground() where
 * a floor is needed, and move the simulation on with steps(), where one step is 0.02 s. A change
 * written to a transform reaches the body when a step runs, so a step comes between the two.
 * Gravity is switched off where it would blur the expected number.
 */
#include "tests/engine/physics/physics_fixture.h"

#include "engine/core/log.h"

namespace physics_test {

using Rigidbodies = PhysicsScene;

// VelocityChange and Acceleration ignore mass, while Impulse and Force divide by it; Force and
// Acceleration are also multiplied by the step. So an impulse of 8 on mass 4 gives 2 m/s, a force
// of 100 on mass 2 gives 50 * 0.02 = 1 m/s, and an acceleration of 10 gives 0.2 m/s at mass 50.
TEST_F(Rigidbodies, ForceModesChangeVelocityByTheRightAmounts) {
    physics::setGravity({0, 0, 0});
    struct Row {
        ForceMode mode;
        float mass;
        Vec3 push;
        bool afterStep;  // the change shows once a step has run
        Vec3 expected;
    };
    const float dt = 0.02f;
    const Row rows[] = {
        {ForceMode::VelocityChange, 1, {0, 0, 25}, false, {0, 0, 25}},
        {ForceMode::VelocityChange, 1350, {0, 0, 25}, false, {0, 0, 25}},
        {ForceMode::Impulse, 4, {8, 0, 0}, false, {2, 0, 0}},
        {ForceMode::Force, 2, {0, 100, 0}, true, {0, 100 / 2.0f * dt, 0}},
        {ForceMode::Acceleration, 50, {0, 0, 10}, true, {0, 0, 10 * dt}},
    };
    for (const Row& r : rows) {
        auto* rb = body("Crate", {0, 10, 0}, r.mass);
        // With the crate turned by 90 degrees, a push wrongly taken in its local axes would come
        // out along another axis and miss the expected vector.
        rb->transform().setRotation(Quat::euler(0, 90, 0));
        steps(1);
        rb->addForce(r.push, r.mode);
        if (r.afterStep) steps(1);
        Vec3 v = rb->velocity();
        EXPECT_NEAR(v.x, r.expected.x, 1e-4f) << static_cast<int>(r.mode) << " mass " << r.mass;
        EXPECT_NEAR(v.y, r.expected.y, 1e-4f) << static_cast<int>(r.mode) << " mass " << r.mass;
        EXPECT_NEAR(v.z, r.expected.z, 1e-4f) << static_cast<int>(r.mode) << " mass " << r.mass;
        destroy(&rb->gameObject());
        // The next row's crate starts at the same spot, so this one must be gone first; a frame of
        // zero seconds adds no simulated time.
        rt.frame(0);
    }
}

TEST_F(Rigidbodies, VelocityChangeAlongForwardAddsExactlyToForwardSpeed) {
    auto* rb = body("Car", {0, 0.5f, 0}, 1350);
    ground();
    rb->transform().setRotation(Quat::euler(0, 30, 0));
    steps(20);
    // Forward is read after the settling steps and used for both measurements. Only the difference
    // counts, so speed left over from settling does not matter, and no step runs in between to let
    // gravity or friction in.
    Vec3 f = rb->transform().forward();
    float before = dot(rb->velocity(), f);
    rb->addForce(f * 25, ForceMode::VelocityChange);
    EXPECT_NEAR(dot(rb->velocity(), f) - before, 25.0f, 1e-4f);
}

// Each crate gets the same launch and spin for 25 steps, or 0.5 s. Unconstrained, it covers 4 *
// 0.5 = 2 m along x and, under gravity of 9.81, rises about 0.7 m, both beyond the 0.5 m
// threshold. The spin of about 3.6 rad/s turns it far more than 5 degrees.
TEST_F(Rigidbodies, ConstraintsHoldWhatTheySay) {
    struct Row {
        int constraints;
        bool xMoves, yMoves, turns;
    };
    const Row rows[] = {
        {kConstraintsNone, true, true, true},  {kFreezePositionX, false, true, true},
        {kFreezePositionY, true, false, true}, {kFreezePosition, false, false, true},
        {kFreezeRotation, true, true, false},  {kFreezeAll, false, false, false},
    };
    for (const Row& r : rows) {
        auto* rb = body("Crate", {0, 50, 0}, 3);
        rb->setConstraints(r.constraints);
        // The velocities are set after the constraints, so a frozen axis must also hold against
        // motion assigned later.
        rb->setVelocity({4, 4, 0});
        rb->setAngularVelocity({0, 3, 2});
        Vec3 p0 = rb->position();
        Quat q0 = rb->transform().rotation();
        steps(25);
        Vec3 p = rb->position();
        EXPECT_EQ(std::abs(p.x - p0.x) > 0.5f, r.xMoves) << r.constraints;
        EXPECT_EQ(std::abs(p.y - p0.y) > 0.5f, r.yMoves) << r.constraints;
        EXPECT_EQ(angle(q0, rb->transform().rotation()) > 5.0f, r.turns) << r.constraints;
        destroy(&rb->gameObject());
        rt.frame(0);
    }
}

TEST_F(Rigidbodies, ReleasingConstraintsLetsTheBodyFallAgain) {
    auto* rb = body("Car", {0, 20, 0});
    rb->setConstraints(kFreezePositionY);
    steps(10);
    EXPECT_NEAR(rb->position().y, 20.0f, 1e-4f);
    // The body has been held still for ten steps and gets no push here; lifting the constraint
    // alone must set it falling. In 30 steps, 0.6 s, it drops well over the half metre asked for.
    rb->setConstraints(kConstraintsNone);
    steps(30);
    EXPECT_LT(rb->position().y, 19.5f);
}

TEST_F(Rigidbodies, TransformAndBodyStayInStepBothWays) {
    ground();
    auto* rb = body("Crate", {0, 5, 0});
    steps(10);
    EXPECT_LT(rb->transform().position().y, 5.0f);  // the body moved the transform
    rb->transform().setPosition({30, 8, -4});       // and the transform moves the body
    steps(1);
    EXPECT_NEAR(rb->position().x, 30.0f, 1e-3f);
    RaycastHit hit;
    // The ray starts 12 m above the new place, which shows that the collider moved along with the
    // body and leads back to the same rigidbody.
    ASSERT_TRUE(physics::raycast({30, 20, -4}, Vec3::down(), 30, &hit));
    EXPECT_EQ(hit.rigidbody, rb);
}

TEST_F(Rigidbodies, KinematicBodyFollowsItsTransformAndPushesOthers) {
    physics::setGravity({0, 0, 0});
    auto* mover = body("Mover", {0, 0, 0}, 1000);
    mover->setKinematic(true);
    auto* crate = body("Crate", {0, 0, 2});
    steps(1);
    // Moving 0.1 m per 0.02 s step is 5 m/s, and the mover ends at z = 4. The crate must be ahead
    // of that and have picked up speed from the motion, while the mover keeps exactly to its
    // transform.
    for (int i = 1; i <= 40; ++i) {
        mover->transform().setPosition({0, 0, 0.1f * static_cast<float>(i)});
        steps(1);
        EXPECT_NEAR(mover->position().z, 0.1f * static_cast<float>(i), 1e-5f);
    }
    EXPECT_GT(crate->position().z, 4.0f);
    EXPECT_GT(crate->velocity().z, 3.0f);
}

// A kinematic car that code snaps round or warps a few metres in one step is
// put there, not swung or shot there: what it meets is pushed out, not thrown
// off at hundreds of km/h. Turned as a car turns, it still sweeps a crate along.
TEST_F(Rigidbodies, KinematicBodyPushesAtMostAtATopSpeedAndTurn) {
    physics::setGravity({0, 0, 0});
    // Loading an empty scene for each case removes the previous car and crate. The car's side lies
    // at x = 0.9 and its nose at z = 2.25, which the crate positions are chosen against.
    auto carWithCrate = [this](Vec3 crateAt) {
        rt.loadSceneNow("physics", [](Scene&) {});
        auto* car = GameObject::create("Car");
        car->addComponent<BoxCollider>()->size = {1.8f, 1.1f, 4.5f};
        car->addComponent<Rigidbody>()->setKinematic(true);
        Rigidbody* crate = body("Crate", crateAt, 200);
        steps(2);
        return std::make_pair(car, crate);
    };
    struct Move {
        const char* name;
        Vec3 crateAt;
        float yawDegrees;
        Vec3 shift;
    };
    // Taken literally, a 3 m warp in one 0.02 s step is 150 m/s, and it carries the nose from z =
    // 2.25 to 5.25, past the crate's centre.
    for (const Move& m : {Move{"snapped round beside a crate", {1.42f, 0, 0}, -150, {}},
                          Move{"warped 3 m into a crate", {0, 0, 5}, 0, {0, 0, 3}}}) {
        SCOPED_TRACE(m.name);
        auto [car, crate] = carWithCrate(m.crateAt);
        car->transform().setPositionAndRotation(m.shift, Quat::euler(0, m.yawDegrees, 0));
        // The peak over ten steps is kept, because the crate may be fastest on a step other than
        // the last.
        float fastest = 0;
        for (int i = 0; i < 10; ++i) {
            steps(1);
            fastest = std::max(fastest, crate->velocity().magnitude());
        }
        EXPECT_LT(fastest, 60.0f);  // it pushed at up to 200 m/s
    }
    auto [car, crate] = carWithCrate({1.42f, 0, 1.5f});
    for (int i = 1; i <= 30; ++i) {  // 2 degrees a step, 100 a second
        car->transform().setRotation(Quat::euler(0, 2.0f * static_cast<float>(i), 0));
        steps(1);
    }
    EXPECT_GT((crate->position() - Vec3{1.42f, 0, 1.5f}).magnitude(), 0.5f);
}

// Twenty steps are 0.4 s, in which a body falls about 0.8 m. From the 12 m it was put at, it ends
// near 11.2 m, inside both bounds.
TEST_F(Rigidbodies, DynamicAgainAfterKinematicFallsFromWhereItWasPut) {
    auto* rb = body("Car", {0, 10, 0});
    rb->setKinematic(true);
    steps(20);
    EXPECT_NEAR(rb->position().y, 10.0f, 1e-5f);
    rb->transform().setPosition({0, 12, 0});
    rb->setKinematic(false);
    steps(20);
    EXPECT_LT(rb->position().y, 11.5f);
    EXPECT_GT(rb->position().y, 9.0f);
}

TEST_F(Rigidbodies, NonFiniteInputIsRefusedWithOneLogLine) {
    auto* rb = body("Crate", {0, 10, 0});
    steps(1);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    Vec3 v0 = rb->velocity();
    size_t lines = log::lines().size();
    // One bad component is enough to refuse the whole vector, and each refused call adds its own
    // log line. The velocity is compared for exact equality, so not even the finite components may
    // be applied.
    rb->addForce({nan, 0, 0}, ForceMode::Impulse);
    rb->setVelocity({0, inf, 0});
    rb->addForce({0, 0, -inf}, ForceMode::VelocityChange);
    EXPECT_EQ(log::lines().size(), lines + 3);
    EXPECT_EQ(rb->velocity(), v0);
    rb->transform().setPosition({nan, 3, 0});
    steps(1);
    EXPECT_EQ(log::lines().size(), lines + 4);
    EXPECT_TRUE(rb->position().isFinite());
    EXPECT_TRUE(rb->velocity().isFinite());
}

// Three seconds of free fall cover about 44 m, so the crate passes -20 after roughly two seconds
// and has many steps left in which a repeated report would show.
TEST_F(Rigidbodies, BodyBelowTheKillHeightIsReportedOnceAndStops) {
    rt.activeScene().killHeight = -20;
    auto* rb = body("Crate", {0, 0, 0});
    size_t lines = log::lines().size();
    steps(150);
    EXPECT_TRUE(rb->fellOutOfWorld());
    EXPECT_TRUE(rb->isSleeping());
    EXPECT_EQ(log::lines().size(), lines + 1);
    EXPECT_TRUE(log::contains("Crate' fell below the kill height"));
    float y = rb->position().y;
    steps(50);
    EXPECT_EQ(rb->position().y, y);
    EXPECT_EQ(log::lines().size(), lines + 1);
    // Put back above it, it is simulated again.
    rb->transform().setPosition({0, 5, 0});
    steps(10);
    EXPECT_FALSE(rb->fellOutOfWorld());
    EXPECT_LT(rb->position().y, 5.0f);
}

TEST_F(Rigidbodies, RestingBodyFallsAsleepAndWakesWhenPushed) {
    ground();
    auto* rb = body("Crate", {0, 0.5f, 0});
    steps(200);
    EXPECT_TRUE(rb->isSleeping());
    EXPECT_EQ(PhysicsWorld::get().awakeBodyCount(), 0);
    rb->addForce({0, 0, 5}, ForceMode::VelocityChange);
    EXPECT_FALSE(rb->isSleeping());
    steps(5);
    EXPECT_GT(rb->position().z, 0.2f);
}

TEST_F(Rigidbodies, InactiveBodyLeavesTheWorldAndComesBack) {
    auto* rb = body("Crate", {0, 10, 0});
    steps(5);
    rb->gameObject().setActive(false);
    float y = rb->position().y;
    steps(10);
    EXPECT_EQ(rb->position().y, y);
    // There is no ground in this test, so a hit could come only from the crate: its collider has
    // to leave along with the body.
    EXPECT_FALSE(physics::raycast({0, 30, 0}, Vec3::down(), 100));
    rb->gameObject().setActive(true);
    steps(10);
    EXPECT_LT(rb->position().y, y);
}

TEST_F(Rigidbodies, DragSlowsTheBody) {
    physics::setGravity({0, 0, 0});
    auto* slow = body("Slow", {0, 0, 0});
    auto* free = body("Free", {10, 0, 0});
    slow->setDrag(2);
    slow->setVelocity({0, 0, 10});
    free->setVelocity({0, 0, 10});
    steps(50);
    EXPECT_NEAR(free->velocity().z, 10.0f, 1e-4f);
    // v / (1 + 2·0.02) per step for one second.
    EXPECT_NEAR(slow->velocity().z, 10.0f * std::pow(1.0f / 1.04f, 50.0f), 0.05f);
}

}  // namespace physics_test
