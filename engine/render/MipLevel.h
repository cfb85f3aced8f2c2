#pragma once
#include "engine/draw/Image.h"

namespace eng {

// The next smaller mipmap level (each side halved, at least 1): every texel the mean of the 2x2
// texels above it. With `srgb` the colour channels are averaged as linear light, as the GPU
// filters an sRGB texture; alpha is always averaged as stored.
Image halvedLevel(const Image& level, bool srgb);

}  // namespace eng
