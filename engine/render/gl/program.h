#pragma once
// A linked GLSL program. One source serves desktop OpenGL 3.3 core and OpenGL
// ES 3.0: only the prelude (version and precision) differs.

#include <string>
#include <unordered_map>

#include "engine/core/math.h"
#include "engine/render/gl/gl.h"

namespace engine::render {

class Program {
public:
    Program() = default;
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;
    ~Program();

    // `defines` are lines such as "#define SHADOWS 1\n".
    bool build(const std::string& name, const char* vertex, const char* fragment, const std::string& defines, bool gles,
               std::string& error);
    bool valid() const { return id_ != 0; }
    void use() const { glUseProgram(id_); }

    // Uniform names must be string literals: locations are cached by address.
    GLint loc(const char* name);
    void set(const char* name, int v) { glUniform1i(loc(name), v); }
    void set(const char* name, float v) { glUniform1f(loc(name), v); }
    void set(const char* name, Vec2 v) { glUniform2f(loc(name), v.x, v.y); }
    void set(const char* name, Vec3 v) { glUniform3f(loc(name), v.x, v.y, v.z); }
    void set(const char* name, Color c) { glUniform4f(loc(name), c.r, c.g, c.b, c.a); }
    void set(const char* name, const Mat4& m) { glUniformMatrix4fv(loc(name), 1, GL_FALSE, m.m); }

private:
    GLuint id_ = 0;
    std::unordered_map<const char*, GLint> locations_;
};

// The version line and precision statements for the context in use.
const char* shaderPrelude(bool gles);

}  // namespace engine::render
