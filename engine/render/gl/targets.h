#pragma once
// The framebuffers of a frame: the scene target the cameras draw into (at the
// render scale, multisampled when asked), the resolved scene, the finished
// frame at screen size (what is shown and captured), and the sun's shadow map.

#include "engine/render/gl/gl.h"

namespace engine::render {

struct Framebuffer {
    GLuint fbo = 0;
    GLuint color = 0;  // a texture, or a renderbuffer when multisampled
    GLuint depth = 0;  // a renderbuffer
    int width = 0, height = 0, samples = 0;
    void release();
    // Colour and depth; a colour texture unless `samples` > 0.
    bool create(int width, int height, int samples, bool withDepth);
};

class FrameTargets {
public:
    ~FrameTargets();
    // True when the targets match (rebuilt if needed) and are complete.
    bool configure(int width, int height, float renderScale, int samples, bool smoothEdges);
    // Cameras draw straight into the output when nothing is scaled, resolved or smoothed.
    bool direct() const { return direct_; }
    Framebuffer& scene() { return direct_ ? output_ : scene_; }
    Framebuffer& resolved() { return scene_.samples > 0 ? resolve_ : scene_; }
    Framebuffer& output() { return output_; }
    int samples() const { return scene_.samples; }

private:
    Framebuffer output_, scene_, resolve_;
    bool direct_ = true;
    int key_[4] = {-1, -1, -1, -1};
    bool smooth_ = false;
};

class ShadowMap {
public:
    ~ShadowMap();
    bool configure(int resolution);
    GLuint framebuffer() const { return fbo_; }
    GLuint texture() const { return depth_; }
    int resolution() const { return size_; }

private:
    GLuint fbo_ = 0, depth_ = 0;
    int size_ = 0;
};

}  // namespace engine::render
