#pragma once
// The pixels of a picture the game took with --shot.

#include <png.h>

#include <cstdint>
#include <filesystem>
#include <vector>

// One RGBA word a pixel; none when the file does not read as a PNG.
inline std::vector<std::uint32_t> pixelsOf(const std::filesystem::path& png) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, png.c_str())) return {};
  image.format = PNG_FORMAT_RGBA;
  std::vector<std::uint32_t> pixels(PNG_IMAGE_SIZE(image) / 4);
  if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) return {};
  return pixels;
}
