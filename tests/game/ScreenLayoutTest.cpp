// Every overlay screen of a running game at the window sizes players use: the on-screen box of
// every visible element is collected, and the test fails where two elements that the layout
// keeps apart overlap, or where the window's edge cuts one (texts by their ink). Pictures of each state at the
// smallest and the largest window land in <build>/layout-<state>-WxH.png.

#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "workshop/Creator.h"
#include "engine/overlay/CpuCompositor.h"
#include "engine/overlay/TextLayout.h"
#include "engine/render/PngWriter.h"
#include "guide/Coach.h"
#include "hud/HUD.h"
#include "hud/OverlayPoints.h"
#include "tests/game/DollOnScreen.h"
#include "tests/game/GameRun.h"

namespace {

using eng::OverlayNode;
using eng::OverlayRect;

// Drawable sizes in pixels, from the window's minimum up.
constexpr glm::dvec2 windows[] = {{800, 500}, {1024, 768}, {1280, 800}, {1920, 1080}, {2560, 1080}, {2560, 1600}};

// The overlay sized for a window, as the window loop sizes it.
void fitWindow(eng::OverlayScene& scene, glm::dvec2 pixels) { OverlayPoints::of(pixels).apply(scene); }

struct Element {
  std::string group;
  OverlayRect box;
  int layer = 0;           // how many covering backdrops lie beneath it
  bool coverable = false;  // of the game's own layer or its guidance, which a menu's backdrop may cover on purpose
};

// Names the subtrees that the layout keeps apart; a subtree takes the name of its nearest named
// ancestor, and a visible element under none is a group of its own. A backdrop over the whole
// view is no element. The in-game layer and the hint and cue beneath a backdrop that covers them
// (the player no longer sees them) are kept apart from themselves only; beneath one that only
// dims them they still count against everything over it.
class Screen {
public:
  explicit Screen(HUD& hud) : hud(hud) {}

  void name(const OverlayNode::Ptr& node, const std::string& group) { groups[node.get()] = group; }
  void backdrop(const OverlayNode::Ptr& node, bool covers) { (covers ? covering : dimming).insert(node.get()); }
  void coverable(const OverlayNode::Ptr& node) { coverables.insert(node.get()); }
  void add(const std::string& group, OverlayRect box) { extra.push_back({group, box}); }

  std::vector<Element> elements() {
    std::vector<Drawn> drawn;
    std::vector<Drawn> covers;
    loose = 0;
    order = 0;
    collect(*hud.scene, eng::OverlayPlacement{}, 0.0, "", false, drawn, covers);
    std::vector<Element> out = extra;
    for (const Drawn& d : drawn) {
      Element e = d.element;
      for (const Drawn& cover : covers) e.layer += std::pair(cover.z, cover.order) < std::pair(d.z, d.order);
      out.push_back(e);
    }
    return out;
  }

  HUD& hud;

private:
  struct Drawn {
    Element element;
    double z = 0.0;
    int order = 0;
  };

  // Walks the tree as it is drawn: z relative to the parent, equal z in tree order.
  void collect(const OverlayNode& node, const eng::OverlayPlacement& parent, double parentZ, std::string group,
               bool coverable, std::vector<Drawn>& drawn, std::vector<Drawn>& covers) {
    if (node.hidden) return;
    eng::OverlayPlacement at;
    at.alpha = parent.alpha * node.alpha;
    if (at.alpha < 0.05) return;
    at.scale = parent.scale * glm::dvec2(node.xScale, node.yScale);
    at.offset = parent.offset + parent.scale * node.position;
    const double z = parentZ + node.zPosition;
    if (const auto named = groups.find(&node); named != groups.end()) group = named->second;
    coverable = coverable || coverables.contains(&node);
    const auto* text = dynamic_cast<const eng::LabelNode*>(&node);
    const OverlayRect own = text ? text->inkBounds() : node.contentBounds();
    if (covering.contains(&node)) {
      covers.push_back({{}, z, order++});
    } else if (!own.null && !dimming.contains(&node)) {
      const std::string name = group.empty() ? "suelto " + std::to_string(loose++) : group;
      drawn.push_back({{name, own.mapped(at.scale, at.offset), 0, coverable}, z, order++});
    }
    for (const auto& child : node.children()) collect(*child, at, z, group, coverable, drawn, covers);
  }

