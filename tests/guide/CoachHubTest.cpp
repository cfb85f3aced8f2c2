/*
 * Checks what the fairy says and where she leads on the hub, on entering a world, and at events
 * such as a new star, weapon or friend. Most cases prepare a save, build a real game on it, forget
 * the lines spoken at the start and call the Coach directly, then compare the exact list of voice
 * lines with its target, route and cue. Where timing matters, a TimelineVoice replaces the plain
 * one, so that lines take time and can be refused. Expected places on the hub are written out as
 * numbers, so a change to its terrain or paths has to be repeated here.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "actors/Portal.h"
#include "base/Input.h"
#include "player/Player.h"
#include "guide/Coach.h"
#include "tests/game/GameRun.h"
#include "tests/guide/TimelineVoice.h"
#include "worlds/Worlds.h"

namespace {

using timeline::TimelineVoice;

// The real hub's ground, worked out from its height function: the plaza's pads under the portals
// stand at 0.6, the hilltop H(24, 12) = 6.279295, the bouncer's foot H(-22, 4) = 0.578319 and the
// challenge's stand H(-9, 11) = 0.595009.
constexpr float hilltop = 6.279295f, bouncer = 0.578319f, challenge = 0.595009f;
// Numbered like the branches they open: 0 is the green one, 1 the warm one and 2 the cold one.
const glm::vec3 portal0{-13.0f, 0.6f, -20.0f}, portal1{0.0f, 0.6f, -25.0f}, portal2{13.0f, 0.6f, -20.0f};

// The expected form of a route stop. The kind is held as its text name, so it is compared with
// rawValue of the real stop's kind.
struct Stop {
  glm::vec3 p;
  const char* kind;
  float r;
};
// The hub's path to each of its friends, as its builder lays them out.
const std::map<std::string, std::vector<Stop>> hubPaths{
    {"hub-0",
     {{{24.0f, hilltop, 12.0f}, "salto", 3.0f},
      {{29.5f, hilltop + 1.3f, 17.0f}, "salto", 1.2f},
      {{33.0f, hilltop + 2.6f, 21.5f}, "salto", 1.2f},
      {{31.0f, hilltop + 3.9f, 26.0f}, "salto", 1.2f},
      {{26.5f, hilltop + 4.6f, 29.5f}, "salto", 2.4f}}},
    {"hub-1", {{{-22.0f, bouncer, 4.0f}, "salto", 1.2f}, {{-27.5f, bouncer + 6.6f, -1.5f}, "hongo", 2.6f}}},
    {"hub-2", {{{-9.0f, challenge, 11.0f}, "desafio", 1.5f}}},
};

// Heights come from constants rounded to six decimals, so positions are compared to within 1e-4
// and not exactly.
void expectNear(glm::vec3 got, glm::vec3 wanted) {
  EXPECT_NEAR(got.x, wanted.x, 1e-4f);
  EXPECT_NEAR(got.y, wanted.y, 1e-4f);
  EXPECT_NEAR(got.z, wanted.z, 1e-4f);
}
// Two empty values count as equal. The ASSERT leaves this helper when only one of them is set,
// before either is dereferenced; the calling test carries on.
void expectNear(std::optional<glm::vec3> got, std::optional<glm::vec3> wanted) {
  ASSERT_EQ(got.has_value(), wanted.has_value());
  if (got) expectNear(*got, *wanted);
}
void expectRoute(const std::vector<Level::Stop>& route, const std::vector<Stop>& wanted) {
  // Must come before the loop, which indexes route by the length of wanted.
  ASSERT_EQ(route.size(), wanted.size());
  for (std::size_t i = 0; i < wanted.size(); ++i) {
    SCOPED_TRACE(i);
    expectNear(route[i].p, wanted[i].p);
    EXPECT_EQ(rawValue(route[i].kind), wanted[i].kind);
    EXPECT_EQ(route[i].r, wanted[i].r);
  }
}

// Gives the names of all worlds in the listed branches, plus the first alsoOfNext worlds of the
// branch after the last one listed. worldsOf({0, 1}, 9) is the whole of branches 0 and 1 and nine
// worlds of branch 2. A count above zero needs such a next branch to exist.
std::set<std::string> worldsOf(std::initializer_list<int> branches, int alsoOfNext = 0) {
  std::set<std::string> done;
  // Starting at -1 makes the next branch number 0 when the list is empty.
  int last = -1;
  for (int b : branches) {
    for (WorldID w : Worlds::branches[static_cast<std::size_t>(b)]) done.insert(std::string(rawValue(w)));
    last = b;
  }
  for (int i = 0; i < alsoOfNext; ++i)
    done.insert(
        std::string(rawValue(Worlds::branches[static_cast<std::size_t>(last + 1)][static_cast<std::size_t>(i)])));
  return done;
}

// Marks the intro, the tutorial and the ending as already seen, so that what is heard depends on
// the worlds and friends passed in and not on those scenes.
SaveData progress(std::set<std::string> completed, std::set<std::string> rescued) {
  SaveData s;
  s.intro = true;
  s.tutorial = true;
  s.ending = true;
  s.look = DollLook::dovidu;
  s.completed = std::move(completed);
  s.rescued = std::move(rescued);
  return s;
}

// The game on the real hub with a save, its greeting forgotten.
struct Hub {
  // Building the game already makes the fairy greet. Those lines are dropped here, so said() holds
  // only what the test itself sets off.
  explicit Hub(const SaveData& save, std::vector<std::string> extra = {})
      : run(args(std::move(extra)), nullptr, &save) {
    run.voice->said.clear();
  }
  // Static because it supplies the arguments for run before that member exists.
  static std::vector<std::string> args(std::vector<std::string> extra) {
    std::vector<std::string> a{"--play", "--world", "hub"};
    a.insert(a.end(), extra.begin(), extra.end());
    return a;
  }
  Coach& coach() { return run.game.coach(); }
  const std::vector<std::string>& said() const { return run.voice->said; }
  gamerun::GameRun run;
};

}  // namespace

// The choice follows from worlds and friends together: with the green branch done the warm portal
// asks for 3 friends, and with two branches done the cold one asks for 6. While friends are
// missing, she leads to the first one waiting on the hub, or, if those are all rescued, back to
// the portal of the first branch, where friends may remain.
TEST(CoachHub, TheFairyLeadsToTheNextPortalOrAFriendStillToRescue) {
  const struct {
    const char* what;
    SaveData save;
    std::vector<std::string> said;
    std::optional<glm::vec3> target;
    const char* path;  // the hub path taken as the route, if any
  } cases[] = {
      {"fresh: the green portal opens with no friends",
       progress({}, {}),
       {"isla.hola", "isla.portal.verde"},
       portal0,
       nullptr},
      {"green done, 2 friends of 3: the first hub friend still waiting",
       progress(worldsOf({0}), {"hub-0", "pradera-1"}),
       {"isla.hola", "isla.faltan"},
       glm::vec3(-22.0f, bouncer, 4.0f),
       "hub-1"},
      {"green done, 3 friends: the warm portal",
       progress(worldsOf({0}), {"hub-0", "pradera-1", "bosque-0"}),
       {"isla.hola", "isla.portal.calido"},
       portal1,
       nullptr},
      {"two branches done, every hub friend rescued, 5 of 6: friends in the worlds",
       progress(worldsOf({0, 1}), {"hub-0", "hub-1", "hub-2", "playa-0", "playa-1"}),
       {"isla.hola", "isla.faltan.mundos"},
       portal0,
       nullptr},
      {"nearly finished: the cold portal",
       progress(worldsOf({0, 1}, 9), {"hub-0", "hub-1", "hub-2", "playa-0", "playa-1", "nieve-0"}),
       {"isla.hola", "isla.portal.frio"},
       portal2,
       nullptr},
      {"everything done: nowhere to lead",
       progress(worldsOf({0, 1, 2}), {"hub-0"}),
       {"isla.hola"},
       std::nullopt,
       nullptr},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    Hub h(k.save);
    Coach& c = h.coach();
    // No world of origin and nothing finished: the arrival of a game that starts on the hub.
    c.arrived(std::nullopt, false);
    EXPECT_EQ(h.said(), k.said);
    expectNear(c.hubTarget, k.target);
    // Only a hub friend has a path to follow; a portal is led to directly, so its route must be
    // empty.
    expectRoute(c.route, k.path ? hubPaths.at(k.path) : std::vector<Stop>{});
    if (k.target) {
      ASSERT_EQ(c.rozi.mode, Rozi::Mode::guide(*c.hubTarget));
      EXPECT_EQ(c.guideT, 10.0f);
    } else {
      EXPECT_EQ(c.rozi.mode, Rozi::Mode::follow());
    }
    // The fairy starts beside the child.
    EXPECT_EQ(c.rozi.pos, h.run.game.player->pos + glm::vec3(1.0f, 0.42f + 1.4f, 1.0f));
  }
}

TEST(CoachHub, AlongAHubFriendsPathTheRouteAdvancesAndEnds) {
  Hub h(progress(worldsOf({0}), {"hub-0"}));
  Coach& c = h.coach();
  Player& p = *h.run.game.player;
  // Green is done with one friend rescued, so the warm portal stays shut and the path to hub-1,
  // the next friend waiting, becomes the route.
  c.arrived(WorldID::arcoiris, false);
  ASSERT_EQ(c.route.size(), 2u);
  EXPECT_EQ(c.reached, -1);
  // The coach is updated on its own here, with no game frame to move the player, so the position
  // and the contact with the ground are set by hand.
  p.grounded = true;
  // Near the first stop but not on it: 0.5 off along z and about 0.42 above, well inside its
  // radius of 1.2. The stop counts as reached and the fairy turns to the next one.
  p.pos = {-22.0f, 1.0f, 4.5f};
  c.update(0.01f, InputFrame{});
  EXPECT_EQ(c.reached, 0);
  expectNear(c.rozi.ahead, glm::vec3(-27.5f, bouncer + 6.6f, -1.5f));
  // About 0.7 to the side of the last stop, whose radius is 2.6. Reaching it ends the path, so the
  // route, the target and the point ahead must all be cleared.
  p.pos = {-27.0f, 7.6f, -1.0f};
  c.update(0.01f, InputFrame{});
  EXPECT_TRUE(c.route.empty());
  EXPECT_FALSE(c.hubTarget);
  EXPECT_FALSE(c.rozi.ahead);

  // Standing idle on the hub without a path: the idle line renews the guidance.
  h.run.voice->said.clear();
  // 3010 steps of 0.01 make 30.1 seconds, enough for the idle line. Walking the path has not
  // rescued the friend, so the renewed guidance still says that friends are missing.
  for (int i = 0; i < 3010; ++i) c.update(0.01f, InputFrame{});
  EXPECT_EQ(h.said(), (std::vector<std::string>{"quieto.*", "isla.faltan"}));
}

// With the green branch done and fewer than the three friends the warm portal asks for, the fairy
// takes the path to the first hub friend still waiting; standing on each stop in turn moves her on
// to the next, and the last one ends the path.
TEST(CoachHub, TheRealHubsPathsLeadToEachFriendStopByStop) {
  // The last case has hub-1 rescued but not hub-0: the friend chosen is the first one missing in
  // order, not the one after the latest rescue.
  const struct {
    std::set<std::string> rescued;
    const char* path;
  } cases[] = {{{}, "hub-0"}, {{"hub-0"}, "hub-1"}, {{"hub-0", "hub-1"}, "hub-2"}, {{"hub-1"}, "hub-0"}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.path);
    Hub h(progress(worldsOf({0}), k.rescued));
    Coach& c = h.coach();
    Player& p = *h.run.game.player;
    c.arrived(std::nullopt, false);
    EXPECT_EQ(h.said(), (std::vector<std::string>{"isla.hola", "isla.faltan"}));
    const std::vector<Stop>& path = hubPaths.at(k.path);
    expectRoute(c.route, path);
    expectNear(c.hubTarget, path.front().p);
    EXPECT_EQ(c.reached, -1);
    p.grounded = true;
    for (std::size_t i = 0; i < path.size(); ++i) {
      SCOPED_TRACE(i);
      p.pos = path[i].p + glm::vec3(0.0f, 0.05f, 0.0f);
      c.update(0.01f, InputFrame{});
      // After the last stop the route is gone, so reached and ahead are checked only for the stops
      // before it. hub-2 has a single stop and skips these checks altogether.
      if (i + 1 < path.size()) {
        EXPECT_EQ(c.reached, static_cast<int>(i));
        expectNear(c.rozi.ahead, path[i + 1].p);
      }
    }
    EXPECT_TRUE(c.route.empty());
    EXPECT_FALSE(c.hubTarget);
  }
}

TEST(CoachHub, GreetingsOnArrival) {
  const auto& green = Worlds::branches[0];
  const auto& warm = Worlds::branches[1];
  const auto& cold = Worlds::branches[2];
  // The order of the lines is greeting, branch finished, guidance. The branch line needs the
  // finished flag: coming from the same last world without having completed it gives only the
  // greeting and the guidance. With all three branches finished, the greeting stands alone.
  const struct {
    const char* what;
    SaveData save;
    std::optional<WorldID> from;
    bool finished;
    std::vector<std::string> said;
  } cases[] = {
      {"the game starts here", progress({}, {}), std::nullopt, false, {"isla.hola", "isla.portal.verde"}},
      {"back from a world", progress({}, {}), green[0], false, {"isla.volver.*", "isla.portal.verde"}},
      {"the first branch finished",
       progress(worldsOf({0}), {}),
       green[9],
       true,
       {"isla.volver.*", "rama.1", "isla.faltan"}},
      {"the second branch finished",
       progress(worldsOf({0, 1}), {"hub-0", "hub-1", "hub-2"}),
       warm[9],
       true,
       {"isla.volver.*", "rama.2", "isla.faltan.mundos"}},
      {"left the last world without finishing it",
       progress(worldsOf({0}), {}),
       green[9],
       false,
       {"isla.volver.*", "isla.faltan"}},
      {"all three finished: the ending takes over",
       progress(worldsOf({0, 1, 2}), {}),
       cold[9],
       true,
       {"isla.volver.*"}},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    Hub h(k.save);
    h.coach().arrived(k.from, k.finished);
    EXPECT_EQ(h.said(), k.said);
  }
}

TEST(CoachHub, ArrivingInABranchWorld) {
  for (bool done : {false, true}) {
    SCOPED_TRACE(done);
    SaveData save = progress(done ? std::set<std::string>{"pradera"} : std::set<std::string>{}, {});
    gamerun::GameRun run({"--play", "--world", "pradera"}, nullptr, &save);
    // arrived is not called here, and the voice is not emptied: what is checked is the arrival
    // that the game makes by itself while it is built.
    Coach& c = run.game.coach();
    EXPECT_EQ(run.voice->said, std::vector<std::string>{done ? "mundo.repetido" : "mundo.pradera"});
    // A world visited again: the fairy shows the way to the next world's portal.
    EXPECT_EQ(c.rozi.mode, done ? Rozi::Mode::guide(run.game.level->marks.at(Mark::plaza)) : Rozi::Mode::follow());
    EXPECT_EQ(c.route.size(), 18u);
    EXPECT_EQ(c.helpT, 99.0f);
  }
}

TEST(CoachHub, TheTutorialsLastStepLeadsToTheOpenPortalSilently) {
  SaveData fresh;
  fresh.intro = true;
  fresh.look = DollLook::dovidu;
  Hub h(fresh, {"--paso", "6"});
  Coach& c = h.coach();
  // The lines spoken while the game was built were dropped by Hub, so the step is started by hand
  // to hear its lines from the beginning.
  c.start(Coach::Step::portal);
  EXPECT_EQ(h.said(), (std::vector<std::string>{"tuto.portales", "tuto.pausa"}));
  expectNear(c.hubTarget, portal0);
  ASSERT_TRUE(c.hubTarget);
  EXPECT_EQ(c.rozi.mode, Rozi::Mode::guide(*c.hubTarget));
  // Her errand does not time out while the step runs, and no idle line comes.
  for (int i = 0; i < 4000; ++i) c.update(0.01f, InputFrame{});
  // The loop above lasts 40 seconds, longer than the 10 an ordinary errand is given and longer
  // than the 30.1 that bring an idle line elsewhere, so neither can still be about to happen.
  EXPECT_EQ(c.rozi.mode, Rozi::Mode::guide(*c.hubTarget));
  EXPECT_EQ(h.said().size(), 2u);
}

// The first star and every fifth one up to 25 have a line of their own after the usual one. The
// counts 2, 6 and 30 check that their neighbours, and the full set, have none.
TEST(CoachHub, StarMilestones) {
  const struct {
    int stars;
    std::vector<std::string> said;
  } cases[] = {
      {1, {"completo.*", "estrella.primera"}},
      {2, {"completo.*"}},
      {5, {"completo.*", "estrellas.5"}},
      {6, {"completo.*"}},
      {10, {"completo.*", "estrellas.10"}},
      {15, {"completo.*", "estrellas.15"}},
      {20, {"completo.*", "estrellas.20"}},
      {25, {"completo.*", "estrellas.25"}},
      {30, {"completo.*"}},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.stars);
    gamerun::GameRun run;
    Coach& c = run.game.coach();
    const auto& all = Worlds::all();
    // Worlds are written straight into the save, so the count is right without playing them or
    // setting off their own celebrations.
    for (int i = 0; i < k.stars; ++i)
      run.game.save.completed.insert(std::string(rawValue(all[static_cast<std::size_t>(i)])));
    run.voice->said.clear();
    // An old cue is left in place to show that completing a world removes it.
    c.cue = Cue{"x", std::nullopt, false};
    c.completed();
    EXPECT_EQ(run.voice->said, k.said);
    EXPECT_FALSE(c.cue);
    EXPECT_EQ(c.cueT, 7.0f);
  }
}

TEST(CoachHub, TheFifthStarInTheRealGame) {
  // Four worlds done before; pradera's star is the fifth: the greeting is cut, the lines follow each other.
  SaveData save = progress({"bosque", "jardin", "selva", "pantano"}, {});
  // Every line takes 2 seconds on this voice, which makes the start of the following line
  // predictable.
  auto voice = std::make_shared<TimelineVoice>(2.0f);
  gamerun::GameRun run({"--play", "--world", "pradera"}, voice, &save);
  // Lets the greeting get under way, so that there is a line to cut off when the star is taken.
  run.frames(30);
  const double at = voice->now();
  ASSERT_TRUE(run.game.completeWorld(run.game.player->pos));
  run.until([&] { return run.game.state() != Game::State::celebrate; }, 20.0);
  EXPECT_EQ(voice->takenSince(at), (std::vector<std::string>{"completo.*", "estrellas.5"}));
  EXPECT_NEAR(*voice->began("completo.*"), at, 1e-9);
  // The second line waits for the first to end, 2 seconds, and then for a pause of 0.35. The 0.02
  // allowed is there because lines start on a frame and not at an exact instant.
  EXPECT_NEAR(*voice->began("estrellas.5") - at, 2.0 + 0.35, 0.02);
}

// The line about switching weapons comes only once there are at least three: martillo makes two,
// so it is left out, while honda makes three and linterna four. The cue shows the icon of the new
// weapon with the weapon button.
TEST(CoachHub, NewWeapons) {
  const struct {
    std::vector<Weapon> owned;
    Weapon w;
    std::vector<std::string> said;
  } cases[] = {
      {{Weapon::giro}, Weapon::martillo, {"arma.martillo", "arma.usar"}},
      {{Weapon::giro, Weapon::martillo}, Weapon::honda, {"arma.honda", "arma.usar", "arma.cambiar"}},
      {{Weapon::giro, Weapon::agua, Weapon::honda}, Weapon::linterna, {"arma.linterna", "arma.usar", "arma.cambiar"}},
  };
  for (const auto& k : cases) {
    gamerun::GameRun run;
    run.game.player->gear.owned = k.owned;
    run.voice->said.clear();
    run.game.giveWeapon(k.w);
    EXPECT_EQ(run.voice->said, k.said);
    EXPECT_EQ(run.game.coach().cue, (Cue{std::string(icon(k.w)), Cue::Button::weapon, false}));
    EXPECT_EQ(run.game.coach().cueT, 9.0f);
  }
}

TEST(CoachHub, AFriendInViewIsAnnouncedOncePerVisit) {
  auto voice = std::make_shared<TimelineVoice>(2.0f);
  gamerun::GameRun run({"--play", "--world", "pradera"}, voice);
  Coach& c = run.game.coach();
  // The log also holds requests the voice turned down, so only those marked as taken count as
  // announced.
  auto announced = [&] {
    return std::count_if(voice->log.begin(), voice->log.end(),
                         [](const auto& s) { return s.id == "amigo.ver" && s.taken; });
  };
  // Waits for the greeting to end, so that it cannot be the reason for a refusal.
  run.until([&] { return voice->idle(); }, 5.0);
  c.friendNear("pradera-0");
  c.friendNear("pradera-0");
  EXPECT_EQ(announced(), 1);
  // Another friend while the line cools down stays unannounced up to 40 s after the first line, and
  // is announced after that.
  run.until([&] { return voice->idle(); }, 5.0);
  c.friendNear("pradera-1");
  // A friend whose line was refused must not be noted as seen, or the announcement would never
  // come once the voice accepts it again.
  EXPECT_FALSE(c.seen.contains("pradera-1"));
  const double first = *voice->when("amigo.ver");
  run.until([&] { return voice->now() > first + 39.9; }, 60.0);
  c.friendNear("pradera-1");
  EXPECT_FALSE(c.seen.contains("pradera-1"));
  EXPECT_EQ(announced(), 1);
  // Together with the wait to 39.9 above, this places the end of the cooldown around 40 seconds,
  // counted from the first line.
  run.until([&] { return voice->now() > first + 40.05; }, 60.0);
  c.friendNear("pradera-1");
  // pradera-0 was announced earlier in this visit, so the count rises by one, for pradera-1, and
  // not by two.
  c.friendNear("pradera-0");
  EXPECT_EQ(announced(), 2);
  EXPECT_TRUE(c.seen.contains("pradera-1"));
  for (const auto& said : voice->log)
    if (said.id == "amigo.ver") {
      EXPECT_EQ(said.prio, VoicePrio::normal);
      EXPECT_EQ(said.cooldown, 40.0f);
    }
  // A new visit forgets them.
  c.arrived(std::nullopt, false);
  EXPECT_TRUE(c.seen.empty());
}

// An open portal names its branch. A locked one speaks of missing friends, and which line is used
// depends on whether any of the three hub friends still waits. The portal to prueba belongs to no
// branch and stays silent.
TEST(CoachHub, PortalLinesOnTheHubOnly) {
  const struct {
    const char* what;
    WorldID target;
    bool unlocked;
    std::set<std::string> rescued;
    std::vector<std::string> said;
  } cases[] = {
      {"open green", WorldID::bosque, true, {}, {"camino.verde"}},
      {"open warm", WorldID::playa, true, {}, {"camino.calido"}},
      {"open cold", WorldID::galaxia, true, {}, {"camino.frio"}},
      {"locked, hub friends waiting", WorldID::playa, false, {"hub-0", "hub-2"}, {"isla.faltan"}},
      {"locked, hub friends all rescued", WorldID::nieve, false, {"hub-0", "hub-1", "hub-2"}, {"isla.faltan.mundos"}},
      {"a portal to no branch", WorldID::prueba, true, {}, {}},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    Hub h(progress({}, k.rescued));
    // Built by hand and never added to the level; the cases vary only its destination and whether
    // it is open.
    Portal portal({0, 0, -10}, k.target, "", 0xFFFFFF, 3, k.unlocked, false, 0.0f, 1.0f, std::nullopt, std::nullopt,
                  std::nullopt);
    h.coach().portalNear(portal);
    EXPECT_EQ(h.said(), k.said);
  }
  // The same kind of open green portal, but met in pradera: there the coach must say nothing.
  gamerun::GameRun world;
  world.voice->said.clear();
  Portal portal({0, 0, -10}, WorldID::bosque, "", 0xFFFFFF, 0, true, false, 0.0f, 1.0f, std::nullopt, std::nullopt,
                std::nullopt);
  world.game.coach().portalNear(portal);
  EXPECT_TRUE(world.voice->said.empty());
}

TEST(CoachHub, ARescueOnTheHubRenewsTheGuidance) {
  // One friend short of the three the warm portal asks for, so a single rescue changes where the
  // fairy leads.
  Hub h(progress(worldsOf({0}), {"hub-0", "pradera-0"}));
  Coach& c = h.coach();
  c.arrived(std::nullopt, false);
  ASSERT_FALSE(c.route.empty());
  h.run.voice->said.clear();
  // The third friend opens the way: the thanks come first, then the line for the warm portal, and
  // the path to hub-1 that was being followed is dropped.
  h.run.game.rescue("hub-1", {0, 0, 0});
  EXPECT_EQ(h.said(), (std::vector<std::string>{"amigo.*", "isla.portal.calido"}));
  EXPECT_TRUE(c.route.empty());
  expectNear(c.hubTarget, portal1);
}
