/*
 * Turns a grid of corner heights into a flat-shaded mesh, answers height and slope queries on it,
 * and makes noise for shaping hills. heightAt() and terrain() cut each cell along the same
 * diagonal, so the split must change in both together, or objects placed by height would sink into
 * or float above the drawn ground. fbm() layers valueNoise(), which blends hashed values of the
 * lattice corners.
 */
#include "engine/render/terrain_mesh.h"

#include <algorithm>
#include <cmath>

#include "engine/render/mesh_builder.h"

namespace engine::meshes {

// heights is sized from the clamped members, not the arguments, which works because columns and
// rows are declared before it. The lower bounds keep at least one cell and a non-zero divisor for
// heightAt().
Heightfield::Heightfield(int c, int r, float size, Vec3 o)
    : columns(std::max(c, 1)),
      rows(std::max(r, 1)),
      cellSize(std::max(size, 1e-3f)),
      origin(o),
      heights(static_cast<size_t>((columns + 1) * (rows + 1)), 0.0f) {}

float Heightfield::heightAt(float x, float z) const {
    if (heights.empty()) return origin.y;
    float gx = std::clamp((x - origin.x) / cellSize, 0.0f, static_cast<float>(columns));
    float gz = std::clamp((z - origin.z) / cellSize, 0.0f, static_cast<float>(rows));
    // On the far edge the index steps back one cell: with 4 columns and gx = 4, i is 3 and fx is
    // 1, so i + 1 stays within the grid.
    int i = std::min(static_cast<int>(gx), columns - 1), j = std::min(static_cast<int>(gz), rows - 1);
    float fx = gx - static_cast<float>(i), fz = gz - static_cast<float>(j);
    float h00 = at(i, j), h10 = at(i + 1, j), h01 = at(i, j + 1), h11 = at(i + 1, j + 1);
    // The cell is split along its (0,0)-(1,1) diagonal, as terrain() draws it.
    float h = fx >= fz ? h00 + fx * (h10 - h00) + fz * (h11 - h10) : h00 + fz * (h01 - h00) + fx * (h11 - h01);
    return origin.y + h;
}

Vec3 Heightfield::normalAt(float x, float z) const {
    float e = cellSize * 0.5f;
    float dx = heightAt(x + e, z) - heightAt(x - e, z);
    float dz = heightAt(x, z + e) - heightAt(x, z - e);
    return Vec3{-dx, 2.0f * e, -dz}.normalized();
}

std::shared_ptr<Mesh> terrain(const Heightfield& f, const TerrainStyle& style) {
    auto mesh = std::make_shared<Mesh>();
    if (f.heights.size() != static_cast<size_t>((f.columns + 1) * (f.rows + 1))) return mesh;
    MeshBuilder b(*mesh);
    auto p = [&](int i, int j) {
        return Vec3{f.origin.x + static_cast<float>(i) * f.cellSize, f.origin.y + f.at(i, j),
                    f.origin.z + static_cast<float>(j) * f.cellSize};
    };
    auto uv = [&](Vec3 q) { return Vec2{q.x * style.uvScale, -q.z * style.uvScale}; };
    auto facet = [&](Vec3 a, Vec3 c1, Vec3 c2) {
        Vec3 n = faceNormal(a, c1, c2);
        Color col = style.color ? style.color((a + c1 + c2) * (1.0f / 3.0f), n) : Color::white();
        b.flatTriangle(a, c1, c2, col, uv(a), uv(c1), uv(c2));
    };
    for (int j = 0; j < f.rows; ++j)
        for (int i = 0; i < f.columns; ++i) {
            Vec3 a = p(i, j), bb = p(i + 1, j), c = p(i + 1, j + 1), d = p(i, j + 1);
            facet(a, bb, c);
            facet(a, c, d);
        }
    return mesh;
}

namespace {
float hash(int x, int z, uint32_t seed) {
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(z) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    // The low 24 bits fit a float exactly; 0 maps to -1 and 0xFFFFFF to 1.
    return static_cast<float>(h & 0xFFFFFF) / static_cast<float>(0xFFFFFF) * 2.0f - 1.0f;
}
}  // namespace

float valueNoise(float x, float z, uint32_t seed) {
    float fx = std::floor(x), fz = std::floor(z);
    int ix = static_cast<int>(fx), iz = static_cast<int>(fz);
    float tx = x - fx, tz = z - fz;
    // Eases the fraction so that the slope is zero at both ends and no crease shows at the lattice
    // lines: 0.25 becomes 0.15625.
    tx = tx * tx * (3 - 2 * tx);
    tz = tz * tz * (3 - 2 * tz);
    float a = hash(ix, iz, seed), b = hash(ix + 1, iz, seed), c = hash(ix, iz + 1, seed),
          d = hash(ix + 1, iz + 1, seed);
    return a + (b - a) * tx + (c - a) * tz + (a - b - c + d) * tx * tz;
}

float fbm(float x, float z, int octaves, uint32_t seed) {
    float sum = 0, amp = 1, norm = 0;
    for (int o = 0; o < std::max(octaves, 1); ++o) {
        sum += valueNoise(x, z, seed + static_cast<uint32_t>(o) * 131u) * amp;
        // Dividing by the summed weights keeps the result in [-1, 1]: three octaves weigh 1 + 0.5
        // + 0.25 = 1.75.
        norm += amp;
        amp *= 0.5f;
        x = x * 2.03f + 17.1f;
        z = z * 2.03f - 9.7f;
    }
    return sum / norm;
}

}  // namespace engine::meshes
