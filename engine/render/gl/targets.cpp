/*
 * Creates, resizes and frees the GL objects a frame is drawn into: colour targets with optional
 * depth, and a pair of depth maps for the sun's shadows. The two configure methods can be called
 * every frame, since they rebuild only when their settings change and remember a failed attempt
 * instead of repeating it. The shadow pair is filled in order: static casters into one map,
 * copyStatic into the other, then moving casters on top. Building and copying change the bound
 * framebuffer, so callers must bind their own afterwards. The destructors delete GL objects and
 * need the context to be current.
 */
#include "engine/render/gl/targets.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"

namespace engine::render {

void Framebuffer::release() {
    if (fbo) glDeleteFramebuffers(1, &fbo);
    if (depth) glDeleteRenderbuffers(1, &depth);
    if (color) glDeleteTextures(1, &color);
    *this = {};
}

bool Framebuffer::create(int w, int h, bool withDepth) {
    // Frees the old objects first, so calling create again on a live target does not leak them.
    release();
    width = w, height = h;
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glGenTextures(1, &color);
    glBindTexture(GL_TEXTURE_2D, color);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color, 0);
    if (withDepth) {
        glGenRenderbuffers(1, &depth);
        glBindRenderbuffer(GL_RENDERBUFFER, depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, w, h);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth);
    }
    GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        log::error("framebuffer " + std::to_string(w) + "x" + std::to_string(h) + " incomplete (status " +
                   std::to_string(status) + ")");
        release();
        return false;
    }
    return true;
}

FrameTargets::~FrameTargets() {
    output_.release();
    scene_.release();
}

bool FrameTargets::configure(int w, int h, float scale, bool smooth) {
    // The scale is held to 0.25..1 and the size to at least one texel: 1281 at 0.5 gives 640.5,
    // rounded to 641.
    int sw = std::max(1, static_cast<int>(std::lround(static_cast<float>(w) * std::clamp(scale, 0.25f, 1.0f))));
    int sh = std::max(1, static_cast<int>(std::lround(static_cast<float>(h) * std::clamp(scale, 0.25f, 1.0f))));
    int key[3] = {w, h, sw * 10000 + sh};
    // After a failure output_ has no fbo, so the same settings return false at once instead of
    // failing and logging every frame.
    if (std::equal(key, key + 3, key_) && smooth == smooth_) return output_.fbo != 0;
    std::copy(key, key + 3, key_);
    smooth_ = smooth;
    direct_ = sw == w && sh == h && !smooth;
    // The output needs depth only when the cameras draw into it: the overlay uses none.
    bool ok = output_.create(w, h, direct_);
    // Only what the level in force uses is kept.
    scene_.release();
    // The && skips building the scene target when the output has already failed.
    if (!direct_) ok = ok && scene_.create(sw, sh, true);
    if (!ok) output_.release();  // tried once for this size; logged above
    return ok;
}

ShadowMap::~ShadowMap() { release(); }

void ShadowMap::free(Depth& d) {
    if (d.fbo) glDeleteFramebuffers(1, &d.fbo);
    if (d.depth) glDeleteTextures(1, &d.depth);
    d = {};
}

void ShadowMap::release() {
    free(static_);
    free(frame_);
    size_ = 0;
    cover.valid = false;
}

bool ShadowMap::make(Depth& d, int resolution) {
    glGenTextures(1, &d.depth);
    glBindTexture(GL_TEXTURE_2D, d.depth);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, resolution, resolution, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT,
                 nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Makes sampler2DShadow return a comparison: 1 where the reference depth is at or below the
    // stored one. With GL_LINEAR the results of neighbouring texels are blended.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &d.fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, d.fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, d.depth, 0);
    GLenum none = GL_NONE;
    // There is no colour attachment, so drawing and reading colour are turned off; desktop GL may
    // otherwise call the framebuffer incomplete.
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

bool ShadowMap::configure(int resolution) {
    if (resolution == size_) return frame_.fbo != 0;
    release();
    size_ = resolution;
    if (make(static_, resolution) && make(frame_, resolution)) return true;
    log::error("shadow map of " + std::to_string(resolution) + " texels incomplete; shadows are off");
    // Uses free, not release: size_ must keep the failed resolution so that the next call returns
    // false without trying again.
    free(static_);
    free(frame_);
    return false;
}

void ShadowMap::copyStatic() {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_.fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, frame_.fbo);
    // A depth blit requires GL_NEAREST and matching depth formats, which make gives both maps.
    glBlitFramebuffer(0, 0, size_, size_, 0, 0, size_, size_, GL_DEPTH_BUFFER_BIT, GL_NEAREST);
}

}  // namespace engine::render
