#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "actors/CrackedRock.h"
#include "actors/Sprout.h"
#include "base/Input.h"
#include "player/Player.h"
#include "actors/WeaponPickup.h"
#include "guide/Coach.h"
#include "tests/game/GameRun.h"
#include "tests/guide/TimelineVoice.h"

namespace {

using timeline::TimelineVoice;

// The whole game in pradera, the voice on its real timeline with every line 2 s long.
struct Pradera {
  Pradera() : voice(std::make_shared<TimelineVoice>(2.0f)), run({"--play", "--world", "pradera"}, voice) {}
  Coach& coach() { return run.game.coach(); }
  Player& player() { return *run.game.player; }
  // Frames of 1/20 s until the voice clock reaches t.
  void until(double t) {
    while (voice->now() < t) run.frame(0.05);
  }
  // The child runs off the start island's back edge and falls into the sea.
  void fallOff() { player().place({0.0f, -6.5f, 9.0f}, player().yaw); }

  std::shared_ptr<TimelineVoice> voice;
  gamerun::GameRun run;
};

// The same game with a voice that takes every line and is always idle.
struct Quiet {
  explicit Quiet(const char* world = "pradera") : run({"--play", "--world", world}) {}
  Coach& coach() { return run.game.coach(); }
  Player& player() { return *run.game.player; }
  const std::vector<std::string>& said() const { return run.voice->said; }
  bool saidAny(const std::string& id) const { return std::count(said().begin(), said().end(), id) > 0; }
  gamerun::GameRun run;
};

Level::Stop stop(glm::vec3 p, const char* kind, float r) { return {p, fromRaw<StopKind>(kind).value(), r}; }

}  // namespace

TEST(CoachRoute, FallsOnTheWayBringATipThenACarryToTheNextSafeStop) {
  Pradera w;
  Coach& c = w.coach();
  EXPECT_EQ(w.voice->taken(), std::vector<std::string>{"mundo.pradera"});

  // A fall every 4 s, after the greeting ended.
  std::vector<double> drops;
  for (double t : {4.0, 8.0, 12.0, 16.0}) {
    w.until(t);
    drops.push_back(w.voice->now());
    w.fallOff();
    w.run.frame(0.05);
    if (drops.size() == 2) {
      // The second fall on the way brings the tip for the jump ahead at once, with its cue.
      EXPECT_EQ(c.cue, (Cue{"⬆️", Cue::Button::jump, false}));
      EXPECT_EQ(c.rozi.mode, Rozi::Mode::guide({0.0f, 0.0f, -14.0f}));
    }
  }
  EXPECT_EQ(c.totalFalls, 4);
  w.until(16.8);
  ASSERT_TRUE(c.carrying());
  EXPECT_FALSE(c.cue);
  EXPECT_TRUE(w.player().frozen);

  // Halfway through the flight the child is high above the gap between the two stops.
  const float dur = c.carry->dur;
  EXPECT_NEAR(dur, 18.0f / 7.0f, 0.02f);  // from the respawn point (0, 0, 4) to the stop (0, 0, -14)
  while (c.carry && c.carry->t < dur / 2.0f) w.run.frame(1.0 / 120.0);
  ASSERT_TRUE(c.carry);
  EXPECT_NEAR(w.player().pos.z, -5.0f, 0.15f);
  EXPECT_NEAR(w.player().pos.y, 2.25f, 0.1f);
  EXPECT_NEAR(w.player().pos.x, 0.0f, 0.01f);

  w.until(22.0);
  EXPECT_FALSE(c.carrying());
  EXPECT_EQ(c.reached, 1);
  EXPECT_EQ(c.carries, 1);
  EXPECT_EQ(w.run.game.checkpoint, glm::vec3(0.0f, 0.0f, -14.0f));
  EXPECT_FALSE(w.player().frozen);
  EXPECT_NEAR(w.player().pos.z, -14.0f, 0.01f);
  EXPECT_EQ(w.run.sound->count(Sfx::pop), 5);  // four respawns and the landing

  // What was said and when: the third fall's chatter is within the 12 s cooldown of the first.
  const struct {
    const char* id;
    double at;
  } expected[] = {
      {"mundo.pradera", 0.0},
      {"caida.*", drops[0]},
      {"ayuda.salto", drops[1]},
      {"llevo.*", drops[3] + 0.7},  // once respawned on the ground
      {"llegamos.*", drops[3] + 0.7 + 0.9 + 18.0 / 7.0},
  };
  // The first foe's hint zone speaks too as the child flies over it.
  auto taken = w.voice->taken();
  std::erase(taken, "bichito");
  ASSERT_EQ(taken.size(), std::size(expected));
  for (std::size_t i = 0; i < taken.size(); ++i) {
    SCOPED_TRACE(expected[i].id);
    EXPECT_EQ(taken[i], expected[i].id);
    // Frames of 1/20 s: a fall shows in the frame after the drop.
    EXPECT_NEAR(*w.voice->when(expected[i].id), expected[i].at, 0.1);
  }
  // The pick-up and the flight, from the carry's first step to its landing.
  EXPECT_NEAR(*w.voice->when("llegamos.*") - *w.voice->when("llevo.*"), 0.9 + 18.0 / 7.0, 0.05);
  const auto refused = std::count_if(w.voice->log.begin(), w.voice->log.end(),
                                     [](const auto& s) { return s.id == "caida.*" && !s.taken; });
  EXPECT_EQ(refused, 1);
  // The player is kept safe for 2 s after landing.
  EXPECT_GT(w.player().invuln, 0.0f);
}

