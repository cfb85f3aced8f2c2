/*
 * Steps a started game in one world by fixed 1/60 s frames, so the time the game is given owes
 * nothing to the real clock, and scores how alike two images are. The constructor starts the game
 * on a save folder of its own. After that advance moves the clock on, and so does frame while
 * running is set; they share it, so drawn frames carry on where advance stopped.
 */
#include "tests/support/WorldFrames.h"

#include <cstdlib>
#include <vector>

#include "camera/CameraRig.h"
#include "base/LaunchOptions.h"
#include "save/Save.h"
#include "engine/overlay/OverlayScene.h"
#include "hud/HUD.h"
#include "tests/game/GameRun.h"

namespace {

constexpr double frameStep = 1.0 / 60.0;

}  // namespace

WorldFrames::WorldFrames(const std::string& world) : folder(gamerun::freshFolder()) {
  game = std::make_unique<Game>(
      Services{std::make_shared<play::RecordingSound>(), std::make_shared<play::RecordingVoice>(),
               std::make_shared<play::ScriptedRandom>(), nullptr},
      gamerun::withoutPads());
  gamerun::saveIn(*game, folder);
  game->start(gamerun::options({"--play", "--world", world}));
}

WorldFrames::~WorldFrames() {
  // The game goes first: members outlive this body, so it would otherwise still exist while its
  // save folder is removed.
  game.reset();
  std::filesystem::remove_all(folder);
}

void WorldFrames::advance(double seconds) {
  const double end = clock + seconds;
  // The slack absorbs rounding in the summed steps, so that one second is 60 frames and not at
  // times 61.
  while (clock < end - 1e-9) {
    clock += frameStep;
    game->renderer(clock);
  }
}

void WorldFrames::frame(double, eng::FrameContent& content) {
  if (running) {
    clock += frameStep;
    game->renderer(clock);
  }
  content.scene = game->scene.get();
  content.pointOfView = game->cam->node.get();
  content.overlay = &game->hud->scene->drawList();
}

double structuralSimilarity(const eng::Image& a, const eng::Image& b) {
  if (a.width != b.width || a.height != b.height || a.empty()) return 0.0;
  const auto luma = [](const eng::Image& im) {
    std::vector<double> l(static_cast<size_t>(im.width) * static_cast<size_t>(im.height));
    for (int y = 0; y < im.height; ++y)
      for (int x = 0; x < im.width; ++x) {
        const std::uint8_t* p = im.pixel(x, y);
        l[static_cast<size_t>(y) * static_cast<size_t>(im.width) + static_cast<size_t>(x)] =
            0.299 * p[0] + 0.587 * p[1] + 0.114 * p[2];
      }
    return l;
  };
  const std::vector<double> la = luma(a), lb = luma(b);
  // c1 is 6.5025 and c2 58.5225; they keep the division defined for two flat black windows, which
  // then score 1.
  constexpr double c1 = (0.01 * 255.0) * (0.01 * 255.0), c2 = (0.03 * 255.0) * (0.03 * 255.0);
  constexpr int window = 8;
  double sum = 0.0;
  int count = 0;
  // Windows overlap by half: 16 by 16 pixels give starts at 0, 4 and 8, so nine windows. Rows or
  // columns left at the end that fill no window are not counted.
  for (int y0 = 0; y0 + window <= a.height; y0 += window / 2)
    for (int x0 = 0; x0 + window <= a.width; x0 += window / 2) {
      double ma = 0.0, mb = 0.0;
      for (int y = y0; y < y0 + window; ++y)
        for (int x = x0; x < x0 + window; ++x) {
          const size_t i = static_cast<size_t>(y) * static_cast<size_t>(a.width) + static_cast<size_t>(x);
          ma += la[i];
          mb += lb[i];
        }
      constexpr double n = window * window;
      ma /= n;
      mb /= n;
      double va = 0.0, vb = 0.0, cov = 0.0;
      for (int y = y0; y < y0 + window; ++y)
        for (int x = x0; x < x0 + window; ++x) {
          const size_t i = static_cast<size_t>(y) * static_cast<size_t>(a.width) + static_cast<size_t>(x);
          va += (la[i] - ma) * (la[i] - ma);
          vb += (lb[i] - mb) * (lb[i] - mb);
          cov += (la[i] - ma) * (lb[i] - mb);
        }
      va /= n - 1.0;
      vb /= n - 1.0;
      cov /= n - 1.0;
      sum += ((2.0 * ma * mb + c1) * (2.0 * cov + c2)) / ((ma * ma + mb * mb + c1) * (va + vb + c2));
      ++count;
    }
  // No window fits in an image under 8 pixels on a side, and the result is 0.
  return count ? sum / count : 0.0;
}
