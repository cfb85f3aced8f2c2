#pragma once
#include <cstdint>
#include <vector>

namespace eng {

// Outlines of text, made from its coverage rather than by stroking every glyph's curves.

// Grey-level growing (dilation) or shrinking (erosion) of a coverage mask by a radius in pixels,
// with an octagon close to a disc; a fractional radius blends between whole steps, so edges stay
// smooth.
void grow(std::vector<std::uint8_t>& mask, int width, int height, double radius);
void shrink(std::vector<std::uint8_t>& mask, int width, int height, double radius);

// Colours of an outlined run: premultiplied 0..255 components and opacities.
struct OutlineInk {
  int fillR, fillG, fillB, fillAlpha;  // fillAlpha 0 for an outline alone
  int lineR, lineG, lineB, lineAlpha;
};

// One row: the ring between the grown and the shrunk coverage in the line colour, the shrunk
// coverage in the fill colour, over cairo's native-endian premultiplied ARGB pixels.
void paintOutline(std::uint32_t* pixels, const std::uint8_t* grown, const std::uint8_t* shrunk, int count,
                  const OutlineInk& ink);

}  // namespace eng
