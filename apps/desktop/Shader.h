// A small GLSL program wrapper.
#pragma once

#include <string>

#include "apps/desktop/Gl.h"

namespace desktop {

class Shader {
  public:
    Shader() = default;
    ~Shader();
    Shader(const Shader&) = delete;
    Shader& operator=(const Shader&) = delete;
    // False with `error` set when a stage fails to compile or the program to link.
    bool Build(const char* vertex, const char* fragment, std::string& error);
    void Use() const { glUseProgram(program_); }
    GLint Uniform(const char* name) const { return glGetUniformLocation(program_, name); }

  private:
    GLuint program_ = 0;
};

}  // namespace desktop
