// The workshop panel's layout at several sizes, its hit test and what each refresh shows.

#include <string>

#include "engine/overlay/TextLayout.h"
#include "hud/OverlayPoints.h"
#include "tests/support/Contrast.h"

#include "tests/workshop/WorkshopTesting.h"

using workshoptest::Workshop;
using Row = Creator::Row;
using Action = Creator::Action;
using Kind = Creator::Action::Kind;

namespace {

bool overlap(const eng::OverlayRect& a, const eng::OverlayRect& b) {
  return a.minX() < b.maxX() && b.minX() < a.maxX() && a.minY() < b.maxY() && b.minY() < a.maxY();
}

std::string shown(const eng::LabelNode& label) { return label.text().string(); }

}  // namespace

TEST(WorkshopPanel, UnitFollowsTheSceneWithinItsBounds) {
  const std::pair<glm::dvec2, double> cases[] = {
      {{1280, 800}, 1.0}, {{640, 400}, 0.6}, {{2560, 1600}, 1.4}, {{1600, 800}, 1.0}, {{1024, 1000}, 0.8},
  };
  Workshop w;
  for (const auto& [size, u] : cases) {
    w.hud.scene->setSize(size);
    w.step();
    EXPECT_DOUBLE_EQ(w.creator.ui.u, u) << size.x << "x" << size.y;
    EXPECT_EQ(w.creator.ui.lastSize, size);
    // Every text is set again at the new size.
    EXPECT_DOUBLE_EQ(w.creator.ui.nameTitle->text().runs.front().size, 26 * u);
    EXPECT_DOUBLE_EQ(w.creator.ui.rows[0].value->text().runs.front().size, 24 * u);
  }
}

TEST(WorkshopPanel, TargetsComeInOrderAndRowAreasNeverOverlap) {
  Workshop w;
  // From the window's smallest size up; below it the unit's floor lets the panel run off the bottom.
  for (const glm::dvec2& size :
       {glm::dvec2(1280, 800), glm::dvec2(800, 500), glm::dvec2(1920, 1080), glm::dvec2(2560, 1440)}) {
    SCOPED_TRACE(std::to_string(size.x) + "x" + std::to_string(size.y));
    w.hud.scene->setSize(size);
    w.step();
    const CreatorUI& ui = w.creator.ui;
    ASSERT_EQ(ui.hits.size(), 1u + 12u + 24u + 14u + 2u);
    EXPECT_EQ(ui.hits.front().second, Action::nameDice());
    for (int i = 0; i < 12; ++i) EXPECT_EQ(ui.hits[1 + i].second, Action::part(i));
    for (int i = 0; i < 24; ++i) EXPECT_EQ(ui.hits[13 + i].second, Action::color(i));
    for (std::size_t i = 0; i < Creator::styleRows.size(); ++i) {
      EXPECT_EQ(ui.hits[37 + 2 * i].second, Action::prev(Creator::styleRows[i]));
      EXPECT_EQ(ui.hits[38 + 2 * i].second, Action::next(Creator::styleRows[i]));
    }
    EXPECT_EQ(ui.hits[51].second, Action::surprise());
    EXPECT_EQ(ui.hits[52].second, Action::done());
    // No target hides another: the middle of each answers its own action.
    for (const auto& [rect, a] : ui.hits) EXPECT_EQ(ui.action(rect.mid()), a);

    ASSERT_EQ(ui.rowRects.size(), 11u);
    for (const auto& [r, rect] : ui.rowRects) {
      EXPECT_GE(rect.minY(), 0.0);
      EXPECT_LE(rect.maxY(), size.y);
      for (const auto& [s, other] : ui.rowRects) {
        if (r != s) {
          EXPECT_FALSE(overlap(rect, other)) << static_cast<int>(r) << " and " << static_cast<int>(s);
        }
      }
    }
    // The panel holds every row and stays inside the scene, on the right half.
    const eng::Path2D& panel = ui.panel->path();
    const eng::Rect2D box = panel.controlBounds();
    EXPECT_GE(box.origin.y, 0.0);
    EXPECT_LE(box.origin.y + box.size.y, size.y);
    EXPECT_LE(box.origin.x + box.size.x, size.x);
    EXPECT_LE(box.origin.y, ui.rowRects.at(Row::buttons).minY());
    EXPECT_EQ(ui.action({size.x * 0.2, size.y * 0.5}), std::nullopt);
  }
}

TEST(WorkshopPanel, SharedEdgeOfTwoSwatchRowsBelongsToTheUpper) {
  Workshop w;
  const CreatorUI& ui = w.creator.ui;
  const eng::OverlayRect upper = ui.hits[13].first;  // swatch 0
  const eng::OverlayRect lower = ui.hits[13 + 12].first;
  ASSERT_DOUBLE_EQ(upper.minY(), lower.maxY());
  EXPECT_EQ(ui.action({upper.mid().x, upper.minY()}), Action::color(0));
  EXPECT_EQ(ui.action({upper.mid().x, upper.minY() - 0.01}), Action::color(12));
  // Between the arrows a style row answers with its own area.
  const eng::OverlayRect body = ui.rowRects.at(Row::body);
  EXPECT_EQ(ui.action(body.mid()), Action::area(Row::body));
}

