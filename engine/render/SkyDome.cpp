/*
 * Builds a latitude-longitude sphere once and draws it around the viewer as the background. The
 * constructor uploads the mesh and its map coordinates; draw() strips the view's translation and
 * leaves the depth buffer unwritten. It is meant to follow the opaque scenery, whose depth then
 * hides it.
 */
#include "engine/render/SkyDome.h"

#include <cmath>
#include <vector>

namespace eng {
namespace {

constexpr int rings = 32, segments = 64;

// Taking w for z makes the depth after the divide exactly 1.
constexpr const char* domeVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec2 aUV;
uniform mat4 uRotationProjection;
out vec2 vUV;
void main() {
    vUV = aUV;
    vec4 p = uRotationProjection * vec4(aPosition, 1.0);
    gl_Position = p.xyww;  // on the far plane
}
)";

constexpr const char* domeFragment = R"(
in vec2 vUV;
out vec4 outColor;
uniform sampler2D uSky;
void main() { outColor = vec4(textureLod(uSky, vUV, 0.0).rgb, 1.0); }
)";

}  // namespace

SkyDome::SkyDome() : program(domeVertex, domeFragment) {
  constexpr float pi = 3.14159265f;
  struct Vertex {
    glm::vec3 position;
    glm::vec2 uv;
  };
  std::vector<Vertex> v;
  for (int r = 0; r <= rings; ++r) {
    const float t = float(r) / rings;  // 0 straight up, 1 straight down
    const float elevation = pi * (0.5f - t);
    // The seam's column is made twice, with u = 0 and u = 1, so the last quad does not run back
    // across the whole image.
    for (int s = 0; s <= segments; ++s) {
      const float u = float(s) / segments;
      // At the horizon u = 0.5 gives (0, 0, -1) and u = 0.75 gives (1, 0, 0).
      const float azimuth = (u - 0.5f) * 2.0f * pi;  // u = atan(x, -z) / 2π + 0.5
      v.push_back(
          {{std::cos(elevation) * std::sin(azimuth), std::sin(elevation), -std::cos(elevation) * std::cos(azimuth)},
           {u, t}});
    }
  }
  std::vector<std::uint32_t> idx;
  for (int r = 0; r < rings; ++r)
    for (int s = 0; s < segments; ++s) {
      // A ring has 65 vertices, so r = 1, s = 2 gives a = 67 and b = 132, directly below it.
      const std::uint32_t a = std::uint32_t(r * (segments + 1) + s), b = a + segments + 1;
      idx.insert(idx.end(), {a, b, a + 1, a + 1, b, b + 1});
    }
  indexCount = static_cast<int>(idx.size());
  glGenVertexArrays(1, &vao);
  glBindVertexArray(vao);
  glGenBuffers(1, &vertices);
  glBindBuffer(GL_ARRAY_BUFFER, vertices);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * sizeof(Vertex)), v.data(), GL_STATIC_DRAW);
  glGenBuffers(1, &indices);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * sizeof(std::uint32_t)), idx.data(),
               GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), nullptr);
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<const void*>(sizeof(glm::vec3)));
  glBindVertexArray(0);
}

SkyDome::~SkyDome() {
  glDeleteBuffers(1, &vertices);
  glDeleteBuffers(1, &indices);
  glDeleteVertexArrays(1, &vao);
}

void SkyDome::draw(GLuint skyTexture, const glm::mat4& projection, const glm::mat4& view) {
  glm::mat4 rotation = view;
  // Without the translation the viewer stays at the sphere's centre, so its size does not matter.
  rotation[3] = glm::vec4(0.0f, 0.0f, 0.0f, 1.0f);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  // Depth writes stay off after this call; a later pass must turn them on before it draws or
  // clears depth.
  glDepthMask(GL_FALSE);
  // The dome's depth equals a cleared buffer's 1, which GL_LESS would reject.
  glDepthFunc(GL_LEQUAL);
  program.use();
  program.set("uRotationProjection", projection * rotation);
  program.set("uSky", 0);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, skyTexture);
  glBindVertexArray(vao);
  glDrawElements(GL_TRIANGLES, indexCount, GL_UNSIGNED_INT, nullptr);
}

}  // namespace eng