TEST(CoachRoute, AChildStuckAtAStopGetsTwoTipsThenIsCarried) {
  Pradera w;
  w.until(125.0);
  const auto& v = *w.voice;
  // The idle line at 30 s; the fairy leads without a second line, since the idle line plays.
  EXPECT_NEAR(*v.when("quieto.*"), 30.0, 0.06);
  EXPECT_FALSE(v.when("seguime.*"));
  std::vector<double> tips;
  for (const auto& s : v.log)
    if (s.taken && s.id == "ayuda.salto") tips.push_back(s.t);
  ASSERT_EQ(tips.size(), 2u);
  EXPECT_NEAR(tips[0], 45.0, 0.06);
  EXPECT_NEAR(tips[1], 80.0, 0.06);
  EXPECT_NEAR(*v.when("llevo.*"), 115.0, 0.06);
  EXPECT_NEAR(*v.when("llegamos.*"), 115.0 + 0.9 + 18.0 / 7.0, 0.06);
  EXPECT_EQ(w.coach().reached, 1);
}

TEST(CoachRoute, IdleTimeCountsOnlyWithoutPlayInput) {
  const struct {
    const char* what;
    InputFrame frame;
    bool idleLine;
  } cases[] = {
      {"nothing", {}, true},
      {"camera held",
       [] {
         InputFrame f;
         f.camRate = {2.2f, 0.0f};
         return f;
       }(),
       true},
      {"a tiny push",
       [] {
         InputFrame f;
         f.move = {0.05f, 0.05f};
         return f;
       }(),
       true},
      {"moving",
       [] {
         InputFrame f;
         f.move = {0.0f, 0.5f};
         return f;
       }(),
       false},
      {"jump held", play::holdJump(), false},
      {"attack",
       [] {
         InputFrame f;
         f.attackPressed = true;
         return f;
       }(),
       false},
      {"weapon",
       [] {
         InputFrame f;
         f.weaponPressed = true;
         return f;
       }(),
       false},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    Quiet q;
    for (int i = 0; i < 3020; ++i) q.coach().update(0.01f, k.frame);
    EXPECT_EQ(q.saidAny("quieto.*"), k.idleLine);
  }
}

