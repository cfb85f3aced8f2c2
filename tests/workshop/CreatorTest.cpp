// The workshop's editing, selection, sounds, clicks and animation, driven step by step.

#include <cmath>
#include <set>
#include <string>

#include "base/Math.h"
#include "engine/scene/Geometry.h"
#include "engine/scene/Material.h"
#include "tests/doll/DollTesting.h"
#include "tests/workshop/WorkshopTesting.h"

using workshoptest::input;
using workshoptest::Played;
using workshoptest::Workshop;
using Row = Creator::Row;
using Action = Creator::Action;
using Part = DollLook::Part;

namespace {

// Only the name is set; the colour map stays empty, so color falls back on the defaults for every
// part until something paints one.
DollLook named(const std::string& name) {
  DollLook look;
  look.name = name;
  return look;
}

}  // namespace

// Builds the Creator by hand, not through the Workshop helper, so that its state before the first
// open can be checked.
TEST(Workshop, ClosedUntilOpenedThenEditsTheGivenLookFromTheParts) {
  HUD hud;
  auto random = std::make_shared<play::ScriptedRandom>();
  Creator creator(hud, std::make_shared<play::RecordingSound>(), random);
  EXPECT_TRUE(creator.stage->hidden);
  EXPECT_TRUE(creator.ui.root->hidden);
  EXPECT_FALSE(creator.preview);
  EXPECT_EQ(creator.stage->position(), Creator::origin);
  EXPECT_EQ(creator.ui.root->parent(), hud.scene);

  DollLook look = named("Tito");
  look.top = DollLook::Top::corona;
  // Row, part and button get values that open must reset, while spin and t get values that it must
  // leave alone; untouched defaults would hide the difference.
  creator.row = Row::back;
  creator.part = 4;
  creator.button = 0;
  creator.spin = 2.0f;
  creator.t = 7.0f;
  creator.open(look, true);
  EXPECT_FALSE(creator.stage->hidden);
  EXPECT_FALSE(creator.ui.root->hidden);
  EXPECT_EQ(creator.look, look);
  EXPECT_TRUE(creator.firstTime);
  EXPECT_EQ(creator.row, Row::parts);
  EXPECT_EQ(creator.part, 0);
  EXPECT_EQ(creator.button, 1);
  // The turntable and the clock carry over from the last visit.
  EXPECT_EQ(creator.spin, 2.0f);
  EXPECT_EQ(creator.t, 7.0f);
  ASSERT_TRUE(creator.preview);
  EXPECT_EQ(creator.preview->look, look);
  EXPECT_EQ(creator.preview->root->parent(), creator.table);
  EXPECT_EQ(creator.preview->root->position(), glm::vec3(0.0f, 0.24f, 0.0f));
  EXPECT_EQ(creator.hop, 0.0f);  // opening does not bounce

  // A second visit puts the new doll in place of the old one.
  auto first = creator.preview->root;
  // The pointer kept in first holds the old root alive past the swap, so its lost parent can still
  // be checked. The new root comes last among the table's children, after the turntable, rim and
  // balls.
  creator.open(named("Lola"), false);
  EXPECT_FALSE(first->parent());
  EXPECT_EQ(creator.table->children().back(), creator.preview->root);
}

