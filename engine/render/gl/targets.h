#pragma once
// The framebuffers of a frame: the scene target the cameras draw into (at the
// render scale), the finished frame at screen size (what is shown and
// captured), and the sun's shadow map. Edges are smoothed by a pass from the
// scene target into the finished frame, not by multisampling, which costs a
// software rasteriser several times the frame.

#include <cstdint>

#include "engine/core/math.h"
#include "engine/render/gl/gl.h"

namespace engine::render {

struct Framebuffer {
    GLuint fbo = 0;
    GLuint color = 0;  // a texture
    GLuint depth = 0;  // a renderbuffer
    int width = 0, height = 0;
    void release();
    bool create(int width, int height, bool withDepth);
};

class FrameTargets {
public:
    ~FrameTargets();
    // True when the targets match (rebuilt if needed) and are complete.
    bool configure(int width, int height, float renderScale, bool smoothEdges);
    // Cameras draw straight into the output when nothing is scaled or smoothed.
    bool direct() const { return direct_; }
    Framebuffer& scene() { return direct_ ? output_ : scene_; }
    Framebuffer& output() { return output_; }

private:
    Framebuffer output_, scene_;
    bool direct_ = true;
    int key_[3] = {-1, -1, -1};
    bool smooth_ = false;
};

// The sun's shadow map, in two parts: the depth of the static casters, drawn
// only when the view has moved out of what it covers (or they changed), and
// the map a frame samples: that depth copied, with the moving casters drawn
// on top.
class ShadowMap {
public:
    ~ShadowMap();
    // Both maps at `resolution` texels a side; false (logged) when they cannot be made.
    bool configure(int resolution);
    // Frees both (a quality level without shadows keeps none).
    void release();
    GLuint staticFramebuffer() const { return static_.fbo; }
    GLuint framebuffer() const { return frame_.fbo; }
    GLuint texture() const { return frame_.depth; }
    int resolution() const { return size_; }
    // The frame's map starts as the static casters' depth.
    void copyStatic();

    // What the static depth was drawn for.
    struct Cover {
        bool valid = false;
        Mat4 viewProjection;
        Quat rotation;         // of the sun
        Vec3 centre;           // in the sun's space
        float radius = 0;      // half the side of the square covered
        uint64_t statics = 0;  // the static batches' version
    } cover;

private:
    struct Depth {
        GLuint fbo = 0, depth = 0;
    };
    bool make(Depth& d, int resolution);
    void free(Depth& d);
    Depth static_, frame_;
    int size_ = 0;
};

}  // namespace engine::render
