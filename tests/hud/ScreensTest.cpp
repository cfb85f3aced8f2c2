#include <gtest/gtest.h>

#include <algorithm>

#include "engine/overlay/LabelNode.h"
#include "hud/HUD.h"
#include "hud/PadArt.h"
#include "hud/PadTester.h"

namespace {

std::vector<std::string> texts(const eng::OverlayNode& layer) {
  std::vector<std::string> out;
  for (const auto& child : layer.children())
    if (auto l = std::dynamic_pointer_cast<eng::LabelNode>(child)) out.push_back(l->text().string());
  return out;
}

bool shows(const eng::OverlayNode& layer, const std::string& text) {
  const auto all = texts(layer);
  return std::find(all.begin(), all.end(), text) != all.end();
}

bool mentions(const eng::OverlayNode& layer, const std::string& part) {
  for (const auto& t : texts(layer))
    if (t.find(part) != std::string::npos) return true;
  return false;
}

PadInfo dualSense(std::optional<float> battery, bool charging, PadLink link = PadLink::cable) {
  return PadInfo{"DualSense", link, battery, charging, VoiceStyle::ps};
}

HUD::ControlScreen screenWith(std::optional<PadInfo> info, bool bluetooth = false) {
  return HUD::ControlScreen{std::move(info), {"Probar vibración", "Vibración: sí", "Luz: sí"}, 1, bluetooth};
}

LivePad pressing(eng::PadButton b) {
  LivePad pad;
  pad.state.present.fill(true);
  pad.state.down[static_cast<std::size_t>(b)] = true;
  return pad;
}

}  // namespace

TEST(Title, PromptFollowsTheFamilyAndTheInGameLayerTheOtherWay) {
  HUD hud;
  hud.showTitle(true, VoiceStyle::teclado);
  EXPECT_FALSE(hud.title->hidden);
  EXPECT_TRUE(hud.play->hidden);
  auto prompt = std::static_pointer_cast<eng::LabelNode>(hud.title->childNamed("prompt"));
  EXPECT_EQ(prompt->text().string(), "Apretá ESPACIO para jugar");
  EXPECT_EQ(std::static_pointer_cast<eng::LabelNode>(hud.title->childNamed("logo"))->text().runs.size(), 6u);

  hud.showTitle(true, VoiceStyle::xbox);
  EXPECT_EQ(prompt->text().string(), "Apretá A para jugar");
  const auto count = std::count_if(hud.title->children().begin(), hud.title->children().end(),
                                   [](const auto& n) { return n->name == "promptButton"; });
  EXPECT_EQ(count, 1);
  auto button = hud.title->childNamed("promptButton");
  // The xbox jump glyph: a face disc with the letter A on it.
  ASSERT_EQ(button->children().size(), 2u);
  EXPECT_EQ(std::static_pointer_cast<eng::LabelNode>(button->children()[1])->text().string(), "A");
  EXPECT_TRUE(button->hasActions());

  hud.showTitle(true, VoiceStyle::ps);
  EXPECT_EQ(prompt->text().string(), "Apretá ✕ para jugar");

  hud.scene->setSize({900, 600});
  EXPECT_EQ(prompt->position, glm::dvec2(450, 120));
  EXPECT_EQ(hud.title->childNamed("promptButton")->position, glm::dvec2(450, 50));
  EXPECT_EQ(hud.title->childNamed("logo")->position, glm::dvec2(450, 0.62 * 600));

  hud.showTitle(false, VoiceStyle::ps);
  EXPECT_TRUE(hud.title->hidden);
  EXPECT_FALSE(hud.play->hidden);
}

