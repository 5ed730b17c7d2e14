// The end of a frame: the 3D image scaled (and smoothed) into the finished
// frame, the 2D overlay on top, and reading the frame back.

#include <algorithm>

#include "engine/render/draw2d.h"
#include "engine/render/gl/renderer_impl.h"
#include "engine/render/gl/shaders.h"
#include "engine/render/render_settings.h"

namespace engine::render {

// Brings the 3D image from the scene framebuffer into the output one, by a plain blit or, with
// fxaa on, by one full-screen draw. Direct targets need neither. Both other paths end with the
// output framebuffer bound and the scissor test off.
void Renderer::Impl::finishScene() {
    if (targets.direct()) return;
    Framebuffer& scene = targets.scene();
    Framebuffer& out = targets.output();
    // The scissor box cuts blits as well as draws, so one left on would copy only part of the
    // image.
    glDisable(GL_SCISSOR_TEST);
    Framebuffer& src = scene;
    const quality::Settings& q = quality::current();
    if (!q.fxaa) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, src.fbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, out.fbo);
        glBlitFramebuffer(0, 0, src.width, src.height, 0, 0, out.width, out.height, GL_COLOR_BUFFER_BIT, GL_LINEAR);
        glBindFramebuffer(GL_FRAMEBUFFER, out.fbo);
        return;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, out.fbo);
    glViewport(0, 0, out.width, out.height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    Program& p = src.width == out.width && src.height == out.height ? postSameSize : post;
    p.use();
    // One source pixel in texture coordinates: a 1000x500 scene gives (0.001, 0.002), whatever the
    // output size.
    p.set("uTexel", Vec2{1.0f / static_cast<float>(src.width), 1.0f / static_cast<float>(src.height)});
    p.set("uSmoothEdges", 1.0f);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, src.color);
    // No vertex attributes are fed, so the shader has to place the three corners itself. A core
    // profile still refuses to draw without a bound vertex array.
    glBindVertexArray(emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats.drawCalls;
    glBindVertexArray(0);
}

