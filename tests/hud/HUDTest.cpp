#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <vector>

#include "hud/HUD.h"
#include "hud/OverlayPoints.h"
#include "tests/support/Contrast.h"

namespace {

std::string shown(const eng::LabelNode& l) { return l.text().string(); }
eng::OverlayColor fillOf(const eng::LabelNode& l) { return l.text().runs.at(0).fill; }

// The columns a band of rows of a raster inks, from the first to the last.
struct Columns {
  int first = std::numeric_limits<int>::max(), last = -1;
  double mid() const { return 0.5 * (first + last); }
  int width() const { return last - first + 1; }
};

// The lines of ink of a raster, top down: bands of rows with ink, apart by rows without.
std::vector<Columns> inkedLines(const eng::Image& img) {
  std::vector<Columns> lines;
  bool inLine = false;
  for (int y = 0; y < img.height; ++y) {
    Columns row;
    for (int x = 0; x < img.width; ++x)
      if (img.pixel(x, y)[3] > 128) {
        row.first = std::min(row.first, x);
        row.last = x;
      }
    if (row.last < 0) {
      inLine = false;
      continue;
    }
    if (!inLine) lines.emplace_back();
    inLine = true;
    lines.back().first = std::min(lines.back().first, row.first);
    lines.back().last = std::max(lines.back().last, row.last);
  }
  return lines;
}

// Drops every running animation to its end.
void settle(HUD& hud) {
  for (int i = 0; i < 600; ++i) hud.scene->update(1.0 / 60.0);
}

}  // namespace

// Styled texts are centred paragraphs: the pause help's short second line stands under the middle
// of its long first one, and so it does in a label aligned to the left.
TEST(HUD, StyledTextCentresEveryLineOfItsParagraph) {
  HUD hud;
  hud.pause.show({"Seguir"});
  hud.pause.setHelp("CAMINA, SALTA Y JUNTA TODAS LAS MONEDAS\nHOLA");
  auto left = eng::LabelNode::make();
  left->setAlignment(eng::LabelAlignH::left, eng::LabelAlignV::center);
  left->setText(HUD::styled("CAMINA, SALTA Y JUNTA TODAS LAS MONEDAS\nHOLA", 30, eng::OverlayColor(0xFFFFFF), -6));
  hud.scene->addChild(left);
  hud.scene->drawList();
  for (const auto& label : {hud.pause.help, left}) {
    ASSERT_TRUE(label->image());
    const auto lines = inkedLines(*label->image());
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_LT(lines[1].width(), lines[0].width() / 3);
    EXPECT_NEAR(lines[1].mid(), lines[0].mid(), 2.0);
  }
}

TEST(HUD, FirstStatsPopTheCoinEvenAtZeroAndRepeatsChangeNothing) {
  HUD hud;
  hud.setStats(0, "0/4", 3);
  EXPECT_EQ(shown(*hud.counters.coinLabel), "0");
  EXPECT_EQ(shown(*hud.counters.friendLabel), "0/4");
  EXPECT_DOUBLE_EQ(hud.counters.coinIcon->xScale, 1.25);
  EXPECT_TRUE(hud.counters.coinIcon->hasActions());
  hud.scene->update(0.075);
  EXPECT_NEAR(hud.counters.coinIcon->xScale, 1.125, 1e-9);
  settle(hud);
  EXPECT_DOUBLE_EQ(hud.counters.coinIcon->xScale, 1.0);

  hud.scene->drawList();
  const auto coinImage = hud.counters.coinLabel->image();
  const auto heartImage = hud.counters.hearts[0]->image();
  hud.setStats(0, "0/4", 3);
  EXPECT_FALSE(hud.counters.coinIcon->hasActions());
  hud.scene->drawList();
  EXPECT_EQ(hud.counters.coinLabel->image(), coinImage);
  EXPECT_EQ(hud.counters.hearts[0]->image(), heartImage);

  hud.setStats(1, "0/4", 3);
  EXPECT_EQ(shown(*hud.counters.coinLabel), "1");
  EXPECT_TRUE(hud.counters.coinIcon->hasActions());
}

