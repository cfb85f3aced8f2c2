#pragma once
#include <memory>
#include <vector>

#include "engine/draw/Image.h"
#include <glm/glm.hpp>

#include "engine/render/GL.h"

namespace eng {

// Image-based light from a sky image laid out as a latitude-longitude map. The game's skies vary
// only with height, so the light is tabulated by the height of the normal (diffuse) or of the
// reflected direction (specular, one row per roughness level) in a small float texture.
class SkyLight {
public:
    static constexpr int columns = 64;          // direction height from -1 to 1
    static constexpr int roughnessLevels = 5;   // 0, 0.25, 0.5, 0.75, 1
    static constexpr int rows = 1 + roughnessLevels;

    SkyLight() = default;
    ~SkyLight();
    SkyLight(const SkyLight&) = delete;
    SkyLight& operator=(const SkyLight&) = delete;

    // The table texture for this image, rebuilt only when the image object changes; 0 without one.
    GLuint table(const std::shared_ptr<const Image>& image);

    // Linear-light RGB rows: row 0 irradiance / pi, rows 1.. prefiltered radiance; columns by height.
    static std::vector<float> tabulate(const Image& image);

private:
    std::weak_ptr<const Image> source;
    GLuint texture = 0;
};

}  // namespace eng
