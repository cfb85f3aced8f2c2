#pragma once
#include <string>

#include "engine/draw/Image.h"

namespace eng {

// Writes the image as an 8-bit RGBA PNG (straight alpha, as PNG stores it). False when the file
// cannot be created or written; a partly written file is removed.
bool writePNG(const Image& image, const std::string& path);

}  // namespace eng
