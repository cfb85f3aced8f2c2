#include <gtest/gtest.h>

#include <algorithm>

#include "actors/Portal.h"
#include "core/Input.h"
#include "core/Player.h"
#include "guide/Coach.h"
#include "tests/game/GameRun.h"
#include "tests/guide/TimelineVoice.h"
#include "worlds/Worlds.h"

namespace {

using timeline::TimelineVoice;

Level::Stop stop(glm::vec3 p, const char* kind, float r) { return {p, kind, r}; }

// What the hub island leaves for the guide: no route, a mark per branch portal and a path to
// each of its three friends.
void hubMarks(Level& level) {
  level.route.clear();
  level.marks["portal.0"] = {-13.0f, 0.6f, -20.0f};
  level.marks["portal.1"] = {0.0f, 0.6f, -25.0f};
  level.marks["portal.2"] = {13.0f, 0.6f, -20.0f};
  level.paths["hub-0"] = {stop({24, 2, 12}, "salto", 3), stop({29.5f, 3.3f, 17}, "salto", 1.2f),
                          stop({26.5f, 6.6f, 29.5f}, "salto", 2.4f)};
  level.paths["hub-1"] = {stop({-22, 1, 4}, "salto", 1.2f), stop({-27.5f, 7.6f, -1.5f}, "hongo", 2.6f)};
  level.paths["hub-2"] = {stop({-9, 0.5f, 11}, "desafio", 1.5f)};
}

std::set<std::string> worldsOf(std::initializer_list<int> branches, int alsoOfNext = 0) {
  std::set<std::string> done;
  int last = -1;
  for (int b : branches) {
    for (WorldID w : Worlds::branches[static_cast<std::size_t>(b)]) done.insert(std::string(rawValue(w)));
    last = b;
  }
  for (int i = 0; i < alsoOfNext; ++i)
    done.insert(std::string(rawValue(Worlds::branches[static_cast<std::size_t>(last + 1)][static_cast<std::size_t>(i)])));
  return done;
}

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

// The game on the hub with a save; the coach arrives again once the hub's marks are in place.
struct Hub {
  explicit Hub(const SaveData& save, std::vector<std::string> extra = {})
      : run(args(std::move(extra)), nullptr, &save) {
    hubMarks(*run.game.level);
    run.voice->said.clear();
  }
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

TEST(CoachHub, TheFairyLeadsToTheNextPortalOrAFriendStillToRescue) {
  const struct {
    const char* what;
    SaveData save;
    std::vector<std::string> said;
    std::optional<glm::vec3> target;
    std::size_t route;
  } cases[] = {
      {"fresh: the green portal opens with no friends", progress({}, {}), {"isla.hola", "isla.portal.verde"},
       glm::vec3(-13.0f, 0.6f, -20.0f), 0},
      {"green done, 2 friends of 3: the first hub friend still waiting",
       progress(worldsOf({0}), {"hub-0", "pradera-1"}), {"isla.hola", "isla.faltan"}, glm::vec3(-22.0f, 1.0f, 4.0f),
       2},
      {"green done, 3 friends: the warm portal", progress(worldsOf({0}), {"hub-0", "pradera-1", "bosque-0"}),
       {"isla.hola", "isla.portal.calido"}, glm::vec3(0.0f, 0.6f, -25.0f), 0},
      {"two branches done, every hub friend rescued, 5 of 6: friends in the worlds",
       progress(worldsOf({0, 1}), {"hub-0", "hub-1", "hub-2", "playa-0", "playa-1"}),
       {"isla.hola", "isla.faltan.mundos"}, glm::vec3(-13.0f, 0.6f, -20.0f), 0},
      {"nearly finished: the cold portal",
       progress(worldsOf({0, 1}, 9), {"hub-0", "hub-1", "hub-2", "playa-0", "playa-1", "nieve-0"}),
       {"isla.hola", "isla.portal.frio"}, glm::vec3(13.0f, 0.6f, -20.0f), 0},
      {"everything done: nowhere to lead", progress(worldsOf({0, 1, 2}), {"hub-0"}), {"isla.hola"}, std::nullopt, 0},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    Hub h(k.save);
    Coach& c = h.coach();
    c.arrived(std::nullopt, false);
    EXPECT_EQ(h.said(), k.said);
    EXPECT_EQ(c.hubTarget, k.target);
    EXPECT_EQ(c.route.size(), k.route);
    if (k.target) {
      EXPECT_EQ(c.rozi.mode, Rozi::Mode::guide(*k.target));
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
  c.arrived(WorldID::arcoiris, false);
  ASSERT_EQ(c.route.size(), 2u);
  EXPECT_EQ(c.reached, -1);
  p.grounded = true;
  p.pos = {-22.0f, 1.0f, 4.5f};
  c.update(0.01f, InputFrame{});
  EXPECT_EQ(c.reached, 0);
  EXPECT_EQ(c.rozi.ahead, glm::vec3(-27.5f, 7.6f, -1.5f));
  p.pos = {-27.0f, 7.6f, -1.0f};
  c.update(0.01f, InputFrame{});
  EXPECT_TRUE(c.route.empty());
  EXPECT_FALSE(c.hubTarget);
  EXPECT_FALSE(c.rozi.ahead);

  // Standing idle on the hub without a path: the idle line renews the guidance.
  h.run.voice->said.clear();
  for (int i = 0; i < 3010; ++i) c.update(0.01f, InputFrame{});
  EXPECT_EQ(h.said(), (std::vector<std::string>{"quieto.*", "isla.faltan"}));
}

TEST(CoachHub, GreetingsOnArrival) {
  const auto& green = Worlds::branches[0];
  const auto& warm = Worlds::branches[1];
  const auto& cold = Worlds::branches[2];
  const struct {
    const char* what;
    SaveData save;
    std::optional<WorldID> from;
    bool finished;
    std::vector<std::string> said;
  } cases[] = {
      {"the game starts here", progress({}, {}), std::nullopt, false, {"isla.hola", "isla.portal.verde"}},
      {"back from a world", progress({}, {}), green[0], false, {"isla.volver.*", "isla.portal.verde"}},
      {"the first branch finished", progress(worldsOf({0}), {}), green[9], true,
       {"isla.volver.*", "rama.1", "isla.faltan"}},
      {"the second branch finished", progress(worldsOf({0, 1}), {"hub-0", "hub-1", "hub-2"}), warm[9], true,
       {"isla.volver.*", "rama.2", "isla.faltan.mundos"}},
      {"left the last world without finishing it", progress(worldsOf({0}), {}), green[9], false,
       {"isla.volver.*", "isla.faltan"}},
      {"all three finished: the ending takes over", progress(worldsOf({0, 1, 2}), {}), cold[9], true,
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
    Coach& c = run.game.coach();
    EXPECT_EQ(run.voice->said, std::vector<std::string>{done ? "mundo.repetido" : "mundo.pradera"});
    // A world visited again: the fairy shows the way to the next world's portal.
    EXPECT_EQ(c.rozi.mode, done ? Rozi::Mode::guide(run.game.level->marks.at("plaza")) : Rozi::Mode::follow());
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
  c.start(Coach::Step::portal);
  EXPECT_EQ(h.said(), (std::vector<std::string>{"tuto.portales", "tuto.pausa"}));
  EXPECT_EQ(c.hubTarget, glm::vec3(-13.0f, 0.6f, -20.0f));
  EXPECT_EQ(c.rozi.mode, Rozi::Mode::guide({-13.0f, 0.6f, -20.0f}));
  // Her errand does not time out while the step runs, and no idle line comes.
  for (int i = 0; i < 4000; ++i) c.update(0.01f, InputFrame{});
  EXPECT_EQ(c.rozi.mode, Rozi::Mode::guide({-13.0f, 0.6f, -20.0f}));
  EXPECT_EQ(h.said().size(), 2u);
}

TEST(CoachHub, StarMilestones) {
  const struct {
    int stars;
    std::vector<std::string> said;
  } cases[] = {
      {1, {"completo.*", "estrella.primera"}}, {2, {"completo.*"}},
      {5, {"completo.*", "estrellas.5"}},      {6, {"completo.*"}},
      {10, {"completo.*", "estrellas.10"}},    {15, {"completo.*", "estrellas.15"}},
      {20, {"completo.*", "estrellas.20"}},    {25, {"completo.*", "estrellas.25"}},
      {30, {"completo.*"}},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.stars);
    gamerun::GameRun run;
    Coach& c = run.game.coach();
    const auto& all = Worlds::all();
    for (int i = 0; i < k.stars; ++i) run.game.save.completed.insert(std::string(rawValue(all[static_cast<std::size_t>(i)])));
    run.voice->said.clear();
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
  auto voice = std::make_shared<TimelineVoice>(2.0f);
  gamerun::GameRun run({"--play", "--world", "pradera"}, voice, &save);
  run.frames(30);
  const double at = voice->now();
  ASSERT_TRUE(run.game.completeWorld(run.game.player->pos));
  run.until([&] { return run.game.state != Game::State::celebrate; }, 20.0);
  EXPECT_EQ(voice->takenSince(at), (std::vector<std::string>{"completo.*", "estrellas.5"}));
  EXPECT_NEAR(*voice->began("completo.*"), at, 1e-9);
  EXPECT_NEAR(*voice->began("estrellas.5") - at, 2.0 + 0.35, 0.02);
}

TEST(CoachHub, NewWeapons) {
  const struct {
    std::vector<Weapon> owned;
    Weapon w;
    std::vector<std::string> said;
  } cases[] = {
      {{Weapon::giro}, Weapon::martillo, {"arma.martillo", "arma.usar"}},
      {{Weapon::giro, Weapon::martillo}, Weapon::honda, {"arma.honda", "arma.usar", "arma.cambiar"}},
      {{Weapon::giro, Weapon::agua, Weapon::honda}, Weapon::linterna,
       {"arma.linterna", "arma.usar", "arma.cambiar"}},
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
  auto announced = [&] {
    return std::count_if(voice->log.begin(), voice->log.end(), [](const auto& s) { return s.id == "amigo.ver" && s.taken; });
  };
  run.until([&] { return voice->idle(); }, 5.0);
  c.friendNear("pradera-0");
  c.friendNear("pradera-0");
  EXPECT_EQ(announced(), 1);
  // Another friend while the line cools down stays unannounced, and is announced after 40 s.
  run.until([&] { return voice->idle(); }, 5.0);
  c.friendNear("pradera-1");
  EXPECT_FALSE(c.seen.contains("pradera-1"));
  const double first = *voice->when("amigo.ver");
  run.until([&] { return voice->now() > first + 40.05; }, 60.0);
  c.friendNear("pradera-1");
  c.friendNear("pradera-0");
  EXPECT_EQ(announced(), 2);
  EXPECT_TRUE(c.seen.contains("pradera-1"));
  // A new visit forgets them.
  c.arrived(std::nullopt, false);
  EXPECT_TRUE(c.seen.empty());
}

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
    Portal portal({0, 0, -10}, k.target, "", 0xFFFFFF, 3, k.unlocked, false, 0.0f, 1.0f, std::nullopt, std::nullopt,
                  std::nullopt);
    h.coach().portalNear(portal);
    EXPECT_EQ(h.said(), k.said);
  }
  gamerun::GameRun world;
  world.voice->said.clear();
  Portal portal({0, 0, -10}, WorldID::bosque, "", 0xFFFFFF, 0, true, false, 0.0f, 1.0f, std::nullopt, std::nullopt,
                std::nullopt);
  world.game.coach().portalNear(portal);
  EXPECT_TRUE(world.voice->said.empty());
}

TEST(CoachHub, ARescueOnTheHubRenewsTheGuidance) {
  Hub h(progress(worldsOf({0}), {"hub-0", "pradera-0"}));
  Coach& c = h.coach();
  c.arrived(std::nullopt, false);
  ASSERT_FALSE(c.route.empty());
  h.run.voice->said.clear();
  h.run.game.rescue("hub-1", {0, 0, 0});
  EXPECT_EQ(h.said(), (std::vector<std::string>{"amigo.*", "isla.portal.calido"}));
  EXPECT_TRUE(c.route.empty());
  EXPECT_EQ(c.hubTarget, glm::vec3(0.0f, 0.6f, -25.0f));
}