// Two creators share one random source and must still place each node alike, so the layout may not
// depend on how far that source has been drawn.
TEST(Workshop, RoomIsTheSameOnEveryRunAndLeavesTheViewOfTheTurntableOpen) {
  HUD hud;
  auto random = std::make_shared<play::ScriptedRandom>();
  auto sound = std::make_shared<play::RecordingSound>();
  Creator a(hud, sound, random), b(hud, sound, random);
  ASSERT_EQ(a.stage->children().size(), b.stage->children().size());
  int items = 0;
  for (std::size_t i = 0; i < a.stage->children().size(); ++i) {
    const auto& n = a.stage->children()[i];
    EXPECT_EQ(n->position(), b.stage->children()[i]->position());
    if (n == a.table || i < 2) continue;  // floor and dome
    ++items;
    const glm::vec3 p = n->position();
    // The camera stands at z = 5 and looks towards -z, so anything nearer than z = 1.2 within this
    // width could come between it and the doll. Positions are relative to the stage.
    EXPECT_FALSE(p.z > 1.2f && std::abs(p.x) < 3.5f) << "in front of the turntable at " << p.x << ", " << p.z;
    // A second clearance, round a centre one unit behind the turntable: nothing may stand within
    // 3.1 of (0, -1) on the floor plane.
    EXPECT_GT(std::hypot(p.x, p.z + 1.0f), 3.1f);
  }
  EXPECT_GT(items, 20);
  EXPECT_LT(items, 33);  // 26 items, pots made of two meshes, some skipped

  // Turntable, rim and the eight clay balls in the first palette colours of every third entry.
  const auto& table = a.table->children();
  // Child i, from 2 on, takes palette entry 3 · (i - 2): child 2 has entry 0 and child 9 has entry
  // 21.
  ASSERT_EQ(table.size(), 10u);
  EXPECT_EQ(table[2]->geometry->firstMaterial(), Clay::mat(DollLook::palette[0], 0.5f, 1.0f, 0.0f));
  EXPECT_EQ(table[9]->geometry->firstMaterial(), Clay::mat(DollLook::palette[21], 0.5f, 1.0f, 0.0f));
  // The dome shows its inside and throws no shadow on the room.
  const auto& dome = a.stage->children()[1];
  EXPECT_EQ(dome->geometry->firstMaterial()->cullMode, eng::CullMode::front);
  EXPECT_FALSE(dome->castsShadow);
}

TEST(Workshop, TypingKeepsTwelveCharactersAndErasesWholeOnes) {
  // One frame of input: typed and erase arrive together, after is the name that results and sounds
  // are the ones played, in order.
  struct Case {
    std::string name, typed;
    bool erase;
    std::string after;
    Played sounds;
  };
  // The limit counts characters as the reader sees them, not bytes or code points: ten letters
  // plus an accented e make eleven, so x fits and y is dropped. Erasing likewise removes the
  // accent with its letter and the skin tone with its thumb. Typed text goes in before the erase,
  // so the s added to Ñoqui is the one removed. A frame's text gives one blip however long it is,
  // and erasing an empty name is silent.
  const Case cases[] = {
      {"Abcdefghijk", "ab", false, "Abcdefghijka", {{Sfx::blip, 0.5f}}},
      {"Abcdefghijkl", "x", false, "Abcdefghijkl", {{Sfx::blip, 0.5f}}},  // full: the blip still plays
      {"Abcdefghij"
       "e\u0301",
       "xy",
       false,
       "Abcdefghij"
       "e\u0301x",
       {{Sfx::blip, 0.5f}}},
      {"Jose\u0301", "", true, "Jos", {{Sfx::blip, 0.4f}}},
      {"Tito\U0001F44D\U0001F3FD", "", true, "Tito", {{Sfx::blip, 0.4f}}},
      {"Ñoqui", "s", true, "Ñoqui", {{Sfx::blip, 0.5f}, {Sfx::blip, 0.4f}}},
      {"", "", true, "", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name + " + " + c.typed);
    Workshop w(named(c.name));
    w.creator.row = Row::name;
    w.step([&](InputFrame& f) {
      f.typed = c.typed;
      f.erase = c.erase;
    });
    EXPECT_EQ(w.creator.look.name, c.after);
    EXPECT_EQ(w.played(), c.sounds);
    EXPECT_EQ(w.bits.count(), 0u);  // the doll shows no name: no rebuild, no bits
  }

  // Away from the name row typing does nothing.
  Workshop w(named("Pipo"));
  w.step([](InputFrame& f) {
    f.typed = "a";
    f.erase = true;
  });
  EXPECT_EQ(w.creator.look.name, "Pipo");
  EXPECT_TRUE(w.played().empty());
}

