#pragma once
// The enabled cameras, lights, mesh renderers and particle systems, kept by the
// components themselves (onEnable / onDisable) so that drawing a frame never
// walks the whole scene tree.

#include <vector>

#include "engine/core/mesh.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"

namespace engine {

namespace render {
struct StaticGroup;
}

// Per-renderer data the renderer keeps between frames.
struct RendererEntry {
    MeshRenderer* renderer = nullptr;
    render::StaticGroup* batch = nullptr;  // set while merged into a static batch
    // Local bounds of the mesh, cached by mesh and version.
    const Mesh* boundsMesh = nullptr;
    uint32_t boundsVersion = 0;
    Vec3 boundsMin, boundsMax;
};

class RenderRegistry {
public:
    static void add(MeshRenderer* r);
    static void remove(MeshRenderer* r);
    static void add(Light* l) { addTo(lights(), l); }
    static void remove(Light* l) { removeFrom(lights(), l); }
    static void add(Camera* c) { addTo(cameras(), c); }
    static void remove(Camera* c) { removeFrom(cameras(), c); }
    static void add(ParticleSystem* p) { addTo(particleSystems(), p); }
    static void remove(ParticleSystem* p) { removeFrom(particleSystems(), p); }

    static std::vector<RendererEntry>& renderers();
    static std::vector<Light*>& lights();
    static std::vector<Camera*>& cameras();
    static std::vector<ParticleSystem*>& particleSystems();

    // The entry of an enabled renderer, null when it is not drawn.
    static RendererEntry* entry(const MeshRenderer& r);
    // Local bounds of the renderer's mesh (cached).
    static void localBounds(RendererEntry& e, Vec3& min, Vec3& max);

private:
    template <class T>
    static void addTo(std::vector<T*>& list, T* c) {
        if (c->registryIndex_ >= 0) return;
        c->registryIndex_ = static_cast<int>(list.size());
        list.push_back(c);
    }
    template <class T>
    static void removeFrom(std::vector<T*>& list, T* c) {
        int i = c->registryIndex_;
        if (i < 0) return;
        // Keep the order of enabling: cameras of equal depth draw in that order.
        list.erase(list.begin() + i);
        for (size_t k = static_cast<size_t>(i); k < list.size(); ++k) list[k]->registryIndex_ = static_cast<int>(k);
        c->registryIndex_ = -1;
    }
};

}  // namespace engine
