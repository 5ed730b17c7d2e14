/*
 * Builds meshes out of simple solids, adding to the one mesh the kit points at. Flat surfaces go
 * through facet(), which gives each its own vertices and a single normal and turns it toward a
 * direction supplied by the caller, so corners may be listed either way round. New vertices all
 * pass through vertex(), and existing ones are never moved or removed, so an index stays valid
 * while more shapes are added.
 */
#include "game/world/mesh_kit.h"

#include <algorithm>
#include <cmath>

namespace game::world {

using engine::Color;
using engine::Mat4;
using engine::Vec3;

// Taking c - a first ties the normal's sign to the winding order. With the operands swapped,
// facet() would still store outward normals but would wind its triangles the other way.
Vec3 facetNormal(Vec3 a, Vec3 b, Vec3 c) { return engine::cross(c - a, b - a).normalized(); }

// Factors above 1 brighten, with each channel stopping at 1: 0.85 * 1.2 would be 1.02 and becomes
// 1. Alpha is kept.
Color shade(Color c, float f) {
    return {std::min(1.0f, c.r * f), std::min(1.0f, c.g * f), std::min(1.0f, c.b * f), c.a};
}

Color mixColor(Color a, Color b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1};
}

// The three arrays grow together, so one index serves position, normal and colour.
uint32_t MeshKit::vertex(Vec3 p, Vec3 n, Color c) {
    const auto i = static_cast<uint32_t>(mesh_->positions.size());
    mesh_->positions.push_back(p);
    mesh_->normals.push_back(n);
    mesh_->colors.push_back(c);
    return i;
}

void MeshKit::triangle(uint32_t a, uint32_t b, uint32_t c) { mesh_->indices.insert(mesh_->indices.end(), {a, b, c}); }

// Corners must follow the outline, because the split runs along the diagonal from a to c.
void MeshKit::quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    triangle(a, b, c);
    triangle(a, c, d);
}

void MeshKit::facet(Vec3 a, Vec3 b, Vec3 c, Color color, Vec3 toward) {
    Vec3 n = facetNormal(a, b, c);
    // A proper normal has length 1, so a value this small means the corners lie on a line or
    // coincide, and there is nothing to draw.
    if (n.sqrMagnitude() < 0.5f) return;  // degenerate
    if (engine::dot(n, toward) < 0) {
        // Exchanging two corners reverses the winding, which has to agree with the negated normal.
        std::swap(b, c);
        n = -n;
    }
    triangle(vertex(a, n, color), vertex(b, n, color), vertex(c, n, color));
}

void MeshKit::facet(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Color color, Vec3 toward) {
    Vec3 n = facetNormal(a, b, c);
    // If two of the first three corners coincide, the other half of the quad may still have an
    // area and supplies the normal.
    if (n.sqrMagnitude() < 0.5f) n = facetNormal(a, c, d);
    if (n.sqrMagnitude() < 0.5f) return;
    if (engine::dot(n, toward) < 0) {
        // Exchanging b and d walks the same outline backwards: a, d, c, b.
        std::swap(b, d);
        n = -n;
    }
    const uint32_t ia = vertex(a, n, color), ib = vertex(b, n, color), ic = vertex(c, n, color),
                   id = vertex(d, n, color);
    quad(ia, ib, ic, id);
}

void MeshKit::box(const Mat4& m, Vec3 size, Color color) { bevelBox(m, size, 0.0f, color); }

void MeshKit::bevelBox(const Mat4& m, Vec3 size, float bevel, Color color) {
    const Vec3 h = size * 0.5f;
    // Staying just under half the smallest side keeps the inset faces from shrinking to nothing or
    // turning inside out.
    const float b = std::clamp(bevel, 0.0f, std::min({h.x, h.y, h.z}) * 0.99f);
    const Vec3 centre = m.transformPoint({});
    // A point on the box surface: its signs per axis and how far each is cut in.
    auto corner = [&](float sx, float sy, float sz, Vec3 cut) {
        return m.transformPoint({sx * (h.x - cut.x), sy * (h.y - cut.y), sz * (h.z - cut.z)});
    };
    // From the box's centre to the middle of three corners, which points outward for faces, strips
    // and corner triangles alike.
    auto out = [&](Vec3 p0, Vec3 p1, Vec3 p2) { return (p0 + p1 + p2) * (1.0f / 3.0f) - centre; };
    auto face = [&](Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3) { facet(p0, p1, p2, p3, color, out(p0, p1, p2)); };
    for (int axis = 0; axis < 3; ++axis) {
        const int u = (axis + 1) % 3, v = (axis + 2) % 3;
        for (float s : {-1.0f, 1.0f}) {
            // The main face, inset by the bevel along the two other axes.
            Vec3 q[4];
            const float su[4] = {-1, 1, 1, -1}, sv[4] = {-1, -1, 1, 1};
            for (int k = 0; k < 4; ++k) {
                float sg[3];
                Vec3 cut{};
                sg[axis] = s;
                sg[u] = su[k];
                sg[v] = sv[k];
                cut[u] = b;
                cut[v] = b;
                q[k] = corner(sg[0], sg[1], sg[2], cut);
            }
            face(q[0], q[1], q[2], q[3]);
            // A plain box is complete with its six faces.
            if (b <= 0) continue;
            // The bevel strips toward the next axis, and the corner triangles.
            for (float t : {-1.0f, 1.0f}) {
                float s1[3], s2[3];
                s1[axis] = s, s1[u] = t, s1[v] = -1;
                s2[axis] = s, s2[u] = t, s2[v] = 1;
                // The cut c1 lies on the main face's edge and c2 on the neighbouring face's edge.
                // Going only toward the next axis covers each of the twelve edges once, as 3 axes
                // * 2 sides * 2 directions.
                Vec3 c1{}, c2{};
                c1[u] = b, c1[v] = b;
                c2[axis] = b, c2[v] = b;
                face(corner(s1[0], s1[1], s1[2], c1), corner(s2[0], s2[1], s2[2], c1), corner(s2[0], s2[1], s2[2], c2),
                     corner(s1[0], s1[1], s1[2], c2));
                for (float w : {-1.0f, 1.0f}) {
                    float sg[3];
                    sg[axis] = s, sg[u] = t, sg[v] = w;
                    Vec3 ca{}, cb{}, cc{};
                    ca[u] = b, ca[v] = b;  // on the main face
                    cb[axis] = b, cb[v] = b;
                    cc[axis] = b, cc[u] = b;
                    const Vec3 pa = corner(sg[0], sg[1], sg[2], ca), pb = corner(sg[0], sg[1], sg[2], cb),
                               pc = corner(sg[0], sg[1], sg[2], cc);
                    // Each corner is reached from all three axes, so only the first one draws its
                    // triangle.
                    if (axis == 0) facet(pa, pb, pc, color, out(pa, pb, pc));
                }
            }
        }
    }
}

