#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <map>

#include "hud/HUD.h"
#include "hud/PadArt.h"
#include "tests/hud/Pictures.h"

namespace {

constexpr float frame = 1.0f / 60.0f;

// Lets the pop-in and fades settle with the widget requested every frame.
template <typename Request>
void hold(HUD& hud, Request request, int frames = 40) {
  for (int i = 0; i < frames; ++i) {
    request();
    hud.scene->update(frame);
  }
}

// A picture read in points of the view (origin lower left, y up), whatever its pixels per point.
struct PictureView {
  const eng::Image& img;
  glm::dvec2 size;

  double scale() const { return img.width / size.x; }
  std::uint32_t at(glm::dvec2 p) const { return rgbAt(img, p, scale(), size.y); }
};

using Colour = std::function<bool(std::uint32_t)>;

// A text fill colour, allowing for the blend with the outline inside thin strokes.
Colour near(std::uint32_t rgb, int within = 12) {
  return [rgb, within](std::uint32_t c) {
    for (int shift : {16, 8, 0})
      if (std::abs(static_cast<int>((c >> shift) & 0xFF) - static_cast<int>((rgb >> shift) & 0xFF)) > within)
        return false;
    return true;
  };
}

// Any light text: white or pale, filled or blended with its outline in thin strokes.
bool light(std::uint32_t c) { return std::min({c >> 16, (c >> 8) & 0xFF, c & 0xFF}) >= 200; }

// A run of rows holding a colour, from the top down; in points.
struct Band {
  double top, bottom, minX, maxX;
  double centre() const { return (minX + maxX) / 2; }
};

// The runs of rows in which a colour shows within [x0, x1] x [y0, y1], top first. Rows up to ten
// points apart belong to one run (accents above a line of text).
std::vector<Band> bands(const PictureView& view, const Colour& is, double x0, double x1, double y0, double y1) {
  std::vector<Band> out;
  const double s = view.scale();
  double lastY = 1e9;
  for (int row = static_cast<int>((view.size.y - y1) * s); row < static_cast<int>((view.size.y - y0) * s); ++row) {
    const double y = view.size.y - row / s;
    for (int col = static_cast<int>(x0 * s); col < static_cast<int>(x1 * s); ++col) {
      const std::uint8_t* p = view.img.pixel(col, row);
      if (!is((std::uint32_t{p[0]} << 16) | (std::uint32_t{p[1]} << 8) | p[2])) continue;
      const double x = col / s;
      if (out.empty() || lastY - y > 10.0) out.push_back({y, y, x, x});
      out.back().bottom = y;
      out.back().minX = std::min(out.back().minX, x);
      out.back().maxX = std::max(out.back().maxX, x);
      lastY = y;
    }
  }
  return out;
}

// `top` laid at `alpha` over `under`, channel by channel.
std::uint32_t blend(std::uint32_t top, double alpha, std::uint32_t under) {
  std::uint32_t out = 0;
  for (int shift : {16, 8, 0})
    out |= static_cast<std::uint32_t>(alpha * ((top >> shift) & 0xFF) + (1 - alpha) * ((under >> shift) & 0xFF) + 0.5)
           << shift;
  return out;
}

void expectColour(std::uint32_t seen, std::uint32_t expected, const std::string& what) {
  for (int shift : {16, 8, 0})
    EXPECT_NEAR(static_cast<int>((seen >> shift) & 0xFF), static_cast<int>((expected >> shift) & 0xFF), 2)
        << what << std::hex << ": " << seen << " for " << expected;
}

}  // namespace

