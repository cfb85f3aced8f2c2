/*
 * Creates the file, encodes the image through libpng and removes the file again if any step after
 * its creation fails.
 */
#include "engine/render/PngWriter.h"

#include <png.h>
#include <unistd.h>

#include <cstdio>
#include <vector>

#include "engine/files/RegularFile.h"

namespace eng {
namespace {

bool encode(FILE* file, const Image& image) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    return false;
  }
  // Built before setjmp, as are the rows pointing into it, so both are intact when an error jumps
  // back and are destroyed on the normal return.
  std::vector<png_byte> pixels = straightAlpha(image);  // PNG does not store premultiplied colour
  std::vector<png_bytep> rows(static_cast<size_t>(image.height));
  for (int y = 0; y < image.height; ++y)
    rows[static_cast<size_t>(y)] = pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(image.width) * 4u;
  // libpng reports an error by jumping back here with a nonzero value, from any of the calls
  // below.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, static_cast<png_uint_32>(image.width), static_cast<png_uint_32>(image.height), 8,
               PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_sRGB(png, info, PNG_sRGB_INTENT_PERCEPTUAL);
  png_write_info(png, info);
  png_write_image(png, rows.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

bool writePNG(const Image& image, const std::string& path) {
  if (image.empty()) return false;
  const int fd = createRegularFile(path);
  if (fd < 0) return false;
  FILE* file = fdopen(fd, "wb");
  if (!file) {
    // Without a stream the descriptor is still ours to close; after a successful fdopen, fclose
    // closes it.
    close(fd);
    std::remove(path.c_str());
    return false;
  }
  const bool encoded = encode(file, image);
  // Closed even when encoding failed. fclose flushes the last buffered bytes, so a full disk may
  // show only here.
  const bool closed = std::fclose(file) == 0;
  if (encoded && closed) return true;
  std::remove(path.c_str());
  return false;
}

}  // namespace eng