TEST(Workshop, NameRowMovesOnlyByArrowsAndReturnAndConfirmDrawsAName) {
  {
    // Letters that also mean up and left do not move off the name.
    Workshop w;
    w.creator.row = Row::name;
    // The pressed flags can come from letter keys, so the name row ignores them; it takes its
    // moves from the nav flags, as the last block shows.
    w.step([](InputFrame& f) {
      f.upPressed = f.leftPressed = f.downPressed = true;
      f.typed = "ws";
    });
    EXPECT_EQ(w.creator.row, Row::name);
  }
  {
    Workshop w(named("Coco"));
    w.creator.row = Row::name;
    // With both flags in one frame return has to win: it goes down to the parts row, and the
    // confirm must not replace Coco with a drawn name. The single blip and the missing pop show
    // that no draw took place.
    w.step([](InputFrame& f) { f.returnPressed = f.confirmPressed = true; });
    EXPECT_EQ(w.creator.row, Row::parts);
    EXPECT_EQ(w.creator.look.name, "Coco");
    EXPECT_EQ(w.played(), (Played{{Sfx::blip, 1.0f}}));
  }
  {
    Workshop w(named("Coco"));
    w.creator.row = Row::name;
    // The space bar raises confirm as well as typing a character. Typed text takes precedence,
    // otherwise a space could never be part of a name.
    w.step([](InputFrame& f) {  // Space
      f.typed = " ";
      f.confirmPressed = true;
    });
    EXPECT_EQ(w.creator.look.name, "Coco ");
    EXPECT_EQ(w.played(), (Played{{Sfx::blip, 0.5f}}));
  }
  {
    // The controller's confirm with nothing typed: a name from the list, by the random source.
    Workshop w(named("Coco"));
    // The scripted fraction picks the entry: 0.3 gives Ñoqui here and 0.95 gives Moqui in the
    // click test. Reordering or resizing the list of names can change both expectations.
    w.random->fractions = {0.3f};
    w.creator.row = Row::name;
    w.step([](InputFrame& f) { f.confirmPressed = true; });
    EXPECT_EQ(w.creator.look.name, "Ñoqui");
    EXPECT_EQ(w.creator.row, Row::name);
    EXPECT_EQ(w.played(), (Played{{Sfx::pop, 1.0f}}));
    EXPECT_EQ(w.bits.count(), 0u);
  }
  {
    // Down and left together leave the name and then step the chip to the left.
    Workshop w;
    w.creator.row = Row::name;
    // The vertical move is applied first, so the left acts on the parts row just reached, where
    // chip 0 wraps to 11. Each of the two moves has its own blip.
    w.step([](InputFrame& f) { f.navDown = f.navLeft = true; });
    EXPECT_EQ(w.creator.row, Row::parts);
    EXPECT_EQ(w.creator.part, 11);
    EXPECT_EQ(w.played(), (Played{{Sfx::blip, 1.0f}, {Sfx::blip, 1.0f}}));
  }
}

TEST(Workshop, RowsStopAtBothEndsAndStillBlip) {
  Workshop w;
  w.creator.row = Row::name;
  // The nav flag is needed here because the name row ignores upPressed; the buttons row below
  // accepts the plain pressed flag.
  w.step([](InputFrame& f) { f.navUp = true; });
  EXPECT_EQ(w.creator.row, Row::name);
  w.creator.row = Row::buttons;
  w.step([](InputFrame& f) { f.downPressed = true; });
  EXPECT_EQ(w.creator.row, Row::buttons);
  // The sounds pile up until played is called, so this one call sees the blips of both steps.
  EXPECT_EQ(w.played(), (Played{{Sfx::blip, 1.0f}, {Sfx::blip, 1.0f}}));
  // Up is applied before down: both together come back to the same row.
  w.creator.row = Row::eyes;
  w.step([](InputFrame& f) { f.upPressed = f.downPressed = true; });
  EXPECT_EQ(w.creator.row, Row::eyes);
  w.step([](InputFrame& f) { f.upPressed = true; });
  EXPECT_EQ(w.creator.row, Row::head);
}

