#pragma once
// Where the renderer's frames go: an offscreen EGL context with no display at
// all (tests, headless screenshots), or an SDL window. The renderer always
// draws into its own framebuffer; a window then shows that image.

#include <memory>
#include <string>

namespace engine::render {

struct WindowOptions {
    std::string title = "Pursuit";
    int width = 1280, height = 720;  // window size in screen points
    bool fullscreen = false;
    bool gles = false;  // ask for OpenGL ES 3.0, as on phones, instead of OpenGL 3.3 core
    bool vsync = true;
    // The file that remembers the window's size, place and mode between runs;
    // none when empty. The size above wins over the remembered one when
    // sizeGiven is set, and fullscreen when it is on.
    std::string placementFile;
    bool sizeGiven = false;
};

class Surface {
public:
    virtual ~Surface() = default;
    virtual const char* kind() const = 0;  // "offscreen", "window"
    virtual bool makeCurrent() = 0;
    virtual bool gles() const = 0;
    // Size of the drawable in pixels.
    virtual void drawableSize(int& width, int& height) const = 0;
    // Shows the finished frame of framebuffer `framebuffer` (a window); offscreen keeps it.
    virtual void present(unsigned framebuffer, int width, int height) = 0;
    // Applies window requests made since the last frame (the fullscreen key).
    // The input back-end drains SDL's events and handles resize and quit.
    virtual void pollEvents() {}
    virtual void setFullscreen(bool) {}
    // Whether showing a frame waits for the display's refresh (vsync in force),
    // and the display's refresh rate in Hz (0: not known).
    virtual bool swapWaitsForDisplay() const { return false; }
    virtual int refreshRate() const { return 0; }
};

// Null with `error` set when no EGL display or context can be had.
std::unique_ptr<Surface> openOffscreen(int width, int height, bool gles, std::string& error);
// Null with `error` set when there is no display or no OpenGL context.
std::unique_ptr<Surface> openWindow(const WindowOptions& options, std::string& error);

}  // namespace engine::render
