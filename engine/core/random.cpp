/*
 * Draws the game's random numbers from one shared generator, built on first use with a fixed seed.
 * The integer, float and vector functions all reduce to next(), so each call moves the same
 * sequence on, and an added or removed draw shifts the results that follow. Reproducing a run
 * therefore needs the same seed or state and the same order of calls.
 */
#include "engine/core/random.h"

namespace engine {
namespace {

// splitmix64 seeding a xoshiro256** generator.
struct Generator {
    uint64_t s[4];
    explicit Generator(uint64_t seed) { reseed(seed); }
    void reseed(uint64_t seed) {
        for (auto& v : s) {
            seed += 0x9E3779B97F4A7C15ull;
            uint64_t z = seed;
            z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
            z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
            v = z ^ (z >> 31);
        }
    }
    static uint64_t rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
    uint64_t next() {
        // The result comes from the state before this step's update.
        uint64_t result = rotl(s[1] * 5, 7) * 9;
        uint64_t t = s[1] << 17;
        s[2] ^= s[0];
        s[3] ^= s[1];
        s[1] ^= s[2];
        s[0] ^= s[3];
        s[2] ^= t;
        s[3] = rotl(s[3], 45);
        return result;
    }
};

Generator& gen() {
    static Generator g(0x5EED);
    return g;
}

}  // namespace

void Random::seed(uint64_t seed) { gen().reseed(seed); }
uint64_t Random::next() { return gen().next(); }

Random::State Random::state() {
    const Generator& g = gen();
    return {g.s[0], g.s[1], g.s[2], g.s[3]};
}

void Random::setState(const State& state) {
    // All zeros is the one state xoshiro never leaves (it would give 0 for ever).
    if (state == State{}) return;
    for (size_t i = 0; i < state.size(); ++i) gen().s[i] = state[i];
}

int Random::range(int lo, int hi) {
    if (hi <= lo) return lo;
    // Widened to 64 bits because hi - lo can overflow int: from -2147483648 to 2147483647 the span
    // is 4294967295.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(hi) - lo);
    return static_cast<int>(lo + static_cast<int64_t>(next() % span));
}

// The shift keeps 24 bits, 0 to 16777215, so the division reaches both 0 and 1 exactly.
float Random::value() { return static_cast<float>((next() >> 40) * (1.0 / 16777215.0)); }

float Random::range(float lo, float hi) { return lo + (hi - lo) * value(); }

Vec3 Random::insideUnitSphere() {
    for (;;) {
        // Points of the cube outside the sphere are drawn again, so the number of draws varies.
        // Braces evaluate left to right, which fixes the order of x, y and z.
        Vec3 p{range(-1.0f, 1.0f), range(-1.0f, 1.0f), range(-1.0f, 1.0f)};
        if (p.sqrMagnitude() <= 1.0f) return p;
    }
}

Vec2 Random::insideUnitCircle() {
    for (;;) {
        Vec2 p{range(-1.0f, 1.0f), range(-1.0f, 1.0f)};
        if (p.x * p.x + p.y * p.y <= 1.0f) return p;
    }
}

}  // namespace engine