TEST(Workshop, SidewaysStepsEachRowAndRightWins) {
  Workshop w;
  w.step([](InputFrame& f) { f.leftPressed = f.rightPressed = true; });
  // Left and right do not cancel out: the result is chip 1, neither 0 nor the 11 that left alone
  // would give.
  EXPECT_EQ(w.creator.part, 1);
  w.step([](InputFrame& f) { f.leftPressed = true; });
  w.step([](InputFrame& f) { f.leftPressed = true; });
  EXPECT_EQ(w.creator.part, 11);  // wraps
  EXPECT_EQ(w.bits.count(), 0u);  // choosing a chip changes nothing

  w.creator.row = Row::body;
  // Reading the sounds also clears them; this call drops the blips of the chip steps so that the
  // next check sees the pop alone.
  w.played();
  w.step([](InputFrame& f) { f.leftPressed = true; });
  EXPECT_EQ(w.creator.look.body, DollLook::BodyShape::cono);
  EXPECT_EQ(w.played(), (Played{{Sfx::pop, 0.7f}}));
  // A style change rebuilds the doll and throws ten bits, unlike the chip steps above, which leave
  // the look as it was.
  EXPECT_EQ(w.bits.count(), 10u);
  w.creator.row = Row::top;
  w.step([](InputFrame& f) { f.rightPressed = true; });
  EXPECT_EQ(w.creator.look.top, DollLook::Top::nada);
  // The preview keeps a look of its own, so this checks that the edit reached the doll on show and
  // not just the edited look.
  EXPECT_EQ(w.creator.preview->look.top, DollLook::Top::nada);

  w.creator.row = Row::buttons;
  w.step([](InputFrame& f) { f.leftPressed = true; });
  EXPECT_EQ(w.creator.button, 0);
  w.step([](InputFrame& f) { f.rightPressed = true; });
  EXPECT_EQ(w.creator.button, 1);
}

// Chip 0 stands for the whole doll, so a palette step there paints each part except detalle.
TEST(Workshop, PaletteStepsFromTheCurrentColourAndTheWholeDollSparesTheDetail) {
  // A body colour outside the palette: the step starts from entry 0.
  DollLook odd;
  odd.colors["cuerpo"] = 0x123456;
  // From entry 0 a step right gives 1, and a step left wraps round the 24 entries to 23.
  for (const auto& [right, expected] :
       {std::pair{true, DollLook::palette[1]}, std::pair{false, DollLook::palette[23]}}) {
    Workshop w(odd);
    w.creator.row = Row::palette;
    w.step([&](InputFrame& f) { (right ? f.rightPressed : f.leftPressed) = true; });
    for (Part p : allCases<Part>)
      EXPECT_EQ(w.creator.look.color(p), p == Part::detalle ? DollLook::defaults().at(Part::detalle) : expected);
    // One sound for the step, however many parts it paints.
    EXPECT_EQ(w.played(), (Played{{Sfx::squish, 0.6f}}));
  }

  // The whole doll follows cuerpo, even when other parts differ.
  DollLook look;
  // Entry 6 on the body and 20 on the head: the step gives 7 everywhere, where starting from the
  // head would have given 21.
  look.colors["cuerpo"] = DollLook::palette[6];
  look.colors["cabeza"] = DollLook::palette[20];
  Workshop w(look);
  w.creator.row = Row::palette;
  EXPECT_EQ(w.creator.currentColor(), DollLook::palette[6]);
  w.step([](InputFrame& f) { f.rightPressed = true; });
  EXPECT_EQ(w.creator.look.color(Part::cabeza), DollLook::palette[7]);
  // One part alone.
  w.creator.part = 6;  // manoD
  w.step([](InputFrame& f) { f.rightPressed = true; });
  // The step on the whole doll left both hands at entry 7; now the right one moves on to 8 and the
  // left one stays.
  EXPECT_EQ(w.creator.look.color(Part::manoD), DollLook::palette[8]);
  EXPECT_EQ(w.creator.look.color(Part::manoI), DollLook::palette[7]);
}

