#pragma once
// OpenGL through libepoxy (it resolves entry points under EGL and SDL alike).
// Only the render module includes this.

#include <epoxy/gl.h>

namespace engine::render::gl {

// Logs pending GL errors with the place; true when there were none.
bool check(const char* where);

}  // namespace engine::render::gl
