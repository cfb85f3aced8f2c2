#include "base/Math.h"

#include <glm/geometric.hpp>
#include <glm/matrix.hpp>

namespace math {

glm::mat4 rigid(const glm::mat4& m) {
  // Gram-Schmidt keeps x, then makes y and z perpendicular: a scaled or sheared node gives
  // its pure rotation.
  glm::vec3 x = glm::vec3(m[0]);
  glm::vec3 y = glm::vec3(m[1]);
  const float lx = glm::length(x);
  x = lx > 0.0f ? x / lx : glm::vec3(1.0f, 0.0f, 0.0f);
  y -= x * glm::dot(x, y);
  const float ly = glm::length(y);
  y = ly > 0.0f ? y / ly : glm::vec3(0.0f, 1.0f, 0.0f);
  const glm::vec3 z = glm::cross(x, y);
  glm::mat4 r(1.0f);
  r[0] = glm::vec4(x, 0.0f);
  r[1] = glm::vec4(y, 0.0f);
  r[2] = glm::vec4(z, 0.0f);
  r[3] = glm::vec4(glm::vec3(m[3]), 1.0f);
  return r;
}

glm::mat4 rigidInverse(const glm::mat4& m) {
  const glm::mat3 rt = glm::transpose(glm::mat3(m));
  glm::mat4 inv(rt);
  inv[3] = glm::vec4(-(rt * glm::vec3(m[3])), 1.0f);
  return inv;
}

}  // namespace math
