#pragma once
#include <array>
#include <memory>
#include <vector>

#include "engine/draw/Image.h"
#include <glm/glm.hpp>

#include "engine/render/GL.h"

namespace eng {

// Image-based light from a sky image laid out as a latitude-longitude map. The game's skies vary
// only with height: the diffuse light is three zonal spherical-harmonic terms, a polynomial in
// the normal's height; the specular light is tabulated by the height of the reflected direction,
// one row per roughness level, in a small float texture.
class SkyLight {
public:
  static constexpr int columns = 64;         // direction height from -1 to 1
  static constexpr int roughnessLevels = 5;  // 0, 0.25, 0.5, 0.75, 1
  static constexpr int rows = roughnessLevels;

  // Irradiance / pi for a normal of height h: c[0] + c[1] h + c[2] h².
  using Diffuse = std::array<glm::vec3, 3>;

  SkyLight() = default;
  ~SkyLight();
  SkyLight(const SkyLight&) = delete;
  SkyLight& operator=(const SkyLight&) = delete;

  // The table texture for this image, rebuilt only when the image object changes; 0 without one.
  GLuint table(const std::shared_ptr<const Image>& image);
  // The diffuse terms of the image of the last table.
  const Diffuse& diffuse() const { return terms; }

  // Linear-light RGB rows of prefiltered radiance, by roughness level; columns by height.
  static std::vector<float> tabulate(const Image& image);
  static Diffuse diffuseTerms(const Image& image);

private:
  std::weak_ptr<const Image> source;
  GLuint texture = 0;
  Diffuse terms{};
};

}  // namespace eng
