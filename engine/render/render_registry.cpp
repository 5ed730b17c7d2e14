/*
 * Keeps one list per kind of enabled component, with each component storing its own index in its
 * list. That index makes lookup direct and repeated adds or removes harmless, so each change to a
 * list must keep the indices in step.
 */
#include "engine/render/render_registry.h"

namespace engine {

std::vector<RendererEntry>& RenderRegistry::renderers() {
    static std::vector<RendererEntry> list;
    return list;
}
std::vector<Light*>& RenderRegistry::lights() {
    static std::vector<Light*> list;
    return list;
}
std::vector<Camera*>& RenderRegistry::cameras() {
    static std::vector<Camera*> list;
    return list;
}
std::vector<ParticleSystem*>& RenderRegistry::particleSystems() {
    static std::vector<ParticleSystem*> list;
    return list;
}

void RenderRegistry::add(MeshRenderer* r) {
    if (r->registryIndex_ >= 0) return;
    auto& list = renderers();
    r->registryIndex_ = static_cast<int>(list.size());
    list.push_back({.renderer = r});
}

void RenderRegistry::remove(MeshRenderer* r) {
    int i = r->registryIndex_;
    if (i < 0) return;
    auto& list = renderers();
    // Renderers have no order that matters: swap with the last.
    list[static_cast<size_t>(i)] = list.back();
    // When r is itself the last entry this writes its old index back, so r's own index must be
    // cleared afterwards.
    list[static_cast<size_t>(i)].renderer->registryIndex_ = i;
    list.pop_back();
    r->registryIndex_ = -1;
}

// The pointer goes into the vector, so adding or removing a renderer can invalidate it.
RendererEntry* RenderRegistry::entry(const MeshRenderer& r) {
    return r.registryIndex_ >= 0 ? &renderers()[static_cast<size_t>(r.registryIndex_)] : nullptr;
}

void RenderRegistry::localBounds(RendererEntry& e, Vec3& min, Vec3& max) {
    const Mesh* m = e.renderer->mesh.get();
    // The version catches a mesh edited in place, where the pointer stays the same.
    if (m != e.boundsMesh || (m && m->version != e.boundsVersion)) {
        e.boundsMesh = m;
        e.boundsVersion = m ? m->version : 0;
        e.boundsMin = m ? m->boundsMin() : Vec3{};
        e.boundsMax = m ? m->boundsMax() : Vec3{};
    }
    min = e.boundsMin;
    max = e.boundsMax;
}

}  // namespace engine
