/*
 * Compiles a vertex and a fragment shader behind a common prelude, links them, and keeps the
 * program with a cache of uniform locations. build() works on local objects and swaps the result
 * in only after linking succeeds, so a failed rebuild leaves the earlier program in place. The
 * cache is emptied at that point, because locations belong to one linked program.
 */
#include "engine/render/gl/program.h"

#include <vector>

namespace engine::render {
namespace {

std::string infoLog(GLuint object, bool program) {
    GLint len = 0;
    program ? glGetProgramiv(object, GL_INFO_LOG_LENGTH, &len) : glGetShaderiv(object, GL_INFO_LOG_LENGTH, &len);
    // At least one zeroed byte, so an empty log still ends in a terminator.
    std::vector<char> text(static_cast<size_t>(std::max(len, 1)));
    program ? glGetProgramInfoLog(object, len, nullptr, text.data())
            : glGetShaderInfoLog(object, len, nullptr, text.data());
    return std::string(text.data());
}

GLuint compile(GLenum stage, const std::string& source, std::string& error) {
    GLuint s = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(s, 1, &text, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        error = infoLog(s, false);
        glDeleteShader(s);
        return 0;
    }
    return s;
}

}  // namespace

const char* shaderPrelude(bool gles) {
    // GLSL wants the version line ahead of other code, so build() puts this before the defines.
    return gles ? "#version 300 es\n"
                  "precision highp float;\n"
                  "precision highp int;\n"
                  "precision highp sampler2D;\n"
                  "precision highp sampler2DShadow;\n"
                  "#define GLES 1\n"
                : "#version 330 core\n"
                  "#define GLES 0\n";
}

Program::~Program() {
    if (id_) glDeleteProgram(id_);
}

bool Program::build(const std::string& name, const char* vertex, const char* fragment, const std::string& defines,
                    bool gles, std::string& error) {
    std::string head = std::string(shaderPrelude(gles)) + defines;
    std::string err;
    GLuint vs = compile(GL_VERTEX_SHADER, head + vertex, err);
    if (!vs) {
        error = "shader " + name + " (vertex): " + err;
        return false;
    }
    GLuint fs = compile(GL_FRAGMENT_SHADER, head + fragment, err);
    if (!fs) {
        glDeleteShader(vs);
        error = "shader " + name + " (fragment): " + err;
        return false;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    glLinkProgram(p);
    // An attached shader is only marked for deletion and goes away with the program, so both can
    // be released before the link result is known.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        error = "shader " + name + " (link): " + infoLog(p, true);
        glDeleteProgram(p);
        return false;
    }
    if (id_) glDeleteProgram(id_);
    id_ = p;
    locations_.clear();
    return true;
}

GLint Program::loc(const char* name) {
    auto it = locations_.find(name);
    if (it != locations_.end()) return it->second;
    GLint l = glGetUniformLocation(id_, name);
    // A missing uniform is cached as -1 as well, a location that glUniform calls silently ignore.
    locations_.emplace(name, l);
    return l;
}

}  // namespace engine::render
