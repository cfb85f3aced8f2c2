#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "engine/draw/Canvas.h"
#include "engine/draw/SvgImage.h"
#include "engine/draw/TextRaster.h"

namespace {

int inkPixels(const eng::Image& img) {
  int n = 0;
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) n += img.pixel(x, y)[3] > 128;
  return n;
}

}  // namespace

TEST(Canvas, PathsFillByTheirRuleAndPixelsArePremultipliedRGBA) {
  eng::Canvas canvas(40, 40);
  auto ring = eng::Path2D::oval({{4.0, 4.0}, {32.0, 32.0}});
  ring.append(eng::Path2D::oval({{14.0, 14.0}, {12.0, 12.0}}));
  ring.fillRule = eng::Path2D::FillRule::evenOdd;
  canvas.fillPath(ring, {1.0, 0.0, 0.0, 0.5});
  const auto img = canvas.image();
  const auto* solid = img.pixel(8, 20);
  EXPECT_NEAR(solid[0], 128, 1);  // red at half alpha, premultiplied
  EXPECT_EQ(solid[1], 0);
  EXPECT_EQ(solid[2], 0);
  EXPECT_NEAR(solid[3], 128, 1);
  EXPECT_EQ(img.pixel(20, 20)[3], 0);  // the hole
  EXPECT_EQ(img.pixel(1, 1)[3], 0);
}

TEST(TextRaster, DrawsInkWithinTheLaidOutBoxAndEmojiInColour) {
  eng::FontSpec font;
  font.size = 24.0;
  const auto t = eng::rasterText("Hola", font, {1.0, 1.0, 1.0, 1.0}, 2.0, 2);
  EXPECT_GT(t.image.width, 60);
  EXPECT_GT(inkPixels(t.image), 100);
  EXPECT_GT(t.baseline, 2.0);
  EXPECT_LT(t.baseline, t.image.height);
  const auto points = eng::measureText("Hola", font);
  EXPECT_NEAR(t.size.x, 2.0 * points.x, 2.0);  // pixels per point scale the layout
  const auto e = eng::rasterText("🍓", font, {1.0, 1.0, 1.0, 1.0});
  bool coloured = false;
  for (int y = 0; y < e.image.height && !coloured; ++y)
    for (int x = 0; x < e.image.width; ++x) {
      const auto* p = e.image.pixel(x, y);
      if (p[3] > 200 && (std::abs(p[0] - p[1]) > 40 || std::abs(p[1] - p[2]) > 40)) coloured = true;
    }
  EXPECT_TRUE(coloured);
}

TEST(SvgImage, RastersAFileAndRefusesAMissingOne) {
  const auto path = std::filesystem::temp_directory_path() / ("dovidu-draw-" + std::to_string(::getpid()) + ".svg");
  {
    std::ofstream f(path);
    f << R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="10" viewBox="0 0 20 10">)"
         R"(<rect x="0" y="0" width="10" height="10" fill="#00ff00"/></svg>)";
  }
  auto svg = eng::SvgImage::load(path.string());
  ASSERT_TRUE(svg);
  EXPECT_EQ(svg->size(), glm::dvec2(20.0, 10.0));
  const auto img = svg->render(40, 20);
  EXPECT_EQ(img.pixel(5, 10)[1], 255);
  EXPECT_EQ(img.pixel(5, 10)[3], 255);
  EXPECT_EQ(img.pixel(35, 10)[3], 0);
  std::filesystem::remove(path);
  EXPECT_FALSE(eng::SvgImage::load("/nonexistent/picture.svg"));
}

