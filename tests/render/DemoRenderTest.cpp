/*
 * Renders the demo scene once, requires a picture that is not empty and can be saved as demo.png
 * in the build directory, and prints sampled colours for a person to read.
 */
#include <gtest/gtest.h>

#include "engine/render/PngWriter.h"
#include "tests/render/Frames.h"

namespace {

constexpr int width = 640, height = 400;

TEST(DemoRender, WritesThePicture) {
    DemoScene demo;
    const eng::Image image = renderDemo(eng::RenderSwitches::fromEnvironment(), width, height, &demo);
    // Stops the test here on an empty image, before any pixel is read from it.
    ASSERT_FALSE(image.empty());
    EXPECT_TRUE(eng::writePNG(image, DOVIDU_BINARY_DIR "/demo.png"));
    const glm::vec3 shadowed = pixelAt(image, demo.project(demo.shadowed, width, height));
    const glm::vec3 lit = pixelAt(image, demo.project(demo.lit, width, height));
    printf("shadowed %f %f %f at %f %f\n", shadowed.r, shadowed.g, shadowed.b, demo.project(demo.shadowed, width, height).x, demo.project(demo.shadowed, width, height).y);
    // These are fixed pixel positions, so they only fit the 640 by 400 size.
    for (auto q : {glm::vec2(250,272), glm::vec2(200,320), glm::vec2(440,305), glm::vec2(520,330), glm::vec2(340,290)}) { auto c = pixelAt(image, q); printf("px %f %f: %f %f %f\n", q.x, q.y, c.r, c.g, c.b); }
    printf("lit %f %f %f at %f %f\n", lit.r, lit.g, lit.b, demo.project(demo.lit, width, height).x, demo.project(demo.lit, width, height).y);
}

}  // namespace
