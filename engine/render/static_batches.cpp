#include "engine/render/static_batches.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <tuple>

#include "engine/core/transform.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/render_registry.h"

namespace engine::render {

StaticBatches::~StaticBatches() { clear(); }

bool StaticBatches::batchable(const MeshRenderer& r) {
    return r.isStatic && r.mesh && r.material && !r.mesh->indices.empty() && !r.material->transparent &&
           r.material->kind != Material::Kind::Sky;
}

void StaticBatches::build(const Scene& scene, const Merged& merged) {
    using Key = std::tuple<const Material*, bool, bool, int>;
    std::map<Key, StaticGroup*> byKey;
    for (RendererEntry& e : RenderRegistry::renderers()) {
        MeshRenderer& r = *e.renderer;
        if (e.batch || !batchable(r) || r.gameObject().scene() != &scene) continue;
        Key key{r.material.get(), r.castShadows, r.receiveShadows, r.gameObject().layer};
        StaticGroup*& g = byKey[key];
        if (!g) {
            groups_.push_back(std::make_unique<StaticGroup>());
            g = groups_.back().get();
            g->material = r.material;
            g->castShadows = r.castShadows;
            g->receiveShadows = r.receiveShadows;
            g->layer = r.gameObject().layer;
            g->scene = &scene;
        }
        const Transform& t = r.transform();
        g->members.push_back({.renderer = &r,
                              .mesh = r.mesh.get(),
                              .meshVersion = r.mesh->version,
                              .position = t.position(),
                              .scale = t.lossyScale(),
                              .rotation = t.rotation()});
        e.batch = g;
    }
    for (auto& [key, g] : byKey) merge(*g, merged);
    flatten();
}

namespace {

// A member's mesh in world space, read in place: only its positions are moved
// up front (for the cells and the bounds), the rest as each vertex is copied out.
struct WorldSource {
    const Mesh* mesh = nullptr;
    Mesh flat;  // for a mesh without normals: its flat-shaded copy
    Mat4 matrix, inverse;
    bool mirrored = false;
    std::vector<Vec3> positions;
    Aabb box;