TEST(HUD, CoinCountsBeyondThirtyTwoBitsShowWhole) {
  HUD hud;
  for (const auto& [coins, shownAs] : {std::pair<std::int64_t, std::string>{3000000005, "3000000005"},
                                       {std::numeric_limits<std::int64_t>::max(), "9223372036854775807"}}) {
    hud.setStats(coins, "0/4", 3);
    EXPECT_EQ(shown(*hud.counters.coinLabel), shownAs);
  }
}

TEST(HUD, HeartsShowTheCountLeftAndDimTheRest) {
  HUD hud;
  const eng::OverlayColor full(0xFF3D5A), dim(0x6B6478, 0.6);
  struct Case {
    int hearts;
    std::array<bool, 3> full;
  } cases[] = {{3, {true, true, true}},
               {2, {true, true, false}},
               {0, {false, false, false}},
               {-2, {false, false, false}},
               {7, {true, true, true}}};
  for (const auto& c : cases) {
    hud.setStats(5, "1/4", c.hearts);
    for (std::size_t i = 0; i < 3; ++i) {
      EXPECT_EQ(shown(*hud.counters.hearts[i]), "♥");
      EXPECT_EQ(fillOf(*hud.counters.hearts[i]), c.full[i] ? full : dim) << c.hearts << " hearts, heart " << i;
    }
  }
}

TEST(HUD, StarsCompareOnlyTheCount) {
  HUD hud;
  hud.setStars(3, 30);
  EXPECT_EQ(shown(*hud.counters.starLabel), "3/30");
  hud.setStars(3, 31);
  EXPECT_EQ(shown(*hud.counters.starLabel), "3/30");
  hud.setStars(4, 31);
  EXPECT_EQ(shown(*hud.counters.starLabel), "4/31");
}

TEST(HUD, TimerRoundsUpAndTurnsRedFromFive) {
  HUD hud;
  const eng::OverlayColor red(0xFF3D5A), blue(0x8FD3FF);
  struct Case {
    float seconds;
    const char* text;
    eng::OverlayColor color;
  } cases[] = {{5.01f, "⏱ 6", blue}, {5.0f, "⏱ 5", red},    {-0.5f, "⏱ 0", red},
               {-30.0f, "⏱ 0", red}, {59.2f, "⏱ 60", blue}, {std::numeric_limits<float>::quiet_NaN(), "⏱ 0", red}};
  for (const auto& c : cases) {
    hud.setTimer(c.seconds);
    EXPECT_EQ(shown(*hud.timer.label), c.text) << c.seconds;
    EXPECT_EQ(fillOf(*hud.timer.label), c.color) << c.seconds;
  }
  hud.setTimer(std::nullopt);
  EXPECT_TRUE(hud.timer.label->text().empty());
  EXPECT_EQ(hud.timer.shown, -1);
}

TEST(HUD, WeaponBoxBuildsFromTwoWeaponsAndPopsOnlyWhenTheSelectionChanges) {
  HUD hud;
  hud.setWeapons({Weapon::giro}, Weapon::giro, VoiceStyle::ps);
  EXPECT_TRUE(hud.weapons.node->children().empty());
  EXPECT_EQ(hud.weapons.key, "giro|giro|ps");

  hud.setWeapons({Weapon::giro, Weapon::martillo}, Weapon::martillo, VoiceStyle::ps);
  EXPECT_EQ(hud.weapons.key, "giro,martillo|martillo|ps");
  ASSERT_EQ(hud.weapons.node->children().size(), 5u);  // disc, label, two glyphs, one other disc
  auto big = hud.weapons.node->children()[0];
  EXPECT_DOUBLE_EQ(big->xScale, 1.3);
  EXPECT_DOUBLE_EQ(big->accumulatedFrame().width(), 2 * 1.3 * 44);
  auto name = std::dynamic_pointer_cast<eng::LabelNode>(hud.weapons.node->children()[1]);
  EXPECT_EQ(shown(*name), "Martillo");
  EXPECT_EQ(hud.weapons.node->children()[2]->position, glm::dvec2(38, 34));
  EXPECT_EQ(hud.weapons.node->children()[3]->position, glm::dvec2(-20, 72));
  EXPECT_EQ(hud.weapons.node->children()[4]->position, glm::dvec2(-84, -4));

  const auto first = hud.weapons.node->children();
  hud.setWeapons({Weapon::giro, Weapon::martillo}, Weapon::martillo, VoiceStyle::ps);
  EXPECT_EQ(hud.weapons.node->children(), first);  // same key: nothing rebuilt

  hud.setWeapons({Weapon::giro, Weapon::martillo}, Weapon::martillo, VoiceStyle::xbox);
  EXPECT_NE(hud.weapons.node->children()[0], first[0]);
  EXPECT_DOUBLE_EQ(hud.weapons.node->children()[0]->xScale, 1.0);  // a new family alone does not pop

  hud.setWeapons({Weapon::giro, Weapon::martillo, Weapon::agua}, Weapon::giro, VoiceStyle::xbox);
  ASSERT_EQ(hud.weapons.node->children().size(), 6u);
  EXPECT_DOUBLE_EQ(hud.weapons.node->children()[0]->xScale, 1.3);
  EXPECT_EQ(hud.weapons.node->children()[4]->position, glm::dvec2(-84, -4));
  EXPECT_EQ(hud.weapons.node->children()[5]->position, glm::dvec2(-142, -4));
}

