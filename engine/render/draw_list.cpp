/*
 * Turns one view into the lists the renderer draws. Static batches are tested one by one and go
 * straight to the opaque list; other renderers are tested, then sorted so that equal mesh,
 * material and shadow flag lie side by side and become one instanced group. A group points to its
 * matrices as a range of the list's instance array, so groups and array must be used together,
 * before the next gather into the same list.
 */
#include "engine/render/draw_list.h"

#include <algorithm>

#include "engine/core/transform.h"
#include "engine/render/render_registry.h"

namespace engine::render {

// The vectors keep their capacity, so a list reused from view to view seldom allocates.
void DrawList::clear() {
    instances.clear();
    opaque.clear();
    transparent.clear();
    visible = culled = 0;
}

namespace {

// Sort record of one opaque renderer that passed the tests. The raw pointers are only grouping
// keys; entry leads back to the renderer and its shared pointers, and matrix indexes a side array
// so that sorting does not move whole matrices.
struct Visible {
    const Mesh* mesh;
    const Material* material;
    bool receive;
    uint32_t entry;
    uint32_t matrix;
    float distance;
    Aabb box;
};

// Masking with 31 keeps the shift in range: layer 33 is tested as bit 1.
bool seen(const ViewInfo& view, int layer) { return (view.cullingMask & (1 << (layer & 31))) != 0; }

}  // namespace

void gather(const ViewInfo& view, const StaticBatches& statics, DrawList& out) {
    out.clear();
    // A camera view takes both sources. A shadow view for Static skips the renderer loop, and one
    // for Dynamic skips the batches.
    const bool batches = !view.castersOnly || view.casters != ViewInfo::Casters::Dynamic;
    const bool dynamics = !view.castersOnly || view.casters != ViewInfo::Casters::Static;
    for (const StaticBatch* bp : statics.batches()) {
        const StaticBatch& b = *bp;
        if (!batches || (view.castersOnly && !b.castShadows)) continue;
        if (!seen(view, b.layer)) continue;
        const float dist = b.bounds.distanceTo(view.eye);
        if (!view.frustum.intersects(b.bounds) || dist > view.maxDistance) {
            ++out.culled;
            continue;
        }
        out.opaque.push_back({.mesh = b.mesh,
                              .material = b.material,
                              .receiveShadows = b.receiveShadows,
                              .distance = dist,
                              .isStatic = true,
                              .bounds = b.bounds});
        ++out.visible;
    }

    // Kept between calls for their capacity only; they are cleared first because they still hold
    // the previous view's pointers.
    static thread_local std::vector<Visible> visible;
    static thread_local std::vector<Mat4> matrices;
    visible.clear();
    matrices.clear();
    auto& entries = RenderRegistry::renderers();
    for (size_t i = 0; dynamics && i < entries.size(); ++i) {
        RendererEntry& e = entries[i];
        if (e.batch) continue;
        MeshRenderer& r = *e.renderer;
        const Mesh* mesh = r.mesh.get();
        const Material* mat = r.material.get();
        if (!mesh || !mat || mesh->indices.empty() || mat->kind == Material::Kind::Sky) continue;
        if (view.castersOnly && (!r.castShadows || mat->transparent)) continue;
        if (!seen(view, r.gameObject().layer)) continue;
        Mat4 m = r.transform().localToWorldMatrix();
        Vec3 lmin, lmax;
        RenderRegistry::localBounds(e, lmin, lmax);
        Aabb box = Aabb{lmin, lmax}.transformed(m);
        float dist = box.distanceTo(view.eye);
        if (!view.frustum.intersects(box) || dist > view.maxDistance) {
            ++out.culled;
            continue;
        }
        ++out.visible;
        if (mat->transparent) {
            // Transparent objects stay groups of one, since merging them would lose the
            // back-to-front order. The first index is read before the matrix is pushed, so it
            // names that matrix.
            out.transparent.push_back({.mesh = r.mesh,
                                       .material = r.material,
                                       .receiveShadows = r.receiveShadows,
                                       .first = static_cast<uint32_t>(out.instances.size()),
                                       .count = 1,
                                       .distance = distance(box.centre(), view.eye),
                                       .bounds = box});
            out.instances.push_back(m);
            continue;
        }
        visible.push_back(
            {mesh, mat, r.receiveShadows, static_cast<uint32_t>(i), static_cast<uint32_t>(matrices.size()), dist, box});
        matrices.push_back(m);
    }

    // One group per mesh, material and shadow flag, grouped by material first.
    std::sort(visible.begin(), visible.end(), [](const Visible& a, const Visible& b) {
        if (a.material != b.material) return a.material < b.material;
        if (a.mesh != b.mesh) return a.mesh < b.mesh;
        return a.receive < b.receive;
    });
    for (size_t i = 0; i < visible.size();) {
        size_t j = i;
        auto first = static_cast<uint32_t>(out.instances.size());
        // A group counts as near as its nearest member: distances 12, 5 and 30 give 5.
        float nearest = 1e30f;
        Aabb bounds = visible[i].box;
        while (j < visible.size() && visible[j].mesh == visible[i].mesh && visible[j].material == visible[i].material &&
               visible[j].receive == visible[i].receive) {
            nearest = std::min(nearest, visible[j].distance);
            bounds.grow(visible[j].box);
            // Appending in sorted order makes the group's matrices one unbroken range starting at
            // first.
            out.instances.push_back(matrices[visible[j++].matrix]);
        }
        // Members share mesh and material, so the first one can supply the shared pointers for the
        // group.
        const MeshRenderer& r = *entries[visible[i].entry].renderer;
        out.opaque.push_back({.mesh = r.mesh,
                              .material = r.material,
                              .receiveShadows = visible[i].receive,
                              .first = first,
                              .count = static_cast<uint32_t>(j - i),
                              .distance = nearest,
                              .bounds = bounds});
        i = j;
    }
    // Near to far: hidden pixels then fail the depth test before they are shaded.
    std::stable_sort(out.opaque.begin(), out.opaque.end(),
                     [](const DrawGroup& a, const DrawGroup& b) { return a.distance < b.distance; });
    std::sort(out.transparent.begin(), out.transparent.end(),
              [](const DrawGroup& a, const DrawGroup& b) { return a.distance > b.distance; });
}

}  // namespace engine::render