TEST(PauseMenu, ReusesItsLabelsWhileTheCountStaysAndMarksTheSelectedLine) {
  HUD hud;
  hud.showPause(std::vector<std::string>{"Seguir", "Controles", "Salir"}, 0, "Elegí con ✕");
  EXPECT_FALSE(hud.pause->hidden);
  ASSERT_EQ(hud.pauseItems.size(), 3u);
  const auto firstLabel = hud.pauseItems[0];
  EXPECT_EQ(firstLabel->text().string(), "▶ Seguir ◀");
  EXPECT_EQ(firstLabel->text().runs[0].size, 44);
  EXPECT_EQ(firstLabel->text().runs[0].fill, eng::OverlayColor(0xFFC12E));
  EXPECT_EQ(hud.pauseItems[2]->position, glm::dvec2(640, 0.54 * 800 - 128));
  EXPECT_EQ(hud.pauseHelp->text().string(), "Elegí con ✕");

  hud.showPause(std::vector<std::string>{"Seguir", "Controles", "Salir"}, 2, "Elegí con ✕");
  EXPECT_EQ(hud.pauseItems[0], firstLabel);
  EXPECT_EQ(firstLabel->text().string(), "Seguir");
  EXPECT_EQ(firstLabel->text().runs[0].size, 38);
  EXPECT_EQ(hud.pauseItems[2]->text().string(), "▶ Salir ◀");

  hud.showPause(std::vector<std::string>{"Seguir", "Salir"}, 1, "");
  ASSERT_EQ(hud.pauseItems.size(), 2u);
  EXPECT_NE(hud.pauseItems[0], firstLabel);
  EXPECT_FALSE(firstLabel->parent());
  EXPECT_EQ(hud.pauseItems[1]->position, glm::dvec2(640, 0.54 * 800 - 64));
  EXPECT_EQ(hud.pause->children().size(), 5u);  // backdrop, title, help, two lines

  hud.showPause(std::nullopt, 0, "");
  EXPECT_TRUE(hud.pause->hidden);
}

TEST(ControlScreen, StatusLineShowsLinkAndBattery) {
  struct Case {
    PadInfo info;
    const char* line;
  } cases[] = {
      {dualSense(0.149f, false), "DualSense   🔌 Por cable   🪫 15 %"},
      {dualSense(0.149f, true), "DualSense   🔌 Por cable   🔋 15 % ⚡"},
      {dualSense(0.8f, false, PadLink::unknown), "DualSense   Conectado   🔋 80 %"},
      {dualSense(std::nullopt, false, PadLink::bluetooth), "DualSense   📶 Por Bluetooth"},
  };
  for (const Case& c : cases) {
    HUD hud;
    hud.showControl(screenWith(c.info), std::nullopt);
    EXPECT_FALSE(hud.control->hidden);
    EXPECT_TRUE(shows(*hud.control, c.line)) << c.line;
    EXPECT_TRUE(shows(*hud.control, "▶ Vibración: sí"));
    EXPECT_TRUE(shows(*hud.control, "Probar vibración"));
    EXPECT_FALSE(mentions(*hud.control, "Por Bluetooth: desenchufalo"));
    EXPECT_TRUE(hud.tester);
  }
}

TEST(ControlScreen, RebuildsOnlyWhenItsKeyChanges) {
  PadArt::replacePicture(nullptr);  // the drawn tester stands in
  HUD hud;
  hud.showControl(screenWith(dualSense(0.51f, false)), std::nullopt);
  const auto heading = hud.control->children().at(1);
  hud.showControl(screenWith(dualSense(0.515f, false)), std::nullopt);  // the same whole percent
  EXPECT_EQ(hud.control->children().at(1), heading);
  hud.showControl(screenWith(dualSense(0.49f, false)), std::nullopt);
  EXPECT_NE(hud.control->children().at(1), heading);
  EXPECT_EQ(hud.control->children().at(0), hud.controlBG);
  EXPECT_TRUE(mentions(*hud.control, "🔋 49 %"));

  const auto before = hud.control->children().at(1);
  hud.scene->setSize({1000, 700});  // a resize rebuilds at the new size on the next frame
  hud.showControl(screenWith(dualSense(0.49f, false)), std::nullopt);
  EXPECT_NE(hud.control->children().at(1), before);
  EXPECT_EQ(hud.control->children().at(1)->position, glm::dvec2(500, 630));
  EXPECT_EQ(hud.tester->position, glm::dvec2(320, 420));

  hud.showControl(std::nullopt, std::nullopt);
  EXPECT_TRUE(hud.control->hidden);
  EXPECT_FALSE(hud.tester);
  EXPECT_TRUE(hud.lastControl.empty());
}