TEST(Workshop, ChangesRebuildTheDollWithAHopAndTenBitsOfItsColour) {
  Workshop w;
  w.creator.row = Row::palette;
  // Holding the old root lets the test see that the rebuild made a new node and detached this one.
  const auto before = w.creator.preview->root;
  const float dt = 0.1f;
  w.step([](InputFrame& f) { f.rightPressed = true; }, dt);
  ASSERT_NE(w.creator.preview->root, before);
  EXPECT_FALSE(before->parent());
  ASSERT_EQ(w.bits.count(), 10u);
  const eng::Node& bit = *w.bits.root->children().front();
  // The bits take the new colour, not the one being replaced.
  EXPECT_EQ(bit.geometry, w.bits.geo(DollLook::palette[2], false, 0.0f));  // one on from the default body
  EXPECT_NEAR(glm::distance(bit.position(), Creator::origin + glm::vec3(0.0f, 1.34f, 0.0f)), 0.0f, 0.3f);

  // The hop: up along 0.35 · hop · sin(π hop), over in 1/2.6 s.
  for (int i = 1; i <= 4; ++i) {
    // The hop starts at 1 and the step that made the change already uses up 2.6 · 0.1 of it, so
    // the loop sees 0.74, 0.48, 0.22 and then 0, where -0.04 is clamped.
    const float hop = std::max(1.0f - 2.6f * dt * static_cast<float>(i), 0.0f);
    EXPECT_NEAR(w.creator.hop, hop, 1e-5f);
    EXPECT_NEAR(w.creator.preview->root->position().y, 0.24f + 0.35f * hop * std::sin(math::pi * hop), 1e-5f);
    // The doll stretches upwards by q while its width and depth shrink by half of that, which
    // roughly keeps its volume. At hop 0.74, q is about 0.057 and the scale about (0.97, 1.06,
    // 0.97).
    const float q = 0.12f * hop * std::sin(3.0f * math::pi * hop);
    dolltest::expectNear(w.creator.preview->squash->scale(), {1.0f - q / 2.0f, 1.0f + q, 1.0f - q / 2.0f});
    w.step(InputFrame{}, dt);
  }
  // Exact equality is meant: once the hop is clamped to 0 the doll must rest at its opening height
  // with no remainder.
  EXPECT_EQ(w.creator.preview->root->position().y, 0.24f);
}

TEST(Workshop, ButtonsGiveASurpriseThatKeepsTheNameOrFinish) {
  // The empty name is a case of its own: a surprise must leave it empty and not draw one.
  for (const std::string name : {"Grumo", ""}) {
    Workshop w(named(name));
    w.creator.row = Row::buttons;
    w.creator.button = 0;
    // step returns true when the visit is over; a surprise keeps the workshop open.
    EXPECT_FALSE(w.step([](InputFrame& f) { f.confirmPressed = true; }));
    EXPECT_EQ(w.creator.look.name, name);
    // The starting look has no colours of its own, so any entry here comes from the surprise.
    EXPECT_FALSE(w.creator.look.colors.empty());
    EXPECT_EQ(w.played(), (Played{{Sfx::rescue, 0.6f}}));
    EXPECT_EQ(w.bits.count(), 10u);
  }
  // Different draws of the random source, different surprises.
  Workshop a, b;
  b.random->fractions = {0.1f, 0.9f};
  for (Workshop* w : {&a, &b}) {
    w->creator.row = Row::buttons;
    w->creator.button = 0;
    w->step([](InputFrame& f) { f.confirmPressed = true; });
  }
  EXPECT_NE(a.creator.look, b.creator.look);

  Workshop w;
  w.creator.row = Row::buttons;
  // No button is chosen here because opening already selects button 1, which finishes the visit.
  EXPECT_TRUE(w.step([](InputFrame& f) { f.confirmPressed = true; }));
  EXPECT_EQ(w.played(), (Played{{Sfx::goal, 1.0f}}));
}

TEST(Workshop, BackLeavesOnlyALaterVisit) {
  Workshop first(DollLook(), true);
  // On the first visit back neither ends the workshop nor makes a sound; on a later one it acts
  // like the done button, with the same goal sound.
  EXPECT_FALSE(first.step([](InputFrame& f) { f.backPressed = true; }));
  EXPECT_TRUE(first.played().empty());
  // The done button ends even the first visit.
  EXPECT_TRUE(first.step([&](InputFrame& f) { f.clicks = {first.at(Action::done())}; }));
  EXPECT_EQ(first.played(), (Played{{Sfx::goal, 1.0f}}));

  Workshop later(DollLook(), false);
  EXPECT_TRUE(later.step([](InputFrame& f) { f.backPressed = true; }));
  EXPECT_EQ(later.played(), (Played{{Sfx::goal, 1.0f}}));
}

