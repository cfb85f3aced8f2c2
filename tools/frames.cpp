// Reference frames of the renderer and their comparison, for keeping the look while the
// renderer changes (run headless: SDL_VIDEODRIVER=offscreen).
//   dovidu_frames render FOLDER   the demo island and four hand-built worlds at 1280 × 800,
//                                 each at a fixed camera and game time, as FOLDER/<name>.png
//   dovidu_frames compare A B     the structural similarity of each picture of A to B's
#include <png.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/overlay/OverlayScene.h"
#include "engine/render/PngWriter.h"
#include "hud/HUD.h"
#include "tests/support/DemoScene.h"
#include "tests/support/Frames.h"
#include "tests/support/WorldFrames.h"

namespace {

constexpr int width = 1280, height = 800;
const char* const worlds[] = {"pradera", "playa", "nieve", "prueba"};

eng::Image readPNG(const std::filesystem::path& path) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&png, path.c_str())) return {};
  png.format = PNG_FORMAT_RGBA;
  eng::Image image(static_cast<int>(png.width), static_cast<int>(png.height));
  if (!png_image_finish_read(&png, nullptr, image.rgba.data(), 0, nullptr)) return {};
  return image;
}

int render(const std::filesystem::path& folder) {
  std::filesystem::create_directories(folder);
  eng::writePNG(renderDemo({}, width, height), (folder / "demo.png").string());
  for (const char* world : worlds) {
    eng::App app(testWindow(width, height), 4);
    if (!app.ok()) {
      std::printf("no se pudo abrir la ventana: %s\n", app.error().c_str());
      return 1;
    }
    WorldFrames frames(world);
    frames.game->hud->scene->setPixelScale(app.pixelScale());
    frames.game->hud->scene->setSize(app.viewSize());
    frames.advance(3.0);
    app.step(frames);
    eng::writePNG(app.snapshot(), (folder / (std::string(world) + ".png")).string());
  }
  return 0;
}

int compare(const std::filesystem::path& a, const std::filesystem::path& b) {
  std::vector<std::filesystem::path> names;
  for (const auto& entry : std::filesystem::directory_iterator(a))
    if (entry.path().extension() == ".png") names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  for (const auto& name : names)
    std::printf("%-12s SSIM %.4f\n", name.stem().c_str(), structuralSimilarity(readPNG(a / name), readPNG(b / name)));
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() == 2 && args[0] == "render") return render(args[1]);
  if (args.size() == 3 && args[0] == "compare") return compare(args[1], args[2]);
  std::printf("uso: dovidu_frames render CARPETA | compare CARPETA_A CARPETA_B\n");
  return 2;
}