TEST(CoachRoute, FallsCountOnlyOnTheWayAndChatterOnlyWhenNoHelpIsDue) {
  // The segment from the start stop (0, 0, 0), radius 7, to the next at (0, 0, -14).
  const struct {
    glm::vec3 lastGround;
    bool onWay;
  } where[] = {
      {{0.0f, 0.0f, 4.0f}, true},    // on the start island
      {{9.4f, 0.0f, -7.0f}, true},   // beside the way, within 7 + 2.5
      {{9.6f, 0.0f, -7.0f}, false},  // farther
      {{0.0f, 0.0f, -23.4f}, true},  // past the next stop, 9.4 from it
      {{0.0f, 0.0f, 9.6f}, false},   // behind the start
  };
  for (const auto& k : where) {
    Quiet q;
    q.coach().lastGround = k.lastGround;
    q.coach().fell();
    EXPECT_EQ(q.coach().falls, k.onWay ? 1 : 0) << k.lastGround.x << " " << k.lastGround.z;
    EXPECT_EQ(q.coach().totalFalls, 1);
  }

  // Falls on the way, one after the other: chatter on odd falls unless help or a carry is due.
  const struct {
    int carries;
    std::vector<bool> chatter;
  } runs[] = {
      {0, {true, false, true, false, false, false}},
      {1, {false, false, false}},
  };
  for (const auto& k : runs) {
    Quiet q;
    q.coach().carries = k.carries;
    q.coach().lastGround = {0.0f, 0.0f, 2.0f};
    for (std::size_t i = 0; i < k.chatter.size(); ++i) {
      const auto before = q.said().size();
      q.coach().fell();
      EXPECT_EQ(q.said().size() > before, k.chatter[i]) << "carries " << k.carries << " fall " << i + 1;
    }
  }

  // Without a route every fall gets a word.
  Quiet none("prueba");
  none.coach().fell();
  EXPECT_EQ(none.said().back(), "caida.*");
}

TEST(CoachRoute, ThresholdsAfterFallsAndWhileStuck) {
  const struct {
    const char* what;
    int carries, falls, helped;
    float helpT, timeHere;
    const char* expected;  // "help", "carry" or "" for nothing
  } cases[] = {
      {"two falls, no help yet", 0, 2, 0, 99.0f, 1.0f, "help"},
      {"two falls, help 5 s ago", 0, 2, 0, 5.0f, 1.0f, ""},
      {"three falls, help already given", 0, 3, 1, 7.0f, 1.0f, ""},
      {"four falls, even after help", 0, 4, 1, 1.0f, 1.0f, "carry"},
      {"after a carry one fall helps", 1, 1, 0, 99.0f, 1.0f, "help"},
      {"after a carry two falls carry", 1, 2, 0, 99.0f, 1.0f, "carry"},
      {"stuck 45 s", 0, 0, 0, 99.0f, 45.5f, "help"},
      {"stuck, help 30 s ago", 0, 0, 1, 30.0f, 80.0f, ""},
      {"stuck 115 s, two helps", 0, 0, 2, 35.5f, 115.0f, "carry"},
      {"stuck 80 s, two helps", 0, 0, 2, 35.5f, 80.0f, "help"},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    Quiet q;
    Coach& c = q.coach();
    q.run.frames(10);  // standing at the spawn
    c.carries = k.carries;
    c.falls = k.falls;
    c.helped = k.helped;
    c.helpT = k.helpT;
    c.timeHere = k.timeHere;
    const int helpedBefore = c.helped;
    c.update(0.001f, InputFrame{});
    EXPECT_EQ(c.carrying(), std::string(k.expected) == "carry");
    EXPECT_EQ(c.helped == helpedBefore + 1, std::string(k.expected) == "help");
  }
}

TEST(CoachRoute, ACarryDueToFallsWaitsForTheGroundAndAChallengeSilencesTheGuide) {
  Quiet q;
  Coach& c = q.coach();
  Player& p = q.player();
  q.run.frames(10);
  c.falls = 4;
  p.hidden = true;
  c.update(0.01f, InputFrame{});
  EXPECT_FALSE(c.carrying());
  p.hidden = false;
  p.grounded = false;
  c.update(0.01f, InputFrame{});
  EXPECT_FALSE(c.carrying());
  EXPECT_EQ(c.falls, 4);

  q.run.game.challengeTime = 10.0f;
  p.grounded = true;
  c.helpT = 99.0f;
  c.timeHere = 200.0f;
  c.update(0.01f, InputFrame{});
  EXPECT_FALSE(c.carrying());
  EXPECT_EQ(c.helped, 0);

  q.run.game.challengeTime.reset();
  c.update(0.01f, InputFrame{});
  EXPECT_TRUE(c.carrying());
  EXPECT_EQ(q.said().back(), "llevo.*");
}