TEST(Workshop, ClicksApplyInOrder) {
  Workshop w;
  const glm::dvec2 chip3 = w.at(Action::part(3));
  const glm::dvec2 swatch5 = w.at(Action::color(5));
  // Both clicks arrive in one frame. The chip has to count first: in the other order the swatch
  // would paint the whole doll, and the look would hold more than the single colour checked below.
  w.step([&](InputFrame& f) { f.clicks = {chip3, swatch5}; });
  EXPECT_EQ(w.creator.row, Row::palette);
  EXPECT_EQ(w.creator.part, 3);
  EXPECT_EQ(w.creator.look.color(Part::brazoI), DollLook::palette[5]);
  EXPECT_EQ(w.creator.look.colors.size(), 1u);
  EXPECT_EQ(w.played(), (Played{{Sfx::blip, 1.0f}, {Sfx::squish, 0.6f}}));

  // A row's own area selects it silently; the swatch then paints the part chosen before the chip.
  const eng::OverlayRect body = w.creator.ui.rowRects.at(Row::body);
  // The row area leaves the chosen part alone, so the swatch still paints brazoI, part 3. Chip 1
  // comes last and decides the final row and part.
  w.step([&](InputFrame& f) { f.clicks = {body.mid(), w.at(Action::color(0)), w.at(Action::part(1))}; });
  EXPECT_EQ(w.creator.look.color(Part::brazoI), DollLook::palette[0]);
  EXPECT_EQ(w.creator.row, Row::parts);
  EXPECT_EQ(w.creator.part, 1);
  EXPECT_EQ(w.played(), (Played{{Sfx::squish, 0.6f}, {Sfx::blip, 1.0f}}));
  w.step([&](InputFrame& f) { f.clicks = {body.mid()}; });
  EXPECT_EQ(w.creator.row, Row::body);
  EXPECT_TRUE(w.played().empty());

  // Arrows select their row and step it.
  w.step([&](InputFrame& f) { f.clicks = {w.at(Action::next(Row::hands)), w.at(Action::next(Row::hands))}; });
  EXPECT_EQ(w.creator.row, Row::hands);
  // Two clicks on the same arrow in one frame count as two steps, not one.
  EXPECT_EQ(w.creator.look.hands, DollLook::Hands::garras);
  w.step([&](InputFrame& f) { f.clicks = {w.at(Action::prev(Row::eyes))}; });
  EXPECT_EQ(w.creator.look.eyes, DollLook::Eyes::saltones);

  // The dice draws a name; the rest of the name row only selects it; outside the panel nothing.
  w.random->fractions = {0.95f};
  w.step([&](InputFrame& f) { f.clicks = {w.at(Action::nameDice())}; });
  EXPECT_EQ(w.creator.row, Row::name);
  EXPECT_EQ(w.creator.look.name, "Moqui");
  // A known name, another row and a cleared sound list make any unwanted draw, blip or failed
  // selection visible.
  w.creator.look.name = "Tuti";
  w.creator.row = Row::back;
  w.played();
  const eng::OverlayRect name = w.creator.ui.rowRects.at(Row::name);
  // The first point lies 2 units inside the left edge of the name row, away from the dice. The
  // second hits nothing, so it must leave the name row selected.
  w.step([&](InputFrame& f) { f.clicks = {{name.minX() + 2.0, name.mid().y}, {10.0, 10.0}}; });
  EXPECT_EQ(w.creator.row, Row::name);
  EXPECT_EQ(w.creator.look.name, "Tuti");
  EXPECT_TRUE(w.played().empty());

  // The surprise button.
  w.step([&](InputFrame& f) { f.clicks = {w.at(Action::surprise())}; });
  EXPECT_EQ(w.creator.row, Row::buttons);
  EXPECT_EQ(w.creator.button, 0);
  EXPECT_EQ(w.creator.look.name, "Tuti");
  EXPECT_EQ(w.played(), (Played{{Sfx::rescue, 0.6f}}));
}

