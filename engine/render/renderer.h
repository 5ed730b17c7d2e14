#pragma once
// The renderer subsystem. Each frame it draws every enabled camera in depth
// order (each clears as its flags say; the sky comes from the render settings),
// then runs the 2D painters and draws the overlay, then shows the frame (a
// window) or keeps it for screenshots (offscreen). It installs the platform's
// screen capture and keeps the platform's screen size up to date.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/runtime.h"

namespace engine::render {

class Surface;

struct RenderStats {
    int frames = 0;   // frames drawn since start
    int cameras = 0;  // in the last frame
    int drawCalls = 0;
    int instances = 0;      // objects drawn through instancing
    int staticBatches = 0;  // static batches drawn
    int culled = 0;         // objects and batches left out by the view or the draw distance
    long triangles = 0;     // drawn by the cameras
    int lights = 0;         // point and spot lights used
    int particles = 0;
    bool shadows = false;                 // the sun's shadow map was drawn
    int staticShadowDraws = 0;            // times the static casters' depth was drawn, since start
    int width = 0, height = 0;            // the frame
    int sceneWidth = 0, sceneHeight = 0;  // the 3D image before scaling
    bool edgeSmoothing = false;           // the frame went through the edge filter
    long staticCpuVertices = 0;           // vertices the static batches still hold in memory (0 once all are uploaded)
};

// RGBA8 pixels, rows from the top.
struct Image {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
    // Pixel at x, y counted from the top-left corner, as 0..1 colour.
    Color pixel(int x, int y) const;
};

// Writes an RGBA image as PNG; false (and a logged line) when it cannot.
bool writePng(const std::string& path, const Image& image);

class Renderer : public Subsystem {
public:
    explicit Renderer(std::unique_ptr<Surface> surface);
    ~Renderer() override;
    const char* name() const override { return "render"; }
    void beginUpdate() override;
    void render() override;
    void sceneActivated(Scene& scene) override;
    void sceneWillUnload(Scene& scene) override;

    // Draws every frame (a window, tests), or only when a screenshot is taken
    // (headless scripts, where a frame nobody sees is wasted time).
    void setDrawEveryFrame(bool on);
    // Draws the current state now.
    void drawFrame();
    // Waits until the GPU has finished the frames drawn so far (timing).
    void finish();
    // The last finished frame; drawn first when none is ready.
    bool readFrame(Image& out);
    bool capture(const std::string& path);

    const RenderStats& stats() const;
    // "OpenGL ES 3.2 Mesa 22.3.6 (llvmpipe ...)".
    const std::string& description() const;
    Surface& surface();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// The renderer of a pure simulation: draws nothing, only drops the overlay
// triangles nobody will draw.
class NullRenderer : public Subsystem {
public:
    const char* name() const override { return "render"; }
    void render() override;
};

}  // namespace engine::render
