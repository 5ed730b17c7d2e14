/*
 * Generates vertex and index data for primitive shapes and merges meshes into one. The shape
 * functions create a Mesh, wrap it in a MeshBuilder and feed it faces, either directly or through
 * helpers that sweep rings around the y axis, close the ends or turn faces outward. Flat faces get
 * vertices of their own, while smooth surfaces share vertices between neighbouring triangles.
 * Winding matters throughout, since flat normals are computed from corner order.
 */
#include "engine/render/mesh_builder.h"

#include <algorithm>
#include <cmath>

namespace engine::meshes {

// For a = (0,0,0), b = (1,0,0), c = (0,1,0) the result is (0,0,-1): these corners face the viewer
// who looks along +z.
Vec3 faceNormal(Vec3 a, Vec3 b, Vec3 c) { return cross(c - a, b - a).normalized(); }

// Pushes to the four vertex arrays together so that one index is valid in each of them, and
// returns that index for use in triangle().
uint32_t MeshBuilder::vertex(Vec3 position, Vec3 normal, Vec2 uv, Color color) {
    auto i = static_cast<uint32_t>(mesh_.positions.size());
    mesh_.positions.push_back(position);
    mesh_.normals.push_back(normal);
    mesh_.uvs.push_back(uv);
    mesh_.colors.push_back(color);
    return i;
}

void MeshBuilder::triangle(uint32_t a, uint32_t b, uint32_t c) { mesh_.indices.insert(mesh_.indices.end(), {a, b, c}); }

// Splits along the a-c diagonal; both halves start at a and keep the winding of the quad.
void MeshBuilder::quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    triangle(a, b, c);
    triangle(a, c, d);
}

void MeshBuilder::flatTriangle(Vec3 a, Vec3 b, Vec3 c, Color color, Vec2 uva, Vec2 uvb, Vec2 uvc) {
    Vec3 n = faceNormal(a, b, c);
    // A unit normal has squared length 1 and a collapsed triangle's is near 0, so 0.5 separates
    // them with a wide margin.
    if (n.sqrMagnitude() < 0.5f) return;  // degenerate
    // C++ leaves the order of argument evaluation open, so the three vertices may be stored in a
    // different order, but each returned index still names its own corner.
    triangle(vertex(a, n, uva, color), vertex(b, n, uvb, color), vertex(c, n, uvc, color));
}

void MeshBuilder::flatQuad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Color color, Vec2 uv0, Vec2 uv1) {
    Vec3 n = faceNormal(a, b, c);
    // When a, b and c lie on one line, for instance because two of them coincide, the other half
    // can still supply the normal.
    if (n.sqrMagnitude() < 0.5f) n = faceNormal(a, c, d);
    if (n.sqrMagnitude() < 0.5f) return;
    // Texture rows run from the top: uv0 is the top-left corner (d).
    uint32_t ia = vertex(a, n, {uv0.x, uv1.y}, color);
    uint32_t ib = vertex(b, n, {uv1.x, uv1.y}, color);
    uint32_t ic = vertex(c, n, {uv1.x, uv0.y}, color);
    uint32_t id = vertex(d, n, {uv0.x, uv0.y}, color);
    quad(ia, ib, ic, id);
}

// Triangles with an index outside the vertex array are dropped, and missing uvs or colours become
// zero and white. Sharing is lost: a cube of 8 vertices and 12 triangles comes out with 36
// vertices.
Mesh flatShaded(const Mesh& src) {
    Mesh out;
    MeshBuilder b(out);
    size_t n = src.positions.size();
    for (size_t i = 0; i + 2 < src.indices.size(); i += 3) {
        uint32_t t[3] = {src.indices[i], src.indices[i + 1], src.indices[i + 2]};
        if (t[0] >= n || t[1] >= n || t[2] >= n) continue;
        Vec3 normal = faceNormal(src.positions[t[0]], src.positions[t[1]], src.positions[t[2]]);
        auto first = static_cast<uint32_t>(out.positions.size());
        for (uint32_t v : t)
            b.vertex(src.positions[v], normal, v < src.uvs.size() ? src.uvs[v] : Vec2{},
                     v < src.colors.size() ? src.colors[v] : Color::white());
        b.triangle(first, first + 1, first + 2);
    }
    return out;
}

