/*
 * Drives the HUD's title, pause and controller screens through their own calls and reads the
 * outcome from the overlay's nodes (label texts, positions, fills, hidden flags) instead of from
 * pixels. The search helpers look through a layer's direct children, and showControl brings the
 * controller screen to a known state in one call, so a test can repeat it with one thing changed
 * and compare nodes. Several tests hold on to a node across calls to tell a relabelled node from a
 * rebuilt one. The controller picture is static state shared by the tests, so those that depend on
 * it set it before building their HUD.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "base/Input.h"
#include "engine/overlay/LabelNode.h"
#include "hud/HUD.h"
#include "hud/PadArt.h"
#include "hud/PadTester.h"

namespace {

// Goes one level deep: a label inside a child, such as the letter on the title's button glyph, is
// not collected.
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

// The part must lie within a single label; a phrase spread over two labels is not found.
bool mentions(const eng::OverlayNode& layer, const std::string& part) {
  for (const auto& t : texts(layer))
    if (t.find(part) != std::string::npos) return true;
  return false;
}

// The battery is a fraction from 0 to 1, or nullopt when none is reported. The style is ps here;
// tests that need another family change it on the returned value.
PadInfo dualSense(std::optional<float> battery, bool charging, PadLink link = PadLink::cable) {
  return PadInfo{"DualSense", link, battery, charging, VoiceStyle::ps};
}

// The controller screen with three lines, the second chosen, following that controller.
void showControl(HUD& hud, const std::optional<PadInfo>& info, bool pairing, const std::optional<LivePad>& pad) {
  hud.control.show({"Probar vibración", "Vibración: sí", "Luz: sí"});
  // Index 1 is the second line, so "Vibración: sí" is the one that carries the arrows in the
  // status test.
  hud.control.select(1);
  hud.control.setPairing(pairing);
  hud.control.follow(info, pad);
}

// Marks every control as present and holds down just the given one; the rest of the pad keeps its
// defaults.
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
  EXPECT_FALSE(hud.title.root->hidden);
  EXPECT_TRUE(hud.play->hidden);
  // The label is fetched once and read again after each change of family, so the later checks also
  // prove that showTitle rewrites this label: a replaced one would leave the old text here.
  auto prompt = std::static_pointer_cast<eng::LabelNode>(hud.title.root->childNamed("prompt"));
  EXPECT_EQ(prompt->text().string(), "Apretá ESPACIO para jugar");
  EXPECT_EQ(std::static_pointer_cast<eng::LabelNode>(hud.title.root->childNamed("logo"))->text().runs.size(), 6u);

  hud.showTitle(true, VoiceStyle::xbox);
  EXPECT_EQ(prompt->text().string(), "Apretá A para jugar");
  // The glyph differs by family, so it is swapped on each change. A count of one shows that the
  // keyboard's glyph went away when the xbox one came.
  const auto count = std::count_if(hud.title.root->children().begin(), hud.title.root->children().end(),
                                   [](const auto& n) { return n->name == "promptButton"; });
  EXPECT_EQ(count, 1);
  auto button = hud.title.root->childNamed("promptButton");
  // The xbox jump glyph: a face disc with the letter A on it.
  ASSERT_EQ(button->children().size(), 2u);
  EXPECT_EQ(std::static_pointer_cast<eng::LabelNode>(button->children()[1])->text().string(), "A");
  EXPECT_TRUE(button->hasActions());

  hud.showTitle(true, VoiceStyle::ps);
  EXPECT_EQ(prompt->text().string(), "Apretá ✕ para jugar");

  // No showTitle follows the resize, so the layout must react to the new size by itself: the
  // middle is 900 / 2 = 450 and the logo's height 0.62 * 600 = 372.
  hud.scene->setSize({900, 600});
  EXPECT_EQ(prompt->position, glm::dvec2(450, 120));
  EXPECT_EQ(hud.title.root->childNamed("promptButton")->position, glm::dvec2(450, 50));
  EXPECT_EQ(hud.title.root->childNamed("logo")->position, glm::dvec2(450, 0.62 * 600));

  hud.showTitle(false, VoiceStyle::ps);
  EXPECT_TRUE(hud.title.root->hidden);
  EXPECT_FALSE(hud.play->hidden);
}

TEST(PauseMenu, ReusesItsLabelsWhileTheCountStaysAndMarksTheSelectedLine) {
  HUD hud;
  hud.pause.show({"Seguir", "Controles", "Salir"});
  hud.pause.setHelp("Elegí con ✕");
  EXPECT_FALSE(hud.pause.root->hidden);
  ASSERT_EQ(hud.pause.items.size(), 3u);
  const auto firstLabel = hud.pause.items[0];
  EXPECT_EQ(firstLabel->text().string(), "▶ Seguir ◀");
  EXPECT_EQ(firstLabel->text().runs[0].size, 44);
  EXPECT_EQ(firstLabel->text().runs[0].fill, eng::OverlayColor(0xFFC12E));
  // Lines start at 0.54 * 800 = 432 and go down 64 points each, so the third lies at 432 - 2 * 64
  // = 304.
  EXPECT_EQ(hud.pause.items[2]->position, glm::dvec2(640, 0.54 * 800 - 128));
  EXPECT_EQ(hud.pause.help->text().string(), "Elegí con ✕");

  hud.pause.select(2);
  // Moving the selection restyles the existing labels: the same node loses its arrows and drops
  // from size 44 to 38.
  EXPECT_EQ(hud.pause.items[0], firstLabel);
  EXPECT_EQ(firstLabel->text().string(), "Seguir");
  EXPECT_EQ(firstLabel->text().runs[0].size, 38);
  EXPECT_EQ(hud.pause.items[2]->text().string(), "▶ Salir ◀");

  hud.pause.show({"Seguir", "Salir"});
  hud.pause.select(1);
  hud.pause.setHelp("");
  ASSERT_EQ(hud.pause.items.size(), 2u);
  // Going from three lines to two builds new labels. The pointer held since the start keeps the
  // old label alive, so its address cannot be reused by a new one and its missing parent can still
  // be checked.
  EXPECT_NE(hud.pause.items[0], firstLabel);
  EXPECT_FALSE(firstLabel->parent());
  EXPECT_EQ(hud.pause.items[1]->position, glm::dvec2(640, 0.54 * 800 - 64));
  EXPECT_EQ(hud.pause.root->children().size(), 5u);  // backdrop, title, help, two lines

  hud.pause.hide();
  EXPECT_TRUE(hud.pause.root->hidden);
}

// A menu takes one frame's presses itself: the highlight steps round its lines (and the marked
// line follows at once), confirming says which line, and leaving says so. The pause menu is left
// with the pause key or back; the controller screen only with the pause key, as every other
// button is one being tried there.
TEST(Menus, TakeTheirInputAndSayWhatWasChosen) {
  HUD hud;
  const std::vector<std::string> pauseLines{"Seguir", "Controles", "Salir"};
  hud.pause.show(pauseLines);
  hud.control.show({"Probar", "Vibración", "Luz", "Bluetooth", "Volver"});
  // Builds a frame in which a single key, chosen by member pointer, is pressed.
  auto press = [](bool InputFrame::*key) {
    InputFrame f;
    f.*key = true;
    return f;
  };
  struct Case {
    bool InputFrame::*key;
    int moves, pauseAt, controlAt;
    bool pauseLeft, controlLeft, chosen;
  } cases[] = {
      {&InputFrame::upPressed, 1, 2, 4, false, false, false},
      {&InputFrame::upPressed, 1, 1, 3, false, false, false},
      {&InputFrame::downPressed, 1, 2, 4, false, false, false},
      {&InputFrame::downPressed, 1, 0, 0, false, false, false},
      {&InputFrame::confirmPressed, 0, 0, 0, false, false, true},
      {&InputFrame::backPressed, 0, 0, 0, true, false, false},
      {&InputFrame::pausePressed, 0, 0, 0, true, true, false},
  };
  for (const Case& c : cases) {
    const InputFrame f = press(c.key);
    const MenuStep paused = hud.pause.take(f);
    const MenuStep control = hud.control.take(f);
    EXPECT_EQ(paused.moves, c.moves);
    EXPECT_EQ(control.moves, c.moves);
    EXPECT_EQ(hud.pause.selected(), c.pauseAt);
    EXPECT_EQ(hud.control.selected(), c.controlAt);
    EXPECT_EQ(paused.left, c.pauseLeft);
    EXPECT_EQ(control.left, c.controlLeft);
    EXPECT_EQ(paused.chosen, c.chosen ? std::optional(c.pauseAt) : std::nullopt);
    EXPECT_EQ(control.chosen, c.chosen ? std::optional(c.controlAt) : std::nullopt);
    const auto at = static_cast<std::size_t>(c.pauseAt);
    // Read straight after take, with no further show or select, so take itself must have moved the
    // arrows.
    EXPECT_EQ(hud.pause.items[at]->text().string(), "▶ " + pauseLines[at] + " ◀");
  }
}

// A charge of 0.149 reads as 15 % and shows the low battery sign, unless it is charging, when the
// normal sign and a bolt appear. An unknown link reads "Conectado", and a missing charge drops the
// battery part altogether.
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
    showControl(hud, c.info, false, std::nullopt);
    EXPECT_FALSE(hud.control.root->hidden);
    EXPECT_TRUE(shows(*hud.control.root, c.line)) << c.line;
    EXPECT_TRUE(shows(*hud.control.root, "▶ Vibración: sí"));
    EXPECT_TRUE(shows(*hud.control.root, "Probar vibración"));
    // The longer phrase is needed because "Por Bluetooth" alone also stands in the status line of
    // the last case.
    EXPECT_FALSE(mentions(*hud.control.root, "Por Bluetooth: desenchufalo"));
    EXPECT_TRUE(hud.control.tester);
  }
}

TEST(ControlScreen, RebuildsOnlyWhenItsKeyChanges) {
  PadArt::replacePicture(nullptr);  // the drawn tester stands in
  HUD hud;
  showControl(hud, dualSense(0.51f, false), false, std::nullopt);
  // Child 0 is the backdrop, which survives a rebuild, so child 1 is the first node whose identity
  // tells whether one happened.
  const auto heading = hud.control.root->children().at(1);
  showControl(hud, dualSense(0.515f, false), false, std::nullopt);  // the same whole percent
  EXPECT_EQ(hud.control.root->children().at(1), heading);
  showControl(hud, dualSense(0.49f, false), false, std::nullopt);
  EXPECT_NE(hud.control.root->children().at(1), heading);
  EXPECT_EQ(hud.control.root->children().at(0), hud.control.backdrop);
  EXPECT_TRUE(mentions(*hud.control.root, "🔋 49 %"));

  const auto before = hud.control.root->children().at(1);
  hud.scene->setSize({1000, 700});  // a resize rebuilds at the new size on the next frame
  showControl(hud, dualSense(0.49f, false), false, std::nullopt);
  EXPECT_NE(hud.control.root->children().at(1), before);
  // The new layout follows from 1000 by 700: the heading is centred at 500, and the picture stands
  // at 0.32 * 1000 = 320 and 0.6 * 700 = 420.
  EXPECT_EQ(hud.control.root->children().at(1)->position, glm::dvec2(500, 630));
  EXPECT_EQ(hud.control.tester->position, glm::dvec2(320, 420));

  hud.control.hide();
  EXPECT_TRUE(hud.control.root->hidden);
  EXPECT_FALSE(hud.control.tester);
  // The key describes what is on show, so it is emptied together with the tester when the screen
  // closes.
  EXPECT_TRUE(hud.control.shownKey.empty());
}

TEST(ControlScreen, PairingHelpStopsThePictureFollowingTheController) {
  PadArt::replacePicture(nullptr);  // the drawn tester stands in
  HUD hud;
  showControl(hud, dualSense(0.5f, false), true, pressing(eng::PadButton::a));
  // During pairing no tester follows the controller, although a picture is still drawn. That is
  // why the picture is looked up among the children below.
  EXPECT_FALSE(hud.control.tester);
  EXPECT_TRUE(mentions(*hud.control.root, "el botón PS y el botón Create hasta que la luz titile"));
  std::shared_ptr<PadTester> picture;
  for (const auto& c : hud.control.root->children())
    if (auto t = std::dynamic_pointer_cast<PadTester>(c)) picture = t;
  ASSERT_TRUE(picture);
  // The picture lights the two buttons to hold for pairing, while A stays unlit even though the
  // pad passed in is pressing it.
  EXPECT_EQ(picture->parts.at("home").node->fill(), eng::OverlayColor(PadTester::lit));
  EXPECT_EQ(picture->parts.at("create").node->fill(), eng::OverlayColor(PadTester::lit));
  EXPECT_NE(picture->parts.at("A").node->fill(), eng::OverlayColor(PadTester::lit));

  showControl(hud, dualSense(0.5f, false), false, pressing(eng::PadButton::a));
  ASSERT_TRUE(hud.control.tester);
  EXPECT_FALSE(mentions(*hud.control.root, "Bluetooth: desenchufalo"));
  auto live = std::dynamic_pointer_cast<PadTester>(hud.control.tester);
  ASSERT_TRUE(live);
  // With the help gone the roles swap: the pressed A lights up and the pairing button goes dark.
  EXPECT_EQ(live->parts.at("A").node->fill(), eng::OverlayColor(PadTester::lit));
  EXPECT_NE(live->parts.at("home").node->fill(), eng::OverlayColor(PadTester::lit));

  PadInfo pad = dualSense(0.5f, false, PadLink::bluetooth);
  pad.style = VoiceStyle::xbox;
  pad.name = "Xbox Wireless Controller";
  showControl(hud, pad, true, std::nullopt);
  EXPECT_TRUE(mentions(*hud.control.root, "el botón PS y el botón el de emparejar (arriba) hasta"));
}

TEST(ControlScreen, WithoutAControllerTheFadedPictureAndTheHelpShow) {
  PadArt::replacePicture(nullptr);  // the drawn tester stands in
  HUD hud;
  showControl(hud, std::nullopt, false, pressing(eng::PadButton::b));
  EXPECT_TRUE(shows(*hud.control.root, "No hay ningún joystick conectado"));
  EXPECT_TRUE(mentions(*hud.control.root,
                       "🔌  Por cable: enchufalo a la compu con un cable USB-C, y listo.\n\n📶  Por Bluetooth"));
  EXPECT_TRUE(mentions(*hud.control.root, "botón Create"));
  EXPECT_TRUE(
      shows(*hud.control.root, "Cada botón que se aprieta se ilumina en la pantalla  ·  Para volver: OPTIONS o ESC"));
  EXPECT_FALSE(hud.control.tester);
  for (const auto& c : hud.control.root->children())
    if (auto t = std::dynamic_pointer_cast<PadTester>(c)) {
      // Without a controller there is no style to go by, so the picture is drawn in the ps family.
      // B stays unlit although a pad pressing it was passed in.
      EXPECT_DOUBLE_EQ(t->alpha, 0.35);
      EXPECT_EQ(t->style, VoiceStyle::ps);
      EXPECT_NE(t->parts.at("B").node->fill(), eng::OverlayColor(PadTester::lit));
    }
}

TEST(ControlScreen, ThePictureServesPlayStationControllersAndTheTesterTheOthers) {
  PadArt::replacePicture(eng::SvgImage::load(std::string(DOVIDU_SOURCE_DIR) + "/resources/Imagenes/dualsense.svg"));
  ASSERT_TRUE(PadArt::svg());
  HUD hud;
  showControl(hud, dualSense(0.5f, false), false, pressing(eng::PadButton::y));
  auto art = std::dynamic_pointer_cast<PadArt>(hud.control.tester);
  ASSERT_TRUE(art);
  EXPECT_DOUBLE_EQ(art->w, 500);
  // The picture's centre is at 409.6 by 464, a little lower than the drawn tester's, which is at
  // 0.6 * 800 = 480.
  EXPECT_EQ(art->position, glm::dvec2(0.32 * 1280, 0.58 * 800));
  EXPECT_DOUBLE_EQ(art->marks.at("Y")->alpha, 1);
  // A pressed button's mark is shown steadily at full strength, with no action running on it.
  EXPECT_FALSE(art->marks.at("Y")->hasActions());

  PadInfo xbox = dualSense(0.5f, false);
  // The picture is still loaded at this point, so the change of style alone must bring in the
  // drawn tester.
  xbox.style = VoiceStyle::xbox;
  showControl(hud, xbox, false, std::nullopt);
  auto drawn = std::dynamic_pointer_cast<PadTester>(hud.control.tester);
  ASSERT_TRUE(drawn);
  EXPECT_EQ(drawn->style, VoiceStyle::xbox);
  EXPECT_EQ(drawn->position, glm::dvec2(0.32 * 1280, 0.6 * 800));

  showControl(hud, std::nullopt, false, std::nullopt);  // no controller: the faded picture
  for (const auto& c : hud.control.root->children())
    if (auto a = std::dynamic_pointer_cast<PadArt>(c)) {
      EXPECT_DOUBLE_EQ(a->alpha, 0.35);
    }
  // The picture is static and would outlive this test's HUD, so it is cleared for the tests that
  // run afterwards.
  PadArt::replacePicture(nullptr);
}
