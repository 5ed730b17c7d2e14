/*
 * Merges static renderers that share material, flags and layer into world-space meshes, one per
 * square cell of the x-z plane. build() sorts the registry's entries into groups, notes each
 * member's state and marks its entry with the group; merge() bakes a group into batches, and
 * flatten() lists those for the reader. validate() compares members with the noted state and bakes
 * again the groups that lost some. Entries and flat_ hold raw pointers into groups_, so they have
 * to be reset or refilled whenever groups or batches are freed.
 */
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

// Can be called again while groups exist: entries that already have a batch are passed over, and
// the rest form new groups, since byKey starts empty on each call.
void StaticBatches::build(const Scene& scene) {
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
        // The state unchanged() compares against later. The mesh pointer serves for that
        // comparison alone; merge() reads the mesh through the renderer.
        g->members.push_back({.renderer = &r,
                              .mesh = r.mesh.get(),
                              .meshVersion = r.mesh->version,
                              .position = t.position(),
                              .scale = t.lossyScale(),
                              .rotation = t.rotation()});
        e.batch = g;
    }
    for (auto& [key, g] : byKey) merge(*g);
    flatten();
}

// Replaces all batches of g, which leaves stale pointers in flat_ until the caller runs flatten().
// Each live member must still have its mesh; build() and validate() see to that by the members
// they keep.
void StaticBatches::merge(StaticGroup& g) const {
    // Every triangle goes to the cell of its centre, so big meshes split too.
    struct Cell {
        std::shared_ptr<Mesh> mesh = std::make_shared<Mesh>();
        uint32_t serial = 0;
    };
    std::map<std::pair<int, int>, Cell> cells;
    // Where each vertex of the member went, and into which cell: a vertex that
    // two cells share is copied into each (costing one vertex, not a table per cell).
    std::vector<uint32_t> remap, remapCell;
    Mesh world;
    for (const auto& m : g.members) {
        MeshRenderer* r = m.renderer.get();
        if (!r) continue;
        // append() adds to what is there, so without this the earlier members would be baked again
        // with each later one.
        world = Mesh{};
        meshes::MeshBuilder(world).append(*r->mesh, r->transform().localToWorldMatrix());
        size_t n = world.positions.size();
        remap.assign(n, UINT32_MAX);
        remapCell.assign(n, UINT32_MAX);
        // Small things go whole into the cell of their centre.
        Aabb box{world.boundsMin(), world.boundsMax()};
        // Height does not count. With cells of 48, a prop of 30 by 10 stays in one piece even
        // across a cell edge, while a track 200 long is cut by triangles.
        bool whole = std::max(box.max.x - box.min.x, box.max.z - box.min.z) <= cellSize;
        for (size_t i = 0; i + 2 < world.indices.size(); i += 3) {
            uint32_t idx[3] = {world.indices[i], world.indices[i + 1], world.indices[i + 2]};
            if (idx[0] >= n || idx[1] >= n || idx[2] >= n) continue;
            Vec3 c =
                whole ? box.centre()
                      : (world.positions[idx[0]] + world.positions[idx[1]] + world.positions[idx[2]]) * (1.0f / 3.0f);
            // floor, not a plain cast: x = -10 gives cell -1 and x = 10 gives cell 0, where a cast
            // would put both in cell 0.
            auto key = std::make_pair(static_cast<int>(std::floor(c.x / cellSize)),
                                      static_cast<int>(std::floor(c.z / cellSize)));
            auto [it, fresh] = cells.try_emplace(key);
            Cell& cell = it->second;
            if (fresh) cell.serial = static_cast<uint32_t>(cells.size());
            Mesh& out = *cell.mesh;
            for (uint32_t v : idx) {
                // remap[v] holds for the cell last noted in remapCell[v]. A vertex first met in
                // this cell is copied; the next triangle of the same cell reuses the index.
                if (remapCell[v] != cell.serial) {
                    remapCell[v] = cell.serial;
                    remap[v] = static_cast<uint32_t>(out.positions.size());
                    out.positions.push_back(world.positions[v]);
                    out.normals.push_back(world.normals[v]);
                    out.uvs.push_back(world.uvs[v]);
                    out.colors.push_back(world.colors[v]);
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

// Members can leave here but none join; a renderer that left has no batch and can be picked up by
// a later build().
int StaticBatches::validate() {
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
        merge(g);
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
}

void StaticBatches::flatten() {
    flat_.clear();
    for (const auto& g : groups_)
        for (const auto& b : g->batches) flat_.push_back(b.get());
}

}  // namespace engine::render
