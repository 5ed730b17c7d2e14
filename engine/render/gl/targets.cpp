#include "engine/render/gl/targets.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"

namespace engine::render {

void Framebuffer::release() {
    if (fbo) glDeleteFramebuffers(1, &fbo);
    if (depth) glDeleteRenderbuffers(1, &depth);
    if (color) samples > 0 ? glDeleteRenderbuffers(1, &color) : glDeleteTextures(1, &color);
    *this = {};
}

bool Framebuffer::create(int w, int h, int s, bool withDepth) {
    release();
    width = w, height = h, samples = s;
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    if (s > 0) {
        glGenRenderbuffers(1, &color);
        glBindRenderbuffer(GL_RENDERBUFFER, color);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, s, GL_RGBA8, w, h);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
    } else {
        glGenTextures(1, &color);
        glBindTexture(GL_TEXTURE_2D, color);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color, 0);
    }
    if (withDepth) {
        glGenRenderbuffers(1, &depth);
        glBindRenderbuffer(GL_RENDERBUFFER, depth);
        if (s > 0)
            glRenderbufferStorageMultisample(GL_RENDERBUFFER, s, GL_DEPTH24_STENCIL8, w, h);
        else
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
    resolve_.release();
}

bool FrameTargets::configure(int w, int h, float scale, int samples, bool smooth) {
    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    samples = std::clamp(samples, 0, static_cast<int>(maxSamples));
    if (samples == 1) samples = 0;
    int sw = std::max(1, static_cast<int>(std::lround(static_cast<float>(w) * std::clamp(scale, 0.25f, 1.0f))));
    int sh = std::max(1, static_cast<int>(std::lround(static_cast<float>(h) * std::clamp(scale, 0.25f, 1.0f))));
    int key[4] = {w, h, sw * 10000 + sh, samples};
    if (std::equal(key, key + 4, key_) && smooth == smooth_) return output_.fbo != 0;
    std::copy(key, key + 4, key_);
    smooth_ = smooth;
    direct_ = sw == w && sh == h && samples == 0 && !smooth;
    // The output needs depth only when the cameras draw into it: the overlay uses none.
    bool ok = output_.create(w, h, 0, direct_);
    scene_.release();
    resolve_.release();
    if (!direct_) {
        ok = ok && scene_.create(sw, sh, samples, true);
        if (samples > 0) ok = ok && resolve_.create(sw, sh, 0, false);
    }
    if (!ok) output_.release();  // tried once for this size; logged above
    return ok;
}

ShadowMap::~ShadowMap() {
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    if (depth_) glDeleteTextures(1, &depth_);
}

bool ShadowMap::configure(int resolution) {
    if (resolution == size_) return fbo_ != 0;
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    if (depth_) glDeleteTextures(1, &depth_);
    fbo_ = depth_ = 0;
    size_ = resolution;
    glGenTextures(1, &depth_);
    glBindTexture(GL_TEXTURE_2D, depth_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, resolution, resolution, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT,
                 nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth_, 0);
    GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        log::error("shadow map of " + std::to_string(resolution) + " texels incomplete; shadows are off");
        glDeleteFramebuffers(1, &fbo_);
        glDeleteTextures(1, &depth_);
        fbo_ = depth_ = 0;
        return false;
    }
    return true;
}

}  // namespace engine::render
