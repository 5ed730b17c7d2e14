#include <gtest/gtest.h>

#include "tests/engine/navigation/nav_fixture.h"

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
    float nearestToWall = 1e9f;
    float t = runUntil(rt, 20.0f, [&] {
        agent->setDestination(goal);  // as the game does, every frame
        Vec3 p = agent->transform().position();
        if (std::abs(p.z) < 12) nearestToWall = std::min(nearestToWall, std::abs(p.x) - 1.0f);
        return engine::distance(p, goal) < 0.3f;
    });
    printf("t=%f nearest=%f\n", t, nearestToWall);
    EXPECT_LT(t, 20.0f) << "stopped at " << agent->transform().position().x << ", " << agent->transform().position().z;
    EXPECT_GT(nearestToWall, 0.5f) << "went through the wall";
    EXPECT_NEAR(agent->transform().position().y, 0.0f, 0.25f);

    agent->setDestination({-12, 0, 15});
    run(rt, 1.0f);
    EXPECT_GT(agent->velocity().magnitude(), 1.0f);
    agent->stop();
    Vec3 held = agent->transform().position();
    run(rt, 2.0f);
    EXPECT_LT(engine::distance(agent->transform().position(), held), 0.01f);
    EXPECT_EQ(agent->velocity().magnitude(), 0.0f);
}
