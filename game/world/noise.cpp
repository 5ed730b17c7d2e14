/*
 * Repeatable noise from integer hashing: mix scrambles bits, lattice turns a whole-number grid
 * corner into a value, valueNoise blends the four corners round a point, and fbm sums octaves of
 * that. No state is kept between calls, so a result depends on the arguments alone.
 */
#include "game/world/noise.h"

#include <cmath>

namespace game::world {

namespace {
uint32_t mix(uint32_t h) {
    h ^= h >> 16;
    h *= 0x7feb352dU;
    h ^= h >> 15;
    h *= 0x846ca68bU;
    h ^= h >> 16;
    return h;
}
float lattice(int x, int z, uint32_t seed) {
    const uint32_t h = mix(static_cast<uint32_t>(x) * 0x8da6b343U ^ static_cast<uint32_t>(z) * 0xd8163841U ^ seed);
    // The low 24 bits over 2^23 run from 0 to just under 2, so this lands in [-1, 1).
    return static_cast<float>(h & 0xFFFFFF) / static_cast<float>(0x800000) - 1.0f;
}
float fade(float t) { return t * t * (3 - 2 * t); }
}  // namespace

float hash01(uint32_t v, uint32_t seed) {
    return static_cast<float>(mix(v * 0x9E3779B9U ^ mix(seed)) & 0xFFFFFF) / static_cast<float>(0x1000000);
}

float valueNoise(float x, float z, uint32_t seed) {
    const float fx = std::floor(x), fz = std::floor(z);
    const int ix = static_cast<int>(fx), iz = static_cast<int>(fz);
    const float tx = fade(x - fx), tz = fade(z - fz);
    const float a = lattice(ix, iz, seed), b = lattice(ix + 1, iz, seed);
    const float c = lattice(ix, iz + 1, seed), d = lattice(ix + 1, iz + 1, seed);
    const float top = a + (b - a) * tx, bottom = c + (d - c) * tx;
    return top + (bottom - top) * tz;
}

float fbm(float x, float z, int octaves, uint32_t seed) {
    float sum = 0, amp = 1, norm = 0;
    for (int o = 0; o < octaves; ++o) {
        sum += valueNoise(x, z, seed + static_cast<uint32_t>(o) * 1013U) * amp;
        norm += amp;
        amp *= 0.5f;
        x *= 2.03f;
        z *= 2.03f;
    }
    // Dividing by the summed weights, 1.75 for three octaves, keeps one octave's range.
    return norm > 0 ? sum / norm : 0.0f;
}

}  // namespace game::world