// A source without normals is flattened first and appended in a second call. That call cannot
// recurse again, because the flattened copy either has normals or has no vertices at all.
void MeshBuilder::append(const Mesh& other, const Mat4& m, Color tint) {
    if (other.normals.empty() && !other.positions.empty()) {
        append(flatShaded(other), m, tint);
        return;
    }
    auto base = static_cast<uint32_t>(mesh_.positions.size());
    // Normals go through the inverse transpose so non-uniform scale keeps them upright.
    Mat4 inv = m.inverse();
    // Multiplies by the transpose of the inverse's 3x3 part, leaving translation out. With x
    // scaled by 2, the normal (1,1,0) becomes (0.5,1,0) before normalizing, which stays
    // perpendicular to the stretched surface.
    auto normalOf = [&](Vec3 n) {
        Vec3 r{inv.at(0, 0) * n.x + inv.at(1, 0) * n.y + inv.at(2, 0) * n.z,
               inv.at(0, 1) * n.x + inv.at(1, 1) * n.y + inv.at(2, 1) * n.z,
               inv.at(0, 2) * n.x + inv.at(1, 2) * n.y + inv.at(2, 2) * n.z};
        return r.normalized();
    };
    // Keep every array either empty or full; a zero normal means "flat from the face".
    bool wantNormals = !mesh_.normals.empty() || !other.normals.empty() || base == 0;
    // Pads vertices that were added earlier without these attributes, so that the new entries line
    // up with their positions.
    if (wantNormals) mesh_.normals.resize(base);
    mesh_.uvs.resize(base);
    mesh_.colors.resize(base, Color::white());
    for (size_t i = 0; i < other.positions.size(); ++i) {
        mesh_.positions.push_back(m.transformPoint(other.positions[i]));
        if (wantNormals) mesh_.normals.push_back(i < other.normals.size() ? normalOf(other.normals[i]) : Vec3{});
        mesh_.uvs.push_back(i < other.uvs.size() ? other.uvs[i] : Vec2{});
        mesh_.colors.push_back((i < other.colors.size() ? other.colors[i] : Color::white()) * tint);
    }
    // A mirroring transform turns the winding inside out; swap to keep it outward.
    Vec3 cx{m.at(0, 0), m.at(1, 0), m.at(2, 0)}, cy{m.at(0, 1), m.at(1, 1), m.at(2, 1)},
        cz{m.at(0, 2), m.at(1, 2), m.at(2, 2)};
    // A negative determinant means a mirror: scale (-1,1,1) gives cross(cx, cy) = (0,0,-1) and a
    // dot product of -1.
    bool mirrored = dot(cross(cx, cy), cz) < 0;
    for (size_t i = 0; i + 2 < other.indices.size(); i += 3) {
        // Source indices count from zero, so they shift by the vertices already present: with base
        // 24, index 3 becomes 27.
        uint32_t a = other.indices[i] + base, b = other.indices[i + 1] + base, c = other.indices[i + 2] + base;
        if (mirrored) std::swap(b, c);
        triangle(a, b, c);
    }
}