TEST(HUD, NewMessageReplacesTheOldAndPopsAgain) {
  HUD hud;
  hud.popMessage("¡Un amigo!", 0x80ED99);
  hud.scene->update(0.5);
  EXPECT_DOUBLE_EQ(hud.message->xScale, 1.0);
  hud.popMessage("¡Otro!", 0xFFC12E);
  EXPECT_EQ(shown(*hud.message), "¡Otro!");
  EXPECT_EQ(fillOf(*hud.message), eng::OverlayColor(0xFFC12E));
  EXPECT_DOUBLE_EQ(hud.message->xScale, 0.3);
  EXPECT_DOUBLE_EQ(hud.message->alpha, 1.0);
  hud.scene->update(0.28 + 1.4 + 0.2);
  EXPECT_NEAR(hud.message->alpha, 0.5, 1e-6);
  settle(hud);
  EXPECT_DOUBLE_EQ(hud.message->alpha, 0.0);
}

// A notice stands on a dark plate of its own, whatever the scene shows behind it, on every screen:
// at least 16 pixels high and inside the window at every size, for about seven seconds; the
// save's longest words, with a folder's whole path, wrap within it.
TEST(HUD, NoticeIsLegibleOnEveryScreenAtEveryWindowSize) {
  const char* const notices[] = {"Dovidu ya está abierto pero no responde: cerralo y abrilo de nuevo",
                                 "Este juego no puede guardar la partida",
                                 "La partida guardada no se podía leer: quedó aparte",
                                 "No puedo guardar tu progreso: la carpeta /home/familia/.local/share/Dovidu no me "
                                 "deja escribir. Pedile ayuda a un grande."};
  HUD hud;
  const std::pair<const char*, std::function<void(bool)>> screens[] = {
      {"juego", [](bool) {}},
      {"título", [&](bool on) { hud.showTitle(on, VoiceStyle::teclado); }},
      {"pausa",
       [&](bool on) {
         if (!on) return hud.pause.hide();
         hud.pause.show({"Seguir"});
         hud.pause.setHelp("");
       }},
      {"control",
       [&](bool on) {
         if (!on) return hud.control.hide();
         hud.control.show({"Volver"});
         hud.control.follow(std::nullopt, std::nullopt);
       }},
      {"acerca", [&](bool on) { hud.about.show(on); }},
      {"taller", [&](bool on) { hud.noticesBesideWorkshop(on); }},
  };
  for (const auto& [screen, show] : screens) {
    show(true);
    for (const glm::dvec2& pixels : {glm::dvec2(800, 500), glm::dvec2(1024, 768), glm::dvec2(1280, 800),
                                     glm::dvec2(1920, 1080), glm::dvec2(2560, 1080), glm::dvec2(2560, 1600)}) {
      OverlayPoints::of(pixels).apply(*hud.scene);
      for (const char* notice : notices) {
        SCOPED_TRACE(std::string(screen) + " " + std::to_string(pixels.x) + "x" + std::to_string(pixels.y) + " " +
                     notice);
        hud.popNotice(notice);
        ASSERT_EQ(shown(*hud.notice), notice);
        EXPECT_DOUBLE_EQ(hud.notice->alpha, 1.0);
        const eng::TextRun& text = hud.notice->text().runs.front();
        EXPECT_GE(text.size * hud.scene->pixelScale(), 16.0);
        EXPECT_EQ(text.stroke, 0.0);  // an outline would blur into the plate at this size
        const eng::OverlayRect plate = hud.noticePlate->contentBounds();
        const eng::OverlayRect ink = hud.notice->inkBounds();
        EXPECT_TRUE(plate.minX() <= ink.minX() && ink.maxX() <= plate.maxX() && plate.minY() <= ink.minY() &&
                    ink.maxY() <= plate.maxY());
        const eng::OverlayRect onScreen = plate.mapped({1, 1}, hud.notice->position);
        const glm::dvec2 size = hud.scene->size();
        EXPECT_TRUE(onScreen.minX() >= 0 && onScreen.maxX() <= size.x && onScreen.minY() >= 0 &&
                    onScreen.maxY() <= size.y);
        for (const std::uint32_t scene : {0xFFFFFFu, 0x000000u}) {
          const double behind = luminance(hud.noticePlate->fill(), eng::OverlayColor(scene));
          EXPECT_GE(contrast(luminance(text.fill, eng::OverlayColor(0x000000)), behind), 4.5) << std::hex << scene;
        }
        hud.scene->update(6.4);
        EXPECT_DOUBLE_EQ(hud.notice->alpha, 1.0);
        hud.scene->update(0.35);
        EXPECT_GT(hud.notice->alpha, 0.0);
        settle(hud);
        EXPECT_DOUBLE_EQ(hud.notice->alpha, 0.0);
      }
    }
    show(false);
  }
}

