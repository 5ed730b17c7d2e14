// Bullet shapes from the collider components. Scale is baked into each shape;
// static triangle meshes are shared between colliders of the same mesh.

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>
#include <BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/core/log.h"
#include "engine/physics/world_impl.h"

namespace engine::physics_detail {
namespace {

// Turns a collider and its object's scale into a Bullet shape, an offset and, for most kinds, a
// volume. buildShape picks the branch by the collider's type, clamps sizes through positive, and
// returns without a shape when mesh or height data is unusable. Static triangle meshes come from a
// cache shared by mesh and version, with scale added by a wrapper; other shapes carry their own
// size. Shapes that point into arrays own those arrays. dampingFor stands apart and converts drag
// into Bullet's damping.
Vec3 absScale(Vec3 s) { return {std::abs(s.x), std::abs(s.y), std::abs(s.z)}; }
float maxOf(Vec3 s) { return std::max({s.x, s.y, s.z}); }
// Zero, negative, NaN and infinite sizes all become 0.0001, so no shape ends up flat or inside
// out.
float positive(float v) { return std::isfinite(v) && v > 1e-4f ? v : 1e-4f; }

// Keeps a triangle mesh's arrays alive as long as its shape.
struct MeshShape : btBvhTriangleMeshShape {
    // The base is built first, while arrays still holds the pointer; the members take ownership
    // afterwards. Moving the vectors keeps their buffers in place, so the raw addresses stored in
    // the index array stay valid.
    MeshShape(std::unique_ptr<btTriangleIndexVertexArray> arrays, std::vector<btScalar> v, std::vector<int> i)
        : btBvhTriangleMeshShape(arrays.get(), true),
          arrays_(std::move(arrays)),
          vertices_(std::move(v)),
          indices_(std::move(i)) {}
    std::unique_ptr<btTriangleIndexVertexArray> arrays_;
    std::vector<btScalar> vertices_;
    std::vector<int> indices_;
};

std::shared_ptr<btBvhTriangleMeshShape> triangleMesh(const Mesh& mesh) {
    // One shape per mesh and version: a city repeats the same props many times.
    struct Entry {
        std::weak_ptr<btBvhTriangleMeshShape> shape;
        uint32_t version;
    };
    // Weak pointers let a shape die with its last collider. A changed version makes a new shape,
    // while colliders holding the old one keep it alive until they are rebuilt.
    static std::map<const Mesh*, Entry> cache;
    auto it = cache.find(&mesh);
    if (it != cache.end() && it->second.version == mesh.version)
        if (auto s = it->second.shape.lock()) return s;
    std::vector<btScalar> v;
    v.reserve(mesh.positions.size() * 3);
    for (Vec3 p : mesh.positions) v.insert(v.end(), {p.x, p.y, p.z});
    std::vector<int> idx;
    idx.reserve(mesh.indices.size());
    for (uint32_t i : mesh.indices) idx.push_back(static_cast<int>(i));
    btIndexedMesh part;
    // Three indices make a triangle, so 36 indices give 12.
    part.m_numTriangles = static_cast<int>(idx.size() / 3);
    part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(idx.data());
    part.m_triangleIndexStride = 3 * sizeof(int);
    part.m_numVertices = static_cast<int>(mesh.positions.size());
    part.m_vertexBase = reinterpret_cast<const unsigned char*>(v.data());
    part.m_vertexStride = 3 * sizeof(btScalar);
    auto arrays = std::make_unique<btTriangleIndexVertexArray>();
    arrays->addIndexedMesh(part, PHY_INTEGER);
    auto shape = std::make_shared<MeshShape>(std::move(arrays), std::move(v), std::move(idx));
    cache[&mesh] = {shape, mesh.version};
    return shape;
}

// A convex hull needs points alone. A triangle mesh also needs whole triangles and indices within
// the vertex array, because Bullet reads through them unchecked.
bool meshUsable(const MeshCollider& c) {
    if (!c.mesh || c.mesh->positions.empty()) return false;
    if (c.convex) return true;
    if (c.mesh->indices.size() < 3 || c.mesh->indices.size() % 3 != 0) return false;
    for (uint32_t i : c.mesh->indices)
        if (i >= c.mesh->positions.size()) return false;
    return true;
}

struct HeightfieldShape : btHeightfieldTerrainShape {
    // The base gets a null data pointer because heights_ is not built yet at that moment; the body
    // then points it at the shape's own copy.
    HeightfieldShape(int w, int l, std::vector<float> h, float lo, float hi)
        : btHeightfieldTerrainShape(w, l, nullptr, 1.0f, lo, hi, 1, PHY_FLOAT, false), heights_(std::move(h)) {
        m_heightfieldDataFloat = heights_.data();
    }
    std::vector<float> heights_;
};

}  // namespace

float dampingFor(float drag, float dt) {
    // Written as a negated test so that NaN also gives 0.
    if (!(drag > 0) || !(dt > 0)) return 0;
    // Bullet keeps (1 - d)^dt of the speed each step; the engine keeps 1 / (1 + drag·dt).
    float keep = 1.0f / (1.0f + drag * dt);
    // Solves (1 - d)^dt = keep for d. With drag 1 and a step of 0.02, keep is about 0.980, its
    // 50th power about 0.372, and the damping about 0.628.
    return std::clamp(1.0f - std::pow(keep, 1.0f / dt), 0.0f, 1.0f);
}

BuiltShape buildShape(const Collider& c, Vec3 scaleIn, bool partOfBody) {
    Vec3 s = absScale(scaleIn);
    BuiltShape out;
    // Uses the signed scale, so mirroring moves the centre too: centre (1, 0, 0) at scale (-2, 1,
    // 1) lands at (-2, 0, 0). Sizes use the absolute scale.
    out.offset.setOrigin(bt::vec(scale(c.center, scaleIn)));
    if (auto* box = dynamic_cast<const BoxCollider*>(&c)) {
        // Bullet wants half extents: size 2 at scale 3 gives 3.
        Vec3 h = scale(absScale(box->size), s) * 0.5f;
        h = {positive(h.x), positive(h.y), positive(h.z)};
        out.shape = std::make_shared<btBoxShape>(bt::vec(h));
        out.volume = 8 * h.x * h.y * h.z;
    } else if (auto* sphere = dynamic_cast<const SphereCollider*>(&c)) {
        // A sphere cannot be stretched, so the largest axis scale sets its radius.
        float r = positive(std::abs(sphere->radius) * maxOf(s));
        out.shape = std::make_shared<btSphereShape>(r);
        out.volume = 4.18879f * r * r * r;
    } else if (auto* cap = dynamic_cast<const CapsuleCollider*>(&c)) {
        int axis = std::clamp(cap->direction, 0, 2);
        float along = s[axis];
        float across = axis == 0 ? std::max(s.y, s.z) : axis == 1 ? std::max(s.x, s.z) : std::max(s.x, s.y);
        float r = positive(std::abs(cap->radius) * across);
        // The collider's height includes both round caps, while Bullet wants just the straight
        // part: height 2 with radius 0.5 gives 1. When the caps already fill the height this is 0,
        // which leaves a sphere.
        float cyl = std::max(0.0f, std::abs(cap->height) * along - 2 * r);
        if (axis == 0)
            out.shape = std::make_shared<btCapsuleShapeX>(r, cyl);
        else if (axis == 1)
            out.shape = std::make_shared<btCapsuleShape>(r, cyl);
        else
            out.shape = std::make_shared<btCapsuleShapeZ>(r, cyl);
        out.volume = kPi * r * r * cyl + 4.18879f * r * r * r;
    } else if (auto* cyl = dynamic_cast<const CylinderCollider*>(&c)) {
        int axis = std::clamp(cyl->direction, 0, 2);
        float across = axis == 0 ? std::max(s.y, s.z) : axis == 1 ? std::max(s.x, s.z) : std::max(s.x, s.y);
        float r = positive(std::abs(cyl->radius) * across);
        float hh = positive(std::abs(cyl->height) * s[axis] * 0.5f);
        // Half extents hold the radius across the axis and half the height along it.
        btVector3 half(r, r, r);
        half[axis] = hh;
        if (axis == 0)
            out.shape = std::make_shared<btCylinderShapeX>(half);
        else if (axis == 1)
            out.shape = std::make_shared<btCylinderShape>(half);
        else
            out.shape = std::make_shared<btCylinderShapeZ>(half);
        out.volume = kPi * r * r * 2 * hh;
    } else if (auto* mc = dynamic_cast<const MeshCollider*>(&c)) {
        if (!meshUsable(*mc)) {
            log::warning("MeshCollider on '" + c.gameObject().path() + "': no usable mesh, the collider is left out");
            return out;
        }
        // Bullet's triangle mesh shape is meant for static geometry, so part of a moving body
        // becomes a hull.
        if (mc->convex || partOfBody) {
            if (!mc->convex)
                log::warning("MeshCollider on '" + c.gameObject().path() +
                             "': a moving body needs a convex mesh; its convex hull is used");
            auto hull = std::make_shared<btConvexHullShape>();
            // The signed scale goes straight into the points. Passing false puts off the bounds
            // update, which is done once after the loop.
            for (Vec3 p : mc->mesh->positions) hull->addPoint(bt::vec(scale(p, scaleIn)), false);
            hull->recalcLocalAabb();
            hull->optimizeConvexHull();
            out.shape = hull;
        } else {
            auto mesh = triangleMesh(*mc->mesh);
            if (approxEqual(scaleIn, Vec3::one())) {
                out.shape = mesh;
            } else {
                // The scaled wrapper holds the shared mesh shape by pointer; keep it alive with it.
                struct Scaled : btScaledBvhTriangleMeshShape {
                    // The base reads the raw pointer before keep takes over the shared one.
                    Scaled(std::shared_ptr<btBvhTriangleMeshShape> m, btVector3 sc)
                        : btScaledBvhTriangleMeshShape(m.get(), sc), keep(std::move(m)) {}
                    std::shared_ptr<btBvhTriangleMeshShape> keep;
                };
                out.shape = std::make_shared<Scaled>(mesh, bt::vec(scaleIn));
            }
        }
        // The bounding box stands in for the mesh's volume, so it is too large for most shapes: a
        // hull that fills half its box counts double.
        Vec3 lo = mc->mesh->boundsMin(), hi = mc->mesh->boundsMax();
        Vec3 e = scale(hi - lo, s);
        out.volume = e.x * e.y * e.z;
    } else if (auto* hf = dynamic_cast<const HeightfieldCollider*>(&c)) {
        // Negative counts are raised to 0 before the cast; otherwise they would wrap to huge
        // sizes.
        size_t need = static_cast<size_t>(std::max(hf->columns, 0)) * static_cast<size_t>(std::max(hf->rows, 0));
        if (hf->columns < 2 || hf->rows < 2 || hf->heights.size() != need) {
            log::warning("HeightfieldCollider on '" + c.gameObject().path() +
                         "': " + std::to_string(hf->heights.size()) + " heights for " + std::to_string(hf->columns) +
                         " x " + std::to_string(hf->rows) + " samples; the collider is left out");
            return out;
        }
        // Works on a copy, since non-finite heights are replaced by 0 and the shape needs data of
        // its own.
        std::vector<float> h = hf->heights;
        for (float& v : h)
            if (!std::isfinite(v)) v = 0;
        auto [lo, hi] = std::minmax_element(h.begin(), h.end());
        // A perfectly flat field still gets a height range of at least 0.001.
        float minH = *lo, maxH = std::max(*hi, *lo + 1e-3f);
        auto shape = std::make_shared<HeightfieldShape>(hf->columns, hf->rows, std::move(h), minH, maxH);
        float cell = positive(std::abs(hf->cellSize));
        // Bullet's samples sit one unit apart, so the cell size becomes horizontal scale; heights
        // take the object's y scale alone.
        shape->setLocalScaling(btVector3(cell * s.x, s.y, cell * s.z));
        // Bullet centres the field on the middle of its height range.
        out.offset.setOrigin(out.offset.getOrigin() + btVector3(0, (minH + maxH) * 0.5f * s.y, 0));
        out.shape = shape;
    }
    return out;
}

}  // namespace engine::physics_detail
