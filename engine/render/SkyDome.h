#pragma once
#include <glm/glm.hpp>

#include "engine/render/GL.h"
#include "engine/render/ShaderProgram.h"

namespace eng {

// The background: a sphere around the viewer carrying the sky image as a latitude-longitude map
// (top row straight up, u turning about the vertical). Each vertex carries its own map
// coordinates, so a pixel costs one texture read and no trigonometry.
class SkyDome {
public:
  SkyDome();
  ~SkyDome();
  SkyDome(const SkyDome&) = delete;
  SkyDome& operator=(const SkyDome&) = delete;

  // Drawn at the far plane behind everything already in the depth buffer.
  void draw(GLuint skyTexture, const glm::mat4& projection, const glm::mat4& view);
  int triangles() const { return indexCount / 3; }

private:
  ShaderProgram program;
  GLuint vao = 0, vertices = 0, indices = 0;
  int indexCount = 0;
};

}  // namespace eng