TEST(WorkshopPanel, CursorBlinksEveryThirtyRefreshesOnTheNameRow) {
  DollLook look;
  look.name = "";
  Workshop w(look);
  CreatorUI& ui = w.creator.ui;
  EXPECT_EQ(ui.cursorT, 1);  // the opening refresh
  EXPECT_EQ(shown(*ui.nameText), " ");
  w.creator.row = Row::name;
  for (int n = 2; n <= 61; ++n) {
    ui.refresh(w.creator);
    ASSERT_EQ(ui.cursorT, n);
    EXPECT_EQ(shown(*ui.nameText), (n < 30 || n >= 60) ? "|" : " ") << "refresh " << n;
  }
  w.creator.look.name = "Bolita";
  ui.refresh(w.creator);
  EXPECT_EQ(shown(*ui.nameText), "Bolita|");
}

TEST(WorkshopPanel, ANameWiderThanTheBoxIsDrawnCutToIt) {
  DollLook look;
  look.name = std::string(2000, 'M');  // far wider than any raster can be
  Workshop w(look);
  CreatorUI& ui = w.creator.ui;
  const double room = ui.nameBox->path().controlBounds().size.x - 28 * ui.u;  // 14 in at each side
  auto width = [](const eng::LabelNode& label) { return eng::TextLayout(label.text(), 0).logical().width(); };
  auto inked = [](const eng::Image& image) {
    for (std::size_t i = 3; i < image.rgba.size(); i += 4)
      if (image.rgba[i] > 128) return true;
    return false;
  };
  for (const Row row : {Row::body, Row::name}) {
    w.creator.row = row;
    ui.refresh(w.creator);
    const std::string text = shown(*ui.nameText);
    const std::string name = row == Row::name ? text.substr(0, text.size() - 1) : text;
    EXPECT_GT(name.size(), 5u);
    EXPECT_LT(name.size(), 100u);
    EXPECT_EQ(name, std::string(name.size(), 'M'));
    EXPECT_EQ(text.back(), row == Row::name ? '|' : 'M');
    EXPECT_LE(width(*ui.nameText), room);
    w.hud.scene->drawList();
    ASSERT_TRUE(ui.nameText->image());
    EXPECT_TRUE(inked(*ui.nameText->image()));
  }
  // A name of the longest typed length fits whole even in the smallest window.
  w.hud.scene->setSize({800, 500});
  w.creator.look.name = std::string(12, 'W');
  w.creator.row = Row::name;
  ui.cursorT = 0;
  ui.refresh(w.creator);
  EXPECT_EQ(shown(*ui.nameText), std::string(12, 'W') + "|");
}

TEST(WorkshopPanel, ShowsTheWorkshopState) {
  DollLook look;
  look.colors["cuerpo"] = 0x123456;
  Workshop w(look, true);
  CreatorUI& ui = w.creator.ui;

  // A colour off the palette has no ring; a palette colour rings its swatch.
  EXPECT_TRUE(ui.ring->hidden);
  EXPECT_EQ(ui.chips[0].dot->fill(), eng::OverlayColor(0x123456));
  EXPECT_EQ(shown(*ui.chips[0].label), "Todo");
  EXPECT_EQ(shown(*ui.chips[11].label), "Detalles");
  w.creator.part = 6;  // manoD
  w.creator.look.colors["manoD"] = DollLook::palette[7];
  ui.refresh(w.creator);
  EXPECT_FALSE(ui.ring->hidden);
  EXPECT_EQ(ui.ring->position, ui.swatches[7]->position);
  EXPECT_EQ(ui.chips[6].bg->fill(), eng::OverlayColor(0xFFC12E));
  EXPECT_EQ(ui.chips[6].label->text().runs.front().fill, eng::OverlayColor(HUD::ink));
  EXPECT_EQ(ui.chips[0].bg->fill(), eng::OverlayColor(0xFFFFFF, 0.14));

  // The focus frames the selected row's area, 4 points in at each side.
  const eng::Rect2D focus = ui.focus->path().controlBounds();
  const eng::OverlayRect parts = ui.rowRects.at(Row::parts);
  EXPECT_DOUBLE_EQ(focus.origin.x, parts.minX() + 4);
  EXPECT_DOUBLE_EQ(focus.size.x, parts.width() - 8);
  EXPECT_DOUBLE_EQ(focus.size.y, parts.height());

  // Row texts, the selected value brighter and larger.
  EXPECT_EQ(shown(*ui.rows[2].label), "Ojos");
  EXPECT_EQ(shown(*ui.rows[2].value), "Grandes");
  w.creator.row = Row::eyes;
  ui.refresh(w.creator);
  EXPECT_EQ(ui.rows[2].value->text().runs.front().fill, eng::OverlayColor(0xFFE9A8));
  EXPECT_DOUBLE_EQ(ui.rows[2].value->text().runs.front().size, 27);
  EXPECT_EQ(ui.rows[2].bg->fill(), eng::OverlayColor(0xFFFFFF, 0.12));
  EXPECT_EQ(ui.rows[1].bg->fill(), eng::OverlayColor::clear());

  // The done button by the visit, the selected button outlined in gold.
  EXPECT_EQ(shown(*ui.buttons[1].label), "¡A JUGAR!");
  w.creator.row = Row::buttons;
  w.creator.button = 0;
  ui.refresh(w.creator);
  EXPECT_EQ(ui.buttons[0].bg->stroke(), eng::OverlayColor(0xFFC12E));
  EXPECT_EQ(ui.buttons[0].bg->lineWidth(), 6);
  EXPECT_EQ(ui.buttons[1].bg->lineWidth(), 3);
  w.creator.open(look, false);
  EXPECT_EQ(shown(*ui.buttons[1].label), "¡LISTO!");
  EXPECT_EQ(ui.buttons[0].bg->lineWidth(), 3);

  // The help follows the last device at the next refresh.
  EXPECT_NE(shown(*ui.help).find("teclado"), std::string::npos);
  ui.gamepad = true;
  ui.refresh(w.creator);
  EXPECT_EQ(shown(*ui.help), "Cruz: elegir y cambiar · ✕ en el nombre: uno al azar\nStick derecho: girar el muñeco");
}

