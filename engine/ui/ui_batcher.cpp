/*
 * Collects quads and fans into one pending batch and submits it when the texture or its alpha flag
 * changes, or when flush() is called. Callers pick a texture with use() first, then add shapes,
 * whose indices are offset by the vertices already stored. flush() also clears the texture, so
 * use() must come again before more textured shapes.
 */
#include "engine/ui/ui_batcher.h"

namespace engine::ui {

void Batcher::use(const AssetRef<Texture>& texture, bool alphaTexture) {
    if (open_ && batch_.texture == texture && batch_.alphaTexture == alphaTexture) return;
    flush();
    batch_.texture = texture;
    batch_.alphaTexture = alphaTexture;
    open_ = true;
}

// y grows upward here, so the lower edge at r.y takes uv1.y and the upper edge takes uv0.y.
void Batcher::quad(const UiRect& r, Vec2 uv0, Vec2 uv1, Color c, const Affine& xf) {
    if (r.width <= 0 || r.height <= 0 || c.a <= 0) return;
    auto base = static_cast<uint32_t>(batch_.vertices.size());
    batch_.vertices.push_back({xf.apply(Vec2{r.x, r.y}), {uv0.x, uv1.y}, c});
    batch_.vertices.push_back({xf.apply(Vec2{r.x + r.width, r.y}), {uv1.x, uv1.y}, c});
    batch_.vertices.push_back({xf.apply(Vec2{r.x + r.width, r.y + r.height}), {uv1.x, uv0.y}, c});
    batch_.vertices.push_back({xf.apply(Vec2{r.x, r.y + r.height}), {uv0.x, uv0.y}, c});
    for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) batch_.indices.push_back(base + i);
}

void Batcher::fan(const std::vector<draw2d::Vertex>& points, const Affine& xf) {
    if (points.size() < 3) return;
    auto base = static_cast<uint32_t>(batch_.vertices.size());
    for (auto v : points) {
        v.position = xf.apply(v.position);
        batch_.vertices.push_back(v);
    }
    for (uint32_t i = 1; i + 1 < points.size(); ++i) {
        batch_.indices.push_back(base);
        batch_.indices.push_back(base + i);
        batch_.indices.push_back(base + i + 1);
    }
}

void Batcher::flush() {
    if (!batch_.indices.empty()) draw2d::submit(std::move(batch_));
    batch_ = {};
    open_ = false;
}

}  // namespace engine::ui
