/*
 * Checks how overlay labels, shapes and text layouts become images, from their frames down to
 * single pixels. The image tests put nodes into a scene and call drawList() before reading
 * image(), then count pixels with classify() or compare the image with an earlier one. Frames and
 * layouts are also measured directly, with no scene. Scene positions have y pointing up, while
 * image rows count down from the top.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/overlay/CpuCompositor.h"
#include "engine/overlay/LabelNode.h"
#include "engine/overlay/OverlayScene.h"
#include "engine/overlay/ShapeNode.h"
#include "engine/overlay/TextLayout.h"

using namespace eng;

namespace {

// Every run gets 0x2B1A3D as its last colour, the outline colour that classify() counts as ink, so
// the two values must change together.
TextRun run(std::string text, double size, OverlayColor fill, double stroke = 0) {
  return TextRun{std::move(text), size, fill, stroke, OverlayColor(0x2B1A3D)};
}

// The counts may overlap: a pixel of 0xFF7A2F can be both fill and colourful.
struct Counts {
  int fill = 0, ink = 0, colourful = 0;
};

// Classifies the opaque pixels of a raster: near the fill colour, near ink, strongly coloured.
Counts classify(const Image& img, std::uint32_t fill) {
  Counts c;
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) {
      const std::uint8_t* p = img.pixel(x, y);
      if (p[3] < 250) continue;
      // Near means that the three channel differences add up to less than 40. Against white, (250,
      // 240, 235) gives 5 + 15 + 20 = 40 and just misses.
      auto near = [&](std::uint32_t rgb) {
        return std::abs(p[0] - int((rgb >> 16) & 255)) + std::abs(p[1] - int((rgb >> 8) & 255)) +
                   std::abs(p[2] - int(rgb & 255)) <
               40;
      };
      if (near(fill)) ++c.fill;
      if (near(0x2B1A3D)) ++c.ink;
      // White has a spread of 0 and the ink (43, 26, 61) one of 35, so neither counts as
      // colourful.
      if (std::max({p[0], p[1], p[2]}) - std::min({p[0], p[1], p[2]}) > 90) ++c.colourful;
    }
  return c;
}

}  // namespace

// The sign of the stroke picks the mode: -6 draws fill and outline, 6 the outline alone, 0 the
// fill alone.
TEST(LabelNode, NegativeStrokeFillsAndOutlinesPositiveOnlyOutlines) {
  auto scene = OverlayScene::make({400, 200});
  auto both = LabelNode::make();
  both->setText(run("Hola 38", 40, OverlayColor(0xFFFFFF), -6));
  auto outline = LabelNode::make();
  outline->setText(run("Hola 38", 40, OverlayColor(0xFFFFFF), 6));
  auto plain = LabelNode::make();
  plain->setText(run("Hola 38", 40, OverlayColor(0xFFFFFF), 0));
  for (auto& l : {both, outline, plain}) scene->addChild(l);
  scene->drawList();

  const Counts b = classify(*both->image(), 0xFFFFFF);
  const Counts o = classify(*outline->image(), 0xFFFFFF);
  const Counts p = classify(*plain->image(), 0xFFFFFF);
  EXPECT_GT(b.fill, 80);
  EXPECT_GT(b.ink, 300);
  EXPECT_LT(o.fill, 20);
  EXPECT_GT(o.ink, 300);
  EXPECT_GT(p.fill, b.fill);  // the outline covers the fill's edge
  EXPECT_EQ(p.ink, 0);
}

TEST(LabelNode, ColourEmojiRenderInColourAndRunsKeepTheirOwnColours) {
  auto scene = OverlayScene::make({400, 200});
  auto emoji = LabelNode::make();
  emoji->setText(run("💧🔨", 44, OverlayColor(0xFFFFFF)));
  auto letters = LabelNode::make();
  StyledText t = run("D", 60, OverlayColor(0xFF7A2F), -7);
  t += run("O", 60, OverlayColor(0x4CC9F0), -7);
  letters->setText(t);
  scene->addChild(emoji);
  scene->addChild(letters);
  scene->drawList();

  // The run's white fill has no spread between channels, so this many colourful pixels must come
  // from the emoji glyphs' own colours.
  EXPECT_GT(classify(*emoji->image(), 0xFFFFFF).colourful, 500);
  // The two fills differ by 179 + 79 + 193 = 451 over the channels, far beyond the limit of 40, so
  // no pixel can count for both letters.
  EXPECT_GT(classify(*letters->image(), 0xFF7A2F).fill, 100);
  EXPECT_GT(classify(*letters->image(), 0x4CC9F0).fill, 100);
}

TEST(LabelNode, AlignmentPlacesTheTextBlockAroundThePosition) {
  auto l = LabelNode::make();
  l->position = {100, 50};
  l->setText(run("38", 38, OverlayColor(0xFFFFFF), -6));
  l->setAlignment(LabelAlignH::left, LabelAlignV::center);
  const OverlayRect f = l->frame();
  EXPECT_DOUBLE_EQ(f.minX(), 100);
  EXPECT_NEAR(f.mid().y, 50, 1e-9);
  EXPECT_GT(f.width(), 30);
  EXPECT_GT(f.height(), 38);

  l->setAlignment(LabelAlignH::center, LabelAlignV::center);
  EXPECT_NEAR(l->frame().mid().x, 100, 1e-9);
  l->setAlignment(LabelAlignH::right, LabelAlignV::top);
  EXPECT_DOUBLE_EQ(l->frame().maxX(), 100);
  // With y up, top alignment hangs the text below the position, so the frame's highest y equals
  // 50.
  EXPECT_DOUBLE_EQ(l->frame().maxY(), 50);

  EXPECT_TRUE(LabelNode::make()->frame().null);
}

TEST(LabelNode, LongTextWrapsAtTheMaxWidth) {
  auto l = LabelNode::make();
  l->setText(run("Saltá con ESPACIO para llegar a la plataforma de arriba", 26, OverlayColor(0xFFFFFF)));
  // Measured before a maximum width is set, so this is the height of a single line.
  const double oneLine = l->frame().height();
  l->setMaxWidth(300);
  EXPECT_LE(l->frame().width(), 300);
  // More than 2.5 line heights means that the text broke into at least three lines.
  EXPECT_GT(l->frame().height(), 2.5 * oneLine);
}

TEST(OverlayRaster, ImagesAreKeptWhileContentIsUnchanged) {
  auto scene = OverlayScene::make({200, 200});
  auto label = LabelNode::make();
  label->setText(run("12", 38, OverlayColor(0xFFFFFF), -6));
  auto shape = ShapeNode::make(Path2D::oval({{-17, -17}, {34, 34}}));
  shape->setOutlined(OverlayColor(0xFFC12E), OverlayColor(0x2B1A3D), 3.5);
  scene->addChild(label);
  scene->addChild(shape);
  scene->drawList();
  const auto labelImage = label->image();
  const auto shapeImage = shape->image();

  // Setting equal content again must not cause a new raster. Position, scale and alpha do change
  // here, but they must leave the images alone too.
  label->setText(run("12", 38, OverlayColor(0xFFFFFF), -6));
  shape->setPath(Path2D::oval({{-17, -17}, {34, 34}}));
  shape->setFill(OverlayColor(0xFFC12E));
  label->position = {40, 40};
  shape->setScale(1.25);
  shape->alpha = 0.5;
  const auto& list = scene->drawList();
  EXPECT_EQ(label->image(), labelImage);
  EXPECT_EQ(shape->image(), shapeImage);
  EXPECT_EQ(list.quads[0].image, labelImage);

  label->setText(run("13", 38, OverlayColor(0xFFFFFF), -6));
  shape->setPath(Path2D::oval({{-18, -18}, {36, 36}}));
  scene->drawList();
  EXPECT_NE(label->image(), labelImage);
  EXPECT_NE(shape->image(), shapeImage);

  const auto before = label->image();
  // The pixel scale is part of what an image depends on: doubling it must give a new one, about
  // twice as wide, with 2 pixels allowed for rounding.
  scene->setPixelScale(2);
  scene->drawList();
  EXPECT_NE(label->image(), before);
  EXPECT_NEAR(label->image()->width, 2 * before->width, 2);
}

TEST(OverlayRaster, CompositedShapeLandsWhereItsNodeStands) {
  auto scene = OverlayScene::make({100, 80});
  scene->setPixelScale(2);
  auto disc = ShapeNode::make(Path2D::oval({{-10, -10}, {20, 20}}));
  disc->setFill(OverlayColor(0xFF0000));
  disc->setStroke(OverlayColor::clear());
  disc->position = {30, 60};  // 20 points below the top
  scene->addChild(disc);
  Image target(200, 160);
  compositeOverlay(scene->drawList(), target, 2);
  // The centre (30, 60) in a scene 80 points high lands at x = 30 * 2 = 60 and y = (80 - 60) * 2 =
  // 40.
  const std::uint8_t* centre = target.pixel(60, 40);
  EXPECT_EQ(centre[0], 255);
  EXPECT_EQ(centre[1], 0);
  EXPECT_EQ(centre[3], 255);
  EXPECT_EQ(target.pixel(60, 40 + 24)[3], 0);  // 12 points down: outside the disc
  EXPECT_EQ(target.pixel(60 + 24, 40)[3], 0);

  disc->alpha = 0.5;
  // A fresh target is needed, as the first one already holds the opaque disc. Half of 255 is
  // 127.5, and red is halved along with alpha, hence 128 within 1 for both.
  Image half(200, 160);
  compositeOverlay(scene->drawList(), half, 2);
  EXPECT_NEAR(half.pixel(60, 40)[0], 128, 1);
  EXPECT_NEAR(half.pixel(60, 40)[3], 128, 1);
}

TEST(LabelNode, TextTooWideForARasterDrawsNothingInsteadOfFailing) {
  auto scene = OverlayScene::make({100, 100});
  auto l = LabelNode::make();
  l->setText(TextRun{std::string(3000, 'M'), 40, OverlayColor(0xFFFFFF), -6, OverlayColor(0x2B1A3D)});
  scene->addChild(l);
  scene->drawList();
  // Proves that the text really is wider than 32767, so the drawList() call above did meet the
  // oversized case.
  EXPECT_GT(l->frame().width(), 32767);
}

// A name of 450,000 letters (a save may hold one) lies beyond what pango's units hold in an int:
// laying it out and rastering it overflows no arithmetic, wrapped or not, outlined or not.
TEST(TextLayout, TextOfAnyLengthLaysOutWithoutOverflow) {
  // Pango counts 1024 units to a point, so an int ends near 2,097,152 points. With 450,000 letters
  // that is passed at about 4.7 points a letter, and these are set at size 40.
  const std::string name(450000, 'M');
  for (const double maxWidth : {0.0, 600.0})
    for (const double stroke : {0.0, -6.0}) {
      SCOPED_TRACE(testing::Message() << "width " << maxWidth << ", stroke " << stroke);
      const TextLayout layout(StyledText{{run(name, 40, OverlayColor(0xFFFFFF), stroke)}}, maxWidth);
      EXPECT_TRUE(std::isfinite(layout.logical().width()));
      EXPECT_TRUE(std::isfinite(layout.coverage().height()));
      EXPECT_TRUE(layout.raster(2.0));
    }
}
