/*
 * Renders one frame of fixed content through a whole app and takes its picture, then averages and
 * weighs pixels for brightness checks.
 */
#include "tests/support/Frames.h"

#include <algorithm>

namespace {

class StillDelegate : public eng::AppDelegate {
public:
  explicit StillDelegate(const eng::FrameContent& c) : content(c) {}
  void frame(double, eng::FrameContent& out) override { out = content; }
  eng::FrameContent content;
};

}  // namespace

eng::WindowOptions testWindow(int width, int height) {
  eng::WindowOptions options;
  options.title = "prueba";
  options.width = width;
  options.height = height;
  options.minWidth = 1;
  options.minHeight = 1;
  options.takeFocus = false;
  return options;
}

eng::Image renderFrame(const eng::FrameContent& content, int width, int height, bool multisample,
                       eng::FrameStats* stats) {
  eng::App app(testWindow(width, height), multisample ? 4 : 1);
  // When the app fails to start, the image is a default one and stats stay untouched.
  if (!app.ok()) return {};
  StillDelegate delegate(content);
  app.step(delegate);
  if (stats) *stats = app.stats();
  return app.snapshot();
}

glm::vec3 pixelAt(const eng::Image& image, glm::vec2 at, int radius) {
  glm::vec3 sum(0.0f);
  int count = 0;
  for (int dy = -radius; dy <= radius; ++dy)
    for (int dx = -radius; dx <= radius; ++dx) {
      // Positions past an edge repeat the edge pixel: at (0, 0) with radius 1, the corner counts
      // four times in nine.
      const int x = std::clamp(int(at.x) + dx, 0, image.width - 1);
      const int y = std::clamp(int(at.y) + dy, 0, image.height - 1);
      const std::uint8_t* p = image.pixel(x, y);
      sum += glm::vec3(p[0], p[1], p[2]);
      ++count;
    }
  return sum / float(count);
}

// Weighs the channels as stored, without linearising; the weights sum to 1, so grey 128 gives 128.
float luminance(glm::vec3 c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }
