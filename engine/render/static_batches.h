#pragma once
// Static batching: the static renderers of a scene are merged, when the scene
// goes live, into one mesh per material and cell of the ground plan, so a city
// of thousands of props costs a few dozen draws. A member that moves, changes
// its mesh or material, or is switched off leaves its batch, which is merged
// again without it; the member is then drawn on its own.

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
    const Scene* scene = nullptr;

    struct Member {
        Ref<MeshRenderer> renderer;
        const Mesh* mesh = nullptr;
        uint32_t meshVersion = 0;
        const Material* material = nullptr;
        bool castShadows = true, receiveShadows = true;
        int layer = 0;
        Vec3 position, scale;
        Quat rotation;
    };
    std::vector<Member> members;
};

class StaticBatches {
public:
    ~StaticBatches();
    // Merges the enabled static renderers of `scene`.
    void build(const Scene& scene);
    void drop(const Scene& scene);
    // Re-merges batches whose members changed; returns how many were rebuilt.
    int validate();
    void clear();
    const std::vector<std::unique_ptr<StaticBatch>>& batches() const { return batches_; }

    static bool batchable(const MeshRenderer& r);
    float cellSize = 64.0f;

private:
    static bool unchanged(const StaticBatch::Member& m, const StaticBatch& batch);
    static void merge(StaticBatch& batch);
    std::vector<std::unique_ptr<StaticBatch>> batches_;
};

}  // namespace engine::render
