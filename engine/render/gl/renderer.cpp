/*
 * Runs a frame from start to finish in OpenGL and connects the renderer to the platform layer for
 * screen size, screenshots and device name. The constructor makes the inner state and initializes
 * it; if that fails, drawing does nothing and reading a frame fails. From then on render() steps
 * the particles and draws: static batches are brought up to date, cameras sorted, shadows fitted
 * to one main view, the views drawn into a shared scene target, then the finishing pass and
 * overlay applied and the result presented. A flag records whether a finished frame exists, so
 * that a screenshot can draw one on demand. GL work first makes the surface's context current.
 */
#include "engine/render/renderer.h"

#include <stb_image_write.h>

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/platform/platform.h"
#include "engine/render/draw2d.h"
#include "engine/render/gl/renderer_impl.h"
#include "engine/render/gl/shaders.h"
#include "engine/render/gl/sky_noise.h"
#include "engine/render/particles.h"
#include "engine/render/render_registry.h"
#include "engine/render/render_settings.h"

namespace engine::render {

// Coordinates outside the image give a clear colour instead of reading past the buffer. Pixels are
// four bytes, row after row: with a width of 4, pixel (1, 2) starts at byte (2 * 4 + 1) * 4 = 36.
Color Image::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return Color::clear();
    const uint8_t* p = &rgba[static_cast<size_t>((y * width + x) * 4)];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

bool writePng(const std::string& path, const Image& image) {
    // The sizes are widened before multiplying, so a large image cannot overflow int here. A 2x2
    // image needs at least 16 bytes.
    if (image.width <= 0 || image.height <= 0 ||
        image.rgba.size() < static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4) {
        log::error("screenshot " + path + ": no frame to write");
        return false;
    }
    // The last argument is the byte length of a row, width * 4, as the rows are packed without
    // padding.
    if (!stbi_write_png(path.c_str(), image.width, image.height, 4, image.rgba.data(), image.width * 4)) {
        log::error("screenshot " + path + ": cannot write the file");
        return false;
    }
    return true;
}

void NullRenderer::render() { draw2d::clear(); }

// --- the subsystem ----------------------------------------------------------------

Renderer::Renderer(std::unique_ptr<Surface> surface) : impl_(std::make_unique<Impl>(std::move(surface))) {
    std::string error;
    impl_->ok = impl_->init(error);
    if (!impl_->ok) log::error("renderer: " + error + "; frames stay black");
    int w = 0, h = 0;
    impl_->surface->drawableSize(w, h);
    platform::setScreenSize(w, h);
    // The callback holds `this`, so the destructor has to unregister it before the renderer goes
    // away.
    platform::setScreenCapture([this](const std::string& path) { return capture(path); });
    // The device's own display: what the game's first run judges the machine by.
    if (std::string(impl_->surface->kind()) == "window") platform::setGraphicsDeviceName(impl_->deviceName);
}

Renderer::~Renderer() {
    platform::setScreenCapture(nullptr);
    if (std::string(impl_->surface->kind()) == "window") platform::setGraphicsDeviceName("");
}

void Renderer::beginUpdate() { impl_->surface->pollEvents(); }

void Renderer::render() {
    // Particles advance even when nothing is drawn, so a later screenshot shows them where they
    // should be by then.
    impl_->simulateParticles(Time::deltaTime());
    if (impl_->drawEveryFrame) {
        drawFrame();
    } else {
        // Nothing is shown: what was submitted for this frame is dropped, and a
        // screenshot draws the state as it is then.
        draw2d::clear();
        // Makes the next readFrame() draw afresh instead of returning an image from before drawing
        // was turned off.
        impl_->frameReady = false;
    }
}

// With a usable context, batches go to the GPU as they are built. Without one they are merged only
// and keep their CPU data.
void Renderer::sceneActivated(Scene& scene) {
    // Uploaded while merged, a group at a time: the CPU copies of a whole city's
    // batches never exist all at once.
    if (impl_->ok && impl_->surface->makeCurrent())
        impl_->statics.build(scene, [this](StaticBatch& b) { impl_->keepOnGpu(b); });
    else
        impl_->statics.build(scene);
}
void Renderer::sceneWillUnload(Scene& scene) { impl_->statics.drop(scene); }
void Renderer::setDrawEveryFrame(bool on) { impl_->drawEveryFrame = on; }

void Renderer::drawFrame() {
    if (!impl_->surface->makeCurrent()) return;
    impl_->drawFrame();
}

void Renderer::finish() {
    if (impl_->surface->makeCurrent()) glFinish();
}

// Draws only if no finished frame is at hand. That drawing sets frameReady, so a second read
// before the next render() gets the same image.
bool Renderer::readFrame(Image& out) {
    if (!impl_->ok || !impl_->surface->makeCurrent()) return false;
    if (!impl_->frameReady) impl_->drawFrame();
    return impl_->readOutput(out);
}

bool Renderer::capture(const std::string& path) {
    Image image;
    if (!readFrame(image)) {
        log::error("screenshot " + path + ": the renderer has no frame");
        return false;
    }
    return writePng(path, image);
}

const RenderStats& Renderer::stats() const { return impl_->stats; }
const std::string& Renderer::description() const { return impl_->description; }
Surface& Renderer::surface() { return *impl_->surface; }

// --- the inside -------------------------------------------------------------------

Renderer::Impl::~Impl() {
    // This body runs before the members are destroyed, and `surface`, declared first, is destroyed
    // last. The context therefore still exists while the programs and the cache are torn down.
    if (!surface->makeCurrent()) return;
    GLuint vaos[] = {emptyVao, particleVao, overlayVao};
    // Names still 0, as after an init() that stopped early, are ignored by the glDelete calls.
    glDeleteVertexArrays(3, vaos);
    GLuint buffers[] = {instanceVbo, particleVbo, particleIbo, overlayVbo, overlayIbo};
    glDeleteBuffers(5, buffers);
    glDeleteTextures(1, &cloudNoise);
    glDeleteSamplers(1, &overlaySampler);
    skyImage.release();
}

bool Renderer::Impl::init(std::string& error) {
    if (!surface->makeCurrent()) {
        error = "cannot make the OpenGL context current";
        return false;
    }
    auto str = [](GLenum e) {
        const GLubyte* s = glGetString(e);
        return s ? std::string(reinterpret_cast<const char*>(s)) : std::string("?");
    };
    deviceName = str(GL_RENDERER);
    description = (surface->gles() ? "" : "OpenGL ") + str(GL_VERSION) + " (" + deviceName + ")";
    bool gles = surface->gles();
    gles_ = gles;
    // The chain stops at the first program that fails, leaving its message in `error` and the GL
    // objects below uncreated.
    if (!depth.build("depth", shaders::kDepthVertex, shaders::kDepthFragment, "", gles, error) ||
        !sky.build("sky", shaders::kSkyVertex, shaders::kSkyFragment, "#define CLOUDS 1\n", gles, error) ||
        !skyPlain.build("plain sky", shaders::kSkyVertex, shaders::kSkyFragment, "#define CLOUDS 0\n", gles, error) ||
        !skyComposite.build("sky composite", shaders::kSkyVertex, shaders::kSkyCompositeFragment, "", gles, error) ||
        !particles.build("particles", shaders::kParticleVertex, shaders::kParticleFragment, "", gles, error) ||
        !overlay.build("overlay", shaders::kOverlayVertex, shaders::kOverlayFragment, "", gles, error) ||
        !post.build("post", shaders::kPostVertex, shaders::kPostFragment, "#define SAME_SIZE 0\n", gles, error) ||
        !postSameSize.build("post", shaders::kPostVertex, shaders::kPostFragment, "#define SAME_SIZE 1\n", gles, error))
        return false;
    // glUniform calls act on the program in use, so use() has to come before set(). The values are
    // texture units and stay with the program, so they are set once here.
    sky.use();
    sky.set("uNoise", 0);
    cloudNoise = createCloudNoiseTexture();
    skyComposite.use();
    skyComposite.set("uSkyImage", 0);
    overlay.use();
    overlay.set("uTexture", 0);
    for (Program* p : {&post, &postSameSize}) {
        p->use();
        p->set("uSource", 0);
    }
    glGenVertexArrays(1, &emptyVao);
    glGenBuffers(1, &instanceVbo);
    glGenVertexArrays(1, &particleVao);
    glGenBuffers(1, &particleVbo);
    glGenBuffers(1, &particleIbo);
    glGenVertexArrays(1, &overlayVao);
    glGenBuffers(1, &overlayVbo);
    glGenBuffers(1, &overlayIbo);
    glGenSamplers(1, &overlaySampler);
    glSamplerParameteri(overlaySampler, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glSamplerParameteri(overlaySampler, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glSamplerParameteri(overlaySampler, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glSamplerParameteri(overlaySampler, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return gl::check("renderer start");
}

Program* Renderer::Impl::litProgram(int variant) {
    // Built when first drawn with: a quality level uses one or two of the nine,
    // and each costs the driver megabytes of compiled code.
    Program& p = lit[variant];
    // The variant is a row of three shadow modes within a lighting kind. Variant 4 gives
    // VERTEX_LIGHTING 1, TEXTURED 1, SHADOWS 1; variant 8 gives 0, 0 and 2.
    if (p.valid()) return &p;
    // A failed build is remembered, so it is neither compiled nor logged again at every draw.
    if (litFailed[variant]) return nullptr;
    const std::string defines = std::string("#define VERTEX_LIGHTING ") + (variant < 6 ? "1" : "0") +
                                "\n#define TEXTURED " + (variant >= 3 && variant < 6 ? "1" : "0") +
                                "\n#define SHADOWS " + std::to_string(variant % 3) + "\n";
    std::string error;
    const std::string lights = "#define MAX_LIGHTS " + std::to_string(kMaxLights) + "\n";
    if (!p.build("lit", shaders::kLitVertex, shaders::kLitFragment, defines + lights, gles_, error)) {
        log::error("renderer: " + error + "; the scene is not drawn at this quality");
        litFailed[variant] = true;
        return nullptr;
    }
    p.use();
    p.set("uTexture", 0);
    p.set("uShadowMap", 1);
    return &p;
}

// The qualified name picks the free function; unqualified, the call would find this method itself.
void Renderer::Impl::simulateParticles(float dt) { stats.particles = render::simulateParticles(dt); }

void Renderer::Impl::keepOnGpu(StaticBatch& b) {
    // The buffers live as long as the batch (the cache frees only meshes that are
    // gone) and the renderer that owns both; a new renderer merges the scene anew.
    if (!cache.mesh(b.mesh, instanceVbo)) return;  // not drawable: nothing to keep either way
    // The CPU arrays may go only after the upload above, which reads them. The mesh's version is
    // left alone, so the cache sees no reason to upload the emptied mesh.
    Mesh& m = *b.mesh;
    // Swapped out, not cleared: a cleared vector keeps its storage.
    std::vector<Vec3>().swap(m.positions);
    std::vector<Vec3>().swap(m.normals);
    std::vector<Vec2>().swap(m.uvs);
    std::vector<Color>().swap(m.colors);
    std::vector<uint32_t>().swap(m.indices);
}

void Renderer::Impl::drawFrame() {
    if (!ok) return;
    const quality::Settings& q = quality::current();
    int w = 0, h = 0;
    surface->drawableSize(w, h);
    if (w != platform::screenWidth() || h != platform::screenHeight()) platform::setScreenSize(w, h);
    if (!targets.configure(w, h, q.renderScale, q.fxaa)) return;

    ++frame;
    // The statistics start over each frame, except for the values copied here. The particle count
    // must be carried across because simulateParticles() set it before drawing began.
    RenderStats s;
    s.frames = stats.frames + 1;
    s.staticShadowDraws = stats.staticShadowDraws;
    s.particles = stats.particles;
    s.width = w, s.height = h;
    Framebuffer& scene = targets.scene();
    s.sceneWidth = scene.width, s.sceneHeight = scene.height;
    s.edgeSmoothing = q.fxaa;
    stats = s;

    // Comes before the count below: batches whose arrays were dropped add 0, so only vertices
    // still held on the CPU are counted.
    statics.validate([this](StaticBatch& b) { keepOnGpu(b); });
    for (const StaticBatch* b : statics.batches())
        stats.staticCpuVertices += static_cast<long>(b->mesh->positions.size());

    // Cameras in depth order; equal depths keep the order they were enabled in.
    std::vector<Camera*> cameras = RenderRegistry::cameras();
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });

    glBindFramebuffer(GL_FRAMEBUFFER, scene.fbo);
    // A scissor rectangle left enabled would limit glClear to part of the target.
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, scene.width, scene.height);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    if (cameras.empty() && !warnedNoCamera) {
        log::warning("renderer: no camera is enabled; the frame shows only the overlay");
        warnedNoCamera = true;
    }
    // The camera the shadows are fitted to: tagged "MainCamera", else the first one.
    Camera* mainCamera = nullptr;
    // Searches the registry's own order, not the depth-sorted copy, so among several tagged
    // cameras the first registered wins.
    for (Camera* c : RenderRegistry::cameras())
        if (c->gameObject().compareTag("MainCamera")) {
            mainCamera = c;
            break;
        }
    std::vector<ViewSetup> views;
    const ViewSetup* mainView = nullptr;
    for (Camera* c : cameras) views.push_back(viewFor(*c, scene.width, scene.height));
    // Pointers into `views` are taken only once it is full, since push_back may move its elements.
    // With no tagged camera, the fallback is the first view in depth order.
    for (const ViewSetup& v : views)
        if (v.camera == mainCamera) mainView = &v;
    if (!mainView && !views.empty()) mainView = &views.front();

    FrameLights lights;
    // These lights serve the shadow pass only. The loop below works out lights for each view,
    // while all views share the one shadow setup.
    if (mainView) setupLights(*mainView, lights);
    ShadowSetup shadow = renderShadows(lights, mainView);
    for (const ViewSetup& v : views) {
        FrameLights own;
        setupLights(v, own);
        renderCamera(v, own, shadow);
        ++stats.cameras;
    }
    finishScene();
    drawOverlay();
    Framebuffer& out = targets.output();
    surface->present(out.fbo, out.width, out.height);
    gl::check("frame");
    frameReady = true;
    // Looks for buffers of vanished meshes and textures only on every 120th frame, so they can
    // outlive their owners by up to that many drawn frames.
    if (frame % 120 == 0) cache.collect();
}

}  // namespace engine::render
