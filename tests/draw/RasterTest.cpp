#include <gtest/gtest.h>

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
