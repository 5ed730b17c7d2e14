/*
 * Drains the OpenGL error queue, logging each code in hex with the caller's place, so that the
 * next check starts empty.
 */
#include "engine/render/gl/gl.h"

#include <string>

#include "engine/core/log.h"

namespace engine::render::gl {

bool check(const char* where) {
    bool ok = true;
    for (GLenum e = glGetError(); e != GL_NO_ERROR; e = glGetError()) {
        ok = false;
        char hex[16];
        std::snprintf(hex, sizeof hex, "0x%04X", e);
        log::error(std::string("OpenGL error ") + hex + " in " + where);
    }
    return ok;
}

}  // namespace engine::render::gl
