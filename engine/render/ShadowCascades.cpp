/*
 * Fits light-space boxes to slices of the view and keeps the depth layers drawn through them. The
 * split distances feed the fitting, and the resulting cascade tells which texels a sphere can
 * touch. Those rectangles then drive the copy that puts the still casters' depth back into the
 * live layer, before other casters are drawn over it. ensure() must have made the layers before
 * one is bound or copied.
 */
#include "engine/render/ShadowCascades.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace eng {
namespace {

// How far behind the visible slice casters are still caught.
constexpr float casterReach = 120.0f;

// Maps texel corners to clip space: with uSize 2048, texel 512 lands at -0.5. The z given here
// does not matter, as the fragment stage writes the depth.
constexpr const char* copyDepthVertex = R"(
layout(location = 0) in vec2 aTexel;
uniform float uSize;
void main() { gl_Position = vec4(aTexel / uSize * 2.0 - 1.0, 0.0, 1.0); }
)";

// The viewport starts at 0, so a fragment's position names its own texel: 10.5 truncates to 10.
// Each depth is copied unfiltered.
constexpr const char* copyDepthFragment = R"(
uniform sampler2DArray uStill;
uniform int uLayer;
void main() { gl_FragDepth = texelFetch(uStill, ivec3(gl_FragCoord.xy, uLayer), 0).r; }
)";

}  // namespace

// Blends the two splits by factor. With 4 cascades from 0.1 to 100 and factor 0.5, the second ends
// at 0.5 * 3.16 + 0.5 * 50.05, about 26.6. The clamps keep f / n above 1 and the near distance
// above 0, which the power needs.
std::vector<float> cascadeSplits(int count, float zNear, float maxDistance, float factor) {
  std::vector<float> ends;
  const float n = std::max(zNear, 1e-3f);
  const float f = std::max(maxDistance, n * 1.001f);
  for (int i = 1; i <= count; ++i) {
    const float t = float(i) / float(count);
    const float logarithmic = n * std::pow(f / n, t);
    const float uniform = n + (f - n) * t;
    ends.push_back(factor * logarithmic + (1.0f - factor) * uniform);
  }
  return ends;
}

Cascade fitCascade(const glm::mat4& cameraWorld, float fovY, float aspect, float from, float to, glm::vec3 lightTravel,
                   int mapSize, float margin) {
  // The slice's bounding sphere, which does not change as the camera turns.
  const float t = std::tan(fovY * 0.5f);
  // The bits of i choose the corner: 1 for right, 2 for top, 4 for far. So i = 5 is right, bottom,
  // far.
  std::array<glm::vec3, 8> corners;
  for (int i = 0; i < 8; ++i) {
    const float z = (i & 4) ? to : from;
    const glm::vec3 local((i & 1 ? 1.0f : -1.0f) * t * aspect * z, (i & 2 ? 1.0f : -1.0f) * t * z, -z);
    corners[static_cast<size_t>(i)] = glm::vec3(cameraWorld * glm::vec4(local, 1.0f));
  }
  const glm::vec3 nearCentre = glm::vec3(cameraWorld * glm::vec4(0.0f, 0.0f, -from, 1.0f));
  const glm::vec3 farCentre = glm::vec3(cameraWorld * glm::vec4(0.0f, 0.0f, -to, 1.0f));
  glm::vec3 centre = (nearCentre + farCentre) * 0.5f;
  float radius = 0.0f;
  for (const glm::vec3& c : corners) radius = std::max(radius, glm::length(c - centre));
  // Rounding up to sixteenths hides float noise in the corners, which would otherwise change the
  // texel size as the camera turns: 10.01 becomes 10.0625.
  radius = std::ceil(radius * margin * 16.0f) / 16.0f;

  const glm::vec3 dir = glm::normalize(lightTravel);
  // A light close to vertical needs another up vector, or lookAt would cross two parallel ones.
  const glm::vec3 up = std::abs(dir.y) > 0.99f ? glm::vec3(0.0f, 0.0f, 1.0f) : glm::vec3(0.0f, 1.0f, 0.0f);
  // Looking from the world's origin ties the texel grid to the light's direction alone; an eye
  // that followed the camera would carry the grid along.
  glm::mat4 view = glm::lookAt(glm::vec3(0.0f), dir, up);
  // Snap the centre to the texel grid in light space.
  const float texel = 2.0f * radius / float(mapSize);
  glm::vec3 lc = glm::vec3(view * glm::vec4(centre, 1.0f));
  // With radius 32 and a map of 1024 a texel is 0.0625, so x = 1.1 snaps to 1.0625. Depth needs no
  // snapping, as it does not shift the texels.
  lc.x = std::floor(lc.x / texel) * texel;
  lc.y = std::floor(lc.y / texel) * texel;
  centre = glm::vec3(glm::inverse(view) * glm::vec4(lc, 1.0f));

  Cascade cascade;
  cascade.centre = centre;
  cascade.radius = radius;
  // The eye stands radius + casterReach before the centre, and the box ends radius beyond it.
  cascade.depth = 2.0f * radius + casterReach;
  cascade.end = to;
  const glm::vec3 eye = centre - dir * (radius + casterReach);
  cascade.view = glm::lookAt(eye, centre, up);
  cascade.projection = glm::ortho(-radius, radius, -radius, radius, 0.0f, cascade.depth);
  return cascade;
}