// Every notice is shown, one after another in the order they came, each for its own seven
// seconds (six and a half whole, time to read a sentence through); the same words again while
// they are up or waiting come once.
TEST(HUD, NoticesComeOneAfterAnother) {
  HUD hud;
  const std::string first = "La partida guardada no se puede leer: se empieza de nuevo",
                    second = "No se pudo guardar: permiso denegado";
  for (const std::string& text : {first, second, first, second}) hud.popNotice(text);
  std::vector<std::string> seen;
  for (int frame = 0; frame < 60 * 20; ++frame) {
    if (hud.notice->alpha > 0.99 && (seen.empty() || seen.back() != shown(*hud.notice)))
      seen.push_back(shown(*hud.notice));
    hud.scene->update(1.0 / 60.0);
  }
  EXPECT_EQ(seen, (std::vector<std::string>{first, second}));
  EXPECT_DOUBLE_EQ(hud.notice->alpha, 0.0);
  // The second came up as the first was gone, and stayed its whole time.
  hud.popNotice(first);
  hud.popNotice(second);
  hud.scene->update(6.9);
  EXPECT_EQ(shown(*hud.notice), first);
  EXPECT_GT(hud.notice->alpha, 0.0);
  hud.scene->update(0.1);
  hud.scene->update(1.0 / 60.0);
  EXPECT_EQ(shown(*hud.notice), second);
  hud.scene->update(6.4);
  EXPECT_DOUBLE_EQ(hud.notice->alpha, 1.0);
}

// A notice waiting behind a message of play (the save failed as a friend was rescued) comes up as
// soon as the pause menu takes that message down, over the menu, and stays its whole time.
TEST(HUD, ANoticeWaitingBehindAMessageComesUpWhenThePauseTakesTheMessageDown) {
  HUD hud;
  const std::string words =
      "No puedo guardar tu progreso: la carpeta /home/nene/.local/share/Dovidu no me deja escribir. Pedile ayuda a "
      "un grande.";
  hud.popMessage("¡Un amigo!", 0x80ED99);
  hud.scene->update(0.5);
  hud.notices->push(words);
  hud.showNotices();  // a new notice takes the message down at once...
  ASSERT_EQ(shown(*hud.notice), words);
  hud.popMessage("¡Otro amigo!", 0x80ED99);  // ...and a message of play puts it off again
  ASSERT_DOUBLE_EQ(hud.notice->alpha, 0.0);
  hud.scene->update(0.5);
  hud.pause.show({"Seguir"});
  hud.hideMessage();
  EXPECT_DOUBLE_EQ(hud.message->alpha, 0.0);
  EXPECT_DOUBLE_EQ(hud.notice->alpha, 1.0);
  EXPECT_EQ(shown(*hud.notice), words);
  for (double t = 0.0; t < 6.0; t += 1.0 / 60.0) {
    hud.scene->update(1.0 / 60.0);
    ASSERT_DOUBLE_EQ(hud.notice->alpha, 1.0) << t;
  }
}