TEST(ScreensPicture, HintAndCueInEachFamily) {
  struct Shot {
    VoiceStyle style;
    Cue cue;
    const char* hint;
  } shots[] = {
      {VoiceStyle::ps, {std::string("🥞"), Cue::Button::jump, true}, "Mantené ✕ en el aire para planear"},
      {VoiceStyle::xbox, {std::nullopt, Cue::Button::switchWeapon, false}, "Cambiá de arma con LB o RB"},
      {VoiceStyle::teclado,
       {std::string("coin"), Cue::Button::jump, false},
       "Saltá con ESPACIO para agarrar las monedas"},
      {VoiceStyle::ps, {std::string("👀"), Cue::Button::camera, false}, "Mové la cámara con el stick derecho"},
  };
  for (const Shot& s : shots) {
    HUD hud;
    hud.showPlay(true);
    hold(hud, [&] {
      hud.setHint(std::string(s.hint), frame);
      hud.setCue(s.cue, s.style, frame);
    });
    const std::string name =
        std::string("cue-") + std::string(rawValue(s.style)) + "-" + std::string(rawValue(*s.cue.button)) + ".png";
    const eng::Image img = picture(*hud.scene, name);
    // The hint panel's ink shows beside the text; the cue panel's above it.
    const eng::OverlayRect box = hud.hint.box->pathBounds();
    EXPECT_NE(rgbAt(img, {640 + box.minX() + 8, 86}, 1, 800),
              rgbAt(backdrop(1280, 800), {640 + box.minX() + 8, 86}, 1, 800))
        << name;
  }
}

TEST(ScreensPicture, TitleAndPause) {
  HUD hud;
  const glm::dvec2 size = hud.scene->size();
  const double W = size.x, H = size.y;
  const eng::Image view = backdrop(static_cast<int>(W), static_cast<int>(H));
  const PictureView under{view, size};
  const glm::dvec2 clear(0.08 * W, 0.45 * H);  // nothing drawn there but the veil

  hud.showTitle(true, VoiceStyle::ps);
  hud.scene->update(0.7);  // the prompt at its faintest
  const eng::Image faintImg = picture(*hud.scene, "title-ps.png");
  hud.scene->update(0.7);
  const eng::Image brightImg = picture(*hud.scene, "title-ps-bright.png");
  const PictureView faint{faintImg, size}, bright{brightImg, size};
  expectColour(bright.at(clear), blend(0x000000, 0.18, under.at(clear)), "title veil");
  // The six letters of the logo in their colours, left to right, across the middle.
  double lastX = 0;
  for (std::uint32_t letter : {0xFF7A2Fu, 0xFFC12Eu, 0x4CC9F0u, 0xF72585u, 0x80ED99u, 0xB388EBu}) {
    const auto b = bands(bright, near(letter, 2), 0, W, 0.5 * H, 0.75 * H);
    ASSERT_EQ(b.size(), 1u) << std::hex << letter;
    EXPECT_GT(b[0].centre(), lastX) << std::hex << letter;
    lastX = b[0].centre();
  }
  // White text: the subtitle under the logo, then the prompt; the jump disc below the prompt.
  const auto white = bands(bright, near(0xFFFFFF), 0.25 * W, 0.75 * W, 0, 0.6 * H);
  ASSERT_EQ(white.size(), 2u);
  EXPECT_NEAR(white[0].centre(), W / 2, 10);
  EXPECT_NEAR(white[1].centre(), W / 2, 10);
  const auto disc = bands(bright, near(0x2B2F38, 4), W / 2 - 60, W / 2 + 60, 0, white[0].bottom - 10);
  ASSERT_FALSE(disc.empty());
  EXPECT_LT(disc.front().top, white[1].bottom);
  // At its faintest the whole prompt is at alpha 0.35 over the veiled view: where its brightest
  // point is covered, faint = 0.35 bright + 0.65 (0.82 view).
  glm::dvec2 fill(white[1].minX, white[1].top);
  for (double y = white[1].top; y >= white[1].bottom; y -= 1)
    for (double x = white[1].minX; x <= white[1].maxX; x += 1)
      if ((bright.at({x, y}) & 0xFF) > (bright.at(fill) & 0xFF)) fill = {x, y};
  expectColour(faint.at(fill), blend(bright.at(fill), 0.35, blend(0x000000, 0.18, under.at(fill))), "faint prompt");

  hud.showTitle(false, VoiceStyle::ps);
  hud.setStats(12, "1/4", 3);
  hud.pause.show({"Seguir jugando", "Control", "Volver a la isla"});
  hud.pause.select(1);
  hud.pause.setHelp("Elegí con ✕ · Volvé con OPTIONS");
  const eng::Image pauseImg = picture(*hud.scene, "pause.png");
  const PictureView pause{pauseImg, size};
  expectColour(pause.at(clear), blend(0x000000, 0.5, under.at(clear)), "pause veil");
  // Down the middle: the gold title, a white line, the selected line in gold, a white line,
  // then the paler help.
  const auto gold = bands(pause, near(0xFFC12E), W / 2 - 300, W / 2 + 300, 0, H);
  const auto lines = bands(pause, near(0xFFFFFF), W / 2 - 300, W / 2 + 300, 0, H);
  ASSERT_EQ(gold.size(), 2u);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_GT(gold[0].bottom, lines[0].top);
  EXPECT_GT(lines[0].bottom, gold[1].top);
  EXPECT_GT(gold[1].bottom, lines[1].top);
  for (const Band& b : {gold[0], gold[1], lines[0], lines[1]}) EXPECT_NEAR(b.centre(), W / 2, 10);
  const auto help = bands(pause, light, W / 2 - 300, W / 2 + 300, 0, lines[1].bottom - 10);
  ASSERT_EQ(help.size(), 1u);
  EXPECT_NEAR(help[0].centre(), W / 2, 10);
}

