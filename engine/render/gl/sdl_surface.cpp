// The game window: SDL2 with an OpenGL 3.3 core (or ES 3.0) context,
// resizable, high-DPI aware, with a fullscreen toggle (F11 or Alt+Enter). Its
// size, place and mode are remembered in a file when one is given.

#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/core/log.h"
#include "engine/platform/platform.h"
#include "engine/render/gl/gl.h"
#include "engine/render/surface.h"
#include "engine/render/window_placement.h"

namespace engine::render {
namespace {

bool displayAvailable() {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (driver && *driver) return true;  // the caller chose (x11, wayland, offscreen ...)
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (w && *w);
}

// Wayland tells no program where its window is; elsewhere the place is worth keeping.
bool positionsMeanSomething() {
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && std::strcmp(driver, "wayland") != 0;
}

std::vector<ScreenRect> usableDisplayAreas() {
    std::vector<ScreenRect> out;
    for (int i = 0, n = SDL_GetNumVideoDisplays(); i < n; ++i) {
        SDL_Rect r;
        if (SDL_GetDisplayUsableBounds(i, &r) == 0 || SDL_GetDisplayBounds(i, &r) == 0)
            out.push_back({r.x, r.y, r.w, r.h});
    }
    return out;
}

// What the window should open as: the command line's size and mode, or what
// the last run left in the placement file, fitted to the displays there are now.
WindowPlacement wantedPlacement(const WindowOptions& o, bool& remembered) {
    WindowPlacement want;
    want.width = o.width;
    want.height = o.height;
    want.fullscreen = o.fullscreen;
    remembered = false;
    if (!o.placementFile.empty()) {
        if (auto saved = loadWindowPlacement(o.placementFile)) {
            remembered = !o.sizeGiven || (saved->fullscreen && !o.fullscreen);
            if (!o.sizeGiven) {
                want.width = saved->width;
                want.height = saved->height;
                want.maximized = saved->maximized;
                if (positionsMeanSomething()) {
                    want.x = saved->x;
                    want.y = saved->y;
                }
            }
            want.fullscreen = o.fullscreen || saved->fullscreen;
        }
    }
    return fitToDisplays(want, usableDisplayAreas());
}

class WindowSurface final : public Surface {
public:
    WindowSurface(SDL_Window* w, SDL_GLContext c, bool gles, bool vsync, const WindowPlacement& placement,
                  std::string file)
        : window_(w), context_(c), gles_(gles), vsync_(vsync), placement_(placement), placementFile_(std::move(file)) {
        // The input back-end drains the event queue; a watch sees the keys too.
        SDL_AddEventWatch(&WindowSurface::watch, this);
        // Shared text (the share button on a desktop) goes to the desktop's clipboard while there is a window.
        platform::setClipboardHandler([](const std::string& text) { return SDL_SetClipboardText(text.c_str()) == 0; });
    }
    ~WindowSurface() override {
        platform::setClipboardHandler(nullptr);
        SDL_DelEventWatch(&WindowSurface::watch, this);
        remember();
        SDL_GL_DeleteContext(context_);
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    const char* kind() const override { return "window"; }
    bool makeCurrent() override {
        if (SDL_GL_GetCurrentContext() == context_) return true;
        return SDL_GL_MakeCurrent(window_, context_) == 0;
    }
    bool gles() const override { return gles_; }
    void drawableSize(int& w, int& h) const override {
        SDL_GL_GetDrawableSize(window_, &w, &h);
        w = std::max(w, 1);
        h = std::max(h, 1);
    }
    void present(unsigned framebuffer, int w, int h) override {
        int dw = 0, dh = 0;
        drawableSize(dw, dh);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glBlitFramebuffer(0, 0, w, h, 0, 0, dw, dh, GL_COLOR_BUFFER_BIT, GL_LINEAR);
        SDL_GL_SwapWindow(window_);
    }
    void setFullscreen(bool on) override {
        if (on == fullscreen()) return;
        if (on) noteWindowedPlace();  // what to come back to, and to open with next time
        // The switch reports the display's size as the window's; that is not the window to keep.
        switching_ = true;
        SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
        switching_ = false;
        if (!on && !placement_.maximized) {
            // Back to the window it was, not whatever size the display left it at.
            SDL_SetWindowSize(window_, placement_.width, placement_.height);
            if (placement_.x && placement_.y) SDL_SetWindowPosition(window_, *placement_.x, *placement_.y);
        }
        placement_.fullscreen = fullscreen();
        remember();
    }
    bool swapWaitsForDisplay() const override { return vsync_; }
    int refreshRate() const override {
        SDL_DisplayMode mode;
        const int display = SDL_GetWindowDisplayIndex(window_);
        if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0) return 0;
        return std::max(mode.refresh_rate, 0);
    }
    void pollEvents() override {
        if (!toggleFullscreen_) return;
        toggleFullscreen_ = false;
        setFullscreen(!fullscreen());
    }

private:
    bool fullscreen() const { return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0; }

