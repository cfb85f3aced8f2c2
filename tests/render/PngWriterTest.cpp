/*
 * Checks the PNG writer by a round trip: an image goes to the test's temporary folder, is decoded
 * by libpng rather than by engine code, and is compared at chosen pixels. Colours go in
 * premultiplied and must come back with straight alpha. Writes that cannot succeed must return
 * false.
 */
#include <gtest/gtest.h>

#include <png.h>

#include <cstdio>
#include <filesystem>

#include "engine/render/PngWriter.h"

namespace {

// Reads an 8-bit RGBA PNG back with libpng's simplified interface.
bool readPNG(const std::string& path, eng::Image& out) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
  // Set between the two calls, the format makes libpng convert to four bytes a pixel; the row
  // stride of 0 below means tightly packed rows, top first.
  image.format = PNG_FORMAT_RGBA;
  out = eng::Image(static_cast<int>(image.width), static_cast<int>(image.height));
  return png_image_finish_read(&image, nullptr, out.rgba.data(), 0, nullptr) != 0;
}

TEST(PngWriter, WritesStraightAlphaRowsTopFirst) {
  eng::Image image(3, 2);
  const std::uint8_t pixels[] = {255, 0, 0,   255, 0,   255, 0,   255,
                                 0,   0, 255, 255, 64,  64,  64,  128,  // premultiplied grey at half alpha
                                 0,   0, 0,   0,   255, 255, 255, 255};
  std::copy(std::begin(pixels), std::end(pixels), image.rgba.begin());
  const auto path = std::filesystem::path(testing::TempDir()) / "frame.png";
  ASSERT_TRUE(eng::writePNG(image, path.string()));
  eng::Image back;
  ASSERT_TRUE(readPNG(path.string(), back));
  ASSERT_EQ(back.width, 3);
  ASSERT_EQ(back.height, 2);
  EXPECT_EQ(back.pixel(0, 0)[0], 255);
  EXPECT_EQ(back.pixel(2, 0)[2], 255);
  // Straight alpha divides the colour by its alpha: 64 * 255 / 128 = 127.5, stored as 128.
  EXPECT_EQ(back.pixel(0, 1)[0], 128);
  EXPECT_EQ(back.pixel(0, 1)[3], 128);
  EXPECT_EQ(back.pixel(2, 1)[1], 255);
}

TEST(PngWriter, FailsWithoutLeavingAFile) {
  eng::Image image(2, 2);
  const auto dir = std::filesystem::path(testing::TempDir()) / "no-such-folder";
  EXPECT_FALSE(eng::writePNG(image, (dir / "x.png").string()));
  EXPECT_FALSE(std::filesystem::exists(dir / "x.png"));
  EXPECT_FALSE(eng::writePNG(eng::Image{}, (std::filesystem::path(testing::TempDir()) / "empty.png").string()));
}

}  // namespace