// The help stands on a dark plate of its own, whatever the room shows behind it, and is at least
// 16 pixels high in the smallest window, where the unit alone would make it about 12.
TEST(WorkshopPanel, HelpIsLegibleAtEveryWindowSize) {
  Workshop w;
  for (const glm::dvec2& pixels : {glm::dvec2(800, 500), glm::dvec2(1024, 768), glm::dvec2(1280, 800),
                                   glm::dvec2(1920, 1080), glm::dvec2(2560, 1080), glm::dvec2(2560, 1600)}) {
    OverlayPoints::of(pixels).apply(*w.hud.scene);
    for (const bool gamepad : {false, true}) {
      SCOPED_TRACE(std::to_string(pixels.x) + "x" + std::to_string(pixels.y) + (gamepad ? " mando" : " teclado"));
      w.creator.ui.gamepad = gamepad;
      w.step();
      const CreatorUI& ui = w.creator.ui;
      const eng::TextRun& text = ui.help->text().runs.front();
      EXPECT_GE(text.size * w.hud.scene->pixelScale(), 16.0);
      EXPECT_GE(text.size, 19 * ui.u);
      const eng::OverlayRect plate = ui.helpPlate->contentBounds();
      const eng::OverlayRect ink = ui.help->inkBounds();
      EXPECT_TRUE(plate.minX() <= ink.minX() && ink.maxX() <= plate.maxX() && plate.minY() <= ink.minY() &&
                  ink.maxY() <= plate.maxY());
      EXPECT_GE(ui.help->position.y + plate.minY(), 0.0);
      for (const std::uint32_t room : {0xFFFFFFu, 0x000000u}) {
        const double behind = luminance(ui.helpPlate->fill(), eng::OverlayColor(room));
        EXPECT_GE(contrast(luminance(text.fill, eng::OverlayColor(0x000000)), behind), 4.5) << std::hex << room;
      }
    }
  }
}

// In a small window the help's lines are wider than its column: they wrap between their phrases
// (" · "), never at a word, so no word is left alone on a line of its own.
TEST(WorkshopPanel, HelpWrapsBetweenItsPhrases) {
  Workshop w;
  for (const glm::dvec2& pixels : {glm::dvec2(800, 500), glm::dvec2(800, 600), glm::dvec2(1024, 768),
                                   glm::dvec2(1280, 800), glm::dvec2(2560, 1600)}) {
    OverlayPoints::of(pixels).apply(*w.hud.scene);
    for (const bool gamepad : {false, true}) {
      SCOPED_TRACE(std::to_string(pixels.x) + "x" + std::to_string(pixels.y) + (gamepad ? " mando" : " teclado"));
      w.creator.ui.gamepad = gamepad;
      w.step();
      const eng::LabelNode& help = *w.creator.ui.help;
      // As tall as its text laid out without a width: every line drawn is a line of the text.
      EXPECT_NEAR(help.contentBounds().height(), eng::TextLayout(help.text(), 0).logical().height(), 1e-6);
      const std::string text = shown(help);
      for (std::size_t from = 0; from <= text.size();) {
        const std::size_t end = std::min(text.find('\n', from), text.size());
        const std::string line = text.substr(from, end - from);
        EXPECT_NE(line.find(' '), std::string::npos) << line;
        EXPECT_NE(line.substr(line.size() >= 2 ? line.size() - 2 : 0), "·") << line;
        from = end + 1;
      }
    }
  }
}
