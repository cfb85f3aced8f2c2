#pragma once
#include <cstdint>
#include <vector>

namespace eng {

// Grey-level growing (dilation) or shrinking (erosion) of a coverage mask by a radius in pixels,
// with an octagon close to a disc; a fractional radius blends between whole steps, so edges stay
// smooth. Outlines of text are made this way: far faster than stroking every glyph's curves.
void grow(std::vector<std::uint8_t>& mask, int width, int height, double radius);
void shrink(std::vector<std::uint8_t>& mask, int width, int height, double radius);

}  // namespace eng
