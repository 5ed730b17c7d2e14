// Particle systems simulated as the renderer does between frames.

#include <gtest/gtest.h>

#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/render/particles.h"
#include "engine/render/render_settings.h"

namespace engine::render {
namespace {

class ParticlesTest : public ::testing::Test {
protected:
    // Adds one effect to the current scene. Rate and burst go in here; a test sets other fields,
    // such as lifetime, on the returned pointer before its first simulation step.
    ParticleSystem* add(ParticleSystem::Preset preset, float rate, int burst = 0) {
        GameObject* go = GameObject::create("Effect");
        auto* ps = go->addComponent<ParticleSystem>();
        ps->preset = preset;
        ps->rate = rate;
        ps->burst = burst;
        // The burst is taken when the system is enabled, so set it before.
        go->setActive(false);
        go->setActive(true);
        return ps;
    }
    // Steps the simulation in fixed slices. The 1e-4 margin keeps float rounding from adding a
    // step: 0.2 s at 1/60 is 12 steps, even if the sum of the slices ends slightly below 0.2.
    void run(float seconds, float dt = 1.0f / 60) {
        for (float t = 0; t < seconds - 1e-4f; t += dt) simulateParticles(dt);
    }
    void TearDown() override { quality::setLevel(0); }
    Runtime rt;
};

TEST_F(ParticlesTest, BurstRateAndLifetime) {
    ParticleSystem* ps = add(ParticleSystem::Preset::Smoke, 0, 12);
    ps->lifetime = 0.5f;
    simulateParticles(0.01f);
    EXPECT_EQ(ps->particleCount(), 12);
    run(0.6f);
    EXPECT_EQ(ps->particleCount(), 0);  // all have died, none added
    ps->rate = 100;
    // 100 per second for 0.2 s makes 20, and none of them reaches its 0.5 s lifetime yet.
    run(0.2f);
    EXPECT_NEAR(ps->particleCount(), 20, 2);
}

TEST_F(ParticlesTest, ANonLoopingSystemStopsAfterOneLifetime) {
    ParticleSystem* ps = add(ParticleSystem::Preset::Sparks, 200);
    ps->loop = false;
    ps->lifetime = 0.3f;
    run(0.2f);
    EXPECT_TRUE(ps->isPlaying());
    // The total is now 0.4 s, past the 0.3 s lifetime, so emission has ended. The next 0.5 s
    // outlasts the particles still alive.
    run(0.2f);
    EXPECT_FALSE(ps->isPlaying());
    run(0.5f);
    EXPECT_EQ(ps->particleCount(), 0);
    ps->play();
    run(0.1f);
    EXPECT_GT(ps->particleCount(), 0);
}

TEST_F(ParticlesTest, TheBudgetOfTheQualityLevelHoldsForTheWholeScene) {
    for (int level : {0, 3}) {
        quality::setLevel(level);
        ParticleSystem* a = add(ParticleSystem::Preset::Snow, 5000);
        ParticleSystem* b = add(ParticleSystem::Preset::Dust, 5000);
        // Together the two ask for about 10,000 particles in the second that follows, and a
        // lifetime of 10 s lets none die, so the sum must stop exactly at the budget.
        a->lifetime = b->lifetime = 10;
        run(1.0f);
        EXPECT_EQ(a->particleCount() + b->particleCount(), quality::settings(level).particleBudget)
            << "level " << level;
        // The budget is shared by the scene, so systems left over from one level would take part
        // of the next level's count.
        destroy(&a->gameObject());
        destroy(&b->gameObject());
        rt.frame(0.001f);
    }
}

TEST_F(ParticlesTest, SparksFallAndSmokeRisesInWorldSpace) {
    ParticleSystem* sparks = add(ParticleSystem::Preset::Sparks, 0, 50);
    sparks->transform().setPosition({0, 10, 0});
    sparks->gravity = 1;
    sparks->lifetime = 5;
    ParticleSystem* smoke = add(ParticleSystem::Preset::Smoke, 0, 50);
    smoke->gravity = -0.2f;
    smoke->startSpeed = 0;
    smoke->lifetime = 5;
    simulateParticles(0.0f);
    run(1.0f);
    // Rate 0, a burst of 50 and a 5 s lifetime keep exactly 50 particles alive, so the sums
    // divided by 50 are mean heights.
    float sparkY = 0, smokeY = 0;
    for (const Particle& p : sparks->state().particles) sparkY += p.position.y;
    for (const Particle& p : smoke->state().particles) smokeY += p.position.y;
    EXPECT_LT(sparkY / 50, 10.0f);
    EXPECT_GT(smokeY / 50, 0.0f);
    // Moving the emitter leaves world-space particles where they are.
    Vec3 before = sparks->state().particles.front().position;
    sparks->transform().setPosition({100, 10, 0});
    // A zero step shows the simulation the moved emitter without advancing time, which allows an
    // exact comparison.
    simulateParticles(0.0f);
    EXPECT_EQ(sparks->state().particles.front().position, before);
}

TEST_F(ParticlesTest, AnEffectIsTheSameInEveryRun) {
    // Each call builds its own Runtime and copies the positions out before that Runtime is
    // destroyed. Exact equality means any randomness has to start from the same state each time.
    auto positions = [] {
        Runtime rt;
        auto* ps = GameObject::create("Effect")->addComponent<ParticleSystem>();
        ps->burst = 0;
        ps->rate = 60;
        for (int i = 0; i < 30; ++i) simulateParticles(1.0f / 60);
        std::vector<Vec3> out;
        for (const Particle& p : ps->state().particles) out.push_back(p.position);
        return out;
    };
    EXPECT_EQ(positions(), positions());
}

}  // namespace
}  // namespace engine::render