  std::map<const OverlayNode*, std::string> groups;
  std::set<const OverlayNode*> covering;
  std::set<const OverlayNode*> dimming;
  std::set<const OverlayNode*> coverables;
  std::vector<Element> extra;
  int loose = 0;
  int order = 0;
};

// The HUD's own groups, whatever the state shows.
void nameHUD(Screen& s) {
  HUD& h = s.hud;
  const std::pair<OverlayNode::Ptr, const char*> widgets[] = {
      {h.counters.coinIcon, "monedas"},
      {h.counters.coinLabel, "monedas"},
      {h.counters.friendIcon, "amigos"},
      {h.counters.friendLabel, "amigos"},
      {h.counters.starIcon, "estrellas"},
      {h.counters.starLabel, "estrellas"},
      {h.weapons.node, "armas"},
      {h.banner.node, "cartel"},
      {h.hint.node, "pista"},
      {h.cue.node, "señal"},
      {h.message, "mensaje"},
      {h.timer.label, "reloj"},
      {h.notice, "aviso"},
  };
  for (const auto& [node, group] : widgets) s.name(node, group);
  for (const auto& heart : h.counters.hearts) s.name(heart, "corazones");
  for (const auto& bg : {h.fade, h.control.backdrop}) s.backdrop(bg, true);
  for (const auto& bg : {h.title.backdrop, h.pause.backdrop, h.about.dim}) s.backdrop(bg, false);
  for (const auto& layer : {h.play, h.hint.node, h.cue.node}) s.coverable(layer);
  s.name(h.about.card, "acerca de");
  // The logo and its line beneath are one lockup.
  s.name(h.title.root->childNamed("logo"), "logotipo");
  s.name(h.title.root->childNamed("sub"), "logotipo");
  s.name(h.title.root->childNamed("prompt"), "invitación");
  if (auto button = h.title.root->childNamed("promptButton")) s.name(button, "botón de la invitación");
  s.name(h.pause.root->childNamed("ptitle"), "PAUSA");
  for (std::size_t i = 0; i < h.pause.items.size(); ++i) s.name(h.pause.items[i], "línea " + std::to_string(i));
  s.name(h.pause.help, "ayuda de la pausa");
  int k = 0;
  for (const auto& child : h.control.root->children())
    if (child != h.control.backdrop) s.name(child, "control " + std::to_string(k++));
}

std::string text(const OverlayRect& r) {
  char buf[96];
  std::snprintf(buf, sizeof buf, "(%.0f..%.0f, %.0f..%.0f)", r.minX(), r.maxX(), r.minY(), r.maxY());
  return buf;
}

// Overlaps between groups and cuts by the edge, one line each; empty when the screen is sound.
std::vector<std::string> problems(const std::vector<Element>& all, glm::dvec2 size) {
  constexpr double slack = 0.5;
  std::vector<std::string> found;
  std::set<std::string> seen;
  for (const Element& e : all) {
    const OverlayRect& b = e.box;
    if (b.minX() < -slack || b.minY() < -slack || b.maxX() > size.x + slack || b.maxY() > size.y + slack) {
      const std::string line = e.group + " cortado por el borde " + text(b);
      if (seen.insert(line).second) found.push_back(line);
    }
  }
  for (std::size_t i = 0; i < all.size(); ++i)
    for (std::size_t j = i + 1; j < all.size(); ++j) {
      const Element &a = all[i], &b = all[j];
      if (a.group == b.group || ((a.coverable || b.coverable) && a.layer != b.layer)) continue;
      const double w = std::min(a.box.maxX(), b.box.maxX()) - std::max(a.box.minX(), b.box.minX());
      const double h = std::min(a.box.maxY(), b.box.maxY()) - std::max(a.box.minY(), b.box.minY());
      if (w <= slack || h <= slack) continue;
      const std::string line = a.group + " " + text(a.box) + " sobre " + b.group + " " + text(b.box);
      if (seen.insert(a.group + "|" + b.group).second) found.push_back(line);
    }
  return found;
}

std::string label(glm::dvec2 window) {
  return std::to_string(static_cast<int>(window.x)) + "x" + std::to_string(static_cast<int>(window.y));
}

// The overlay over a flat stand-in for the 3D view, at the window's pixels.
void picture(HUD& hud, const std::string& state, glm::dvec2 window) {
  const std::string size = label(window);
  if (size != "800x500" && size != "2560x1600") return;
  eng::Image frame(static_cast<int>(window.x), static_cast<int>(window.y));
  for (std::size_t i = 0; i < frame.rgba.size(); i += 4) {
    frame.rgba[i] = 120;
    frame.rgba[i + 1] = 180;
    frame.rgba[i + 2] = 110;
    frame.rgba[i + 3] = 255;
  }
  eng::compositeOverlay(hud.scene->drawList(), frame, window.x / hud.scene->size().x);
  eng::writePNG(frame, std::string(DOVIDU_BINARY_DIR) + "/layout-" + state + "-" + size + ".png");
}

// Runs a state at every window size and collects what is wrong with it.
template <class Frame, class Name>
std::vector<std::string> check(gamerun::GameRun& run, const std::string& state, Frame frame, Name name) {
  std::vector<std::string> found;
  for (const glm::dvec2& window : windows) {
    fitWindow(*run.game.hud->scene, window);
    frame();
    frame();
    Screen screen(*run.game.hud);
    nameHUD(screen);
    name(screen);
    for (const std::string& p : problems(screen.elements(), run.game.hud->scene->size()))
      found.push_back(label(window) + " " + state + ": " + p);
    picture(*run.game.hud, state, window);
  }
  return found;
}

std::string joined(const std::vector<std::string>& lines) {
  std::string all;
  for (const auto& l : lines) all += l + "\n";
  return all;
}

SaveData played() {
  SaveData s;
  s.intro = true;
  s.tutorial = true;
  s.coins = 1234;
  s.look = DollLook::dovidu;
  return s;
}

const Cue jumpCue{std::string("⬆️"), Cue::Button::jump, false};

}  // namespace