// Stands on the matrix's origin and rises along its y axis, so callers wanting it centred must
// shift it by half the height.
void MeshKit::cylinder(const Mat4& m, float radius, float height, int segments, Color color, bool smooth) {
    segments = std::max(3, segments);
    const Vec3 base = m.transformPoint({}), top = m.transformPoint({0, height, 0});
    const Vec3 up = (top - base).normalized();
    auto ring = [&](int k, float y) {
        const float a = 2 * engine::kPi * static_cast<float>(k) / static_cast<float>(segments);
        return m.transformPoint({std::cos(a) * radius, y, std::sin(a) * radius});
    };
    for (int k = 0; k < segments; ++k) {
        const Vec3 a0 = ring(k, 0), a1 = ring(k + 1, 0), b0 = ring(k, height), b1 = ring(k + 1, height);
        const Vec3 mid = (a0 + a1) * 0.5f;
        if (smooth) {
            // Normals point away from the axis and are the same for neighbouring segments at their
            // shared edge, which makes the side look round. The caps stay flat.
            const Vec3 n0 = (a0 - base).normalized(), n1 = (a1 - base).normalized();
            uint32_t i0 = vertex(a0, n0, color), i1 = vertex(a1, n1, color), i2 = vertex(b1, n1, color),
                     i3 = vertex(b0, n0, color);
            if (engine::dot(facetNormal(a0, a1, b1), mid - base) < 0)
                quad(i0, i1, i2, i3);
            else
                quad(i0, i3, i2, i1);
        } else {
            facet(a0, a1, b1, b0, color, mid - base);
        }
        facet(base, a0, a1, color, -up);
        facet(top, b0, b1, color, up);
    }
}

void MeshKit::cone(const Mat4& m, float radius, float height, int segments, Color color) {
    segments = std::max(3, segments);
    const Vec3 base = m.transformPoint({}), tip = m.transformPoint({0, height, 0});
    const Vec3 up = (tip - base).normalized();
    for (int k = 0; k < segments; ++k) {
        const float a0 = 2 * engine::kPi * static_cast<float>(k) / static_cast<float>(segments);
        const float a1 = 2 * engine::kPi * static_cast<float>(k + 1) / static_cast<float>(segments);
        const Vec3 p0 = m.transformPoint({std::cos(a0) * radius, 0, std::sin(a0) * radius});
        const Vec3 p1 = m.transformPoint({std::cos(a1) * radius, 0, std::sin(a1) * radius});
        // The horizontal direction to the middle of the base edge is enough to tell the outer side
        // of the slope.
        facet(p0, p1, tip, color, (p0 + p1) * 0.5f - base);
        facet(base, p0, p1, color, -up);
    }
}

// Copies another mesh into this one, placed by m. It must not be the kit's own mesh, which grows
// while the loop reads its size.
void MeshKit::append(const engine::Mesh& other, const Mat4& m, Color tint) {
    const auto base = static_cast<uint32_t>(mesh_->positions.size());
    for (size_t i = 0; i < other.positions.size(); ++i) {
        // Normals are brought back to unit length in case m scales. Vertices lacking a normal get
        // straight up, and those lacking a colour get the plain tint.
        const Vec3 n = i < other.normals.size() ? m.transformVector(other.normals[i]).normalized() : Vec3::up();
        const Color c = i < other.colors.size() ? other.colors[i] * tint : tint;
        vertex(m.transformPoint(other.positions[i]), n, c);
    }
    // The other mesh counts its vertices from 0, so each index moves up by the number already
    // here: with 100 present, index 3 becomes 103.
    for (uint32_t idx : other.indices) mesh_->indices.push_back(base + idx);
}

}  // namespace game::world
