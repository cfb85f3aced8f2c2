// What the coach does when something happens: a world shown (the per-world reset, greetings,
// the tutorial's start or end), where the fairy leads on the hub island, and the short
// reactions to a rescue, a completed world, a new weapon, a friend in view and a hub portal.

#include <algorithm>
#include <array>
#include <cstdio>

#include "actors/Portal.h"
#include "base/Services.h"
#include "actors/Bits.h"
#include "base/LaunchOptions.h"
#include "player/Player.h"
#include "guide/Coach.h"
#include "guide/GuideServices.h"
#include "worlds/Worlds.h"

namespace {

// Indexed by branch number, in the order of Worlds::branches; the words end the voice line ids.
constexpr std::array<const char*, 3> branchWords{"verde", "calido", "frio"};
// Both the keys of the hub level's paths and the ids in the save's rescued set; guideHub tries
// them in this order.
constexpr std::array<const char*, 3> hubFriends{"hub-0", "hub-1", "hub-2"};
constexpr std::array<std::ptrdiff_t, 5> milestones{5, 10, 15, 20, 25};

bool completedWorld(const SaveData& save, WorldID w) { return save.completed.contains(std::string(rawValue(w))); }

bool branchDone(const SaveData& save, std::size_t b) {
  const auto& worlds = Worlds::branches[b];
  return std::all_of(worlds.begin(), worlds.end(), [&](WorldID w) { return completedWorld(save, w); });
}

std::string pointText(glm::vec3 p) {
  char text[64];
  std::snprintf(text, sizeof text, "(%.1f, %.1f, %.1f)", static_cast<double>(p.x), static_cast<double>(p.y),
                static_cast<double>(p.z));
  return text;
}

}  // namespace

// Clears everything tied to the previous level before choosing what to say, since guideHub and
// start at the end write the lead, the route and the target anew. A running tutorial step is not
// cleared here: it goes on in the hub and ends in any other world.
void Coach::arrived(std::optional<WorldID> from, bool finished) {
  route = g.currentLevel().route;
  guideT = 0.0f;
  idleT = 0.0f;
  helped = 0;
  reached = 0;
  falls = 0;
  timeHere = 0.0f;
  helpT = 99.0f;
  totalFalls = 0;
  carries = 0;
  saidGoal = false;
  seen.clear();
  carry.reset();
  hubTarget.reset();
  rozi.mode = Rozi::Mode::follow();
  // Puts her beside the child at once, node included, so she does not have to cross from her place
  // in the previous level.
  rozi.pos = g.hero().pos + glm::vec3(1.0f, 0.42f + 1.4f, 1.0f);
  rozi.node->setPosition(rozi.pos);
  rozi.placed = true;

  const WorldID here = g.currentLevel().id;
  if (here != WorldID::hub) {
    // Reaching a branch world is what the last step asks for; any step ends there.
    if (step) finishTutorial();
    if (!completedWorld(g.progress(), here)) {
      g.say("mundo." + std::string(rawValue(here)), VoicePrio::high, 0.0f);
      return;
    }
    g.say("mundo.repetido", VoicePrio::high, 0.0f);
    const auto& marks = g.currentLevel().marks;
    if (const auto plaza = marks.find(Mark::plaza); plaza != marks.end()) {
      rozi.mode = Rozi::Mode::guide(plaza->second);
      guideT = 8.0f;
    }
    return;
  }

  if (!g.progress().tutorial) {
    // The hub shown again in the middle of the tutorial keeps the current step instead of starting
    // over.
    if (step) return;
    const auto asked = g.options().tutoStep ? stepFrom(*g.options().tutoStep) : std::nullopt;
    start(asked.value_or(Step::walk));
    return;
  }
  if (!from) {
    g.say("isla.hola", VoicePrio::high, 0.0f);
  } else {
    g.say("isla.volver.*", VoicePrio::high, 0.0f);
    // Only finishing a world that has no next one can complete a branch, so the branches are
    // counted just then. One or two done get a line of their own; with all three done nothing is
    // added here.
    if (finished && !Worlds::next(*from)) {
      int done = 0;
      for (std::size_t b = 0; b < Worlds::branches.size(); ++b) done += branchDone(g.progress(), b);
      if (done == 1)
        g.say("rama.1", VoicePrio::story, 0.0f);
      else if (done == 2)
        g.say("rama.2", VoicePrio::story, 0.0f);
    }
  }
  guideHub();
}