    // The size and place of a plain window; a fullscreen or maximized one keeps
    // the last plain ones, so that the next run can come back to them.
    void noteWindowedPlace() {
        const Uint32 flags = SDL_GetWindowFlags(window_);
        placement_.maximized = (flags & SDL_WINDOW_MAXIMIZED) != 0;
        if (flags & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED)) return;
        SDL_GetWindowSize(window_, &placement_.width, &placement_.height);
        if (positionsMeanSomething()) {
            int x = 0, y = 0;
            SDL_GetWindowPosition(window_, &x, &y);
            placement_.x = x;
            placement_.y = y;
        }
    }

    void remember() {
        if (placementFile_.empty()) return;
        if (!fullscreen()) noteWindowedPlace();
        saveWindowPlacement(placementFile_, placement_);
    }

    // F11 or Alt+Enter toggles fullscreen, applied at the next frame rather
    // than inside SDL's event pump. Moves and resizes are noted as they come.
    static int SDLCALL watch(void* data, SDL_Event* e) {
        auto* self = static_cast<WindowSurface*>(data);
        if (e->type == SDL_KEYDOWN && !e->key.repeat &&
            (e->key.keysym.sym == SDLK_F11 || (e->key.keysym.sym == SDLK_RETURN && (e->key.keysym.mod & KMOD_ALT))))
            self->toggleFullscreen_ = true;
        if (e->type == SDL_WINDOWEVENT && !self->switching_ && e->window.windowID == SDL_GetWindowID(self->window_) &&
            (e->window.event == SDL_WINDOWEVENT_MOVED || e->window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
             e->window.event == SDL_WINDOWEVENT_MAXIMIZED || e->window.event == SDL_WINDOWEVENT_RESTORED))
            self->noteWindowedPlace();
        return 1;
    }

    SDL_Window* window_;
    SDL_GLContext context_;
    bool gles_;
    bool vsync_;
    WindowPlacement placement_;
    std::string placementFile_;
    bool toggleFullscreen_ = false;
    bool switching_ = false;
};

SDL_Window* createWindow(const WindowOptions& o, const WindowPlacement& at, bool gles, SDL_GLContext& context) {
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, gles ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // The renderer draws into its own framebuffers; the window only shows them.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (at.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (at.maximized) flags |= SDL_WINDOW_MAXIMIZED;
    const int x = at.x ? *at.x : static_cast<int>(SDL_WINDOWPOS_CENTERED);
    const int y = at.y ? *at.y : static_cast<int>(SDL_WINDOWPOS_CENTERED);
    SDL_Window* w = SDL_CreateWindow(o.title.c_str(), x, y, std::max(at.width, kMinWindowSide),
                                     std::max(at.height, kMinWindowSide), flags);
    if (!w) return nullptr;
    context = SDL_GL_CreateContext(w);
    if (!context) {
        SDL_DestroyWindow(w);
        return nullptr;
    }
    return w;
}

}  // namespace

std::unique_ptr<Surface> openWindow(const WindowOptions& o, std::string& error) {
    if (!displayAvailable()) {
        error = "no display (DISPLAY and WAYLAND_DISPLAY are not set)";
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("SDL video: ") + SDL_GetError();
        return nullptr;
    }
    bool remembered = false;
    const WindowPlacement at = wantedPlacement(o, remembered);
    SDL_GLContext context = nullptr;
    bool gles = o.gles;
    SDL_Window* w = createWindow(o, at, gles, context);
    if (!w && !gles) {
        // Some drivers offer only OpenGL ES, as phones do.
        gles = true;
        w = createWindow(o, at, gles, context);
    }
    if (!w) {
        error = std::string("OpenGL window: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_GL_MakeCurrent(w, context);
    // Adaptive vsync where there is one, else plain; a driver that refuses both
    // (Xvfb, some software ones) leaves the pacing to the game loop.
    if (SDL_GL_SetSwapInterval(o.vsync ? -1 : 0) != 0 && o.vsync) SDL_GL_SetSwapInterval(1);
    const bool vsync = o.vsync && SDL_GL_GetSwapInterval() != 0;
    std::string where = at.x ? " at " + std::to_string(*at.x) + "," + std::to_string(*at.y) : std::string();
    log::info("window: " + std::to_string(at.width) + "x" + std::to_string(at.height) + where +
              (at.maximized ? ", maximized" : "") + (at.fullscreen ? ", fullscreen" : "") +
              (remembered ? " (as the last run left it)" : ""));
    return std::make_unique<WindowSurface>(w, context, gles, vsync, at, o.placementFile);
}

}  // namespace engine::render