namespace {

// A picture of `circles` blurred circles, laid out as the controller picture is: a few of them
// cost seconds to draw.
std::string blurredCircles(int circles, std::size_t padTo = 0) {
  std::string svg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="1400" height="1000" viewBox="0 0 1400 1000">)"
                    R"(<defs><filter id="b"><feGaussianBlur stdDeviation="30"/></filter></defs>)";
  for (int i = 0; i < circles; ++i)
    svg += "<circle cx=\"" + std::to_string(i * 37 % 1400) + "\" cy=\"" + std::to_string(i * 53 % 1000) +
           "\" r=\"150\" fill=\"#3366cc\" filter=\"url(#b)\"/>\n";
  const std::string end = "</svg>";
  if (padTo > svg.size() + end.size() + 7)
    svg += "<!--" + std::string(padTo - svg.size() - end.size() - 7, ' ') + "-->";
  return svg + end;
}

class SvgFiles : public ::testing::Test {
protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "dovidu-svg-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir = pattern;
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  std::string write(const std::string& name, const std::string& text) const {
    std::ofstream(dir / name, std::ios::binary) << text;
    return (dir / name).string();
  }
  std::filesystem::path dir;
};

}  // namespace

// What a picture may cost starts with its file: a large one (the 1.3 MB of 20,000 blurred circles
// that froze the controller screen) or one that is no regular file is not read.
TEST_F(SvgFiles, APictureIsReadOnlyFromARegularFileWithinItsSize) {
  ASSERT_EQ(mkfifo((dir / "tubo.svg").c_str(), 0600), 0);
  struct Case {
    const char* name;
    std::string path;
    bool loads;
  };
  const Case cases[] = {
      {"the controller picture", std::string(DOVIDU_SOURCE_DIR) + "/resources/Imagenes/dualsense.svg", true},
      {"the largest", write("grande.svg", blurredCircles(1, eng::SvgImage::largestFile)), true},
      {"a byte too large", write("enorme.svg", blurredCircles(1, eng::SvgImage::largestFile + 1)), false},
      {"20,000 blurred circles", write("circulos.svg", blurredCircles(20000)), false},
      {"a pipe", (dir / "tubo.svg").string(), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(eng::SvgImage::load(c.path) != nullptr, c.loads);
  }
  EXPECT_EQ(std::filesystem::file_size(dir / "grande.svg"), eng::SvgImage::largestFile);
}

// A drawing that outlasts its limit gives no picture and leaves its caller to go on (the game's
// loop, which answers a SIGTERM); that picture is not drawn again.
TEST_F(SvgFiles, ADrawingPastItsLimitIsLeftAndNeverTriedAgain) {
  const auto slow = eng::SvgImage::load(write("lento.svg", blurredCircles(200)));
  ASSERT_TRUE(slow);
  EXPECT_TRUE(slow->render(700, 500, std::chrono::milliseconds(1)).empty());
  EXPECT_TRUE(slow->overran());
  EXPECT_TRUE(slow->render(70, 50, std::chrono::hours(1)).empty());

  const auto quick = eng::SvgImage::load(std::string(DOVIDU_SOURCE_DIR) + "/resources/Imagenes/dualsense.svg");
  ASSERT_TRUE(quick);
  const auto image = quick->render(700, 500);
  EXPECT_FALSE(quick->overran());
  EXPECT_EQ(image.width, 700);
  EXPECT_GT(inkPixels(image), 100000);
}

// A picture reaches no other file: an image it names that is a pipe (it would block the drawing
// for ever) is simply not there.
TEST_F(SvgFiles, APictureOpensNoOtherFile) {
  ASSERT_EQ(mkfifo((dir / "tubo.png").c_str(), 0600), 0);
  const auto svg = eng::SvgImage::load(write(
      "con-imagen.svg",
      R"(<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" width="20" height="10">)"
      R"(<rect width="10" height="10" fill="#00ff00"/><image xlink:href="tubo.png" width="20" height="10"/></svg>)"));
  ASSERT_TRUE(svg);
  const auto image = svg->render(20, 10, std::chrono::hours(1));
  EXPECT_FALSE(svg->overran());
  EXPECT_EQ(image.pixel(5, 5)[1], 255);
}