TEST(ControlScreen, PairingHelpStopsThePictureFollowingTheController) {
  PadArt::replacePicture(nullptr);  // the drawn tester stands in
  HUD hud;
  hud.showControl(screenWith(dualSense(0.5f, false), true), pressing(eng::PadButton::a));
  EXPECT_FALSE(hud.tester);
  EXPECT_TRUE(mentions(*hud.control, "el botón PS y el botón Create hasta que la luz titile"));
  std::shared_ptr<PadTester> picture;
  for (const auto& c : hud.control->children())
    if (auto t = std::dynamic_pointer_cast<PadTester>(c)) picture = t;
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->parts.at("home").node->fill(), eng::OverlayColor(PadTester::lit));
  EXPECT_EQ(picture->parts.at("create").node->fill(), eng::OverlayColor(PadTester::lit));
  EXPECT_NE(picture->parts.at("A").node->fill(), eng::OverlayColor(PadTester::lit));

  hud.showControl(screenWith(dualSense(0.5f, false), false), pressing(eng::PadButton::a));
  ASSERT_TRUE(hud.tester);
  EXPECT_FALSE(mentions(*hud.control, "Bluetooth: desenchufalo"));
  auto live = std::dynamic_pointer_cast<PadTester>(hud.tester);
  ASSERT_TRUE(live);
  EXPECT_EQ(live->parts.at("A").node->fill(), eng::OverlayColor(PadTester::lit));
  EXPECT_NE(live->parts.at("home").node->fill(), eng::OverlayColor(PadTester::lit));

  PadInfo pad = dualSense(0.5f, false, PadLink::bluetooth);
  pad.style = VoiceStyle::xbox;
  pad.name = "Xbox Wireless Controller";
  hud.showControl(screenWith(pad, true), std::nullopt);
  EXPECT_TRUE(mentions(*hud.control, "el botón PS y el botón el de emparejar (arriba) hasta"));
}

TEST(ControlScreen, WithoutAControllerTheFadedPictureAndTheHelpShow) {
  PadArt::replacePicture(nullptr);  // the drawn tester stands in
  HUD hud;
  hud.showControl(screenWith(std::nullopt), pressing(eng::PadButton::b));
  EXPECT_TRUE(shows(*hud.control, "No hay ningún joystick conectado"));
  EXPECT_TRUE(
      mentions(*hud.control, "🔌  Por cable: enchufalo a la compu con un cable USB-C, y listo.\n\n📶  Por Bluetooth"));
  EXPECT_TRUE(mentions(*hud.control, "botón Create"));
  EXPECT_TRUE(
      shows(*hud.control, "Cada botón que se aprieta se ilumina en la pantalla  ·  Para volver: OPTIONS o ESC"));
  EXPECT_FALSE(hud.tester);
  for (const auto& c : hud.control->children())
    if (auto t = std::dynamic_pointer_cast<PadTester>(c)) {
      EXPECT_DOUBLE_EQ(t->alpha, 0.35);
      EXPECT_EQ(t->style, VoiceStyle::ps);
      EXPECT_NE(t->parts.at("B").node->fill(), eng::OverlayColor(PadTester::lit));
    }
}

TEST(ControlScreen, ThePictureServesPlayStationControllersAndTheTesterTheOthers) {
  PadArt::replacePicture(eng::SvgImage::load(std::string(DOVIDU_SOURCE_DIR) + "/resources/Imagenes/dualsense.svg"));
  ASSERT_TRUE(PadArt::svg());
  HUD hud;
  hud.showControl(screenWith(dualSense(0.5f, false)), pressing(eng::PadButton::y));
  auto art = std::dynamic_pointer_cast<PadArt>(hud.tester);
  ASSERT_TRUE(art);
  EXPECT_DOUBLE_EQ(art->w, 500);
  EXPECT_EQ(art->position, glm::dvec2(0.32 * 1280, 0.58 * 800));
  EXPECT_DOUBLE_EQ(art->marks.at("Y")->alpha, 1);
  EXPECT_FALSE(art->marks.at("Y")->hasActions());

  PadInfo xbox = dualSense(0.5f, false);
  xbox.style = VoiceStyle::xbox;
  hud.showControl(screenWith(xbox), std::nullopt);
  auto drawn = std::dynamic_pointer_cast<PadTester>(hud.tester);
  ASSERT_TRUE(drawn);
  EXPECT_EQ(drawn->style, VoiceStyle::xbox);
  EXPECT_EQ(drawn->position, glm::dvec2(0.32 * 1280, 0.6 * 800));

  hud.showControl(screenWith(std::nullopt), std::nullopt);  // no controller: the faded picture
  for (const auto& c : hud.control->children())
    if (auto a = std::dynamic_pointer_cast<PadArt>(c)) {
      EXPECT_DOUBLE_EQ(a->alpha, 0.35);
    }
  PadArt::replacePicture(nullptr);
}
