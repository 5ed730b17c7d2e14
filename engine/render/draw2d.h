#pragma once
// The overlay pass: 2D triangles in screen pixels drawn over every camera, in
// the order they were submitted. The UI, the immediate-mode GUI and the busy
// indicator paint through it.

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/asset.h"
#include "engine/core/math.h"
#include "engine/render/material.h"

namespace engine::draw2d {

struct Vertex {
    Vec2 position;  // pixels, origin bottom-left
    Vec2 uv;
    Color color;
};

struct ClipRect {
    float x = 0, y = 0, width = 0, height = 0;  // pixels; width 0 means no clipping
};

struct Batch {
    AssetRef<Texture> texture;  // null: plain colour
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;
    ClipRect clip;
    bool alphaTexture = false;  // the texture's alpha alone is coverage (glyph atlases)
};

// Adds triangles to this frame's overlay.
void submit(Batch batch);
// Convenience: one axis-aligned quad.
void quad(float x, float y, float w, float h, Color color, const AssetRef<Texture>& texture = nullptr,
          Vec2 uv0 = {0, 0}, Vec2 uv1 = {1, 1}, ClipRect clip = {});

// Painters run once per rendered frame, in the order added, right before the
// overlay is drawn; they submit their triangles.
int addPainter(std::function<void()> painter, int order = 0);
void removePainter(int id);

// --- used by the renderer -------------------------------------------------------
void runPainters();
const std::vector<Batch>& batches();
void clear();

}  // namespace engine::draw2d
