// The game window: SDL2 with an OpenGL 3.3 core (or ES 3.0) context,
// resizable, high-DPI aware, with a fullscreen toggle (F11 or Alt+Enter).

#include <SDL.h>

#include <cstdlib>
#include <string>

#include "engine/core/log.h"
#include "engine/render/gl/gl.h"
#include "engine/render/surface.h"

namespace engine::render {
namespace {

bool displayAvailable() {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (driver && *driver) return true;  // the caller chose (x11, wayland, offscreen ...)
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (w && *w);
}

class WindowSurface final : public Surface {
public:
    WindowSurface(SDL_Window* w, SDL_GLContext c, bool gles) : window_(w), context_(c), gles_(gles) {
        // The input back-end drains the event queue; a watch sees the keys too.
        SDL_AddEventWatch(&WindowSurface::watch, this);
    }
    ~WindowSurface() override {
        SDL_DelEventWatch(&WindowSurface::watch, this);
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
    void setFullscreen(bool on) override { SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0); }
    void pollEvents() override {
        if (!toggleFullscreen_) return;
        toggleFullscreen_ = false;
        setFullscreen((SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) == 0);
    }

private:
    // F11 or Alt+Enter toggles fullscreen, applied at the next frame rather
    // than inside SDL's event pump.
    static int SDLCALL watch(void* self, SDL_Event* e) {
        if (e->type == SDL_KEYDOWN && !e->key.repeat &&
            (e->key.keysym.sym == SDLK_F11 || (e->key.keysym.sym == SDLK_RETURN && (e->key.keysym.mod & KMOD_ALT))))
            static_cast<WindowSurface*>(self)->toggleFullscreen_ = true;
        return 1;
    }

    SDL_Window* window_;
    SDL_GLContext context_;
    bool gles_;
    bool toggleFullscreen_ = false;
};

SDL_Window* createWindow(const WindowOptions& o, bool gles, SDL_GLContext& context) {
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, gles ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // The renderer draws into its own framebuffers; the window only shows them.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (o.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_Window* w = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                     std::max(o.width, 64), std::max(o.height, 64), flags);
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
    SDL_GLContext context = nullptr;
    bool gles = o.gles;
    SDL_Window* w = createWindow(o, gles, context);
    if (!w && !gles) {
        // Some drivers offer only OpenGL ES, as phones do.
        gles = true;
        w = createWindow(o, gles, context);
    }
    if (!w) {
        error = std::string("OpenGL window: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_GL_MakeCurrent(w, context);
    if (SDL_GL_SetSwapInterval(o.vsync ? -1 : 0) != 0 && o.vsync) SDL_GL_SetSwapInterval(1);
    return std::make_unique<WindowSurface>(w, context, gles);
}

}  // namespace engine::render
