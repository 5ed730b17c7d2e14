/*
 * Drives agents over small scenes and checks how they travel, stop, turn and answer to changes
 * made by game code. Each test installs navigation in a new runtime, except the one that shows
 * what an agent does without it, then creates the scene and runs frames of 1/60 s until a goal or
 * a time limit is reached. Loading a scene does not build the mesh; later frames or queries do, so
 * a destination may be set before there is one. Distances are compared with tolerances because the
 * mesh and the crowd movement are approximate.
 */
#include "engine/navigation/nav_mesh_agent.h"

#include <gtest/gtest.h>

#include "engine/physics/rigidbody.h"
#include "tests/engine/navigation/nav_fixture.h"

namespace {

using namespace navtest;
using engine::NavMeshAgent;

TEST(NavMeshAgent, ReachesDestinationAroundObstacleAndHaltsOnStop) {
    engine::Runtime rt;
    engine::navigation::install(rt);
    NavMeshAgent* agent = nullptr;
    rt.loadSceneNow("walls", [&](engine::Scene&) {
        ground();
        box("Wall", {0, 1, 0}, {2, 2, 24});  // from z = -12 to 12
        agent = agentAt({-12, 0, 0});
    });
    const Vec3 goal{12, 0, 0};
    // Starts far too large, so that a run which never passes beside the wall does not count as
    // touching it.
    float nearestToWall = 1e9f;
    float t = runUntil(rt, 20.0f, [&] {
        agent->setDestination(goal);  // as the game does, every frame
        Vec3 p = agent->transform().position();
        // The wall spans z = -12 to 12 and reaches 1 to either side of x = 0. Between its ends,
        // |x| - 1 is the gap to its face, and a negative value would put the agent inside.
        if (std::abs(p.z) < 12) nearestToWall = std::min(nearestToWall, std::abs(p.x) - 1.0f);
        return engine::distance(p, goal) < 0.3f;
    });
    // Round the wall's end: about 36 units at 5 per second.
    EXPECT_LT(t, 9.0f) << "stopped at " << agent->transform().position().x << ", " << agent->transform().position().z;
    // A plain arrival would not show this: an agent that cut through the wall would reach the goal
    // even sooner.
    EXPECT_GT(nearestToWall, 0.5f) << "went through the wall";
    EXPECT_NEAR(agent->transform().position().y, 0.0f, 0.06f);
    EXPECT_LT(engine::distance(agent->destination(), goal), 0.06f);

    agent->setDestination({-12, 0, 15});
    run(rt, 1.0f);
    // After a second it moves at close to its speed of 5, so the stop below has something to halt.
    EXPECT_GT(agent->velocity().magnitude(), 4.0f);
    EXPECT_TRUE(agent->hasPath());
    agent->stop();
    // Taken right after stop, so the check also rules out any coasting.
    Vec3 held = agent->transform().position();
    run(rt, 2.0f);
    EXPECT_LT(engine::distance(agent->transform().position(), held), 0.01f);
    EXPECT_EQ(agent->velocity().magnitude(), 0.0f);
    // Stopping keeps the destination, which is why resume can go on without a new one.
    EXPECT_LT(engine::distance(agent->destination(), {-12, 0, 15}), 0.06f);

    agent->resume();
    runUntil(rt, 10.0f, [&] { return engine::distance(agent->transform().position(), {-12, 0, 15}) < 0.3f; });
    EXPECT_LT(engine::distance(agent->transform().position(), {-12, 0, 15}), 0.3f);
}

TEST(NavMeshAgent, DestinationOffTheMeshGoesToTheNearestPointOnIt) {
    struct Case {
        const char* name;
        Vec3 target;
        Vec3 expected;  // the mesh keeps 1 to 1.5 (the agent's radius and a cell) from its edges
        float tolerance;
    };
    // The expected edge values take the middle of the margin: 20 - 1.25 = 18.75. The tolerance of
    // 0.3 covers the 0.25 to either side.
    const Case cases[] = {
        {"above the ground", {5, 3, 5}, {5, 0, 5}, 0.06f},
        {"beyond the edge", {5, 0, 30}, {5, 0, 18.75f}, 0.3f},
        {"far below and out", {-60, -40, 0}, {-18.75f, 0, 0}, 0.3f},
        {"inside the wall", {0.5f, 1, 0}, {2, 0, 0}, 0.8f},  // round the wall's corners
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Runtime rt;
        engine::navigation::install(rt);
        NavMeshAgent* agent = nullptr;
        rt.loadSceneNow("ground", [&](engine::Scene&) {
            ground();
            box("Wall", {0, 1, 0}, {2, 2, 2});
            agent = agentAt({8, 0, -8});
        });
        EXPECT_EQ(agent->destination(), (Vec3{8, 0, -8})) << "its own position before any";
        EXPECT_TRUE(agent->setDestination(c.target));
        // Reads back the point on the mesh, not the target that was passed in. This snapped point
        // is also what the arrival is measured against.
        Vec3 d = agent->destination();
        EXPECT_LT(engine::distance(d, c.expected), c.tolerance) << d.x << ", " << d.y << ", " << d.z;
        // At the mesh's edge the crowd keeps the agent's radius from it, so it gets close, not there.
        runUntil(rt, 15.0f, [&] { return engine::distance(agent->transform().position(), d) < 0.6f; });
        EXPECT_LT(engine::distance(agent->transform().position(), d), 0.6f);
    }
}

// An L-shaped road 10 wide in the air (no walls): a car at 70 must follow it
// round the bend instead of running out at the corner and sliding along.
TEST(NavMeshAgent, FastAgentFollowsItsRoad) {
    engine::Runtime rt;
    engine::navigation::install(rt);
    NavMeshAgent* car = nullptr;
    rt.loadSceneNow("road", [&](engine::Scene&) {
        // Spans x = -5 to 205 and z = -5 to 5. RoadB spans x = 195 to 205 and z = -5 to 205, so
        // the two share a square at the bend.
        box("RoadA", {100, -0.5f, 0}, {210, 1, 10});
        box("RoadB", {200, -0.5f, 100}, {10, 1, 210});
        car = agentAt({0, 0, 0}, 70.0f);
    });
    const Vec3 goal{200, 0, 200};
    std::vector<Vec3> corners;
    // Asked before the car moves, so the length summed below is that of the whole trip.
    ASSERT_TRUE(engine::NavigationSystem::current()->findPath({0, 0, 0}, goal, &corners));
    float pathLength = 0;
    // Adds up the legs between neighbouring corners, hence the start at 1.
    for (size_t i = 1; i < corners.size(); ++i) pathLength += engine::distance(corners[i - 1], corners[i]);
    float peak = 0;
    float t = runUntil(rt, 20.0f, [&] {
        car->setDestination(goal);
        // The highest speed is kept because the car is slower when starting and may be in the
        // bend.
        peak = std::max(peak, car->velocity().magnitude());
        return engine::distance(car->transform().position(), goal) < 1.0f;
    });
    EXPECT_NEAR(peak, 70.0f, 1.0f);
    // The time at full speed plus 2 s for speeding up and taking the bend. A path of 390 units
    // would allow about 7.6 s.
    EXPECT_LT(t, pathLength / 70.0f + 2.0f) << "path " << pathLength;
}

TEST(NavMeshAgent, SpeedSettingAndTurningAlongThePath) {
    engine::Runtime rt;
    engine::navigation::install(rt);
    NavMeshAgent* agent = nullptr;
    rt.loadSceneNow("ground", [&](engine::Scene&) {
        ground(50);
        agent = agentAt({-40, 0.75f, 0}, 10);
        // Matches the height at which the agent is placed, so it starts and stays 0.75 above the
        // surface.
        agent->baseOffset = 0.75f;
        agent->transform().setRotation(engine::Quat::euler(0, 180, 0));  // facing away
    });
    agent->setDestination({40, 0, 0});
    // At 10 per second this covers at most 20 of the 80 units, so the agent is still well under
    // way for the checks that follow.
    run(rt, 2.0f);
    EXPECT_NEAR(agent->velocity().magnitude(), 10, 0.2f);
    EXPECT_GT(engine::dot(agent->transform().forward(), agent->velocity().normalized()), 0.99f);
    EXPECT_NEAR(agent->transform().position().y, 0.75f, 0.06f) << "base offset above the surface";
    // The way is straight along x, so what remains is the difference in x.
    EXPECT_NEAR(agent->remainingDistance(), 40 - agent->transform().position().x, 0.5f);

    // A plain field changed in mid-trip. It has to take effect without setting the destination
    // again.
    agent->speed = 20;
    run(rt, 1.0f);
    EXPECT_NEAR(agent->velocity().magnitude(), 20, 0.2f);
    // Zero holds the agent in place. It is still far from its goal here, so the standstill cannot
    // be an arrival.
    agent->speed = 0;
    run(rt, 0.5f);
    EXPECT_LT(agent->velocity().magnitude(), 0.05f);
    Vec3 held = agent->transform().position();
    run(rt, 1.0f);
    EXPECT_LT(engine::distance(held, agent->transform().position()), 0.05f);
}

TEST(NavMeshAgent, BodyIsKinematicWhileEnabled) {
    // Tried with both starting states, because the agent has to give back the one it found and not
    // simply switch kinematic off.
    for (bool before : {false, true}) {
        engine::Runtime rt;
        engine::navigation::install(rt);
        NavMeshAgent* agent = nullptr;
        engine::Rigidbody* body = nullptr;
        rt.loadSceneNow("ground", [&](engine::Scene&) {
            ground();
            auto* go = engine::GameObject::create("Car");
            body = go->addComponent<engine::Rigidbody>();
            // Set before the agent is added, since the agent takes the body over once it is
            // enabled.
            body->setKinematic(before);
            agent = go->addComponent<NavMeshAgent>();
        });
        EXPECT_TRUE(body->isKinematic());
        EXPECT_EQ(engine::NavigationSystem::current()->agentCount(), 1u);
        // Disabling takes the agent out of the crowd and returns the body to its earlier state.
        agent->setEnabled(false);
        EXPECT_EQ(body->isKinematic(), before);
        EXPECT_EQ(engine::NavigationSystem::current()->agentCount(), 0u);
        agent->setEnabled(true);
        EXPECT_TRUE(body->isKinematic());
        // Deactivating the object must release the body just as disabling the component does.
        agent->gameObject().setActive(false);
        EXPECT_EQ(body->isKinematic(), before);
    }
}

TEST(NavMeshAgent, MovedByGameCodeGoesOnFromThere) {
    engine::Runtime rt;
    engine::navigation::install(rt);
    NavMeshAgent* agent = nullptr;
    rt.loadSceneNow("ground", [&](engine::Scene&) {
        ground();
        agent = agentAt({-15, 0, -15});
    });
    agent->setDestination({15, 0, -15});
    run(rt, 1.0f);
    agent->transform().setPosition({0, 0, 10});
    // Six frames at 5 per second allow about half a unit of travel. An agent still tied to its old
    // place would be far more than 1 away.
    run(rt, 0.1f);
    EXPECT_LT(engine::distance(agent->transform().position(), {0, 0, 10}), 1.0f) << "not pulled back";
    // The destination was set before the move and is not set again, so it has to survive it.
    runUntil(rt, 10.0f, [&] { return engine::distance(agent->transform().position(), {15, 0, -15}) < 0.3f; });
    EXPECT_LT(engine::distance(agent->transform().position(), {15, 0, -15}), 0.3f);

    agent->setDestination({15, 0, 15});
    // The target is 4 above the ground and the agent lands on the surface below it. The
    // destination set just before stays in force.
    EXPECT_TRUE(agent->warp({-5, 4, -5}));
    EXPECT_LT(engine::distance(agent->transform().position(), {-5, 0, -5}), 0.06f);
    runUntil(rt, 10.0f, [&] { return engine::distance(agent->transform().position(), {15, 0, 15}) < 0.3f; });
    EXPECT_LT(engine::distance(agent->transform().position(), {15, 0, 15}), 0.3f);
}

TEST(NavMeshAgent, StoppingDistanceEndsTheTripEarly) {
    engine::Runtime rt;
    engine::navigation::install(rt);
    NavMeshAgent* agent = nullptr;
    rt.loadSceneNow("ground", [&](engine::Scene&) {
        ground();
        agent = agentAt({-15, 0, 0});
        agent->stoppingDistance = 5;
    });
    agent->setDestination({15, 0, 0});
    // Stopping 5 short of x = 15 leaves 25 units, about 5 s of travel, so the agent has long been
    // at rest when it is checked near x = 10.
    run(rt, 10.0f);
    EXPECT_NEAR(agent->transform().position().x, 10, 1.0f);
    EXPECT_FALSE(agent->hasPath());
}

TEST(NavMeshAgent, ManyAgentsBeyondTheCrowdsFirstSize) {
    engine::Runtime rt;
    engine::NavigationConfig cfg;
    // Fewer places than the ten agents below, so the crowd has to grow while keeping those already
    // in it.
    cfg.initialCrowdCapacity = 4;
    engine::navigation::install(rt, cfg);
    std::vector<NavMeshAgent*> agents;
    rt.loadSceneNow("ground", [&](engine::Scene&) {
        ground();
        // Lanes from z = -13.5 to 13.5, 3 apart. With a radius of 1 the agents leave each other
        // room and can run side by side.
        for (int i = 0; i < 10; ++i) agents.push_back(agentAt({-15, 0, -13.5f + 3.0f * static_cast<float>(i)}));
    });
    // Each goes 30 units straight ahead, about 6 s at speed 5, within the 10 s given.
    for (NavMeshAgent* a : agents) a->setDestination(a->transform().position() + Vec3{30, 0, 0});
    run(rt, 10.0f);
    for (NavMeshAgent* a : agents) EXPECT_NEAR(a->transform().position().x, 15, 0.5f);
}

TEST(NavMeshAgent, WithoutTheSubsystemItKeepsItsSettings) {
    // No navigation is installed here, so setDestination can do no more than store the point.
    engine::Runtime rt;
    NavMeshAgent* agent = nullptr;
    rt.loadSceneNow("ground", [&](engine::Scene&) {
        ground();
        agent = agentAt({1, 0, 1});
    });
    EXPECT_TRUE(agent->setDestination({10, 0, 10}));
    run(rt, 1.0f);
    // Compared exactly: without a mesh the point is not moved onto a surface.
    EXPECT_EQ(agent->destination(), (Vec3{10, 0, 10}));
    EXPECT_EQ(agent->transform().position(), (Vec3{1, 0, 1}));
    EXPECT_FALSE(engine::navigation::hasMesh());
}

TEST(NavMeshAgent, DestinationSetBeforeTheMeshIsUsedOnceItIsThere) {
    engine::Runtime rt;
    auto& nav = engine::navigation::install(rt);
    NavMeshAgent* agent = nullptr;
    rt.loadSceneNow("ground", [&](engine::Scene&) {
        ground();
        agent = agentAt({-10, 0, 0});
        // There is no mesh yet to place this point on, so it is kept with its height of 3 and
        // brought down to the ground later.
        agent->setDestination({10, 3, 0});  // while the scene is being made
    });
    // Loading alone builds nothing. The frames run below do, and the agent then sets off without
    // being asked again.
    EXPECT_FALSE(nav.hasMesh());
    runUntil(rt, 10.0f, [&] { return engine::distance(agent->transform().position(), {10, 0, 0}) < 0.3f; });
    EXPECT_TRUE(nav.hasMesh());
    EXPECT_LT(engine::distance(agent->destination(), {10, 0, 0}), 0.25f);
    EXPECT_LT(engine::distance(agent->transform().position(), {10, 0, 0}), 0.3f);
}

}  // namespace