    bool load(const Mesh& source, const Mat4& m) {
        mesh = &source;
        if (source.normals.empty() && !source.positions.empty()) {
            flat = meshes::flatShaded(source);
            mesh = &flat;
        }
        matrix = m;
        inverse = m.inverse();
        // A mirroring transform turns the winding inside out; swap to keep it outward.
        Vec3 cx{m.at(0, 0), m.at(1, 0), m.at(2, 0)}, cy{m.at(0, 1), m.at(1, 1), m.at(2, 1)},
            cz{m.at(0, 2), m.at(1, 2), m.at(2, 2)};
        mirrored = dot(cross(cx, cy), cz) < 0;
        positions.resize(mesh->positions.size());
        for (size_t i = 0; i < positions.size(); ++i) positions[i] = m.transformPoint(mesh->positions[i]);
        if (positions.empty()) return false;
        const float inf = std::numeric_limits<float>::infinity();
        box = {{inf, inf, inf}, {-inf, -inf, -inf}};
        for (const Vec3& p : positions) {
            box.min = {std::min(box.min.x, p.x), std::min(box.min.y, p.y), std::min(box.min.z, p.z)};
            box.max = {std::max(box.max.x, p.x), std::max(box.max.y, p.y), std::max(box.max.z, p.z)};
        }
        return true;
    }
    size_t triangles() const { return mesh->indices.size() / 3; }
    // Triangle `t`'s corners, wound outward; false when one is past the vertices.
    bool triangle(size_t t, uint32_t (&idx)[3]) const {
        idx[0] = mesh->indices[3 * t], idx[1] = mesh->indices[3 * t + 1], idx[2] = mesh->indices[3 * t + 2];
        if (mirrored) std::swap(idx[1], idx[2]);
        const size_t n = positions.size();
        return idx[0] < n && idx[1] < n && idx[2] < n;
    }
    // Normals go through the inverse transpose so non-uniform scale keeps them upright.
    Vec3 normal(uint32_t v) const {
        if (v >= mesh->normals.size()) return {};
        Vec3 n = mesh->normals[v];
        const Mat4& inv = inverse;
        return Vec3{inv.at(0, 0) * n.x + inv.at(1, 0) * n.y + inv.at(2, 0) * n.z,
                    inv.at(0, 1) * n.x + inv.at(1, 1) * n.y + inv.at(2, 1) * n.z,
                    inv.at(0, 2) * n.x + inv.at(1, 2) * n.y + inv.at(2, 2) * n.z}
            .normalized();
    }
    Vec2 uv(uint32_t v) const { return v < mesh->uvs.size() ? mesh->uvs[v] : Vec2{}; }
    Color color(uint32_t v) const { return v < mesh->colors.size() ? mesh->colors[v] : Color::white(); }
};

}  // namespace

void StaticBatches::merge(StaticGroup& g, const Merged& merged) const {
    // Every triangle goes to the cell of its centre, so big meshes split too.
    struct Cell {
        std::shared_ptr<Mesh> mesh = std::make_shared<Mesh>();
        uint32_t serial = 0;
        size_t vertices = 0, indices = 0;  // counted before anything is copied
    };
    std::map<std::pair<int, int>, Cell> cells;
    // Where each vertex of the member went, and into which cell: a vertex that
    // two cells share is copied into each (costing one vertex, not a table per cell).
    std::vector<uint32_t> remap, remapCell;
    // The cell of every triangle of every member, in order (null: a bad triangle).
    std::vector<Cell*> cellOf;
    WorldSource world;
    // Two passes: the first finds the cells and their sizes, so the second fills
    // meshes of exactly their size (a city's batches with no spare capacity).
    for (const auto& m : g.members) {
        MeshRenderer* r = m.renderer.get();
        if (!r || !world.load(*r->mesh, r->transform().localToWorldMatrix())) continue;
        const Aabb& box = world.box;
        remapCell.assign(world.positions.size(), UINT32_MAX);
        // Small things go whole into the cell of their centre.
        bool whole = std::max(box.max.x - box.min.x, box.max.z - box.min.z) <= cellSize;
        for (size_t t = 0; t < world.triangles(); ++t) {
            uint32_t idx[3];
            if (!world.triangle(t, idx)) {
                cellOf.push_back(nullptr);
                continue;
            }
            const auto& p = world.positions;
            Vec3 c = whole ? box.centre() : (p[idx[0]] + p[idx[1]] + p[idx[2]]) * (1.0f / 3.0f);
            auto key = std::make_pair(static_cast<int>(std::floor(c.x / cellSize)),
                                      static_cast<int>(std::floor(c.z / cellSize)));
            auto [it, fresh] = cells.try_emplace(key);
            Cell& cell = it->second;
            if (fresh) cell.serial = static_cast<uint32_t>(cells.size());
            for (uint32_t v : idx)
                if (remapCell[v] != cell.serial) remapCell[v] = cell.serial, ++cell.vertices;
            cell.indices += 3;
            cellOf.push_back(&cell);
        }
    }
    for (auto& [key, cell] : cells) {
        Mesh& out = *cell.mesh;
        out.positions.reserve(cell.vertices);
        out.normals.reserve(cell.vertices);
        out.uvs.reserve(cell.vertices);
        out.colors.reserve(cell.vertices);
        out.indices.reserve(cell.indices);
    }
    size_t next = 0;
    for (const auto& m : g.members) {
        MeshRenderer* r = m.renderer.get();
        if (!r || !world.load(*r->mesh, r->transform().localToWorldMatrix())) continue;
        remap.assign(world.positions.size(), UINT32_MAX);
        remapCell.assign(world.positions.size(), UINT32_MAX);
        for (size_t t = 0; t < world.triangles(); ++t) {
            Cell* cell = cellOf[next++];
            uint32_t idx[3];
            if (!cell || !world.triangle(t, idx)) continue;
            Mesh& out = *cell->mesh;
            for (uint32_t v : idx) {
                if (remapCell[v] != cell->serial) {
                    remapCell[v] = cell->serial;
                    remap[v] = static_cast<uint32_t>(out.positions.size());
                    out.positions.push_back(world.positions[v]);
                    out.normals.push_back(world.normal(v));
                    out.uvs.push_back(world.uv(v));
                    out.colors.push_back(world.color(v));
                }
                out.indices.push_back(remap[v]);
            }
        }
    }
    g.batches.clear();
    for (auto& [key, cell] : cells) {
        if (cell.mesh->indices.empty()) continue;
        auto b = std::make_unique<StaticBatch>();
        b->mesh = cell.mesh;
        b->material = g.material;
        b->castShadows = g.castShadows;
        b->receiveShadows = g.receiveShadows;
        b->layer = g.layer;
        b->bounds = {cell.mesh->boundsMin(), cell.mesh->boundsMax()};
        g.batches.push_back(std::move(b));
    }
    cells.clear();  // the batches hold the meshes now
    if (merged)
        for (auto& b : g.batches) merged(*b);
}

// Compares exactly, without tolerance, so the smallest move takes a member out. A renderer that is
// gone or has no registry entry counts as changed.
bool StaticBatches::unchanged(const StaticGroup::Member& m, const StaticGroup& g) const {
    MeshRenderer* r = m.renderer.get();
    if (!r) return false;
    RendererEntry* e = RenderRegistry::entry(*r);
    if (!e || e->batch != &g) return false;
    // The version is read last, once the mesh is known to be there; it catches edits made inside
    // the same mesh object.
    if (r->mesh.get() != m.mesh || !r->mesh || r->mesh->version != m.meshVersion) return false;
    if (r->material != g.material || r->castShadows != g.castShadows || r->receiveShadows != g.receiveShadows ||
        r->gameObject().layer != g.layer)
        return false;
    const Transform& t = r->transform();
    return t.position() == m.position && t.rotation() == m.rotation && t.lossyScale() == m.scale;
}

int StaticBatches::validate(const Merged& merged) {
    int rebuilt = 0;
    for (auto& gp : groups_) {
        StaticGroup& g = *gp;
        bool changed = false;
        for (const auto& m : g.members) changed = changed || !unchanged(m, g);
        if (!changed) continue;
        // Members that changed are let go and drawn on their own from now on.
        std::erase_if(g.members, [&](const StaticGroup::Member& m) {
            if (unchanged(m, g)) return false;
            if (MeshRenderer* r = m.renderer.get())
                if (RendererEntry* e = RenderRegistry::entry(*r); e && e->batch == &g) e->batch = nullptr;
            return true;
        });
        merge(g, merged);
        ++rebuilt;
    }
    if (rebuilt) {
        std::erase_if(groups_, [](const auto& g) { return g->members.empty(); });
        flatten();
    }
    return rebuilt;
}

void StaticBatches::release(StaticGroup& g) const {
    for (const auto& m : g.members)
        if (MeshRenderer* r = m.renderer.get())
            if (RendererEntry* e = RenderRegistry::entry(*r); e && e->batch == &g) e->batch = nullptr;
}

void StaticBatches::drop(const Scene& scene) {
    std::erase_if(groups_, [&](const std::unique_ptr<StaticGroup>& g) {
        if (g->scene != &scene) return false;
        release(*g);
        return true;
    });
    flatten();
}

void StaticBatches::clear() {
    for (auto& g : groups_) release(*g);
    groups_.clear();
    flat_.clear();
    ++version_;
}

void StaticBatches::flatten() {
    ++version_;
    flat_.clear();
    for (const auto& g : groups_)
        for (const auto& b : g->batches) flat_.push_back(b.get());
}

}  // namespace engine::render
