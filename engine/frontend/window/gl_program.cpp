/*
 * Builds a GL program from a vertex and a fragment source, adapting each to the GL in use before
 * compiling. A failure at either stage returns 0, frees what was made so far and, if the caller
 * passed a string, says why. A GL context must be current.
 */
#include "engine/frontend/window/gl_program.hpp"

namespace trackbed::engine::frontend::window {

namespace {

GLuint compile(GLenum stage, const char* desktop_source, const char* name, std::string* why) {
    // Held in a local because `source` points into it until glShaderSource has copied the text.
    const std::string text = shader_for_this_gl(desktop_source);
    const char* source = text.c_str();
    GLuint s = glCreateShader(stage);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        if (why)
            *why = std::string("the ") + name + (stage == GL_VERTEX_SHADER ? " vertex" : " fragment") +
                   " shader does not compile: " + log;
        glDeleteShader(s);
        return 0;
    }
    return s;
}

}  // namespace

std::string shader_for_this_gl(std::string_view source) {
#if defined(__EMSCRIPTEN__)
    constexpr std::string_view kDesktop = "#version 330 core\n";
    // GLSL wants #version ahead of everything else, so the desktop line is replaced rather than
    // preceded. The match is exact: a source that starts otherwise passes through unchanged.
    // ES_PROGRAM lets a shader tell which variant it is.
    if (source.substr(0, kDesktop.size()) == kDesktop) {
        // The same program in GLSL ES 3.00: every precision given, so that the shadow compares and the
        // light sums keep the desktop's precision on phones too.
        return std::string(
                   "#version 300 es\n"
                   "precision highp float;\n"
                   "precision highp int;\n"
                   "precision highp sampler2D;\n"
                   "precision highp sampler2DShadow;\n"
                   "#define ES_PROGRAM 1\n") +
               std::string(source.substr(kDesktop.size()));
    }
#endif
    return std::string(source);
}

GLuint link_program(const char* vs, const char* fs, const char* name, std::string* why) {
    GLuint v = compile(GL_VERTEX_SHADER, vs, name, why);
    if (!v) return 0;
    GLuint f = compile(GL_FRAGMENT_SHADER, fs, name, why);
    if (!f) {
        // The vertex shader did compile, so it must be freed here.
        glDeleteShader(v);
        return 0;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, v);
    glAttachShader(p, f);
    glLinkProgram(p);
    // Still attached, the shaders are only marked for deletion and go when the program does. On
    // success the caller owns the program.
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetProgramInfoLog(p, sizeof log, nullptr, log);
        if (why) *why = std::string("the ") + name + " shaders do not link: " + log;
        glDeleteProgram(p);
        return 0;
    }
    return p;
}

}  // namespace trackbed::engine::frontend::window
