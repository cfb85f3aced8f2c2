#pragma once
#include "engine/render/GL.h"

namespace eng {

// Vertex shader of a triangle covering the viewport; gives vUV in [0, 1].
extern const char* const fullScreenVertex;

// Draws that triangle; needs no vertex data, only a vertex array object to be bound.
class FullScreenTriangle {
public:
  FullScreenTriangle() { glGenVertexArrays(1, &vao); }
  ~FullScreenTriangle() { glDeleteVertexArrays(1, &vao); }
  FullScreenTriangle(const FullScreenTriangle&) = delete;
  FullScreenTriangle& operator=(const FullScreenTriangle&) = delete;

  void bind() const { glBindVertexArray(vao); }
  void draw() const {
    bind();
    glDrawArrays(GL_TRIANGLES, 0, 3);
  }

private:
  GLuint vao = 0;
};

}  // namespace eng