// Pradera's first hint at the spawn (two lines), the coach's jump cue, all five weapons, the
// banner and the counters; then the same in a controller family, whose cue shows the controller.
TEST(ScreenLayout, PlayInEachFamily) {
  const SaveData save = played();
  gamerun::GameRun run({"--play", "--world", "pradera", "--weapons"}, nullptr, &save);
  auto step = [&run] {
    run.game.coach().cue = jumpCue;
    run.frame();
  };
  for (int i = 0; i < 40; ++i) step();
  auto doll = [&run](Screen& s) { s.add("muñeco", dollOnScreen(run.game, run.game.hud->scene->size())); };
  std::vector<std::string> found = check(run, "juego-teclado", step, doll);

  HUD& hud = *run.game.hud;
  auto ps = [&] {
    hud.setWeapons(run.game.player->gear.owned, run.game.player->gear.current, VoiceStyle::ps);
    hud.setHint(hud.hint.text, 1.0f / 60.0f);
    hud.setCue(jumpCue, VoiceStyle::ps, 1.0f / 60.0f);
    hud.scene->update(1.0 / 60.0);
  };
  for (int i = 0; i < 20; ++i) ps();
  const auto pad = check(run, "juego-ps", ps, doll);
  found.insert(found.end(), pad.begin(), pad.end());

  // "Acerca de Dovidu" over the game, the cue still up beneath it.
  run.tap(Input::Key::f1);
  ASSERT_TRUE(hud.about.shown());
  const auto about = check(run, "acerca", step, [](Screen&) {});
  found.insert(found.end(), about.begin(), about.end());
  EXPECT_TRUE(found.empty()) << joined(found);
}

// A notice of the save on the message's line, on its plate, over the same play: the hint, the
// cue, the banner, the weapons and the doll.
TEST(ScreenLayout, NoticeOverPlay) {
  const SaveData save = played();
  gamerun::GameRun run({"--play", "--world", "pradera", "--weapons"}, nullptr, &save);
  auto step = [&run] {
    run.game.coach().cue = jumpCue;
    run.frame();
  };
  for (int i = 0; i < 40; ++i) step();
  run.game.hud->popNotice("No se pudo guardar: una parte del camino no es una carpeta");
  auto doll = [&run](Screen& s) { s.add("muñeco", dollOnScreen(run.game, run.game.hud->scene->size())); };
  const std::vector<std::string> found = check(run, "aviso", step, doll);
  EXPECT_TRUE(found.empty()) << joined(found);
}

