#pragma once
// A linked GLSL program and cached uniform locations. Needs a current GL context.
#include <string>
#include <unordered_map>

namespace engine {

class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // Compiles and links; logs the compiler's message and returns false on failure.
    bool Build(const char* vertexSource, const char* fragmentSource, const std::string& name);
    void Use() const;
    // -1 when the program has no such (active) uniform.
    int Location(const char* uniform);
    unsigned id() const { return program_; }

private:
    unsigned program_ = 0;
    std::unordered_map<std::string, int> locations_;
};

}  // namespace engine
