#include "engine/render/static_batches.h"

#include <cmath>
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

void StaticBatches::build(const Scene& scene) {
    using Key = std::tuple<const Material*, bool, bool, int, int, int>;
    std::map<Key, StaticBatch*> byKey;
    for (RendererEntry& e : RenderRegistry::renderers()) {
        MeshRenderer& r = *e.renderer;
        if (e.batch || !batchable(r) || r.gameObject().scene() != &scene) continue;
        const Transform& t = r.transform();
        Vec3 lmin, lmax;
        RenderRegistry::localBounds(e, lmin, lmax);
        Vec3 c = Aabb{lmin, lmax}.transformed(t.localToWorldMatrix()).centre();
        Key key{r.material.get(),
                r.castShadows,
                r.receiveShadows,
                r.gameObject().layer,
                static_cast<int>(std::floor(c.x / cellSize)),
                static_cast<int>(std::floor(c.z / cellSize))};
        StaticBatch*& b = byKey[key];
        if (!b) {
            batches_.push_back(std::make_unique<StaticBatch>());
            b = batches_.back().get();
            b->material = r.material;
            b->castShadows = r.castShadows;
            b->receiveShadows = r.receiveShadows;
            b->layer = r.gameObject().layer;
            b->scene = &scene;
        }
        b->members.push_back({.renderer = &r,
                              .mesh = r.mesh.get(),
                              .meshVersion = r.mesh->version,
                              .material = r.material.get(),
                              .castShadows = r.castShadows,
                              .receiveShadows = r.receiveShadows,
                              .layer = r.gameObject().layer,
                              .position = t.position(),
                              .scale = t.lossyScale(),
                              .rotation = t.rotation()});
        e.batch = b;
    }
    for (auto& [key, b] : byKey) merge(*b);
}

void StaticBatches::merge(StaticBatch& b) {
    b.mesh = std::make_shared<Mesh>();
    meshes::MeshBuilder builder(*b.mesh);
    for (const auto& m : b.members)
        if (MeshRenderer* r = m.renderer.get()) builder.append(*r->mesh, r->transform().localToWorldMatrix());
    b.bounds = {b.mesh->boundsMin(), b.mesh->boundsMax()};
}

bool StaticBatches::unchanged(const StaticBatch::Member& m, const StaticBatch& batch) {
    MeshRenderer* r = m.renderer.get();
    if (!r) return false;
    RendererEntry* e = RenderRegistry::entry(*r);
    if (!e || e->batch != &batch) return false;
    if (r->mesh.get() != m.mesh || !r->mesh || r->mesh->version != m.meshVersion) return false;
    if (r->material.get() != m.material || r->castShadows != m.castShadows || r->receiveShadows != m.receiveShadows ||
        r->gameObject().layer != m.layer)
        return false;
    const Transform& t = r->transform();
    return t.position() == m.position && t.rotation() == m.rotation && t.lossyScale() == m.scale;
}

int StaticBatches::validate() {
    int rebuilt = 0;
    for (auto& bp : batches_) {
        StaticBatch& b = *bp;
        bool changed = false;
        for (const auto& m : b.members) changed = changed || !unchanged(m, b);
        if (!changed) continue;
        // Members that changed are let go and drawn on their own from now on.
        std::erase_if(b.members, [&](const StaticBatch::Member& m) {
            if (unchanged(m, b)) return false;
            if (MeshRenderer* r = m.renderer.get())
                if (RendererEntry* e = RenderRegistry::entry(*r); e && e->batch == &b) e->batch = nullptr;
            return true;
        });
        merge(b);
        ++rebuilt;
    }
    std::erase_if(batches_, [](const auto& b) { return b->members.empty(); });
    return rebuilt;
}

void StaticBatches::drop(const Scene& scene) {
    std::erase_if(batches_, [&](const std::unique_ptr<StaticBatch>& b) {
        if (b->scene != &scene) return false;
        for (const auto& m : b->members)
            if (MeshRenderer* r = m.renderer.get())
                if (RendererEntry* e = RenderRegistry::entry(*r); e && e->batch == b.get()) e->batch = nullptr;
        return true;
    });
}

void StaticBatches::clear() {
    for (auto& b : batches_)
        for (const auto& m : b->members)
            if (MeshRenderer* r = m.renderer.get())
                if (RendererEntry* e = RenderRegistry::entry(*r); e && e->batch == b.get()) e->batch = nullptr;
    batches_.clear();
}

}  // namespace engine::render
