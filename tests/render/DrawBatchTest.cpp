#include <gtest/gtest.h>

#include "core/Clay.h"
#include "engine/scene/Flatten.h"
#include "engine/scene/Primitives.h"
#include "tests/support/Frames.h"

namespace {

constexpr int width = 160, height = 100;

// Unlit planes before a camera at z = 5 (60 degrees high, no post effects, no lights).
struct Stage {
    std::shared_ptr<eng::Scene> scene = std::make_shared<eng::Scene>();
    std::shared_ptr<eng::Node> camera = eng::Node::make();

    Stage() {
        camera->camera = eng::Camera::make();
        camera->setPosition({0.0f, 0.0f, 5.0f});
        scene->root->addChild(camera);
    }
    void add(std::shared_ptr<eng::Geometry> g, std::uint32_t color, glm::vec3 at) {
        g->setMaterial(Clay::unlit(color, 1.0f, nullptr));
        auto node = eng::Node::make(std::move(g));
        node->setPosition(at);
        scene->root->addChild(node);
    }
    eng::Image draw(eng::FrameStats* stats = nullptr) const {
        eng::FrameContent content;
        content.scene = scene.get();
        content.pointOfView = camera.get();
        return renderFrame(content, width, height, false, stats);
    }
    // Where a point in front of the camera lands in the frame.
    static glm::vec2 pixel(glm::vec3 p) {
        const float slope = std::tan(glm::radians(30.0f)) * (5.0f - p.z);
        return {(p.x / (slope * width / height) * 0.5f + 0.5f) * width, (0.5f - p.y / slope * 0.5f) * height};
    }
};

// One mesh in three colours is one draw, each copy in its own place and colour.
TEST(DrawBatch, CopiesOfOneMeshInOtherColoursAreOneDraw) {
    Stage s;
    const std::array<std::pair<float, std::uint32_t>, 3> planes{{{-1.5f, 0xFF0000}, {0.0f, 0x00FF00}, {1.5f, 0x0000FF}}};
    for (const auto& [x, color] : planes) s.add(eng::makePlane(1.0f, 1.0f), color, {x, 0.0f, 0.0f});
    eng::FrameStats stats;
    const eng::Image frame = s.draw(&stats);
    EXPECT_EQ(stats.drawCalls, 1);
    for (const auto& [x, color] : planes) {
        const glm::vec3 c = pixelAt(frame, Stage::pixel({x, 0.0f, 0.0f}));
        EXPECT_NEAR(c.r, float((color >> 16) & 0xFF), 2.5f) << x;
        EXPECT_NEAR(c.g, float((color >> 8) & 0xFF), 2.5f) << x;
        EXPECT_NEAR(c.b, float(color & 0xFF), 2.5f) << x;
    }
}

// A geometry's coarse mesh (here a speck, to tell them apart) stands in for it only where it is
// small on screen.
TEST(DrawBatch, TheCoarseMeshIsDrawnOnlyWhereTheGeometryIsSmallOnScreen) {
    for (const auto& [z, drawnFine] : std::array<std::pair<float, bool>, 2>{{{3.0f, true}, {-20.0f, false}}}) {
        Stage s;
        auto plane = eng::makePlane(2.0f, 2.0f)->copy();
        plane->coarse = eng::makePlane(0.01f, 0.01f)->mesh;
        s.add(plane, 0xFF0000, {0.0f, 0.0f, z});
        const float red = pixelAt(s.draw(), Stage::pixel({0.0f, 0.0f, z})).r;
        if (drawnFine)
            EXPECT_GT(red, 250.0f) << z;
        else
            EXPECT_LT(red, 5.0f) << z;
    }
}

// Merged scenery spans the world: its cells out of view are not drawn.
TEST(DrawBatch, TheCellsOfAWideMeshOutOfViewAreLeftOut) {
    auto scenery = eng::Node::make();
    for (float x : {0.0f, 100.0f}) {
        auto plane = eng::Node::make(eng::makePlane(1.0f, 1.0f));
        plane->geometry->setMaterial(Clay::unlit(0xFF0000, 1.0f, nullptr));
        plane->setPosition({x, 0.0f, 0.0f});
        scenery->addChild(plane);
    }
    auto merged = eng::flattenedClone(*scenery);
    ASSERT_EQ(merged->geometry->mesh->triangleCount(), 4u);
    Stage s;
    s.scene->root->addChild(merged);
    eng::FrameStats stats;
    const eng::Image frame = s.draw(&stats);
    EXPECT_EQ(stats.triangles, 2u);
    EXPECT_GT(pixelAt(frame, Stage::pixel({0.0f, 0.0f, 0.0f})).r, 100.0f);
}

}  // namespace
