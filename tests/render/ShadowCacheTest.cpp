/*
 * Runs a demo scene through the app for a few frames at a time and compares the brightness of
 * ground points in snapshots, to see that a shadow goes and comes with its caster. The steps build
 * on one another in a single app, since the state kept between frames is what is tested.
 */
#include <gtest/gtest.h>

#include "engine/app/App.h"
#include "engine/render/PngWriter.h"
#include "tests/support/Frames.h"

namespace {

constexpr int width = 320, height = 200;

// Hands the app the same scene and camera each frame; it holds only a reference, so the demo must
// outlive it.
class Still : public eng::AppDelegate {
public:
    explicit Still(const DemoScene& d) : demo(d) {}
    void frame(double, eng::FrameContent& c) override {
        c.scene = demo.scene.get();
        c.pointOfView = demo.camera.get();
    }
    const DemoScene& demo;
};

// The still casters' shadows are kept from frame to frame: one that rested and then goes away,
// or comes back elsewhere, must take its shadow along.
TEST(ShadowCache, ShadowsFollowACasterThatLeavesOrMovesAfterResting) {
    DemoScene demo = DemoScene::build({});
    const glm::vec3 platformAt{5.0f, 1.5f, 3.5f};
    std::shared_ptr<eng::Node> platform;
    // The platform is found by its exact position, so moving it in the demo scene fails the
    // assertion below.
    for (const auto& child : demo.scene->root->children())
        if (child->position() == platformAt) platform = child;
    ASSERT_TRUE(platform);
    eng::App app(testWindow(width, height), 4);
    ASSERT_TRUE(app.ok());
    Still still(demo);
    const auto ground = [&](glm::vec3 at) { return luminance(pixelAt(app.snapshot(), demo.project(at, width, height), 2)); };
    const auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) app.step(still);
    };

    frames(4);
    EXPECT_LT(ground(demo.shadowed), 0.96f * ground(demo.lit));

    platform->hidden = true;
    frames(3);
    EXPECT_GT(ground(demo.shadowed), 0.98f * ground(demo.lit));

    const glm::vec3 shift{-2.5f, 0.0f, 0.0f};
    platform->hidden = false;
    platform->setPosition(platformAt + shift);
    frames(3);
    EXPECT_GT(ground(demo.shadowed), 0.98f * ground(demo.lit));
    // The shadow must have moved by the caster's own shift; the lit point serves as the reference
    // throughout.
    EXPECT_LT(ground(demo.shadowed + shift), 0.96f * ground(demo.lit));
    eng::writePNG(app.snapshot(), DOVIDU_BINARY_DIR "/shadow-moved.png");
}

}  // namespace