TEST(CoachRoute, ACarryLandsOnTheFirstWideSafeStopAhead) {
  const glm::vec3 o(0.0f);
  const struct {
    const char* what;
    std::vector<Level::Stop> after;  // the stops after the start stop
    int landing;
    float dur;
  } cases[] = {
      {"a wide jump stop", {stop({0, 0, -14}, "salto", 4)}, 1, 2.0f},
      // The island stop stands on the quiet world's first step block, where the doll stands free.
      {"past a moving platform to a wide island",
       {stop({0, 0, -3.5f}, "movil", 1.5f), stop({0, 0, -7}, "salto", 1.3f), stop({0, 1, -21}, "isla", 5)},
       3,
       3.0034f},
      {"past crumbling platforms to the goal",
       {stop({0, 0, -2}, "cae", 3), stop({0, 0, -4}, "cae", 3), stop({0, 0, -50}, "meta", 7)},
       3,
       5.0f},
      {"only small stops: the first after the unsafe ones",
       {stop({0, 0, -3.5f}, "tabla", 4), stop({0, 0, -3.5f}, "salto", 1.2f), stop({0, 0, -9}, "escalon", 1.5f)},
       2,
       1.8f},
      {"an unsafe last stop is taken", {stop({0, 0, -2}, "roca", 4), stop({0, 0, -14}, "puente", 4)}, 2, 2.0f},
      {"a wide stop five beyond is too far",
       {stop({0, 0, -1}, "salto", 1), stop({0, 0, -2}, "salto", 1), stop({0, 0, -3}, "salto", 1),
        stop({0, 0, -4}, "salto", 1), stop({0, 0, -5}, "salto", 1), stop({0, 0, -30}, "isla", 6)},
       1,
       1.8f},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    Quiet q;
    Coach& c = q.coach();
    c.route = {stop(o, "inicio", 7)};
    c.route.insert(c.route.end(), k.after.begin(), k.after.end());
    c.reached = 0;
    q.player().place(o, 0.0f);
    c.startCarry();
    ASSERT_TRUE(c.carry);
    EXPECT_EQ(c.carry->index, k.landing);
    EXPECT_NEAR(c.carry->dur, k.dur, 1e-4f);
    EXPECT_EQ(c.carry->t, -0.9f);
    EXPECT_EQ(c.rozi.mode, Rozi::Mode::carry());
  }
  // At the last stop there is nowhere to go.
  Quiet q;
  q.coach().route = {stop(o, "inicio", 7)};
  q.coach().startCarry();
  EXPECT_FALSE(q.coach().carrying());
}

// Every kind a world builder writes: a wide stop of a kind a carry must not land on (a moving,
// turning, sliding or crumbling platform, a gate) is passed over for the one after it.
TEST(CoachRoute, ACarryNeverLandsOnAnUnsafeKind) {
  const struct {
    const char* kind;
    bool safe;
  } kinds[] = {{"inicio", true},    {"meta", true},   {"salto", true},    {"isla", true},    {"escalon", true},
               {"planeo", true},    {"hongo", true},  {"cae", false},     {"arena", true},   {"movil", false},
               {"ascensor", false}, {"tabla", false}, {"tobogan", false}, {"puente", false}, {"desafio", true},
               {"arma", true},      {"roca", false},  {"fuego", false},   {"diana", true},   {"brote", false}};
  for (const auto& k : kinds) {
    SCOPED_TRACE(k.kind);
    Quiet q;
    Coach& c = q.coach();
    c.route = {stop({0, 0, 0}, "inicio", 7), stop({0, 0, -14}, k.kind, 4), stop({0, 0, -28}, "isla", 5)};
    c.reached = 0;
    q.player().place({0, 0, 0}, 0.0f);
    c.startCarry();
    ASSERT_TRUE(c.carry);
    EXPECT_EQ(c.carry->index, k.safe ? 1 : 2);
  }
}

