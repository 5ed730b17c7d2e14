#pragma once
// Gathers overlay triangles into as few draw2d batches as the texture changes
// allow. Internal to the UI module.

#include "engine/render/draw2d.h"
#include "engine/ui/ui_tree.h"

namespace engine::ui {

class Batcher {
public:
    ~Batcher() { flush(); }
    // Starts (or continues) a batch with this texture; null draws plain colour.
    void use(const AssetRef<Texture>& texture, bool alphaTexture = false);
    // A quad with uv (u0, v0) at the top-left, through `xf`.
    void quad(const UiRect& r, Vec2 uv0, Vec2 uv1, Color c, const Affine& xf = {});
    // A triangle fan around `points[0]`.
    void fan(const std::vector<draw2d::Vertex>& points, const Affine& xf = {});
    void flush();

private:
    draw2d::Batch batch_;
    bool open_ = false;
};

}  // namespace engine::ui
