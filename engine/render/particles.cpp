/*
 * Simulates particle systems on the CPU, in two passes over the registered systems. The first
 * ages, moves and drops particles everywhere; the second emits new ones into whatever the scene
 * budget has left. The remaining room is passed along by reference, so systems earlier in the
 * registry are served first. A new particle is not moved until the next call.
 */
#include "engine/render/particles.h"

#include <algorithm>
#include <cmath>

#include "engine/core/transform.h"
#include "engine/render/render_registry.h"
#include "engine/render/render_settings.h"

namespace engine::render {
namespace {

// A private generator: particles must not disturb the game's own random sequence.
float next01(uint32_t& s) {
    // Xorshift never leaves a state of zero, so the state must start nonzero.
    s ^= s << 13;
    s ^= s >> 17;
    s ^= s << 5;
    // The top 24 bits fit a float exactly, which keeps the result below 1.
    return static_cast<float>(s >> 8) * (1.0f / 16777216.0f);
}

float signed01(uint32_t& s) { return next01(s) * 2.0f - 1.0f; }

// A direction inside a cone of `halfAngle` degrees around +y.
Vec3 coneDirection(uint32_t& s, float halfAngle) {
    float cosMax = std::cos(std::clamp(halfAngle, 0.0f, 180.0f) * kDeg2Rad);
    // An evenly drawn cosine spreads directions evenly over the cap; an even angle would crowd
    // them around the axis.
    float cosT = 1.0f - next01(s) * (1.0f - cosMax);
    float sinT = std::sqrt(std::max(0.0f, 1.0f - cosT * cosT));
    float phi = next01(s) * 2.0f * kPi;
    return {sinT * std::cos(phi), cosT, sinT * std::sin(phi)};
}

void emitOne(ParticleSystem& ps, ParticleState& st) {
    Particle p;
    Vec3 local{signed01(st.rng) * ps.boxSize.x * 0.5f, signed01(st.rng) * ps.boxSize.y * 0.5f,
               signed01(st.rng) * ps.boxSize.z * 0.5f};
    Vec3 dir = coneDirection(st.rng, ps.spread);
    float speed = ps.startSpeed * (0.6f + 0.4f * next01(st.rng));
    Vec3 vel = dir * speed;
    if (ps.worldSpace) {
        const Transform& t = ps.transform();
        p.position = t.transformPoint(local);
        // Only the rotation is applied, so the emitter's scale does not change the speed.
        p.velocity = t.rotation() * vel;
    } else {
        p.position = local;
        p.velocity = vel;
    }
    p.life = std::max(0.01f, ps.lifetime * (0.75f + 0.25f * next01(st.rng)));
    p.size = ps.startSize * (0.8f + 0.4f * next01(st.rng));
    p.spin = next01(st.rng);
    st.particles.push_back(p);
}

}  // namespace

void seedParticles(ParticleState& state, uint32_t seed) { state.rng = seed ? seed : 0x9E3779B9u; }

void advance(ParticleSystem& ps, float dt) {
    ParticleState& st = ps.state();
    dt = std::max(0.0f, dt);
    Vec3 g{0, -kGravity * ps.gravity, 0};
    // Turned into the emitter's space, gravity still pulls down in the world when the emitter is
    // tilted.
    if (!ps.worldSpace) g = ps.transform().inverseTransformDirection(g);
    float drag = ps.preset == ParticleSystem::Preset::Smoke || ps.preset == ParticleSystem::Preset::Dust ? 1.5f : 0.0f;
    // Warm smoke rises on its own; the rest only as gravity says.
    Vec3 lift = ps.preset == ParticleSystem::Preset::Smoke ? Vec3{0, 1.2f, 0} : Vec3{};
    if (!ps.worldSpace) lift = ps.transform().inverseTransformDirection(lift);
    for (Particle& p : st.particles) {
        p.age += dt;
        p.velocity += (g + lift) * dt;
        // Exponential decay makes the damping independent of the frame rate: at 1.5, about 22% of
        // the velocity is left after one second.
        if (drag > 0) p.velocity *= std::exp(-drag * dt);
        if (ps.preset == ParticleSystem::Preset::Snow) {
            // Flakes sway a little as they fall.
            float phase = (p.age + p.spin * 10.0f) * 1.7f;
            p.velocity.x += std::sin(phase) * 0.6f * dt;
            p.velocity.z += std::cos(phase * 0.8f) * 0.6f * dt;
        }
        p.position += p.velocity * dt;
    }
    std::erase_if(st.particles, [](const Particle& p) { return p.age >= p.life; });
}

void emit(ParticleSystem& ps, float dt, int& room) {
    ParticleState& st = ps.state();
    // The burst goes out even when not playing. It is cleared here, so particles refused for lack
    // of room are lost, not postponed.
    int want = st.pendingBurst;
    st.pendingBurst = 0;
    if (st.playing) {
        st.playTime += std::max(0.0f, dt);
        if (!ps.loop && st.playTime > std::max(ps.lifetime, 0.01f)) st.playing = false;
        st.emitCarry += std::max(0.0f, ps.rate) * std::max(0.0f, dt);
        // At rate 30 and 60 steps a second each step adds 0.5, so one particle comes out every
        // second step.
        int byRate = static_cast<int>(st.emitCarry);
        st.emitCarry -= static_cast<float>(byRate);
        want += byRate;
    }
    int n = std::clamp(want, 0, std::max(0, room));
    for (int i = 0; i < n; ++i) emitOne(ps, st);
    room -= n;
}

int simulateParticles(float dt) {
    // The budget is for the whole scene: what is alive counts first.
    int live = 0;
    for (ParticleSystem* ps : RenderRegistry::particleSystems()) {
        advance(*ps, dt);
        live += ps->particleCount();
    }
    int room = std::max(0, quality::current().particleBudget - live);
    const int before = room;
    for (ParticleSystem* ps : RenderRegistry::particleSystems()) emit(*ps, dt, room);
    return live + before - room;
}

}  // namespace engine::render
