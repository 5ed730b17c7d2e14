// Offscreen rendering with no display: Mesa's surfaceless EGL platform (or the
// device platform), a context with no surface at all; frames live in the
// renderer's framebuffer objects.

#define EGL_NO_X11
#include <epoxy/egl.h>

#include <string>

#include "engine/render/surface.h"

namespace engine::render {
namespace {

// Reading the EGL error also resets it, so call this once, straight after the call that failed. A
// result looks like "eglBindAPI failed (EGL error 0x3008)".
std::string eglErrorText(const char* what) {
    char hex[16];
    std::snprintf(hex, sizeof hex, "0x%04X", static_cast<unsigned>(eglGetError()));
    return std::string(what) + " failed (EGL error " + hex + ")";
}

// The added spaces make the match cover whole names: "EGL_EXT_platform" is not found in a list
// holding just "EGL_EXT_platform_device". A null list, which EGL returns when it has no client
// extensions, counts as empty.
bool hasExtension(const char* list, const char* name) {
    if (!list) return false;
    std::string s = std::string(" ") + list + " ";
    return s.find(std::string(" ") + name + " ") != std::string::npos;
}

// One display for the whole process; contexts come and go with renderers.
EGLDisplay sharedDisplay(std::string& error) {
    // The first attempt decides for the process: a failure is kept with its text and handed to
    // later callers without another try.
    static EGLDisplay display = EGL_NO_DISPLAY;
    static std::string failure;
    static bool tried = false;
    if (tried) {
        error = failure;
        return display;
    }
    tried = true;
    const char* clientExts = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    EGLDisplay d = EGL_NO_DISPLAY;
    if (hasExtension(clientExts, "EGL_MESA_platform_surfaceless"))
        d = eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    // A display can be obtained and still fail to initialise; it is then dropped so that the
    // device platform gets its turn.
    if (d != EGL_NO_DISPLAY && !eglInitialize(d, nullptr, nullptr)) d = EGL_NO_DISPLAY;
    if (d == EGL_NO_DISPLAY && hasExtension(clientExts, "EGL_EXT_platform_device")) {
        EGLDeviceEXT devices[4];
        EGLint count = 0;
        if (eglQueryDevicesEXT(4, devices, &count) && count > 0) {
            // Up to four devices are listed, but just the first is tried.
            d = eglGetPlatformDisplayEXT(EGL_PLATFORM_DEVICE_EXT, devices[0], nullptr);
            if (d != EGL_NO_DISPLAY && !eglInitialize(d, nullptr, nullptr)) d = EGL_NO_DISPLAY;
        }
    }
    if (d == EGL_NO_DISPLAY) failure = "no EGL display: neither the surfaceless nor the device platform works";
    display = d;
    error = failure;
    return display;
}

// Owns its context but not the display, which other surfaces share and which therefore is not
// terminated here.
class OffscreenSurface final : public Surface {
public:
    OffscreenSurface(EGLDisplay d, EGLContext c, int w, int h, bool gles)
        : display_(d), context_(c), width_(w), height_(h), gles_(gles) {}
    ~OffscreenSurface() override {
        // EGL keeps a current context per client API, so the right API is bound before the context
        // is released. A context that is still current would only be marked for deletion.
        eglBindAPI(gles_ ? EGL_OPENGL_ES_API : EGL_OPENGL_API);
        eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        eglDestroyContext(display_, context_);
    }
    const char* kind() const override { return "offscreen"; }
    bool makeCurrent() override {
        // Tests may switch between desktop and ES contexts in one process.
        eglBindAPI(gles_ ? EGL_OPENGL_ES_API : EGL_OPENGL_API);
        // This asks about the API bound just above, so the order matters. It saves a needless
        // switch when the context is current already.
        if (eglGetCurrentContext() == context_) return true;
        return eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, context_) == EGL_TRUE;
    }
    bool gles() const override { return gles_; }
    void drawableSize(int& w, int& h) const override {
        w = width_;
        h = height_;
    }
    // Nothing to show: the finished frame stays in its framebuffer object until it is read back.
    void present(unsigned, int, int) override {}

private:
    EGLDisplay display_;
    EGLContext context_;
    int width_, height_;
    bool gles_;
};

}  // namespace

// Makes a GL 3.3 core or ES 3.0 context on the shared display and leaves it current on this
// thread. On failure it returns null with the reason in `error`.
std::unique_ptr<Surface> openOffscreen(int width, int height, bool gles, std::string& error) {
    EGLDisplay d = sharedDisplay(error);
    if (d == EGL_NO_DISPLAY) return nullptr;
    const EGLint configAttribs[] = {EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8, EGL_BLUE_SIZE, 8, EGL_ALPHA_SIZE, 8,
                                    EGL_RENDERABLE_TYPE, gles ? EGL_OPENGL_ES3_BIT : EGL_OPENGL_BIT,
                                    // No surface at all: the default asks for window support.
                                    EGL_SURFACE_TYPE, 0, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint n = 0;
    if (!eglChooseConfig(d, configAttribs, &config, 1, &n) || n < 1) {
        error = eglErrorText("eglChooseConfig");
        return nullptr;
    }
    // eglCreateContext makes a context for the API bound at that moment, so this has to come
    // first.
    if (!eglBindAPI(gles ? EGL_OPENGL_ES_API : EGL_OPENGL_API)) {
        error = eglErrorText("eglBindAPI");
        return nullptr;
    }
    const EGLint glAttribs[] = {
        EGL_CONTEXT_MAJOR_VERSION,           3,       EGL_CONTEXT_MINOR_VERSION, 3, EGL_CONTEXT_OPENGL_PROFILE_MASK,
        EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT, EGL_NONE};
    const EGLint esAttribs[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0, EGL_NONE};
    EGLContext c = eglCreateContext(d, config, EGL_NO_CONTEXT, gles ? esAttribs : glAttribs);
    if (c == EGL_NO_CONTEXT) {
        error = eglErrorText("eglCreateContext");
        return nullptr;
    }
    if (!eglMakeCurrent(d, EGL_NO_SURFACE, EGL_NO_SURFACE, c)) {
        error = eglErrorText("eglMakeCurrent (surfaceless)");
        // No surface owns the context yet, so it is destroyed here.
        eglDestroyContext(d, c);
        return nullptr;
    }
    // The size is only what drawableSize reports; at least 1 each way, so a target made from it is
    // not empty.
    return std::make_unique<OffscreenSurface>(d, c, std::max(width, 1), std::max(height, 1), gles);
}

}  // namespace engine::render