TEST(ScreensPicture, ControllerScreens) {
  struct Case {
    const char* name;
    std::optional<PadInfo> info;
    bool bluetooth;
    std::vector<eng::PadButton> down;
    glm::vec2 left;
  } cases[] = {
      {"control-none.png", std::nullopt, false, {}, {}},
      {"control-ps.png",
       PadInfo{"DualSense", PadLink::cable, 0.149f, true, VoiceStyle::ps},
       false,
       {eng::PadButton::a, eng::PadButton::leftShoulder, eng::PadButton::dpadUp, eng::PadButton::touchpad},
       {0.9f, 0.0f}},
      {"control-xbox.png",
       PadInfo{"Xbox Wireless Controller", PadLink::bluetooth, 0.62f, false, VoiceStyle::xbox},
       false,
       {eng::PadButton::y, eng::PadButton::rightTrigger, eng::PadButton::rightStick},
       {0.0f, -0.6f}},
      {"control-pairing.png",
       PadInfo{"DualSense", PadLink::bluetooth, std::nullopt, false, VoiceStyle::ps},
       true,
       {},
       {}},
  };
  PadArt::replacePicture(eng::SvgImage::load(std::string(DOVIDU_SOURCE_DIR) + "/resources/Imagenes/dualsense.svg"));
  ASSERT_TRUE(PadArt::svg());
  const glm::dvec2 size = HUD().scene->size();
  const eng::Image view = backdrop(static_cast<int>(size.x), static_cast<int>(size.y));
  const PictureView under{view, size};
  const glm::dvec2 clear(0.03 * size.x, 0.45 * size.y);  // nothing drawn there but the backdrop
  std::map<std::string, eng::Image> seen;
  for (const Case& c : cases) {
    HUD hud;
    LivePad pad;
    pad.dualSense = c.info && c.info->style == VoiceStyle::ps;
    pad.state.present.fill(true);
    for (auto b : c.down) pad.state.down[static_cast<std::size_t>(b)] = true;
    pad.state.leftStick = c.left;
    hud.control.show({"Probar vibración", "Vibración: sí", "Luz del joystick: sí"});
    hud.control.setPairing(c.bluetooth);
    hud.control.follow(c.info, pad);
    const eng::Image& img = seen[c.name] = picture(*hud.scene, c.name);
    const double W = size.x, H = size.y;
    const PictureView shot{img, size};
    SCOPED_TRACE(c.name);

    expectColour(shot.at(clear), blend(0x1B1030, 0.93, under.at(clear)), "backdrop");
    // The gold heading across the top middle, above everything else in gold.
    const auto gold = bands(shot, near(0xFFC12E), 0, W, 0, H);
    const auto heading = bands(shot, near(0xFFC12E), W / 2 - 300, W / 2 + 300, 0.86 * H, H);
    ASSERT_EQ(heading.size(), 1u);
    EXPECT_EQ(gold.front().top, heading[0].top);
    // The menu on the right, its lines starting at one x: the selected first line in gold
    // above the two others in white.
    const auto chosen = bands(shot, near(0xFFC12E), 0.6 * W, W, 0.45 * H, 0.86 * H);
    const auto others = bands(shot, light, 0.6 * W, W, 0.45 * H, 0.86 * H);
    ASSERT_EQ(chosen.size(), 1u);
    ASSERT_EQ(others.size(), 2u);
    EXPECT_GT(chosen[0].bottom, others[0].top);
    EXPECT_GT(others[0].bottom, others[1].top);
    EXPECT_NEAR(others[0].minX, chosen[0].minX, 10);
    EXPECT_NEAR(others[1].minX, chosen[0].minX, 10);
    // The footer, pale, centred along the bottom.
    const auto footer = bands(shot, light, 0, W, 0, 0.06 * H);
    ASSERT_EQ(footer.size(), 1u);
    EXPECT_NEAR(footer[0].centre(), W / 2, 10);

    // Below the picture on the left: the status line (pink without a controller, white with
    // one), and the pairing help under it when asked for or without a controller.
    const std::uint32_t statusColour = c.info ? 0xFFFFFF : 0xFFB3C6;
    const auto status = bands(shot, near(statusColour, 7), 0, 0.6 * W, 0.06 * H, 0.45 * H);
    ASSERT_EQ(status.size(), 1u);
    EXPECT_NEAR(status[0].centre(), 0.32 * W, 60);
    const auto help = bands(shot, light, 0, 0.6 * W, 0.06 * H, status[0].bottom - 10);
    EXPECT_EQ(!help.empty(), c.bluetooth || !c.info);
    // The pressed controls, and the pairing controls while the help shows, light up in gold
    // on a picture at full strength.
    const auto lit = bands(shot, near(0xFFC12E), 0, 0.6 * W, status[0].top + 20, 0.86 * H);
    EXPECT_EQ(!lit.empty(), c.info.has_value());
  }
  // Without a controller the same drawing as the pairing one shows at alpha 0.35.
  const PictureView none{seen["control-none.png"], size}, pairing{seen["control-pairing.png"], size};
  const glm::dvec2 grip(0.32 * size.x - 200, 0.58 * size.y - 140);
  ASSERT_GT(pairing.at(grip) >> 16, 0xD0u);  // the drawing's light body
  expectColour(none.at(grip), blend(pairing.at(grip), 0.35, blend(0x1B1030, 0.93, under.at(grip))), "faded picture");
  PadArt::replacePicture(nullptr);
}

