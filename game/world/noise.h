#pragma once
// Smooth value noise for hills, colour patches and scattered scenery; the
// same numbers come out on every machine for the same seed.

#include <algorithm>
#include <cstdint>

namespace game::world {

// In [-1, 1], smooth, one bump per unit.
float valueNoise(float x, float z, uint32_t seed);
// Octaves of value noise (each half as strong and twice as fine), in [-1, 1].
float fbm(float x, float z, int octaves, uint32_t seed);
// A repeatable number in [0, 1) for an integer and a seed.
float hash01(uint32_t v, uint32_t seed);

// A seeded stream of numbers in [0, 1).
class Dice {
public:
    explicit Dice(uint32_t seed) : seed_(seed) {}
    float next() { return hash01(n_++, seed_); }
    float range(float a, float b) { return a + (b - a) * next(); }
    int pick(int n) { return std::min(n - 1, static_cast<int>(next() * static_cast<float>(n))); }

private:
    uint32_t seed_;
    uint32_t n_ = 0;
};

}  // namespace game::world
