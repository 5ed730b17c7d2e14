#include "engine/render/video.h"

#include "engine/core/log.h"
#include "engine/render/renderer.h"
#include "engine/render/surface.h"

namespace engine::render {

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
    std::string error;
    if (o.mode == VideoMode::Window) {
        WindowOptions w{.title = o.title,
                        .width = o.width,
                        .height = o.height,
                        .fullscreen = o.fullscreen,
                        .gles = o.gles,
                        .vsync = o.vsync};
        if (auto s = openWindow(w, error)) {
            auto& r = runtime.addSubsystem<Renderer>(std::move(s));
            log::info("video: window, " + r.description());
            return VideoMode::Window;
        }
        log::warning("video: " + error + "; running offscreen without a window");
    }
    if (o.mode != VideoMode::None) {
        if (auto s = openOffscreen(o.width, o.height, o.gles, error)) {
            auto& r = runtime.addSubsystem<Renderer>(std::move(s));
            // With no window a frame is only worth drawing for a screenshot.
            r.setDrawEveryFrame(o.mode == VideoMode::Window || o.drawEveryFrame);
            log::info("video: offscreen, " + r.description());
            return VideoMode::Offscreen;
        }
        log::warning("video: " + error + "; running without rendering");
    }
    runtime.addSubsystem<NullRenderer>();
    return VideoMode::None;
}

}  // namespace engine::render
