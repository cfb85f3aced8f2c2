#pragma once
#include <array>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/GL.h"
#include "engine/render/SceneShaders.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/TexelTiles.h"

namespace eng {

// Where the view frustum is cut for the cascades: between the practical logarithmic split
// (factor 1) and the uniform split (factor 0). Gives the far distance of each cascade.
std::vector<float> cascadeSplits(int count, float zNear, float maxDistance, float factor);

// The light-space projection of one cascade: an orthographic box around the slice of the view
// frustum between two distances, reaching back towards the light so casters outside the view
// still cast. Its centre moves in whole shadow-map texels, so shadows do not shimmer.
struct Cascade {
  glm::mat4 view{1.0f};
  glm::mat4 projection{1.0f};
  glm::vec3 centre{0.0f};  // of the slice's bounding sphere, snapped
  float radius = 0.0f;     // half width of the box
  float depth = 0.0f;      // length of the box along the light
  float end = 0.0f;        // view distance where the cascade ends
  glm::mat4 matrix() const { return projection * view; }
  // Whether this box holds all of another cascade's slice, casters behind it included.
  bool holds(const Cascade& slice) const { return glm::length(slice.centre - centre) + slice.radius <= radius; }
  // The texels of a map of that size where a sphere's depth can land.
  TexelRect texelsOf(glm::vec3 sphereCentre, float sphereRadius, int mapSize) const;
};

// `margin` > 1 widens the box beyond the slice, so it keeps holding the slice while the view moves.
Cascade fitCascade(const glm::mat4& cameraWorld, float fovY, float aspect, float from, float to, glm::vec3 lightTravel,
                   int mapSize, float margin = 1.0f);

// The depth maps of the sun's cascades, one layer each, sampled with hardware comparison; and
// beside each the depth of the still casters alone, kept from frame to frame.
class ShadowMaps {
public:
  ShadowMaps() = default;
  ~ShadowMaps();
  ShadowMaps(const ShadowMaps&) = delete;
  ShadowMaps& operator=(const ShadowMaps&) = delete;

  // True when the maps were made anew (every kept layer is then empty).
  bool ensure(int size, int layers);
  void bindLayer(int layer) const;  // as the depth target, whole viewport
  void bindStillLayer(int layer) const;
  // The layer, within the rectangles, becomes the still casters' depth again (then bind it to
  // draw). A draw, not a blit: the rasteriser's threads copy, behind whatever they still have
  // to do, where a blit would wait for them and copy on the calling thread. Leaves its own
  // program and vertex array bound, the depth test at always and polygon offset off.
  void copyStillLayer(int layer, const std::vector<TexelRect>& rects);
  GLuint texture() const { return live.array; }
  int size() const { return mapSize; }

private:
  struct Layers {
    GLuint array = 0;
    std::vector<GLuint> fbos;
    void make(int size, int layers, bool compares);
    void release();
  };
  Layers live, still;
  int mapSize = 0;
  std::unique_ptr<ShaderProgram> copyProgram;
  GLuint copyArray = 0, copyCorners = 0;  // the rectangles' triangles, in texels
  std::vector<float> corners;
};

}  // namespace eng
