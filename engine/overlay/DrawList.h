#pragma once
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "engine/draw/Image.h"

namespace eng {

// One textured quad of the 2D overlay, as the renderer composites it over the 3D frame.
struct OverlayQuad {
  // Premultiplied sRGB raster; the same pointer is kept while the content is unchanged, so the
  // renderer uploads a texture once per image and frees it when the image is gone.
  std::shared_ptr<const Image> image;
  // Affine map of the unit square (0,0)-(1,1) onto view points, origin bottom left, y up.
  // Texture row 0 (the image's top) maps to unit y = 1.
  glm::dmat3 transform{1.0};
  float alpha = 1.0f;
};

// The overlay of one frame, back to front.
struct OverlayDrawList {
  double width = 0.0;  // view size in points
  double height = 0.0;
  std::vector<OverlayQuad> quads;
};

}  // namespace eng