TEST(Workshop, TurntableTurnsByInputAndOnItsOwnAfterAPause) {
  Workshop w;
  // Half a second is exact in binary, so three steps add up to exactly 1.5 and the idle check is
  // not blurred by rounding.
  const float dt = 0.5f;
  for (int i = 0; i < 3; ++i) w.step(InputFrame{}, dt);
  EXPECT_EQ(w.creator.spin, 0.4f);  // 1.5 s is not yet idle
  w.step(InputFrame{}, dt);
  // The fourth step brings the pause to 2 s and turns the table by 0.45 · 0.5 = 0.225, from 0.4 to
  // 0.625.
  EXPECT_NEAR(w.creator.spin, 0.4f + 0.45f * dt, 1e-6f);
  EXPECT_NEAR(w.creator.table->eulerAngles().y, w.creator.spin, 1e-6f);

  const float s = w.creator.spin;
  w.step(
      [](InputFrame& f) {
        f.camRate.x = 2.2f;
        f.camDelta.x = 0.1f;
      },
      dt);
  // camRate is a speed and is multiplied by the step: 0.5 · 2.2 · 1.2 = 1.32. camDelta is a
  // movement already made, so its 0.1 adds 0.15 whatever the step. Together they turn the table by
  // 1.47.
  EXPECT_NEAR(w.creator.spin, s + dt * 2.2f * 1.2f + 0.15f, 1e-5f);
  EXPECT_EQ(w.creator.idle, 0.0f);
  w.step(InputFrame{}, dt);
  // The input restarted the pause, so half a second later the table still stands where it was
  // left.
  EXPECT_NEAR(w.creator.spin, s + dt * 2.2f * 1.2f + 0.15f, 1e-5f);
}

TEST(Workshop, CameraStandsBesideThePanelAndTheDollWavesAndBlinks) {
  Workshop w;
  w.random->fractions = {0.25f};
  // An eighth of a second is exact in binary, which allows the countdown to be compared without a
  // tolerance.
  const float dt = 0.125f;
  for (int i = 0; i < 15; ++i) w.step(InputFrame{}, dt);
  // The countdown began at 2 s, and 15 steps leave 0.125 with the eyes open. The next step reaches
  // 0 and flattens them; the one after passes 0, draws a new interval and opens them again.
  EXPECT_EQ(w.creator.blink, 0.125f);
  EXPECT_EQ(w.creator.preview->eyes->scale(), glm::vec3(1.0f));
  w.step(InputFrame{}, dt);
  EXPECT_EQ(w.creator.preview->eyes->scale(), glm::vec3(1.0f, 0.12f, 1.0f));
  w.step(InputFrame{}, dt);
  EXPECT_EQ(w.creator.blink, 2.5f);  // a new interval from the random source
  EXPECT_EQ(w.creator.preview->eyes->scale(), glm::vec3(1.0f));

  const float t = w.creator.t;
  EXPECT_NEAR(w.creator.preview->armR->eulerAngles().z, -0.32f + 0.06f * std::sin(-2.2f * t), 1e-5f);
  const float s = std::sin(0.7f * t);
  // s is a slow envelope over a fast wave. At s = 1 the arm is raised to 2.3 and swings by 0.4; as
  // s falls to 0 the swing fades and the arm sinks to 2.3 - 2 = 0.3, the hanging angle used for
  // negative s, so the two cases meet without a jump.
  const float z = s >= 0.0f ? 2.3f + 0.4f * std::sin(7.0f * t) * s - 2.0f * (1.0f - s) : 0.3f;
  EXPECT_NEAR(w.creator.preview->armL->eulerAngles().z, z, 1e-5f);

  // The sideways shift grows with the aspect ratio. The camera moves right without turning towards
  // the doll, which puts the doll left of centre and leaves the right side to the panel.
  const float ax = w.aspect * 2.122374f * 0.42f;
  dolltest::expectNear(w.cam.node->position(), Creator::origin + glm::vec3(ax, 1.55f, 5.0f));
  const glm::vec3 front = w.cam.node->worldOrientation() * glm::vec3(0.0f, 0.0f, -1.0f);
  dolltest::expectNear(front, glm::normalize(glm::vec3(0.0f, -0.55f, -5.0f)));
}