TEST(CoachRoute, WeaponAdviceAtEachGate) {
  enum class Has { none, owned, selected };
  const struct {
    const char* gate;
    Weapon weapon;
    Has has;
    std::vector<std::string> said;
    std::optional<Cue::Button> button;
    float cueT;
  } cases[] = {
      {"roca", Weapon::martillo, Has::none, {"falta.martillo"}, std::nullopt, 7.0f},
      {"roca", Weapon::martillo, Has::owned, {"elegi.martillo", "arma.cambiar"}, Cue::Button::switchWeapon, 9.0f},
      {"roca", Weapon::martillo, Has::selected, {"necesita.roca", "arma.usar"}, Cue::Button::weapon, 8.0f},
      {"fuego", Weapon::agua, Has::none, {"falta.agua"}, std::nullopt, 7.0f},
      {"fuego", Weapon::agua, Has::selected, {"necesita.fuego", "arma.usar"}, Cue::Button::weapon, 8.0f},
      {"diana", Weapon::honda, Has::none, {"falta.honda"}, std::nullopt, 7.0f},
      {"diana", Weapon::honda, Has::owned, {"elegi.honda", "arma.cambiar"}, Cue::Button::switchWeapon, 9.0f},
      {"diana", Weapon::honda, Has::selected, {"necesita.diana", "arma.usar"}, Cue::Button::weapon, 8.0f},
      {"brote", Weapon::agua, Has::owned, {"elegi.agua", "arma.cambiar"}, Cue::Button::switchWeapon, 9.0f},
      {"brote", Weapon::agua, Has::selected, {"necesita.brote", "arma.usar"}, Cue::Button::weapon, 8.0f},
  };
  const glm::vec3 gateAt(0.0f, 0.0f, -10.0f);
  for (const auto& k : cases) {
    SCOPED_TRACE(std::string(k.gate) + " " + std::string(rawValue(k.weapon)));
    Quiet q;
    Coach& c = q.coach();
    Gear& gear = q.player().gear;
    gear.owned = {Weapon::giro};
    if (k.has != Has::none) gear.owned.push_back(k.weapon);
    gear.current = k.has == Has::selected ? k.weapon : Weapon::giro;
    c.route = {stop({0, 0, 0}, "inicio", 7), stop(gateAt, k.gate, 3)};
    const auto before = q.said().size();
    c.help(c.route[1]);
    EXPECT_EQ(std::vector<std::string>(q.said().begin() + static_cast<long>(before), q.said().end()), k.said);
    ASSERT_TRUE(c.cue);
    EXPECT_EQ(c.cue->icon, std::string(icon(k.weapon)));
    EXPECT_EQ(c.cue->button, k.button);
    EXPECT_EQ(c.cueT, k.cueT);
    EXPECT_EQ(c.rozi.mode, Rozi::Mode::guide(gateAt));
    EXPECT_EQ(c.guideT, 8.0f);
  }
}

TEST(CoachRoute, GateHelpLeadsToAPickupAndKnowsWhatBlocksTheWay) {
  // Without the hammer, with one lying in the world: the fairy leads to it.
  Quiet q;
  Coach& c = q.coach();
  auto hammer = std::make_shared<WeaponPickup>(glm::vec3(5.0f, 0.0f, 3.0f), Weapon::martillo);
  q.run.game.level->add(hammer, {});
  c.route = {stop({0, 0, 0}, "inicio", 7), stop({0, 0, -10}, "roca", 3)};
  c.help(c.route[1]);
  EXPECT_EQ(c.rozi.mode, Rozi::Mode::guide({5.0f, 0.0f, 3.0f}));
  EXPECT_EQ(c.guideT, 9.0f);

  // Standing at a fire, the tip is about the fire, whatever comes next.
  c.route = {stop({0, 0, 0}, "fuego", 7), stop({0, 0, -10}, "salto", 3)};
  c.help(c.route[1]);
  EXPECT_EQ(q.said().back(), "falta.agua");

  // A bloomed sprout ahead: climb it.
  auto sprout = std::make_shared<Sprout>(glm::vec3(0.0f, 0.0f, -10.0f), 4.0f, 0x7CD65A);
  sprout->bloomed = true;
  q.run.game.level->add(sprout, {});
  c.route = {stop({0, 0, 0}, "inicio", 7), stop({0, 0, -10}, "brote", 3)};
  c.help(c.route[1]);
  EXPECT_EQ(q.said().back(), "brote.subir");
  EXPECT_EQ(c.cue, (Cue{"⬆️", Cue::Button::jump, false}));

  // A flying foe needs no word when the slingshot is missing.
  const auto before = q.said().size();
  c.weaponHelp(Weapon::honda, "volador", false);
  EXPECT_EQ(q.said().size(), before);
}