TexelRect Cascade::texelsOf(glm::vec3 sphereCentre, float sphereRadius, int mapSize) const {
  // Two texels more each side for rounding and the slope offset.
  constexpr float margin = 2.0f;
  const glm::vec4 clip = matrix() * glm::vec4(sphereCentre, 1.0f);
  const float size = float(mapSize);
  // The sphere's share of the half width, in texels: radius 1 in a box of radius 32 on a map of
  // 1024 gives 16, plus the margin 18. The projection is orthographic, so no divide by w is
  // needed.
  const float half = sphereRadius / radius * 0.5f * size + margin;
  const float x = (clip.x * 0.5f + 0.5f) * size, y = (clip.y * 0.5f + 0.5f) * size;
  // Clamping leaves a sphere wholly beside the map with a rectangle of no area, which draws
  // nothing.
  const auto texel = [mapSize](float v) { return int(std::clamp(v, 0.0f, float(mapSize))); };
  return {texel(std::floor(x - half)), texel(std::floor(y - half)), texel(std::ceil(x + half)),
          texel(std::ceil(y + half))};
}

ShadowMaps::~ShadowMaps() {
  live.release();
  still.release();
  if (copyCorners) glDeleteBuffers(1, &copyCorners);
  if (copyArray) glDeleteVertexArrays(1, &copyArray);
}

void ShadowMaps::Layers::release() {
  if (!fbos.empty()) glDeleteFramebuffers(static_cast<GLsizei>(fbos.size()), fbos.data());
  if (array) glDeleteTextures(1, &array);
  fbos.clear();
  array = 0;
}

void ShadowMaps::Layers::make(int size, int layers, bool compares) {
  release();
  glGenTextures(1, &array);
  glBindTexture(GL_TEXTURE_2D_ARRAY, array);
  glTexImage3D(GL_TEXTURE_2D_ARRAY, 0, GL_DEPTH_COMPONENT24, size, size, layers, 0, GL_DEPTH_COMPONENT, GL_FLOAT,
               nullptr);
  glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_BORDER);
  glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_BORDER);
  const float white[4] = {1.0f, 1.0f, 1.0f, 1.0f};
  // Lookups beside the map read the farthest depth, so they compare as lit.
  glTexParameterfv(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_BORDER_COLOR, white);
  // The still layers go without comparison because the copy reads them through a plain sampler,
  // for which a comparing texture gives undefined values.
  if (compares) {
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  }
  fbos.assign(static_cast<size_t>(layers), 0);
  glGenFramebuffers(layers, fbos.data());
  for (int i = 0; i < layers; ++i) {
    glBindFramebuffer(GL_FRAMEBUFFER, fbos[static_cast<size_t>(i)]);
    glFramebufferTextureLayer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, array, 0, i);
    // There is no colour attachment, so colour drawing and reading are turned off to keep the
    // framebuffer complete.
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
  }
}

bool ShadowMaps::ensure(int size, int layers) {
  if (live.array && size == mapSize && layers == static_cast<int>(live.fbos.size())) return false;
  mapSize = size;
  live.make(size, layers, true);
  still.make(size, layers, false);  // read with texelFetch by the copy
  return true;
}

void ShadowMaps::bindLayer(int layer) const {
  glBindFramebuffer(GL_FRAMEBUFFER, live.fbos[static_cast<size_t>(layer)]);
  glViewport(0, 0, mapSize, mapSize);
}

void ShadowMaps::bindStillLayer(int layer) const {
  glBindFramebuffer(GL_FRAMEBUFFER, still.fbos[static_cast<size_t>(layer)]);
  glViewport(0, 0, mapSize, mapSize);
}

void ShadowMaps::copyStillLayer(int layer, const std::vector<TexelRect>& rects) {
  if (!copyProgram) {
    copyProgram = std::make_unique<ShaderProgram>(copyDepthVertex, copyDepthFragment);
    glGenVertexArrays(1, &copyArray);
    glGenBuffers(1, &copyCorners);
    glBindVertexArray(copyArray);
    glBindBuffer(GL_ARRAY_BUFFER, copyCorners);
    glEnableVertexAttribArray(0);
    // The vertex array records the buffer bound at this moment, so copyCorners has to be bound
    // first.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
  }
  corners.clear();
  for (const TexelRect& r : rects) {
    const float x0 = float(r.x0), y0 = float(r.y0), x1 = float(r.x1), y1 = float(r.y1);
    corners.insert(corners.end(), {x0, y0, x1, y0, x1, y1, x0, y0, x1, y1, x0, y1});
  }
  // Returns before the layer is bound, so the caller must bind its own target either way.
  if (corners.empty()) return;
  bindLayer(layer);
  copyProgram->use();
  copyProgram->set("uStill", 0);
  copyProgram->set("uLayer", layer);
  copyProgram->set("uSize", float(mapSize));
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D_ARRAY, still.array);
  glDisable(GL_POLYGON_OFFSET_FILL);
  glDisable(GL_CULL_FACE);
  // Copied depth must replace nearer depth too. The test is set to pass rather than disabled,
  // since GL writes no depth with it disabled; the caller must have the test and depth writes on.
  glDepthFunc(GL_ALWAYS);
  glBindVertexArray(copyArray);
  glBindBuffer(GL_ARRAY_BUFFER, copyCorners);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(corners.size() * sizeof(float)), corners.data(), GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, GLsizei(corners.size() / 2));
}

}  // namespace eng