TEST(ScreensPicture, TheDualSensePicture) {
  PadArt::replacePicture(eng::SvgImage::load(std::string(DOVIDU_SOURCE_DIR) + "/resources/Imagenes/dualsense.svg"));
  ASSERT_TRUE(PadArt::svg());
  HUD hud;
  LivePad pad;
  pad.dualSense = true;
  pad.state.present.fill(true);
  for (auto b : {eng::PadButton::x, eng::PadButton::leftTrigger, eng::PadButton::rightShoulder,
                 eng::PadButton::dpadLeft, eng::PadButton::touchpad, eng::PadButton::menu})
    pad.state.down[static_cast<std::size_t>(b)] = true;
  pad.state.rightStick = {0.0f, 0.8f};
  hud.control.show({"Probar vibración", "Vibración: sí"});
  hud.control.follow(PadInfo{"DualSense", PadLink::cable, 0.8f, false, VoiceStyle::ps}, pad);
  const eng::Image img = picture(*hud.scene, "control-dualsense.png");
  // The lit trigger stands out gold above the picture's top edge, beside its label.
  const double h = 500.0 * 1000 / 1400;
  EXPECT_EQ(rgbAt(img, hud.control.tester->position + glm::dvec2(500 * (250.0 / 1400 - 0.5) + 25, h * 0.51), 1, 800),
            0xFFC12Eu);

  hud.control.hide();
  hold(
      hud,
      [&] {
        hud.setCue(Cue{std::nullopt, Cue::Button::switchWeapon, false}, VoiceStyle::ps, frame);
      },
      20);
  picture(*hud.scene, "cue-dualsense.png");
  PadArt::replacePicture(nullptr);
}