TEST(Workshop, ArmHangsWhileTheWaveIsAway) {
  Workshop w;
  // One period of the envelope is 2π / 0.7, about 8.98 s, and its lowest point lies at three
  // quarters of it. Starting 0.01 early makes the step of 0.01 land there, since the clock
  // advances before the arm is posed.
  w.creator.t = 2.0f * math::pi / 0.7f * 0.75f - 0.01f;  // sin(0.7 t) near -1
  w.step(InputFrame{}, 0.01f);
  EXPECT_NEAR(w.creator.preview->armL->eulerAngles().z, 0.3f, 1e-5f);
}

TEST(Workshop, SelectedPartsPulseOnlyOnThePartsAndPaletteRows) {
  Workshop w;
  w.creator.t = 0.2f;  // |sin 6t| well above 0
  auto scaled = [&](Part p) {
    // Meshes have differing base scales, so the pulse is measured as a ratio to the base.
    const Doll::PartMesh& m = w.creator.preview->parts.at(p).front();
    return m.node->scale().y / m.base.y;
  };
  w.creator.part = 1;  // cabeza
  w.step(InputFrame{}, 0.01f);
  // After the step t is 0.21, so |sin 1.26| is about 0.95 and the factor about 1.11.
  const float k = 1.0f + 0.12f * std::abs(std::sin(6.0f * w.creator.t));
  EXPECT_NEAR(scaled(Part::cabeza), k, 1e-5f);
  EXPECT_NEAR(scaled(Part::cuerpo), 1.0f, 1e-6f);

  w.creator.part = 0;
  w.creator.row = Row::palette;
  w.step(InputFrame{}, 0.01f);
  EXPECT_GT(scaled(Part::cuerpo), 1.05f);
  EXPECT_GT(scaled(Part::pieI), 1.05f);
  // As with painting, choosing the whole doll leaves the detail out of the pulse.
  EXPECT_NEAR(scaled(Part::detalle), 1.0f, 1e-6f);

  w.creator.row = Row::mouth;
  w.step(InputFrame{}, 0.01f);
  // Leaving the two rows must restore the exact base scale and not freeze the parts in mid-pulse.
  for (const auto& [part, meshes] : w.creator.preview->parts)
    for (const Doll::PartMesh& m : meshes) EXPECT_EQ(m.node->scale(), m.base);
}

TEST(Workshop, StyleRowsNameEveryCase) {
  Workshop w;
  // Each number is how many cases the style has; adding a case to one of them means changing its
  // number here.
  const std::pair<Row, std::size_t> rows[] = {{Row::body, 5}, {Row::head, 5},  {Row::eyes, 11}, {Row::mouth, 10},
                                              {Row::top, 12}, {Row::hands, 9}, {Row::back, 7}};
  for (const auto& [row, count] : rows) {
    std::set<std::string> seen;
    w.creator.row = row;
    const std::string first = w.creator.label(row);
    // The label is recorded before each step, so count steps visit each case once and end on the
    // first. A set smaller than count would mean that two cases share a label or that the row
    // wraps too early.
    for (std::size_t i = 0; i < count; ++i) {
      seen.insert(w.creator.label(row));
      w.step([](InputFrame& f) { f.rightPressed = true; });
    }
    EXPECT_EQ(seen.size(), count);
    EXPECT_FALSE(seen.contains(""));
    EXPECT_EQ(w.creator.label(row), first);  // round to the first case
  }
  // Rows that do not choose a style have an empty label.
  for (Row row : {Row::name, Row::parts, Row::palette, Row::buttons}) EXPECT_EQ(w.creator.label(row), "");

  DollLook look;
  look.eyes = DollLook::Eyes::ciclope;
  look.mouth = DollLook::Mouth::payaso;
  look.top = DollLook::Top::mono;
  look.back = DollLook::Back::caparazon;
  // This variable hides the helper function named for the rest of the test.
  Workshop named(look);
  // The labels are texts of their own, not the enumerator names: ciclope gains an accent and
  // payaso becomes a longer phrase.
  EXPECT_EQ(named.creator.label(Row::eyes), "Cíclope");
  EXPECT_EQ(named.creator.label(Row::mouth), "Nariz de payaso");
  EXPECT_EQ(named.creator.label(Row::top), "Moño");
  EXPECT_EQ(named.creator.label(Row::back), "Caparazón");
  EXPECT_EQ(named.creator.label(Row::body), "Redondo");
}
