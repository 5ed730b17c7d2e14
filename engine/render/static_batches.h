#pragma once
// Static batching: when a scene goes live its static renderers are merged per
// material into a few big meshes, one per cell of the ground plan, so that a
// city of thousands of props costs a few dozen draws and the view still culls
// what is behind it. Big meshes (terrain, a whole track) are cut along the
// cells by their triangles. A member that moves, changes mesh or material, or
// is switched off leaves its group, which is merged again without it; the
// member is then drawn on its own.
//
// The renderer hands each batch to the GPU as soon as it is merged and then
// drops its CPU copy: a batch is only ever drawn, and a group that changes is
// merged again from its members' own meshes, which stay.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/scene.h"
#include "engine/render/frustum.h"
#include "engine/render/mesh_renderer.h"

namespace engine::render {

struct StaticBatch {
    std::shared_ptr<Mesh> mesh;  // in world space
    std::shared_ptr<Material> material;
    bool castShadows = true;
    bool receiveShadows = true;
    int layer = 0;
    Aabb bounds;
};

// The static renderers that share a material and flags, and their batches.
struct StaticGroup {
    struct Member {
        Ref<MeshRenderer> renderer;
        const Mesh* mesh = nullptr;
        uint32_t meshVersion = 0;
        Vec3 position, scale;
        Quat rotation;
    };
    std::shared_ptr<Material> material;
    bool castShadows = true, receiveShadows = true;
    int layer = 0;
    const Scene* scene = nullptr;
    std::vector<Member> members;
    std::vector<std::unique_ptr<StaticBatch>> batches;
};

class StaticBatches {
public:
    // Called with each batch as soon as it is merged, before the next group is.
    using Merged = std::function<void(StaticBatch&)>;

    ~StaticBatches();
    // Merges the enabled static renderers of `scene`.
    void build(const Scene& scene, const Merged& merged = {});
    void drop(const Scene& scene);
    // Re-merges groups whose members changed; returns how many were rebuilt.
    int validate(const Merged& merged = {});
    void clear();
    const std::vector<const StaticBatch*>& batches() const { return flat_; }
    // Changes whenever the set of batches does (what a cached shadow map of them checks).
    uint64_t version() const { return version_; }
    size_t groupCount() const { return groups_.size(); }

    static bool batchable(const MeshRenderer& r);
    float cellSize = 48.0f;

private:
    bool unchanged(const StaticGroup::Member& m, const StaticGroup& group) const;
    void merge(StaticGroup& group, const Merged& merged) const;
    void release(StaticGroup& group) const;
    void flatten();
    std::vector<std::unique_ptr<StaticGroup>> groups_;
    std::vector<const StaticBatch*> flat_;
    uint64_t version_ = 0;
};

}  // namespace engine::render
