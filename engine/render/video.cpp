/*
 * Picks the subsystem that draws the frames and adds it to the runtime, stepping down when a
 * surface cannot be opened. addVideo() tries the window, then offscreen drawing, so the mode it
 * returns can differ from the one asked for. Unless every frame is to be drawn, offscreen means
 * OffscreenOnDemand, which stands in for the renderer until the first screenshot and passes frames
 * and scene events on to it afterwards.
 */
#include "engine/render/video.h"

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/platform/platform.h"
#include "engine/render/draw2d.h"
#include "engine/render/particles.h"
#include "engine/render/renderer.h"
#include "engine/render/surface.h"

namespace engine::render {
namespace {

// Offscreen with nobody watching: the EGL context and the renderer are made
// at the first screenshot, so a run that takes none pays nothing for them.
class OffscreenOnDemand final : public Subsystem {
public:
    OffscreenOnDemand(const VideoOptions& o) : options_(o) {
        platform::setScreenCapture([this](const std::string& path) { return capture(path); });
    }
    ~OffscreenOnDemand() override {
        // The renderer goes first because it hands the capture back as it goes; clearing the hook
        // before that could leave one behind that points at this object.
        renderer_.reset();
        platform::setScreenCapture(nullptr);
    }
    const char* name() const override { return "render"; }
    void render() override {
        if (renderer_) {
            renderer_->render();
            return;
        }
        // With no renderer the particles still advance, and the frame's 2D drawing is thrown away
        // so that it does not pile up.
        simulateParticles(Time::deltaTime());
        draw2d::clear();
    }
    void sceneActivated(Scene& s) override {
        if (renderer_) renderer_->sceneActivated(s);
    }
    void sceneWillUnload(Scene& s) override {
        if (renderer_) renderer_->sceneWillUnload(s);
    }

private:
    bool capture(const std::string& path) {
        // One failure is final: later requests return false at once, without another try or log
        // line.
        if (!renderer_ && !failed_) {
            std::string error;
            auto surface = openOffscreen(platform::screenWidth(), platform::screenHeight(), options_.gles, error);
            if (!surface) {
                log::error("video: " + error + "; no screenshots in this run");
                failed_ = true;
                return false;
            }
            renderer_ = std::make_unique<Renderer>(std::move(surface));
            renderer_->setDrawEveryFrame(false);
            log::info("video: offscreen, " + renderer_->description());
            // The renderer missed the activation that came before it existed, so it is told of the
            // active scene now.
            if (Runtime::exists()) renderer_->sceneActivated(Runtime::current().activeScene());
            // The renderer took the capture over; it gives it back when it goes.
        }
        return renderer_ && renderer_->capture(path);
    }

    VideoOptions options_;
    std::unique_ptr<Renderer> renderer_;
    bool failed_ = false;
};

}  // namespace

const char* videoModeName(VideoMode m) {
    switch (m) {
        case VideoMode::Window:
            return "window";
        case VideoMode::Offscreen:
            return "offscreen";
        case VideoMode::None:
            return "none";
    }
    return "none";
}

VideoMode addVideo(Runtime& runtime, const VideoOptions& o) {
    if (o.mode == VideoMode::Window) {
        std::string error;
        WindowOptions w{.title = o.title,
                        .width = o.width,
                        .height = o.height,
                        .fullscreen = o.fullscreen,
                        .gles = o.gles,
                        .vsync = o.vsync,
                        .placementFile = o.placementFile,
                        .sizeGiven = o.sizeGiven};
        if (auto s = openWindow(w, error)) {
            auto& r = runtime.addSubsystem<Renderer>(std::move(s));
            log::info("video: window, " + r.description());
            return VideoMode::Window;
        }
        log::warning("video: " + error + "; running without a window (screenshots are drawn offscreen)");
    }
    // A window that failed gets here with o.mode still Window, so it skips this branch and goes on
    // to offscreen.
    if (o.mode == VideoMode::None) {
        runtime.addSubsystem<NullRenderer>();
        return VideoMode::None;
    }
    if (o.drawEveryFrame) {
        std::string error;
        if (auto s = openOffscreen(o.width, o.height, o.gles, error)) {
            auto& r = runtime.addSubsystem<Renderer>(std::move(s));
            log::info("video: offscreen, " + r.description());
            return VideoMode::Offscreen;
        }
        log::warning("video: " + error + "; running without rendering");
        runtime.addSubsystem<NullRenderer>();
        return VideoMode::None;
    }
    // No context has been tried yet, so Offscreen is returned even if the first screenshot later
    // fails to get one.
    runtime.addSubsystem<OffscreenOnDemand>(o);
    return VideoMode::Offscreen;
}

}  // namespace engine::render
