#pragma once
#include <string>

#include "app/render/Gl.h"

namespace app {

// A linked GLSL ES 3.00 program. Compile errors go to stderr and leave the program invalid,
// so a broken shader draws nothing instead of crashing.
class GlProgram {
 public:
  GlProgram() = default;
  GlProgram(const char* vertexSource, const char* fragmentSource);
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  bool Valid() const { return id_ != 0; }
  GLuint Id() const { return id_; }
  GLint Uniform(const char* name) const { return glGetUniformLocation(id_, name); }
  void Use() const { glUseProgram(id_); }

 private:
  GLuint id_ = 0;
};

}  // namespace app
