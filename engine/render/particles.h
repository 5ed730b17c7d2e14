#pragma once
// CPU simulation of particle systems; the renderer draws the result as
// camera-facing quads.

#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/particle_system.h"

namespace engine::render {

struct Particle {
    Vec3 position;  // world space, or the emitter's space when it is not worldSpace
    Vec3 velocity;
    float age = 0;
    float life = 1;
    float size = 0.1f;
    float spin = 0;  // per-particle variation 0..1
};

struct ParticleState {
    std::vector<Particle> particles;
    float emitCarry = 0;  // fractional particles owed by the rate
    float playTime = 0;   // seconds since play
    bool playing = true;
    int pendingBurst = 0;
    uint32_t rng = 0x9E3779B9u;
};

constexpr float kGravity = 9.81f;

// Ages and moves one system's particles by dt seconds, dropping the dead.
void advance(ParticleSystem& system, float dt);
// Emits what the system owes for dt seconds (its burst first), at most `room`
// particles; lowers `room` by what it emitted.
void emit(ParticleSystem& system, float dt, int& room);

// Advances every enabled system, within the particle budget of the quality
// level; returns the particles alive.
int simulateParticles(float dt);

// Seeds a system's generator so that identical runs draw identical effects.
void seedParticles(ParticleState& state, uint32_t seed);

}  // namespace engine::render
