#pragma once
// Choosing how the game shows its frames, from the command line options.

#include <string>

#include "engine/core/runtime.h"

namespace engine::render {

enum class VideoMode {
    Window,     // an SDL window with OpenGL
    Offscreen,  // EGL with no display: frames are drawn for screenshots only
    None,       // pure simulation
};

struct VideoOptions {
    VideoMode mode = VideoMode::Window;
    int width = 1280, height = 720;
    bool fullscreen = false;
    bool gles = false;
    bool vsync = true;
    // Offscreen: draw every frame (true) or only when a screenshot is taken.
    bool drawEveryFrame = false;
    std::string title = "Pursuit";
    // A window: where its size, place and mode are remembered (see WindowOptions).
    std::string placementFile;
    bool sizeGiven = false;
};

// Adds the renderer for `options` to the runtime. A window that cannot open
// falls back to offscreen, and offscreen to none, each with one log line.
// Returns the mode in use.
VideoMode addVideo(Runtime& runtime, const VideoOptions& options);

const char* videoModeName(VideoMode mode);

}  // namespace engine::render