TEST(CoachRoute, HelpLinesAndCuesByStopKind) {
  using B = Cue::Button;
  const struct {
    const char* kind;
    const char* line;
    std::optional<Cue> cue;
  } cases[] = {
      {"salto", "ayuda.salto", Cue{"⬆️", B::jump, false}},
      {"isla", "ayuda.isla", Cue{"⬆️", B::jump, false}},
      {"escalon", "ayuda.escalon", Cue{"⬆️", B::jump, false}},
      {"planeo", "ayuda.planeo", Cue{"🥞", B::jump, true}},
      {"hongo", "ayuda.hongo", Cue{"🍄", B::jump, true}},
      {"cae", "ayuda.cae", Cue{"🏃", B::move, false}},
      {"arena", "ayuda.arena", Cue{"🌀", B::spin, false}},
      {"movil", "ayuda.movil", Cue{"⏳", std::nullopt, false}},
      {"ascensor", "ayuda.ascensor", Cue{"⏳", std::nullopt, false}},
      {"tabla", "ayuda.tabla", Cue{"⏳", std::nullopt, false}},
      {"desafio", "ayuda.desafio", Cue{"⬆️", B::jump, false}},
      {"meta", "ayuda.meta", Cue{"⬆️", B::jump, false}},
      {"arma", "ayuda.arma", Cue{"⬆️", B::jump, false}},
      {"tobogan", "ayuda.tobogan", std::nullopt},
      {"puente", "ayuda.puente", std::nullopt},
      {"inicio", "ayuda.camino", std::nullopt},  // no line of its own
  };
  Pradera w;
  Coach& c = w.coach();
  for (const auto& k : cases) {
    SCOPED_TRACE(k.kind);
    w.voice->stop();
    c.route = {stop({0, 0, 0}, "inicio", 7), stop({0, 0, -10}, k.kind, 3)};
    c.help(c.route[1]);
    EXPECT_EQ(w.voice->log.back().id, k.line);
    EXPECT_TRUE(w.voice->log.back().taken);
    EXPECT_EQ(w.voice->log.back().prio, VoicePrio::high);
    EXPECT_EQ(c.cue, k.cue);
    EXPECT_EQ(c.cueT, 7.0f);
    EXPECT_EQ(c.rozi.mode, Rozi::Mode::guide({0.0f, 0.0f, -10.0f}));
    EXPECT_EQ(c.guideT, 8.0f);
  }
}

