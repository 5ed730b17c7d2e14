#pragma once
// The inside of the OpenGL renderer, shared by its pass files.

#include <memory>
#include <string>
#include <vector>

#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/gl/gpu_cache.h"
#include "engine/render/gl/program.h"
#include "engine/render/gl/targets.h"
#include "engine/render/light.h"
#include "engine/render/renderer.h"
#include "engine/render/static_batches.h"
#include "engine/render/surface.h"

namespace engine::render {

constexpr int kMaxLights = 16;

struct FrameLights {
    const Light* sun = nullptr;
    Vec3 sunDir{0.35f, 0.55f, 0.75f};  // toward the sun
    Vec3 sunColor;                     // linear, times intensity
    Vec3 sunSeen;                      // the sun's colour as the sky shows it
    int count = 0;
    float position[4 * kMaxLights] = {};
    float color[4 * kMaxLights] = {};
    float direction[4 * kMaxLights] = {};
};

struct ViewSetup {
    Camera* camera = nullptr;
    Mat4 view, projection, viewProjection;
    Vec3 eye, forward, right, up;
    int x = 0, y = 0, width = 1, height = 1;  // in the scene target
    float farPlane = 1000;
    float drawDistance = 1000;
};

struct ShadowSetup {
    bool on = false;
    int filter = 1;  // 1 hard, 2 soft
    Mat4 matrix;     // world to shadow-map texture coordinates and depth
    float texel = 0, normalOffset = 0, fadeStart = 0, fadeEnd = 0;
};

struct Renderer::Impl {
    std::unique_ptr<Surface> surface;
    std::string description;
    std::string deviceName;  // the GL renderer string
    bool ok = false;
    bool drawEveryFrame = true;
    bool frameReady = false;
    RenderStats stats;
    GpuCache cache;
    FrameTargets targets;
    ShadowMap shadowMap;
    // Lit per vertex, untextured (0..2) or textured (3..5), or per pixel (6..8); with no
    // shadows, hard or soft ones (see litProgram).
    Program lit[9];
    bool litFailed[9] = {};
    bool gles_ = false;
    Program depth, sky, skyPlain, skyComposite, particles, overlay;
    Program post, postSameSize;  // the finished image scaled from the scene target, or at its size
    Framebuffer skyImage;        // the sky of the current camera at a quarter of its size
    GLuint emptyVao = 0, instanceVbo = 0, cloudNoise = 0;
    GLuint particleVao = 0, particleVbo = 0, particleIbo = 0;
    GLuint overlayVao = 0, overlayVbo = 0, overlayIbo = 0;
    GLuint overlaySampler = 0;  // bilinear within the largest image, no mipmaps
    StaticBatches statics;
    DrawList list;
    int frame = 0;
    bool warnedNoCamera = false;

    explicit Impl(std::unique_ptr<Surface> s) : surface(std::move(s)) {}
    ~Impl();
    bool init(std::string& error);
    void drawFrame();
    void simulateParticles(float dt);
    // Uploads a static batch's mesh and drops its CPU copy (the context is current).
    void keepOnGpu(StaticBatch& batch);
    // The lit program of a variant, built on first use; null if it does not build.
    Program* litProgram(int variant);

    ViewSetup viewFor(Camera& camera, int sceneWidth, int sceneHeight) const;
    void setupLights(const ViewSetup& view, FrameLights& out) const;
    ShadowSetup renderShadows(const FrameLights& lights, const ViewSetup* mainView);
    // The casters `view` gathers, as depth into `framebuffer` (the shadow map's size).
    void drawCasters(const ViewInfo& view, const Mat4& viewProjection, GLuint framebuffer, bool clear);
    void renderCamera(const ViewSetup& view, const FrameLights& lights, const ShadowSetup& shadow);
    void uploadInstances(const DrawList& list);
    // A camera's lit drawing: the programs it uses (for untextured and textured
    // materials, with shadows and without), each set up for the camera when
    // first wanted.
    struct LitPass {
        const ViewSetup* view = nullptr;
        const FrameLights* lights = nullptr;
        const ShadowSetup* shadow = nullptr;
        bool perPixel = false;
        int shadows = 0;  // 0 none, 1 hard, 2 soft
        Program* programs[4] = {};
        bool prepared[4] = {};
        Program* program(Impl& renderer, bool textured, bool shadowed);
    };
    void setCameraUniforms(Program& program, const LitPass& pass, bool shadowed);
    // The groups lit, with their materials and the lights that reach each.
    void drawGroups(LitPass& pass, const std::vector<DrawGroup>& groups);
    // The groups as bare shapes (the shadow map).
    void drawShapes(Program& program, const std::vector<DrawGroup>& groups);
    void drawGroup(const GpuMesh& mesh, const DrawGroup& group);
    void setLights(Program& program, const FrameLights& lights, uint32_t mask);
    void drawSky(const ViewSetup& view, const FrameLights& lights);
    void drawParticles(const ViewSetup& view);
    void finishScene();
    void drawOverlay();
    bool readOutput(Image& out);
};

}  // namespace engine::render
