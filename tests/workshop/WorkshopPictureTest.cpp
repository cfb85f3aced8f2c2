// The workshop as the game opens it, drawn by the real renderer headless with its panel over the
// room: writes <build>/workshop-WxH.png and checks where the doll, the room and the panel show.

#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "camera/CameraRig.h"
#include "workshop/Creator.h"
#include "engine/app/App.h"
#include "engine/render/PngWriter.h"
#include "hud/HUD.h"
#include "tests/game/GameRun.h"
#include "tests/support/Frames.h"

namespace {

class GameFrames : public eng::AppDelegate {
public:
  GameFrames(Game& game, eng::App& app) : game(game), app(app) {}
  void frame(double time, eng::FrameContent& content) override {
    game.hud->scene->setSize(app.viewSize());
    game.renderer(time);
    content.scene = game.scene.get();
    content.pointOfView = game.cam->node.get();
    content.overlay = &game.hud->scene->drawList();
  }
  Game& game;
  eng::App& app;
};

glm::vec3 pixel(const eng::Image& image, glm::dvec2 point) {
  const std::uint8_t* p = image.pixel(int(point.x), image.height - 1 - int(point.y));
  return {p[0], p[1], p[2]};
}

// Share of the pixels in a box of the overlay's points whose colour differs clearly between frames.
float changed(const eng::Image& a, const eng::Image& b, glm::dvec2 from, glm::dvec2 to) {
  int n = 0, all = 0;
  for (int y = int(from.y); y < int(to.y); ++y)
    for (int x = int(from.x); x < int(to.x); ++x) {
      const glm::vec3 d = glm::abs(pixel(a, {x, y}) - pixel(b, {x, y}));
      n += std::max({d.r, d.g, d.b}) > 24.0f;
      ++all;
    }
  return float(n) / float(all);
}

}  // namespace

TEST(WorkshopPicture, DollOnItsTurntableLeftOfThePanel) {
  for (const glm::ivec2& size : {glm::ivec2(1280, 800), glm::ivec2(800, 500)}) {
    const std::string name = "workshop-" + std::to_string(size.x) + "x" + std::to_string(size.y) + ".png";
    SCOPED_TRACE(name);
    setenv("LP_NUM_THREADS", "2", 1);
    // At a fixed render scale, which slow frames on a busy machine would lower before the empty one.
    eng::App app(testWindow(size.x, size.y), 4, 1.0f);
    if (!app.ok()) GTEST_SKIP() << "no GL context: " << app.error();

    DollLook look;
    look.name = "Tito";
    look.top = DollLook::Top::corona;
    look.back = DollLook::Back::capa;
    SaveData saved;
    saved.look = look;
    gamerun::GameRun run({"--creator"}, nullptr, &saved);
    ASSERT_EQ(run.game.state(), Game::State::creator);
    GameFrames frames(run.game, app);
    for (int i = 0; i < 3; ++i) app.step(frames);
    const eng::Image shot = app.snapshot();
    ASSERT_EQ(shot.width, size.x);
    EXPECT_TRUE(eng::writePNG(shot, DOVIDU_BINARY_DIR "/" + name));

    Creator& creator = run.game.creator();
    creator.preview->root->hidden = true;
    app.step(frames);
    const eng::Image empty = app.snapshot();
    creator.preview->root->hidden = false;

    const CreatorUI& ui = creator.ui;
    const double w = size.x, h = size.y;
    // The doll stands left of the screen's middle, clear of the panel, on the turntable.
    EXPECT_GT(changed(shot, empty, {0.2 * w, 0.25 * h}, {0.38 * w, 0.75 * h}), 0.08f);
    EXPECT_LT(changed(shot, empty, {0.5 * w, 0.0}, {w, h}), 0.001f);
    // The panel is dark ink over the room; the room behind the title is bright clay.
    const eng::OverlayRect parts = ui.rowRects.at(Creator::Row::parts);
    const glm::vec3 panel = pixel(shot, {parts.mid().x, ui.rowRects.at(Creator::Row::name).minY() - 2 * ui.u});
    EXPECT_LT(std::max({panel.r, panel.g, panel.b}), 90.0f);
    const glm::vec3 wall = pixel(shot, {0.05 * w, 0.6 * h});
    EXPECT_GT(std::min({wall.r, wall.g, wall.b}), 150.0f);
    EXPECT_GT(wall.r, wall.b);  // the warm pink of the dome
    // The selected row's gold frame.
    const glm::vec3 frame = pixel(shot, {parts.minX() + 4 * ui.u + 0.5, parts.mid().y});
    EXPECT_GT(frame.r, 200.0f);
    EXPECT_LT(frame.b, 120.0f);
  }
}