namespace {

std::shared_ptr<Mesh> newMesh() { return std::make_shared<Mesh>(); }

// A quad of four points on a convex solid around the origin, wound outward.
void outwardQuad(MeshBuilder& b, Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, Color color) {
    Vec3 centre = (p0 + p1 + p2 + p3) * 0.25f;
    // Seen from the origin, the face's centre points outward, so a normal against it means
    // reversed order. Swapping two opposite corners reverses the winding but keeps the outline;
    // the points must therefore be given in order around it.
    if (dot(faceNormal(p0, p1, p2), centre) < 0) std::swap(p1, p3);
    b.flatQuad(p0, p1, p2, p3, color);
}

void outwardTriangle(MeshBuilder& b, Vec3 p0, Vec3 p1, Vec3 p2, Color color) {
    Vec3 centre = (p0 + p1 + p2) * (1.0f / 3.0f);
    if (dot(faceNormal(p0, p1, p2), centre) < 0) std::swap(p1, p2);
    b.flatTriangle(p0, p1, p2, color);
}

// One ring of a surface of revolution: radius, height and the (radial, up)
// components of its normal.
struct Ring {
    // nr and ny need not have unit length, since lathe() normalizes them; flat sides ignore them.
    float radius, y, nr, ny;
};

// Sweeps rings (bottom to top) around the y axis.
void lathe(MeshBuilder& b, const std::vector<Ring>& rings, int segments, bool flat, Color color) {
    // Fewer than three segments cannot enclose a volume. `rings` must not be empty, as its first
    // and last entries are read below.
    segments = std::max(segments, 3);
    auto point = [&](const Ring& r, int i) {
        float t = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(segments);
        return Vec3{r.radius * std::cos(t), r.y, r.radius * std::sin(t)};
    };
    auto normal = [&](const Ring& r, int i) {
        float t = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(segments);
        return Vec3{r.nr * std::cos(t), r.ny, r.nr * std::sin(t)}.normalized();
    };
    // The lower limit avoids a division by zero when the rings share one height.
    float vSpan = std::max(rings.back().y - rings.front().y, 1e-4f);
    if (flat) {
        for (size_t j = 0; j + 1 < rings.size(); ++j)
            for (int i = 0; i < segments; ++i) {
                Vec3 a = point(rings[j], i), bb = point(rings[j], i + 1);
                Vec3 c = point(rings[j + 1], i + 1), d = point(rings[j + 1], i);
                // At a pole two corners of the quad coincide, so a single triangle is emitted: c
                // equals d at an upper pole, a equals bb at a lower one.
                if (rings[j + 1].radius < 1e-5f)
                    b.flatTriangle(a, bb, c, color);
                else if (rings[j].radius < 1e-5f)
                    b.flatTriangle(a, c, d, color);
                else
                    b.flatQuad(a, bb, c, d, color);
            }
        return;
    }
    // The builder may already hold vertices, so ring indices are offset from here.
    auto first = static_cast<uint32_t>(b.mesh().positions.size());
    for (const Ring& r : rings)
        for (int i = 0; i <= segments; ++i)
            b.vertex(point(r, i), normal(r, i),
                     {static_cast<float>(i) / static_cast<float>(segments), 1.0f - (r.y - rings.front().y) / vSpan},
                     color);
    // A ring has segments + 1 vertices, the last repeating the first position with u = 1 instead
    // of 0 so the texture closes without running backwards. With 16 segments, ring 1 starts at
    // first + 17.
    auto at = [&](size_t j, int i) { return first + static_cast<uint32_t>(j * static_cast<size_t>(segments + 1) + i); };
    for (size_t j = 0; j + 1 < rings.size(); ++j)
        for (int i = 0; i < segments; ++i) {
            // Skip the degenerate half of a quad at a pole.
            if (rings[j].radius > 1e-5f) b.triangle(at(j, i), at(j, i + 1), at(j + 1, i + 1));
            if (rings[j + 1].radius > 1e-5f) b.triangle(at(j, i), at(j + 1, i + 1), at(j + 1, i));
        }
}

// Builds a fan around a centre vertex. The rim has its own vertices with a vertical normal, which
// keeps the edge to the side surface sharp.
void cap(MeshBuilder& b, float radius, float y, int segments, bool up, Color color) {
    Vec3 n{0, up ? 1.0f : -1.0f, 0};
    uint32_t centre = b.vertex({0, y, 0}, n, {0.5f, 0.5f}, color);
    auto first = static_cast<uint32_t>(b.mesh().positions.size());
    for (int i = 0; i <= segments; ++i) {
        float t = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(segments);
        float c = std::cos(t), s = std::sin(t);
        // Maps the disc onto the circle inscribed in the texture: angle 0 gives uv (1, 0.5).
        b.vertex({radius * c, y, radius * s}, n, {0.5f + 0.5f * c, 0.5f - 0.5f * s}, color);
    }
    for (int i = 0; i < segments; ++i) {
        // q is valid for the last segment too, because the rim repeats its first point.
        uint32_t p = first + static_cast<uint32_t>(i), q = p + 1;
        if (up)
            b.triangle(centre, p, q);
        else
            b.triangle(centre, q, p);
    }
}

}  // namespace