TEST(CoachRoute, ReachingStops) {
  Quiet q;
  Coach& c = q.coach();
  Player& p = q.player();
  Level& level = *q.run.game.level;
  // The goal line once per world visit, the fairy flying to the star's mark.
  c.advance(17);
  EXPECT_EQ(q.said().back(), "meta.ver");
  EXPECT_EQ(c.rozi.mode, Rozi::Mode::guide(level.marks.at(Mark::meta)));
  EXPECT_EQ(c.guideT, 6.0f);
  c.advance(17);
  EXPECT_EQ(std::count(q.said().begin(), q.said().end(), "meta.ver"), 1);

  // Stops may be skipped forwards, never revisited.
  c.reached = 2;
  p.place({6.0f, 3.0f, -54.0f}, 0.0f);
  q.run.frames(20);
  EXPECT_EQ(c.reached, 7);
  p.place({6.0f, 3.0f, -32.0f}, 0.0f);
  q.run.frames(20);
  EXPECT_EQ(c.reached, 7);

  // A weapon stop with a pickup still lying there, and one whose pickup was taken.
  c.route = {stop({0, 0, 0}, "inicio", 7), stop({0, 0, 4}, "arma", 3)};
  c.reached = 0;
  auto pickup = std::make_shared<WeaponPickup>(glm::vec3(2.0f, 0.0f, 4.0f), Weapon::honda);
  level.add(pickup, {});
  c.advance(1);
  EXPECT_EQ(q.said().back(), "arma.ver");
  EXPECT_EQ(c.rozi.mode, Rozi::Mode::guide({2.0f, 0.0f, 4.0f}));
  pickup->dead = true;
  const auto before = q.said().size();
  c.advance(1);
  EXPECT_EQ(q.said().size(), before);
}

TEST(CoachRoute, DistanceToASegmentIsHorizontal) {
  const struct {
    glm::vec3 q, a, b;
    float d;
  } cases[] = {
      {{3, 5, 2}, {0, 0, 0}, {0, 0, 10}, 3.0f},                        // beside the middle, height ignored
      {{0, 0, -4}, {0, 0, 0}, {0, 0, 10}, 4.0f},                       // before a
      {{3, 0, 14}, {0, 0, 0}, {0, 0, 10}, 5.0f},                       // beyond b
      {{3, 0, 4}, {1, 0, 1}, {1, 9, 1}, std::hypot(2.0f, 3.0f)},       // a vertical segment: from a
      {{4, 0, 0}, {1, 0, 1}, {1.005f, 0, 1}, std::hypot(3.0f, 1.0f)},  // shorter than 0.01
  };
  for (const auto& k : cases) EXPECT_NEAR(distToSegment(k.q, k.a, k.b), k.d, 1e-3f);
}

TEST(CoachRoute, AGateNearTheChildAsksForItsWeaponEvery30Seconds) {
  // The test field's cracked rock stands at (0, 0, -13); its advice reaches 6.6 around it. The
  // field's other foes and gates would ask for their own weapons: only the rock stays.
  auto voice = std::make_shared<TimelineVoice>(2.0f);
  gamerun::GameRun run({"--play", "--world", "prueba"}, voice);
  Game& g = run.game;
  Coach& c = g.coach();
  std::erase_if(g.level->actors, [](const std::shared_ptr<Actor>& a) { return !dynamic_cast<CrackedRock*>(a.get()); });
  run.until([&] { return voice->idle(); }, 5.0);
  g.player->place({0.0f, 0.0f, -8.0f}, 0.0f);
  const double near = voice->now();
  run.until([&] { return voice->now() > near + 31.0; }, 40.0, 0.05);
  std::vector<double> asked;
  for (const auto& s : voice->log)
    if (s.taken && s.id == "falta.martillo") asked.push_back(s.t - near);
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_NEAR(asked[0], 0.0, 0.06);
  EXPECT_NEAR(asked[1], 30.0, 0.06);
  EXPECT_EQ(voice->log.back().cooldown, 30.0f);

  // Owned but not in hand, then in hand.
  run.until([&] { return voice->idle(); }, 5.0, 0.05);
  g.player->gear.owned = {Weapon::giro, Weapon::martillo};
  const double owned = voice->now();
  run.frame(0.05);
  EXPECT_EQ(voice->takenSince(owned), (std::vector<std::string>{"elegi.martillo", "arma.cambiar"}));
  EXPECT_EQ(c.cue, (Cue{"🔨", Cue::Button::switchWeapon, false}));
  run.until([&] { return voice->idle(); }, 8.0, 0.05);
  g.player->gear.current = Weapon::martillo;
  const double held = voice->now();
  run.frame(0.05);
  EXPECT_EQ(voice->takenSince(held), (std::vector<std::string>{"necesita.roca", "arma.usar"}));
  EXPECT_EQ(c.cue, (Cue{"🔨", Cue::Button::weapon, false}));
}