// One queue and one rule for repeats, whoever adds the words (the save through the queue, the
// game through popNotice): words popped twice while another notice shows come once, after it.
TEST(HUD, ANoticePoppedTwiceWhileAnotherShowsIsShownOnce) {
  HUD hud;
  const std::string first = "No se pudo guardar: permiso denegado", second = "La partida se guardó";
  hud.popNotice(first);
  hud.scene->update(1.0);
  hud.popNotice(second);
  hud.notices->push(second);
  hud.showNotices();
  hud.popNotice(second);
  std::vector<std::string> seen;
  for (int frame = 0; frame < 60 * 15; ++frame) {
    hud.showNotices();
    if (hud.notice->alpha > 0.99 && (seen.empty() || seen.back() != shown(*hud.notice)))
      seen.push_back(shown(*hud.notice));
    hud.scene->update(1.0 / 60.0);
  }
  EXPECT_EQ(seen, (std::vector<std::string>{first, second}));
}

// A notice waiting behind one shown over the pause menu waits, once the pause is over, for a
// message of play on its line, and comes whole after it.
TEST(HUD, AWaitingNoticeWaitsForAMessageOfPlayThatComesAfterAPause) {
  HUD hud;
  const std::string first = "La partida guardada no se puede leer: se empieza de nuevo",
                    second = "Todavía no se puede guardar la partida: se intentará de nuevo";
  hud.pause.show({"Seguir"});
  hud.pause.setHelp("");
  hud.popNotice(first);
  hud.popNotice(second);
  hud.scene->update(4.0);
  hud.pause.hide();
  hud.popMessage("¡Un amigo!", 0x80ED99);
  // Neither notice shows beside the message, which keeps its whole time.
  double messageTime = 0.0;
  for (; hud.message->alpha > 0.0 || hud.message->hasActions(); messageTime += 1.0 / 60.0) {
    ASSERT_LT(messageTime, 3.0);
    EXPECT_DOUBLE_EQ(hud.notice->alpha, 0.0) << messageTime;
    hud.scene->update(1.0 / 60.0);
  }
  EXPECT_GT(messageTime, 2.0);
  std::vector<std::string> seen;
  for (int frame = 0; frame < 60 * 12; ++frame) {
    hud.scene->update(1.0 / 60.0);
    if (hud.notice->alpha > 0.99 && (seen.empty() || seen.back() != shown(*hud.notice)))
      seen.push_back(shown(*hud.notice));
  }
  EXPECT_EQ(seen, (std::vector<std::string>{first, second}));
}

// In play a notice stands on the message's line: a message of play takes it down for the
// message's own time and it comes back whole after it; a notice takes a message down.
TEST(HUD, AMessageOfPlayPutsANoticeOffUntilItIsOver) {
  HUD hud;
  const std::string words = "Este juego no puede guardar la partida";
  hud.popNotice(words);
  hud.scene->update(1.0);
  hud.popMessage("¡Un amigo!", 0x80ED99);
  EXPECT_DOUBLE_EQ(hud.notice->alpha, 0.0);
  hud.scene->update(2.0);
  EXPECT_DOUBLE_EQ(hud.notice->alpha, 0.0);
  hud.scene->update(0.2);
  hud.scene->update(1.0 / 60.0);
  EXPECT_DOUBLE_EQ(hud.message->alpha, 0.0);
  EXPECT_DOUBLE_EQ(hud.notice->alpha, 1.0);
  EXPECT_EQ(shown(*hud.notice), words);
  hud.scene->update(6.2);  // its whole time again, from the message's end (less than 0.22 s ago)
  EXPECT_DOUBLE_EQ(hud.notice->alpha, 1.0);
  settle(hud);
  EXPECT_DOUBLE_EQ(hud.notice->alpha, 0.0);
  hud.popMessage("¡Otro!", 0xFFC12E);
  hud.popNotice(words);
  EXPECT_DOUBLE_EQ(hud.message->alpha, 0.0);
  EXPECT_DOUBLE_EQ(hud.notice->alpha, 1.0);
  settle(hud);
  EXPECT_DOUBLE_EQ(hud.message->alpha, 0.0);
  EXPECT_DOUBLE_EQ(hud.notice->alpha, 0.0);
}

