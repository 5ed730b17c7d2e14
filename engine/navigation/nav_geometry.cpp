/*
 * Turns a scene's colliders into one world-space triangle list for the mesh builder. The walk
 * starts at each root object and goes down through its children, handing on whether a surface or
 * obstacle marker was met above. A collider that counts is sorted by its shape, and a helper for
 * that shape moves its points to world space and appends them to the shared NavGeometry. Triangles
 * refer to vertices by their place in that one list, so each helper works from the indices its own
 * vertices received.
 */
#include "engine/navigation/nav_geometry.h"

#include <limits>
#include <string>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/nav_mesh_markers.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"

namespace engine {

// Returns the index of the new vertex: with nine floats stored after the insert, 9 / 3 - 1 gives
// 2. The first vertex sets both bounds, because the zero defaults would otherwise pull the origin
// into them.
int NavGeometry::addVertex(Vec3 p) {
    if (verts.empty()) {
        boundsMin = boundsMax = p;
    } else {
        boundsMin = {std::min(boundsMin.x, p.x), std::min(boundsMin.y, p.y), std::min(boundsMin.z, p.z)};
        boundsMax = {std::max(boundsMax.x, p.x), std::max(boundsMax.y, p.y), std::max(boundsMax.z, p.z)};
    }
    verts.insert(verts.end(), {p.x, p.y, p.z});
    return static_cast<int>(verts.size() / 3 - 1);
}

// Indices are stored as given, so callers check them first. One flag goes in for every three
// indices, which is what lets triangleCount() read the size of blocksOnly.
void NavGeometry::addTriangle(int a, int b, int c, bool blocksOnlyFlag) {
    tris.insert(tris.end(), {a, b, c});
    blocksOnly.push_back(blocksOnlyFlag ? 1 : 0);
}

void NavGeometry::addBox(const Vec3 (&corners)[8], bool blocksOnlyFlag) {
    int v[8];
    for (int i = 0; i < 8; ++i) v[i] = addVertex(corners[i]);
    // Corner index bits: 1 = +x, 2 = +y, 4 = +z.
    static constexpr int kFaces[6][4] = {{0, 1, 3, 2}, {4, 6, 7, 5}, {0, 4, 5, 1},
                                         {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 5, 7, 3}};
    // Each face lists its corners around the edge and is split along the diagonal from the first
    // to the third: {0, 1, 3, 2} becomes the triangles 0, 1, 3 and 0, 3, 2.
    for (const auto& f : kFaces) {
        addTriangle(v[f[0]], v[f[1]], v[f[2]], blocksOnlyFlag);
        addTriangle(v[f[0]], v[f[2]], v[f[3]], blocksOnlyFlag);
    }
}

namespace {

struct Walk {
    NavGeometry& out;
    uint32_t walkableLayers;
};

// Walks up the parents and puts each name in front, giving a path like root/child/object for the
// warnings.
std::string objectPath(const GameObject& go) {
    std::string path = go.name;
    for (Transform* t = go.transform().parent(); t; t = t->parent()) path = t->gameObject().name + "/" + path;
    return path;
}

void addLocalBox(NavGeometry& out, const Mat4& m, Vec3 center, Vec3 half, bool blocksOnly) {
    Vec3 corners[8];
    for (int i = 0; i < 8; ++i) {
        // The bits of i choose the signs: corner 5 is binary 101, so it takes +x, -y and +z.
        Vec3 local{i & 1 ? half.x : -half.x, i & 2 ? half.y : -half.y, i & 4 ? half.z : -half.z};
        // The centre is added before the transform, so the object's rotation and scale act on the
        // offset too and the box turns with the object.
        corners[i] = m.transformPoint(center + local);
    }
    out.addBox(corners, blocksOnly);
}

// Half extents of a shape along an axis of the object (0 x, 1 y, 2 z).
Vec3 axisShape(float radius, float halfLength, int direction) {
    Vec3 h{radius, radius, radius};
    // The clamp keeps the index inside the vector for an out-of-range direction. A capsule of
    // radius 0.5 and half length 1 along y gives (0.5, 1, 0.5); one shorter than its radius still
    // gets the full radius.
    h[std::clamp(direction, 0, 2)] = std::max(radius, halfLength);
    return h;
}

void addMesh(NavGeometry& out, const Mat4& m, const MeshCollider& c, bool blocksOnly) {
    const Mesh* mesh = c.mesh.get();
    if (!mesh) return;
    const size_t n = mesh->positions.size();
    // Only a warning: the loop condition below leaves out the remainder. With 7 indices it takes
    // the triangles at 0 and 3 and stops at 6, since 6 + 2 is not below 7.
    if (mesh->indices.size() % 3 != 0)
        log::warning("navigation: mesh of " + objectPath(c.gameObject()) + " has a partial triangle; it is left out");
    // Stays -1 until the first valid triangle, so a mesh without one adds no vertices and does not
    // stretch the bounds.
    int base = -1;
    for (size_t i = 0; i + 2 < mesh->indices.size(); i += 3) {
        uint32_t a = mesh->indices[i], b = mesh->indices[i + 1], d = mesh->indices[i + 2];
        if (a >= n || b >= n || d >= n) {
            log::warning("navigation: mesh of " + objectPath(c.gameObject()) + " has a triangle index beyond its " +
                         std::to_string(n) + " vertices; the triangle is left out");
            continue;
        }
        if (base < 0) {
            base = static_cast<int>(out.verts.size() / 3);
            for (const Vec3& p : mesh->positions) out.addVertex(m.transformPoint(p));
        }
        // Mesh indices count from the mesh's own first vertex; base shifts them to where those
        // vertices start in the shared list.
        out.addTriangle(base + static_cast<int>(a), base + static_cast<int>(b), base + static_cast<int>(d), blocksOnly);
    }
}

void addHeightfield(NavGeometry& out, const Mat4& m, const HeightfieldCollider& c, bool blocksOnly) {
    const int cols = c.columns, rows = c.rows;
    if (cols < 2 || rows < 2) return;
    // The loops below read rows * cols heights, so a shorter array would be read past its end.
    if (c.heights.size() != static_cast<size_t>(cols) * static_cast<size_t>(rows)) {
        log::warning("navigation: heightfield of " + objectPath(c.gameObject()) + " has " +
                     std::to_string(c.heights.size()) + " heights for " + std::to_string(cols) + " x " +
                     std::to_string(rows) + " samples; it is left out");
        return;
    }
    // Samples are cellSize apart, centred on the object (plus its collider centre).
    const float x0 = -0.5f * static_cast<float>(cols - 1) * c.cellSize;
    // With 5 rows and a cell size of 2 this is -4, and the samples run from -4 to 4.
    const float z0 = -0.5f * static_cast<float>(rows - 1) * c.cellSize;
    const int base = static_cast<int>(out.verts.size() / 3);
    for (int r = 0; r < rows; ++r)
        for (int col = 0; col < cols; ++col) {
            float h = c.heights[static_cast<size_t>(r) * static_cast<size_t>(cols) + static_cast<size_t>(col)];
            Vec3 local{x0 + static_cast<float>(col) * c.cellSize, h, z0 + static_cast<float>(r) * c.cellSize};
            out.addVertex(m.transformPoint(c.center + local));
        }
    for (int r = 0; r + 1 < rows; ++r)
        for (int col = 0; col + 1 < cols; ++col) {
            // The cell's corners: b is the next column, d the next row, e both. With 4 columns and
            // base 0, row 1 and column 2 give a = 6, b = 7, d = 10, e = 11.
            int a = base + r * cols + col, b = a + 1, d = a + cols, e = d + 1;
            out.addTriangle(a, d, b, blocksOnly);
            out.addTriangle(b, d, e, blocksOnly);
        }
}

// Tries the shapes in turn; a collider of another type matches no branch and adds nothing. Round
// shapes become the box around them, in the object's own axes.
void addCollider(NavGeometry& out, const Collider& c, bool blocksOnly) {
    const Mat4 m = c.transform().localToWorldMatrix();
    if (auto* box = dynamic_cast<const BoxCollider*>(&c)) {
        addLocalBox(out, m, c.center, box->size * 0.5f, blocksOnly);
    } else if (auto* sphere = dynamic_cast<const SphereCollider*>(&c)) {
        addLocalBox(out, m, c.center, Vec3::one() * sphere->radius, blocksOnly);
    } else if (auto* capsule = dynamic_cast<const CapsuleCollider*>(&c)) {
        addLocalBox(out, m, c.center, axisShape(capsule->radius, capsule->height * 0.5f, capsule->direction),
                    blocksOnly);
    } else if (auto* cylinder = dynamic_cast<const CylinderCollider*>(&c)) {
        addLocalBox(out, m, c.center, axisShape(cylinder->radius, cylinder->height * 0.5f, cylinder->direction),
                    blocksOnly);
    } else if (auto* mesh = dynamic_cast<const MeshCollider*>(&c)) {
        addMesh(out, m, *mesh, blocksOnly);
    } else if (auto* field = dynamic_cast<const HeightfieldCollider*>(&c)) {
        addHeightfield(out, m, *field, blocksOnly);
    }
}

// The two flags are passed by value, so a marker affects its own object and those below it but not
// its siblings. Each early return leaves out the whole subtree, not just this object.
void visit(const Walk& w, const GameObject& go, bool underSurface, bool underObstacle) {
    if (!go.activeInHierarchy()) return;
    // Bodies move, and an agent must not carve a hole where it stands.
    if (go.getComponent<Rigidbody>() || go.getComponent<NavMeshAgent>()) return;
    underSurface = underSurface || go.getComponent<NavMeshSurface>();
    underObstacle = underObstacle || go.getComponent<NavMeshObstacle>();
    // The range test comes before the shift because shifting a 32-bit value by a negative count or
    // by 32 or more is undefined. With the mask 5 (binary 101), layers 0 and 2 pass and layer 1
    // does not.
    const bool onLayer = go.layer >= 0 && go.layer < 32 && (w.walkableLayers >> go.layer) & 1u;
    if (underSurface || underObstacle || onLayer) {
        for (const auto& comp : go.components()) {
            auto* c = dynamic_cast<const Collider*>(comp.get());
            // Below both kinds of marker the obstacle wins, as only underObstacle decides the flag
            // of the triangles.
            if (c && c->enabled() && !c->isTrigger) addCollider(w.out, *c, underObstacle);
        }
    }
    for (Transform* child : go.transform().children()) visit(w, child->gameObject(), underSurface, underObstacle);
}

}  // namespace

NavGeometry collectNavGeometry(const Scene& scene, uint32_t walkableLayers) {
    NavGeometry out;
    Walk w{out, walkableLayers};
    for (GameObject* root : scene.rootObjects()) visit(w, *root, false, false);
    return out;
}

}  // namespace engine
