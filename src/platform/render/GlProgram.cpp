/*
 * Builds a GLSL program from two sources and remembers its uniform locations. Build must succeed
 * before Use or Location is of any use, and failures are logged with the driver's message.
 */
#include "platform/render/GlProgram.h"

#include <spdlog/spdlog.h>
#include <string>

#include "platform/render/GlApi.h"

namespace engine {

namespace {
GLuint Compile(GLenum type, const char* source, const std::string& name) {
    const GLuint shader = glCreateShader(type);
    // The prelude goes first because GLSL requires the version line ahead of other code; the
    // sources must not bring their own.
    const char* parts[] = {GlApi::kShaderPrelude, source};
    glShaderSource(shader, 2, parts, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetShaderInfoLog(shader, sizeof(log), nullptr, log);
        spdlog::error("shader '{}' ({}) failed to compile: {}", name,
                      type == GL_VERTEX_SHADER ? "vertex" : "fragment", log);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}
}  // namespace

GlProgram::~GlProgram() {
    if (program_) glDeleteProgram(program_);
}

// Both stages are compiled before either is checked, so one run logs the errors of both.
bool GlProgram::Build(const char* vertexSource, const char* fragmentSource, const std::string& name) {
    const GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource, name);
    const GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentSource, name);
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return false;
    }
    program_ = glCreateProgram();
    glAttachShader(program_, vs);
    glAttachShader(program_, fs);
    glLinkProgram(program_);
    // The shaders are still attached, so GL only marks them here and frees them along with the
    // program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetProgramInfoLog(program_, sizeof(log), nullptr, log);
        spdlog::error("shader program '{}' failed to link: {}", name, log);
        glDeleteProgram(program_);
        // Back to zero, so the destructor does not delete the program a second time.
        program_ = 0;
        return false;
    }
    return true;
}

void GlProgram::Use() const {
    glUseProgram(program_);
}

// Misses are cached too: -1 is stored like any location, and GL ignores uniform writes to it.
int GlProgram::Location(const char* uniform) {
    auto it = locations_.find(uniform);
    if (it != locations_.end()) return it->second;
    const int loc = glGetUniformLocation(program_, uniform);
    locations_.emplace(uniform, loc);
    return loc;
}

}  // namespace engine