// The save says the same words again while a message of play has taken them down (a write that
// fails at every point of progress): the message keeps its whole time, and the words come once
// after it.
TEST(HUD, WordsSaidAgainDuringAMessageOfPlayNeverCutItShort) {
  HUD hud;
  const std::string words = "No se pudo guardar: permiso denegado";
  hud.popNotice(words);
  hud.scene->update(1.0);
  hud.popMessage("¡Un amigo!", 0x80ED99);
  double messageTime = 0.0;
  for (; hud.message->alpha > 0.0 || hud.message->hasActions(); messageTime += 1.0 / 60.0) {
    ASSERT_LT(messageTime, 3.0);
    hud.notices->push(words);
    hud.showNotices();
    hud.scene->update(1.0 / 60.0);
  }
  EXPECT_GT(messageTime, 2.0);
  std::vector<std::string> seen;
  for (int frame = 0; frame < 60 * 12; ++frame) {
    hud.showNotices();
    hud.scene->update(1.0 / 60.0);
    if (hud.notice->alpha > 0.99 && (seen.empty() || seen.back() != shown(*hud.notice)))
      seen.push_back(shown(*hud.notice));
  }
  EXPECT_EQ(seen, std::vector<std::string>{words});
}

TEST(HUD, BannerFadesInHoldsAndFadesOut) {
  HUD hud;
  hud.showBanner("Pradera", "El primer mundo");
  EXPECT_EQ(shown(*hud.banner.title), "Pradera");
  EXPECT_EQ(shown(*hud.banner.sub), "El primer mundo");
  hud.scene->update(0.2);
  EXPECT_NEAR(hud.banner.node->alpha, 0.5, 1e-9);
  hud.scene->update(0.2 + 2.8);
  EXPECT_NEAR(hud.banner.node->alpha, 1.0, 1e-9);
  hud.scene->update(0.3);
  EXPECT_NEAR(hud.banner.node->alpha, 0.5, 1e-9);
  hud.scene->update(0.3);
  EXPECT_DOUBLE_EQ(hud.banner.node->alpha, 0.0);
}

TEST(HUD, ResizeKeepsEachWidgetOnItsCorner) {
  HUD hud;
  hud.control.shownKey = "shown";
  hud.scene->setSize({800, 500});
  EXPECT_EQ(hud.counters.coinIcon->position, glm::dvec2(46, 456));
  EXPECT_EQ(hud.counters.starLabel->position, glm::dvec2(72, 360));
  EXPECT_EQ(hud.counters.hearts[2]->position, glm::dvec2(754, 454));
  EXPECT_EQ(hud.counters.hearts[0]->position, glm::dvec2(654, 454));
  EXPECT_EQ(hud.weapons.node->position, glm::dvec2(700, 82));
  EXPECT_EQ(hud.banner.node->position, glm::dvec2(400, 380));
  EXPECT_EQ(hud.message->position, glm::dvec2(400, 320));
  EXPECT_EQ(hud.cue.node->position, glm::dvec2(400, 220));
  EXPECT_EQ(hud.fade->size, glm::dvec2(800, 500));
  EXPECT_TRUE(hud.control.shownKey.empty());
}

TEST(HUD, PlayLayerAndFadeSwitchOnlyThemselves) {
  HUD hud;
  hud.showPlay(false);
  EXPECT_TRUE(hud.play->hidden);
  EXPECT_FALSE(hud.banner.node->hidden);
  EXPECT_FALSE(hud.timer.label->hidden);
  hud.showPlay(true);
  EXPECT_FALSE(hud.play->hidden);
  hud.setFade(0.4);
  EXPECT_DOUBLE_EQ(hud.fade->alpha, 0.4);
  EXPECT_DOUBLE_EQ(hud.fade->zPosition, 100);
}

TEST(HUD, SceneOutlivingTheHudNoLongerCallsIt) {
  std::shared_ptr<HUDScene> scene;
  {
    HUD hud;
    scene = hud.scene;
  }
  EXPECT_FALSE(scene->onResize);
  scene->setSize({640, 400});  // must not reach the gone HUD
}