// A notice of the save over each screen that fills the view, and beside the workshop's panel:
// within the window and clear of everything the screen shows, at every size. The longest words a
// notice says wrap to the room each screen leaves.
TEST(ScreenLayout, NoticeOverEveryScreen) {
  const std::string words = "No se pudo ver la partida guardada: demasiados enlaces en el camino";
  const SaveData save = played();
  std::vector<std::string> found;
  auto noticed = [&](gamerun::GameRun& run, const std::string& state, auto&& name) {
    run.game.hud->popNotice(words);
    const auto more = check(
        run, state, [&run] { run.frame(); }, name);
    EXPECT_EQ(run.game.hud->notice->text().string(), words) << state;
    EXPECT_EQ(run.game.hud->notice->alpha, 1.0) << state;
    found.insert(found.end(), more.begin(), more.end());
  };
  gamerun::GameRun title({"--mute"}, nullptr, &save);
  title.frames(30);
  noticed(title, "aviso-título", [](Screen&) {});

  gamerun::GameRun workshop({"--play", "--world", "pradera", "--creator"}, nullptr, &save);
  workshop.frames(30);
  noticed(workshop, "aviso-taller", [&workshop](Screen& s) {
    const CreatorUI& ui = workshop.game.creator().ui;
    s.name(ui.root, "panel del taller");
    s.name(ui.title, "título del taller");
    s.name(ui.help, "ayuda del taller");
  });

  gamerun::GameRun play({"--play", "--world", "pradera", "--weapons"}, nullptr, &save);
  play.frames(30);
  play.tap(Input::Key::escape);
  play.game.challengeTime = 42.0f;  // a challenge's timer stands above the pause menu
  play.frames(30);
  noticed(play, "aviso-pausa", [](Screen&) {});
  play.game.challengeTime.reset();
  for (int i = 0; i < 3; ++i) play.tap(Input::Key::down);
  play.tap(Input::Key::returnKey);
  ASSERT_EQ(play.game.state(), Game::State::control);
  noticed(play, "aviso-control", [](Screen&) {});
  // Beside the word that the desktop has no Bluetooth settings to open, and by the drawn tester.
  play.game.host.bluetoothSettings = [](const std::function<void()>& failed) { failed(); };
  for (int i = 0; i < 3; ++i) play.tap(Input::Key::down);
  play.tap(Input::Key::returnKey);
  ASSERT_EQ(play.game.hud->control.notice->alpha, 1.0);
  noticed(play, "aviso-control-sin-bluetooth", [](Screen&) {});
  const PadInfo xbox{"Xbox Wireless Controller", PadLink::bluetooth, 0.62f, true, VoiceStyle::xbox};
  play.game.hud->popNotice(words);
  const auto tester = check(
      play, "aviso-probador",
      [&play, &xbox] {
        play.game.hud->control.follow(xbox, std::nullopt);
        play.game.hud->scene->update(1.0 / 60.0);
      },
      [](Screen&) {});
  found.insert(found.end(), tester.begin(), tester.end());

  gamerun::GameRun about({"--play", "--world", "pradera", "--weapons"}, nullptr, &save);
  about.frames(30);
  about.tap(Input::Key::f1);
  ASSERT_TRUE(about.game.hud->about.shown());
  noticed(about, "aviso-acerca", [](Screen&) {});
  EXPECT_TRUE(found.empty()) << joined(found);
}

TEST(ScreenLayout, PauseControllerScreenAndTester) {
  const SaveData save = played();
  gamerun::GameRun run({"--play", "--world", "pradera", "--weapons"}, nullptr, &save);
  run.frames(30);
  run.tap(Input::Key::escape);
  auto still = [&run] { run.frame(); };
  for (int i = 0; i < 30; ++i) still();
  std::vector<std::string> found = check(run, "pausa", still, [](Screen&) {});

  for (int i = 0; i < 3; ++i) run.tap(Input::Key::down);
  run.tap(Input::Key::returnKey);
  ASSERT_EQ(run.game.state(), Game::State::control);
  const auto control = check(run, "control", still, [](Screen&) {});
  found.insert(found.end(), control.begin(), control.end());

  // A controller of the Xbox family gets the drawn tester, fed the live controller.
  const PadInfo xbox{"Xbox Wireless Controller", PadLink::bluetooth, 0.62f, true, VoiceStyle::xbox};
  auto tester = [&run, &xbox] {
    run.game.hud->control.follow(xbox, std::nullopt);
    run.game.hud->scene->update(1.0 / 60.0);
  };
  const auto drawn = check(run, "probador", tester, [](Screen&) {});
  found.insert(found.end(), drawn.begin(), drawn.end());

  // The pairing help with the word that the desktop has no Bluetooth settings to open.
  run.game.host.bluetoothSettings = [](const std::function<void()>& failed) { failed(); };
  for (int i = 0; i < 3; ++i) run.tap(Input::Key::down);
  run.tap(Input::Key::returnKey);
  ASSERT_TRUE(run.game.hud->control.pairing());
  ASSERT_EQ(run.game.hud->control.notice->alpha, 1.0);
  const auto unpaired = check(run, "control-sin-bluetooth", still, [](Screen&) {});
  found.insert(found.end(), unpaired.begin(), unpaired.end());
  EXPECT_TRUE(found.empty()) << joined(found);
}

