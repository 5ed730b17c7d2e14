/*
 * Computes a 256x256 noise image on the CPU and uploads it as a mipmapped texture. Hashed lattice
 * values are blended into value noise, four octaves of that are averaged, and two such averages
 * fill the red and green channels. Lattice coordinates wrap after a whole number of cells in each
 * octave, which is what lets the image tile under GL_REPEAT.
 */
#include "engine/render/gl/sky_noise.h"

#include <cmath>
#include <cstdint>
#include <vector>

namespace engine::render {
namespace {

constexpr int kSize = 256;

// Hashes a wrapped lattice corner to 0..1. The second modulo handles negative input: with period
// 4, x = -1 gives -1, then 3.
float lattice(int x, int y, int period, uint32_t seed) {
    x = ((x % period) + period) % period;
    y = ((y % period) + period) % period;
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return static_cast<float>(h & 0xFFFF) / 65535.0f;
}

// Value noise that repeats every `period` lattice cells.
float tiledNoise(float x, float y, int period, uint32_t seed) {
    int ix = static_cast<int>(std::floor(x)), iy = static_cast<int>(std::floor(y));
    float fx = x - static_cast<float>(ix), fy = y - static_cast<float>(iy);
    fx = fx * fx * (3 - 2 * fx);
    fy = fy * fy * (3 - 2 * fy);
    float a = lattice(ix, iy, period, seed), b = lattice(ix + 1, iy, period, seed);
    float c = lattice(ix, iy + 1, period, seed), d = lattice(ix + 1, iy + 1, period, seed);
    return (a + (b - a) * fx) * (1 - fy) + (c + (d - c) * fx) * fy;
}

float tiledFbm(float u, float v, int basePeriod, uint32_t seed) {
    float sum = 0, amp = 0.5f, norm = 0;
    int period = basePeriod;
    for (int o = 0; o < 4; ++o) {
        // u = 0 and u = 1 land on the same wrapped corner because `period` is whole; a fractional
        // count would leave a seam.
        sum += amp * tiledNoise(u * static_cast<float>(period), v * static_cast<float>(period), period,
                                seed + static_cast<uint32_t>(o));
        norm += amp;
        amp *= 0.5f;
        period *= 2;
    }
    // The weights add up to 0.9375, so dividing restores the full 0..1 range.
    return sum / norm;
}

}  // namespace

GLuint createCloudNoiseTexture() {
    std::vector<uint8_t> px(static_cast<size_t>(kSize * kSize * 4));
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            float u = static_cast<float>(x) / kSize, v = static_cast<float>(y) / kSize;
            uint8_t* p = &px[static_cast<size_t>((y * kSize + x) * 4)];
            p[0] = static_cast<uint8_t>(std::lround(tiledFbm(u, v, 4, 11) * 255.0f));
            // Periods run 16, 32, 64, 128, so the finest cell is two texels wide.
            p[1] = static_cast<uint8_t>(std::lround(tiledFbm(u, v, 16, 23) * 255.0f));
            p[2] = 0;
            p[3] = 255;
        }
    // The caller owns the returned name, which is still bound to GL_TEXTURE_2D.
    GLuint t = 0;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kSize, kSize, 0, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    return t;
}

}  // namespace engine::render