std::shared_ptr<Mesh> box(Vec3 size, Color color) {
    auto m = newMesh();
    MeshBuilder b(*m);
    Vec3 h = size * 0.5f;
    // Each face: outward normal n and the face's up v; right is cross(n, v).
    const Vec3 faces[6][2] = {{{1, 0, 0}, {0, 1, 0}},  {{-1, 0, 0}, {0, 1, 0}}, {{0, 0, 1}, {0, 1, 0}},
                              {{0, 0, -1}, {0, 1, 0}}, {{0, 1, 0}, {0, 0, 1}},  {{0, -1, 0}, {0, 0, 1}}};
    for (const auto& f : faces) {
        Vec3 n = f[0], v = f[1], u = cross(n, v);
        // For size (2,4,6) and the +x face, c = (1,0,0), hu = (0,0,3) and hv = (0,2,0), so the
        // first corner is (1,-2,-3).
        Vec3 c = scale(n, h), hu = scale(u, h), hv = scale(v, h);
        b.flatQuad(c - hu - hv, c + hu - hv, c + hu + hv, c - hu + hv, color);
    }
    return m;
}

std::shared_ptr<Mesh> bevelBox(Vec3 size, float bevel, Color color) {
    Vec3 h = size * 0.5f;
    // The bevel stays just below the smallest half extent, so the six main faces keep some area;
    // size (2,1,4) with bevel 0.8 is limited to 0.4995.
    float bv = std::clamp(bevel, 0.0f, std::min({h.x, h.y, h.z}) * 0.999f);
    if (bv <= 1e-5f) return box(size, color);
    auto m = newMesh();
    MeshBuilder b(*m);
    // Three points per corner, one on each face that meets there.
    auto px = [&](float sx, float sy, float sz) { return Vec3{sx * h.x, sy * (h.y - bv), sz * (h.z - bv)}; };
    // For size (2,2,2) and bevel 0.25, the corner (1,1,1) yields px (1,0.75,0.75), py
    // (0.75,1,0.75) and pz (0.75,0.75,1).
    auto py = [&](float sx, float sy, float sz) { return Vec3{sx * (h.x - bv), sy * h.y, sz * (h.z - bv)}; };
    auto pz = [&](float sx, float sy, float sz) { return Vec3{sx * (h.x - bv), sy * (h.y - bv), sz * h.z}; };
    // Six main faces come first, then twelve edge strips, then eight corner triangles. The outward
    // helpers fix the winding, which would otherwise flip with the signs.
    for (float s : {-1.0f, 1.0f}) {
        outwardQuad(b, px(s, -1, -1), px(s, 1, -1), px(s, 1, 1), px(s, -1, 1), color);
        outwardQuad(b, py(-1, s, -1), py(1, s, -1), py(1, s, 1), py(-1, s, 1), color);
        outwardQuad(b, pz(-1, -1, s), pz(1, -1, s), pz(1, 1, s), pz(-1, 1, s), color);
    }
    for (float s : {-1.0f, 1.0f})
        for (float t : {-1.0f, 1.0f}) {
            outwardQuad(b, px(s, t, -1), px(s, t, 1), py(s, t, 1), py(s, t, -1), color);  // edges along z
            outwardQuad(b, px(s, -1, t), px(s, 1, t), pz(s, 1, t), pz(s, -1, t), color);  // along y
            outwardQuad(b, py(-1, s, t), py(1, s, t), pz(1, s, t), pz(-1, s, t), color);  // along x
        }
    for (float sx : {-1.0f, 1.0f})
        for (float sy : {-1.0f, 1.0f})
            for (float sz : {-1.0f, 1.0f}) outwardTriangle(b, px(sx, sy, sz), py(sx, sy, sz), pz(sx, sy, sz), color);
    return m;
}

std::shared_ptr<Mesh> cylinder(float radius, float height, int segments, bool flat, Color color) {
    auto m = newMesh();
    MeshBuilder b(*m);
    float h = height * 0.5f;
    lathe(b, {{radius, -h, 1, 0}, {radius, h, 1, 0}}, segments, flat, color);
    // Segments are limited to 3 here as in lathe(), so the cap rims meet the side.
    cap(b, radius, h, std::max(segments, 3), true, color);
    cap(b, radius, -h, std::max(segments, 3), false, color);
    return m;
}