// The message of play gives way to the pause menu: the workshop's "¡Qué lindo quedó …!" when the
// child pauses right after leaving it, and the controller going, which pauses play itself and
// whose words come on the notice's line instead.
TEST(ScreenLayout, PauseTakesTheMessageOfPlayDown) {
  const SaveData save = played();
  gamerun::GameRun workshop({"--play", "--world", "pradera", "--creator"}, nullptr, &save);
  workshop.frames(30);
  workshop.tap(Input::Key::escape);  // a later visit ends on the back key
  ASSERT_EQ(workshop.game.state(), Game::State::playing);
  ASSERT_EQ(workshop.game.hud->message->text().string(), "¡Qué lindo quedó Dovidu!");
  ASSERT_GT(workshop.game.hud->message->alpha, 0.9);
  workshop.tap(Input::Key::escape);
  ASSERT_EQ(workshop.game.state(), Game::State::paused);
  workshop.frames(30);  // the hint faded out; the message would last 2 s
  EXPECT_EQ(workshop.game.hud->message->alpha, 0.0);
  std::vector<std::string> found = check(
      workshop, "pausa-tras-el-taller", [&workshop] { workshop.frame(); }, [](Screen&) {});

  gamerun::GameRun play({"--play", "--world", "pradera", "--weapons"}, nullptr, &save);
  play.frames(30);
  play.game.padDisconnected(false);
  ASSERT_EQ(play.game.state(), Game::State::paused);
  play.frames(30);
  const auto unplugged = check(
      play, "pausa-sin-joystick", [&play] { play.frame(); }, [](Screen&) {});
  found.insert(found.end(), unplugged.begin(), unplugged.end());
  EXPECT_EQ(play.game.hud->notice->text().string(), "🎮 Se desconectó el joystick");
  EXPECT_EQ(play.game.hud->notice->alpha, 1.0);
  EXPECT_TRUE(found.empty()) << joined(found);
}

TEST(ScreenLayout, TitleAndWorkshop) {
  const SaveData save = played();
  gamerun::GameRun title({"--mute"}, nullptr, &save);
  title.frames(30);
  std::vector<std::string> found = check(
      title, "título", [&title] { title.frame(); }, [](Screen&) {});

  gamerun::GameRun workshop({"--play", "--world", "pradera", "--creator"}, nullptr, &save);
  workshop.frames(30);
  const auto more = check(
      workshop, "taller", [&workshop] { workshop.frame(); },
      [&workshop](Screen& s) {
        const CreatorUI& ui = workshop.game.creator().ui;
        s.name(ui.root, "panel del taller");
        s.name(ui.title, "título del taller");
        s.name(ui.help, "ayuda del taller");
      });
  found.insert(found.end(), more.begin(), more.end());
  EXPECT_TRUE(found.empty()) << joined(found);
}

// The pause help wraps at 900 points: a line of the text that ran longer would leave its last
// words, a key among them, alone on a line of their own.
TEST(ScreenLayout, PauseHelpLinesFitTheirWidth) {
  for (const VoiceStyle style : allCases<VoiceStyle>) {
    const std::string& help = PauseScreen::helpText(style);
    std::size_t from = 0;
    while (from <= help.size()) {
      const std::size_t end = std::min(help.find('\n', from), help.size());
      const std::string line = help.substr(from, end - from);
      const eng::TextLayout laid(HUD::styled(line, 22, eng::OverlayColor(0xFFFFFF), 0), 0);
      EXPECT_LE(laid.logical().width(), 900.0) << line;
      from = end + 1;
    }
  }
}