// Leads to the first branch with a world still to complete. With enough friends rescued for that
// branch's first world the target is its portal; otherwise it is the path to the first hub friend
// not yet rescued, and failing that the first portal. With every branch done it leaves lead and
// target as they are.
void Coach::guideHub() {
  std::size_t b = 0;
  while (b < Worlds::branches.size() && branchDone(g.progress(), b)) ++b;
  if (b == Worlds::branches.size()) return;

  const auto required = Worlds::required.find(Worlds::branches[b][0]);
  // A first world without an entry needs no friends, so its portal is the target straight away.
  const std::size_t need = required != Worlds::required.end() ? static_cast<std::size_t>(required->second) : 0;
  const std::size_t friends = g.progress().rescued.size();
  const auto& marks = g.currentLevel().marks;
  auto mark = [&](Mark name) -> std::optional<glm::vec3> {
    const auto at = marks.find(name);
    return at != marks.end() ? std::optional(at->second) : std::nullopt;
  };

  if (friends >= need) {
    hubTarget = mark(portalMark(b));
    // In the portal step, start has just spoken the step's own lines, so this one is left out.
    if (step != Step::portal) g.say("isla.portal." + std::string(branchWords[b]), VoicePrio::high, 20.0f);
  } else {
    const auto waiting = std::find_if(hubFriends.begin(), hubFriends.end(),
                                      [&](const char* id) { return !g.progress().rescued.contains(id); });
    const auto path =
        waiting != hubFriends.end() ? g.currentLevel().paths.find(*waiting) : g.currentLevel().paths.end();
    if (path != g.currentLevel().paths.end()) {
      route = path->second;
      // Makes the path's first stop the next one: nextStop looks at reached + 1, here 0.
      reached = -1;
      hubTarget = route.empty() ? std::nullopt : std::optional(route.front().p);
      g.say("isla.faltan", VoicePrio::high, 30.0f);
    } else {
      hubTarget = mark(Mark::portal0);
      g.say("isla.faltan.mundos", VoicePrio::high, 30.0f);
    }
  }
  if (hubTarget) {
    rozi.mode = Rozi::Mode::guide(*hubTarget);
    guideT = 10.0f;
  }
  log("isla: rama " + std::to_string(b) + ", " + std::to_string(friends) + " amigos, guía a " +
      (hubTarget ? pointText(*hubTarget) : std::string("nada")));
}

void Coach::rescued() {
  g.say("amigo.*", VoicePrio::high, 3.0f);
  g.bits().sparkle(rozi.pos, sparkle);
  if (g.currentLevel().id == WorldID::hub && g.progress().tutorial && !step) {
    // Drops the path to the friend just found; guideHub sets a new one only when it picks another
    // friend, and a leftover route would keep update on the old path. The rescue must already be
    // in the progress, as guideHub counts from there.
    route.clear();
    guideHub();
  }
}

// Silences whatever is playing first, so the praise is not held up behind it. The count includes
// this world only if the progress already records it; the first completion and every fifth up to
// 25 add a line.
void Coach::completed() {
  g.voice().stop();
  g.say("completo.*", VoicePrio::story, 0.0f);
  const auto& all = Worlds::all();
  const auto n = std::count_if(all.begin(), all.end(), [&](WorldID w) { return completedWorld(g.progress(), w); });
  if (n == 1) g.say("estrella.primera", VoicePrio::story, 0.0f);
  if (std::find(milestones.begin(), milestones.end(), n) != milestones.end())
    g.say("estrellas." + std::to_string(n), VoicePrio::story, 0.0f);
  cue.reset();
  cueT = 7.0f;
  rozi.mode = Rozi::Mode::follow();
}

void Coach::weapon(Weapon w) {
  g.say("arma." + std::string(rawValue(w)), VoicePrio::story, 0.0f);
  g.say("arma.usar", VoicePrio::story, 0.0f);
  if (g.hero().gear.owned.size() > 2) g.say("arma.cambiar", VoicePrio::story, 0.0f);
  cue = Cue{std::string(icon(w)), Cue::Button::weapon, false};
  cueT = 9.0f;
}

void Coach::friendNear(const std::string& id) {
  if (seen.contains(id)) return;
  // Marked as seen only when the line was accepted, so a refused one is tried again at the next
  // call.
  if (g.say("amigo.ver", VoicePrio::normal, 40.0f)) seen.insert(id);
}

void Coach::portalNear(const Portal& portal) {
  if (g.currentLevel().id != WorldID::hub) return;
  const auto place = Worlds::place(portal.target);
  if (!place) return;
  if (portal.unlocked) {
    g.say("camino." + std::string(branchWords[static_cast<std::size_t>(place->branch)]), VoicePrio::normal, 120.0f);
    return;
  }
  const auto& paths = g.currentLevel().paths;
  // Path keys are friend ids: a locked portal asks for friends while one on the hub is still to be
  // rescued, and for more worlds after that.
  const bool friendsLeft = std::any_of(paths.begin(), paths.end(),
                                       [&](const auto& path) { return !g.progress().rescued.contains(path.first); });
  if (friendsLeft)
    g.say("isla.faltan", VoicePrio::normal, 60.0f);
  else
    g.say("isla.faltan.mundos", VoicePrio::normal, 60.0f);
}