std::shared_ptr<Mesh> cone(float radius, float height, int segments, Color color) {
    auto m = newMesh();
    MeshBuilder b(*m);
    // The tip is a ring of radius 0, so the sides become triangles. They are flat, with normals
    // taken from the corners.
    lathe(b, {{radius, 0, height, radius}, {0, height, height, radius}}, segments, true, color);
    cap(b, radius, 0, std::max(segments, 3), false, color);
    return m;
}

namespace {
// Rings of a hemisphere-capped shape: `rings` steps per half, the halves
// pulled apart by `straight` (0 for a sphere).
std::vector<Ring> roundRings(float radius, float straight, int rings) {
    // Both halves run from -90 to 0 and from 0 to 90 degrees. With 2 steps a sphere gets 5 rings;
    // a capsule gets 6, because its equator appears twice and the gap between the copies forms the
    // straight side.
    rings = std::max(rings, 2);
    std::vector<Ring> out;
    for (int half = 0; half < 2; ++half)
        for (int j = 0; j <= rings; ++j) {
            if (half == 1 && j == 0 && straight <= 0) continue;  // the sphere's equator only once
            float phi =
                (half == 0 ? -0.5f * kPi : 0.0f) + 0.5f * kPi * static_cast<float>(j) / static_cast<float>(rings);
            float c = std::cos(phi), s = std::sin(phi);
            float off = half == 0 ? -straight * 0.5f : straight * 0.5f;
            out.push_back({radius * c, radius * s + off, c, s});
        }
    // The cosine of a rounded half pi is tiny but not zero, so the poles are set to exactly 0 for
    // lathe()'s pole tests.
    out.front().radius = 0;
    out.back().radius = 0;
    return out;
}
}  // namespace

std::shared_ptr<Mesh> sphere(float radius, int segments, int rings, Color color) {
    auto m = newMesh();
    MeshBuilder b(*m);
    // `rings` counts bands over the whole sphere and is halved per hemisphere: 10 gives 5 each,
    // while 9 rounds down to 4 each.
    lathe(b, roundRings(radius, 0, std::max(rings / 2, 2)), segments, false, color);
    return m;
}

std::shared_ptr<Mesh> capsule(float radius, float height, int segments, int rings, Color color) {
    auto m = newMesh();
    MeshBuilder b(*m);
    // Radius 0.5 and height 2 leave a straight part of 1. A height below twice the radius gives a
    // full sphere, which is then taller than asked.
    float straight = std::max(0.0f, height - 2.0f * radius);
    lathe(b, roundRings(radius, straight, std::max(rings / 2, 2)), segments, false, color);
    return m;
}

std::shared_ptr<Mesh> plane(Vec2 size, int subdivisions, Color color) {
    auto m = newMesh();
    MeshBuilder b(*m);
    int n = std::max(subdivisions, 1);
    for (int j = 0; j <= n; ++j)
        for (int i = 0; i <= n; ++i) {
            float u = static_cast<float>(i) / static_cast<float>(n), v = static_cast<float>(j) / static_cast<float>(n);
            // size.y is the extent along z, and v is flipped so the texture's top row lies at the
            // +z edge.
            b.vertex({(u - 0.5f) * size.x, 0, (v - 0.5f) * size.y}, {0, 1, 0}, {u, 1.0f - v}, color);
        }
    // Neighbouring cells share vertices: n = 2 makes 9 vertices in rows of 3, so at(1, 2) is 7.
    auto at = [&](int i, int j) { return static_cast<uint32_t>(j * (n + 1) + i); };
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) b.quad(at(i, j), at(i + 1, j), at(i + 1, j + 1), at(i, j + 1));
    return m;
}

std::shared_ptr<Mesh> quad(Vec2 size, Color color) {
    auto m = newMesh();
    MeshBuilder b(*m);
    float x = size.x * 0.5f, y = size.y * 0.5f;
    // This corner order is what makes the normal point to -z.
    b.flatQuad({-x, -y, 0}, {x, -y, 0}, {x, y, 0}, {-x, y, 0}, color);
    return m;
}

}  // namespace engine::meshes
