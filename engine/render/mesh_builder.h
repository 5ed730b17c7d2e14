#pragma once
// Building meshes in code: a small builder, the primitive shapes and merging.
// Winding: triangles are counter-clockwise seen from outside, as the renderer
// and the physics layer expect. In our axes (x right, y up, z forward) that
// makes the outward normal cross(c - a, b - a); faceNormal says it once.

#include <memory>

#include "engine/core/mesh.h"

namespace engine::meshes {

// Outward unit normal of a triangle wound counter-clockwise seen from outside.
Vec3 faceNormal(Vec3 a, Vec3 b, Vec3 c);

class MeshBuilder {
public:
    explicit MeshBuilder(Mesh& mesh) : mesh_(mesh) {}

    uint32_t vertex(Vec3 position, Vec3 normal, Vec2 uv = {}, Color color = Color::white());
    void triangle(uint32_t a, uint32_t b, uint32_t c);
    // Corners counter-clockwise seen from outside.
    void quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d);

    // Faces with vertices of their own, so each is lit as one flat facet.
    void flatTriangle(Vec3 a, Vec3 b, Vec3 c, Color color, Vec2 uva = {}, Vec2 uvb = {}, Vec2 uvc = {});
    void flatQuad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Color color, Vec2 uv0 = {0, 0}, Vec2 uv1 = {1, 1});

    // Appends another mesh moved by `transform`, its colours multiplied by `tint`.
    void append(const Mesh& other, const Mat4& transform, Color tint = Color::white());

    Mesh& mesh() { return mesh_; }

private:
    Mesh& mesh_;
};

// A copy of a mesh without normals in which every triangle has vertices of its
// own, lit as one flat facet.
Mesh flatShaded(const Mesh& mesh);

// Primitives, centred on the origin unless said otherwise. Colours are vertex
// colours (multiplied with the material's colour when drawn).
std::shared_ptr<Mesh> box(Vec3 size = {1, 1, 1}, Color color = Color::white());
// A box whose edges are cut at 45 degrees by `bevel` (cars, buildings).
std::shared_ptr<Mesh> bevelBox(Vec3 size, float bevel, Color color = Color::white());
// Upright (along y); smooth sides unless `flat`.
std::shared_ptr<Mesh> cylinder(float radius = 0.5f, float height = 1.0f, int segments = 16, bool flat = false,
                               Color color = Color::white());
// Upright cone with its base at y = 0 (trees, traffic cones).
std::shared_ptr<Mesh> cone(float radius = 0.5f, float height = 1.0f, int segments = 12, Color color = Color::white());
std::shared_ptr<Mesh> sphere(float radius = 0.5f, int segments = 16, int rings = 10, Color color = Color::white());
// Upright; `height` is the whole height including both caps.
std::shared_ptr<Mesh> capsule(float radius = 0.5f, float height = 2.0f, int segments = 16, int rings = 8,
                              Color color = Color::white());
// Flat on the ground (xz), facing up; `subdivisions` cells along each side.
std::shared_ptr<Mesh> plane(Vec2 size = {10, 10}, int subdivisions = 1, Color color = Color::white());
// Upright in xy, facing -z (toward a camera that looks along +z).
std::shared_ptr<Mesh> quad(Vec2 size = {1, 1}, Color color = Color::white());

}  // namespace engine::meshes
