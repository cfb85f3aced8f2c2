#pragma once
#include <string>

#include "engine/draw/Image.h"

namespace eng {

// Writes the image as an 8-bit RGBA PNG (straight alpha, as PNG stores it) into the regular file
// at the path, made when missing. False when the file cannot be created or written, or something
// else stands at the path (a pipe, a device, a folder or a symbolic link, left as they are, never
// waited on); a partly written file is removed.
bool writePNG(const Image& image, const std::string& path);

}  // namespace eng
