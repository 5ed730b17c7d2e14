#pragma once
// Appending low-poly geometry to a mesh: flat facets with vertex colours, and
// the few solids the world is made of. Faces are wound counter-clockwise seen
// from outside (outward normal = cross(c - a, b - a)); the "toward" forms take
// a direction the face should look along and wind it to match, which keeps
// generated geometry right whichever way its points come.

#include <cstdint>
#include <memory>

#include "engine/core/mesh.h"

namespace game::world {

class MeshKit {
public:
    explicit MeshKit(engine::Mesh& mesh) : mesh_(&mesh) {}

    uint32_t vertex(engine::Vec3 p, engine::Vec3 n, engine::Color c);
    void triangle(uint32_t a, uint32_t b, uint32_t c);
    // A shared-vertex quad (smooth strips): corners in order round the face.
    void quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d);

    // Flat facets with vertices of their own, wound to face `toward`.
    void facet(engine::Vec3 a, engine::Vec3 b, engine::Vec3 c, engine::Color color, engine::Vec3 toward);
    void facet(engine::Vec3 a, engine::Vec3 b, engine::Vec3 c, engine::Vec3 d, engine::Color color,
               engine::Vec3 toward);

    // Solids placed by `m`: a box centred on the origin; a box with its edges cut
    // at 45 degrees by `bevel`; an upright cylinder (or prism) and cone from y = 0.
    void box(const engine::Mat4& m, engine::Vec3 size, engine::Color color);
    void bevelBox(const engine::Mat4& m, engine::Vec3 size, float bevel, engine::Color color);
    void cylinder(const engine::Mat4& m, float radius, float height, int segments, engine::Color color,
                  bool smooth = false);
    void cone(const engine::Mat4& m, float radius, float height, int segments, engine::Color color);
    // Another mesh moved by `m`, its colours multiplied by `tint`.
    void append(const engine::Mesh& other, const engine::Mat4& m, engine::Color tint = engine::Color::white());

    engine::Mesh& mesh() { return *mesh_; }

private:
    engine::Mesh* mesh_;
};

// Outward unit normal of a triangle in the winding above.
engine::Vec3 facetNormal(engine::Vec3 a, engine::Vec3 b, engine::Vec3 c);

// A colour scaled in brightness (shade < 1 darker), alpha kept.
engine::Color shade(engine::Color c, float factor);
// Between two colours, t clamped to [0, 1] (opaque).
engine::Color mixColor(engine::Color a, engine::Color b, float t);

}  // namespace game::world