// Runs the painters, joins their batches into one vertex and one index list, then draws these in
// runs over the output. The output framebuffer is bound even when there is nothing to draw.
void Renderer::Impl::drawOverlay() {
    draw2d::runPainters();
    const auto& batches = draw2d::batches();
    Framebuffer& out = targets.output();
    glBindFramebuffer(GL_FRAMEBUFFER, out.fbo);
    if (batches.empty()) return;

    // One buffer for the whole overlay; consecutive batches that share a
    // texture, a clip and a mode become one draw.
    std::vector<draw2d::Vertex> verts;
    std::vector<uint32_t> idx;
    struct Run {
        const draw2d::Batch* batch;
        size_t first, count;
    };
    // Both numbers count indices, not bytes. The batch pointer borrows from the draw2d list, so
    // that list must stay untouched until the last run is drawn.
    std::vector<Run> runs;
    for (const draw2d::Batch& b : batches) {
        // Indices are local to their batch and are shifted by the vertices already gathered. After
        // a first batch of 4 vertices and 6 indices, the next has base 4 and first 6, and its
        // index 2 becomes 6.
        auto base = static_cast<uint32_t>(verts.size());
        size_t first = idx.size();
        size_t n = b.vertices.size();
        for (size_t i = 0; i + 2 < b.indices.size(); i += 3) {
            // Checked before the shift: index 5 in a batch of 4 vertices would otherwise reach
            // into a neighbouring batch. Only the bad triangle is dropped.
            if (b.indices[i] >= n || b.indices[i + 1] >= n || b.indices[i + 2] >= n) continue;
            idx.insert(idx.end(), {base + b.indices[i], base + b.indices[i + 1], base + b.indices[i + 2]});
        }
        verts.insert(verts.end(), b.vertices.begin(), b.vertices.end());
        size_t count = idx.size() - first;
        if (count == 0) continue;
        // Only the last run is compared, so batches never move past one another and the painting
        // order holds.
        if (!runs.empty()) {
            const draw2d::Batch& p = *runs.back().batch;
            if (p.texture == b.texture && p.alphaTexture == b.alphaTexture && p.clip.x == b.clip.x &&
                p.clip.y == b.clip.y && p.clip.width == b.clip.width && p.clip.height == b.clip.height) {
                runs.back().count += count;
                continue;
            }
        }
        runs.push_back({&b, first, count});
    }
    if (runs.empty()) {
        draw2d::clear();
        return;
    }
    glBindVertexArray(overlayVao);
    glBindBuffer(GL_ARRAY_BUFFER, overlayVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(verts.size() * sizeof(draw2d::Vertex)), verts.data(),
                 GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, overlayIbo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * sizeof(uint32_t)), idx.data(),
                 GL_STREAM_DRAW);
    auto stride = static_cast<GLsizei>(sizeof(draw2d::Vertex));
    glEnableVertexAttribArray(shaders::kPosition);
    glVertexAttribPointer(shaders::kPosition, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
    glEnableVertexAttribArray(shaders::kUv);
    glVertexAttribPointer(shaders::kUv, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(8));
    glEnableVertexAttribArray(shaders::kColor);
    glVertexAttribPointer(shaders::kColor, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(16));

    glViewport(0, 0, out.width, out.height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // The frame stays opaque: the overlay blends colour only.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    overlay.use();
    overlay.set("uScreen", Vec2{static_cast<float>(out.width), static_cast<float>(out.height)});
    glActiveTexture(GL_TEXTURE0);
    for (const Run& r : runs) {
        const draw2d::Batch& b = *r.batch;
        // A clip without a positive width and height means no clipping, not an empty area.
        if (b.clip.width > 0 && b.clip.height > 0) {
            glEnable(GL_SCISSOR_TEST);
            glScissor(static_cast<GLint>(b.clip.x), static_cast<GLint>(b.clip.y),
                      static_cast<GLsizei>(b.clip.width + 0.5f), static_cast<GLsizei>(b.clip.height + 0.5f));
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        glBindTexture(GL_TEXTURE_2D, b.texture ? cache.texture(b.texture) : cache.whiteTexture());
        // The interface is drawn about the size it was made: filtered within one
        // image, which costs a software rasteriser half of filtering between two.
        glBindSampler(0, b.texture && b.texture->filter ? overlaySampler : 0);
        overlay.set("uAlphaOnly", b.alphaTexture ? 1.0f : 0.0f);
        // The offset is in bytes: a run that starts at index 6 begins at byte 24.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(r.count), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(r.first * sizeof(uint32_t)));
        ++stats.drawCalls;
    }
    // A sampler stays on its unit across texture binds, so it would change the filtering of later
    // draws.
    glBindSampler(0, 0);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
    draw2d::clear();
}

// Returns false without touching the image when there is no output framebuffer. Otherwise the
// image is filled even if the final error check fails.
bool Renderer::Impl::readOutput(Image& img) {
    Framebuffer& out = targets.output();
    if (!out.fbo) return false;
    img.width = out.width;
    img.height = out.height;
    size_t row = static_cast<size_t>(out.width) * 4;
    std::vector<uint8_t> raw(row * static_cast<size_t>(out.height));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, out.fbo);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, out.width, out.height, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
    // GL rows run from the bottom; images from the top.
    img.rgba.resize(raw.size());
    // With a height of 3, image row 0 comes from raw row 2.
    for (int y = 0; y < out.height; ++y)
        std::copy_n(&raw[static_cast<size_t>(out.height - 1 - y) * row], row, &img.rgba[static_cast<size_t>(y) * row]);
    for (size_t i = 3; i < img.rgba.size(); i += 4) img.rgba[i] = 255;
    return gl::check("reading the frame");
}

}  // namespace engine::render
