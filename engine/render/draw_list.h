#pragma once
// What one view draws: the visible renderers grouped by mesh and material
// (one instanced draw per group), the visible static batches and the
// transparent objects sorted back to front.

#include <memory>
#include <vector>

#include "engine/render/frustum.h"
#include "engine/render/static_batches.h"

namespace engine::render {

struct DrawGroup {
    std::shared_ptr<Mesh> mesh;
    std::shared_ptr<Material> material;
    bool receiveShadows = true;
    uint32_t first = 0, count = 0;  // instances; a static batch has none (it is in world space)
    float distance = 0;             // from the eye: opaque groups are drawn near to far, transparent far to near
    bool isStatic = false;
    Aabb bounds;  // in world space, all instances together (which lights reach it)
};

struct ViewInfo {
    Vec3 eye;
    Frustum frustum;
    float maxDistance = 1e9f;  // draw distance
    int cullingMask = -1;
    bool castersOnly = false;  // a shadow view: objects that cast shadows, opaque only
    // Of the casters: the static batches only, the rest only, or both.
    enum class Casters { All, Static, Dynamic } casters = Casters::All;
};

struct DrawList {
    std::vector<Mat4> instances;
    std::vector<DrawGroup> opaque;
    std::vector<DrawGroup> transparent;
    int visible = 0;  // renderers and batches drawn
    int culled = 0;   // left out by the view volume or the draw distance
    void clear();
};

// Fills `out` from the enabled renderers and the static batches.
void gather(const ViewInfo& view, const StaticBatches& statics, DrawList& out);

}  // namespace engine::render
