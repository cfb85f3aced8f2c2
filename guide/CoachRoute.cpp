// The coach's per-step entry and the route machinery: which stop the child has reached, how
// long it has been stuck and how often it fell on the way, and from that the fairy's lead, the
// spoken tips with their button cues, the weapon advice and, last, the carry to a safe stop.

#include <algorithm>
#include <cmath>
#include <map>

#include <glm/geometric.hpp>

#include "actors/Sprout.h"
#include "base/Input.h"
#include "base/Services.h"
#include "actors/Bits.h"
#include "player/Player.h"
#include "save/Save.h"
#include "actors/WeaponPickup.h"
#include "guide/Coach.h"
#include "guide/FreeGround.h"
#include "guide/GuideServices.h"

using enum StopKind;

// A kind may be in both sets. Those only in hurdles, diana and desafio, can be landed on, but the
// search for room does not go on past them.
const std::set<StopKind> Coach::unsafe{movil, ascensor, tabla, brote, tobogan, cae, roca, fuego, puente};
const std::set<StopKind> Coach::hurdles{roca, fuego, diana, brote, desafio};

namespace {

float horizontal(glm::vec3 a, glm::vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

std::string word(StopKind kind) { return std::string(rawValue(kind)); }

// The first weapon pickup still lying in the level, of the weapon when one is given.
const WeaponPickup* pickup(const Level& level, std::optional<Weapon> weapon = std::nullopt) {
  for (const auto& a : level.actors) {
    const auto* p = dynamic_cast<const WeaponPickup*>(a.get());
    if (p && !p->dead && (!weapon || p->weapon == *weapon)) return p;
  }
  return nullptr;
}

// The weapon a stop kind calls for, and the key that ends the "necesita." line weaponHelp speaks
// for it.
struct Gate {
  Weapon weapon;
  const char* key;
};

const std::map<StopKind, Gate>& gates() {
  static const std::map<StopKind, Gate> table{
      {roca, {Weapon::martillo, "roca"}},
      {fuego, {Weapon::agua, "fuego"}},
      {diana, {Weapon::honda, "diana"}},
      {brote, {Weapon::agua, "brote"}},
  };
  return table;
}

const std::map<StopKind, Cue>& helpCues() {
  using B = Cue::Button;
  // A cue without a button shows just its symbol, as for the moving stops, where the child has to
  // wait. Kinds not listed clear the cue in help.
  static const std::map<StopKind, Cue> table{
      {salto, {"⬆️", B::jump, false}},    {isla, {"⬆️", B::jump, false}},
      {escalon, {"⬆️", B::jump, false}},  {planeo, {"🥞", B::jump, true}},
      {hongo, {"🍄", B::jump, true}},          {cae, {"🏃", B::move, false}},
      {arena, {"🌀", B::spin, false}},         {movil, {"⏳", std::nullopt, false}},
      {ascensor, {"⏳", std::nullopt, false}}, {tabla, {"⏳", std::nullopt, false}},
      {desafio, {"⬆️", B::jump, false}},  {meta, {"⬆️", B::jump, false}},
      {arma, {"⬆️", B::jump, false}},
  };
  return table;
}

bool owns(const Player& player, Weapon w) {
  const auto& owned = player.gear.owned;
  return std::find(owned.begin(), owned.end(), w) != owned.end();
}

}  // namespace

float distToSegment(glm::vec3 q, glm::vec3 a, glm::vec3 b) {
  const float dx = b.x - a.x, dz = b.z - a.z;
  const float wx = q.x - a.x, wz = q.z - a.z;
  const float L = dx * dx + dz * dz;
  // k is how far along ab the nearest point lies, clamped to its ends. With a = (0, 0), b = (10,
  // 0) in x and z, q = (5, 3) gives k = 0.5 and distance 3, while q = (14, 3) gives k = 1 and
  // distance 5. The test on L avoids dividing by zero when both ends coincide.
  const float k = L < 0.0001f ? 0.0f : std::clamp((wx * dx + wz * dz) / L, 0.0f, 1.0f);
  return std::hypot(wx - k * dx, wz - k * dz);
}

// The pointer goes into route, so it must not be kept across anything that clears or replaces the
// route, such as advance or guideHub.
const Level::Stop* Coach::nextStop() const {
  const auto i = static_cast<std::size_t>(reached + 1);
  return i < route.size() ? &route[i] : nullptr;
}

// The order matters: a carry takes the whole frame, so no progress or help is worked out while the
// child is in the air. Otherwise the tutorial runs, then the stop reached, the timers and the lead
// are brought up to date, and only after that is the child judged to be idle or stuck. At most one
// of carry and help is started per frame.
void Coach::update(float dt, const InputFrame& frame) {
  if (cueT > 0.0f) {
    cueT -= dt;
    if (cueT <= 0.0f) cue.reset();
  }
  if (carry) {
    updateCarry(dt, *carry);
    return;
  }
  if (step) updateTutorial(dt, frame);

  const Player& player = g.hero();
  if (player.grounded && !player.hidden) {
    // fell measures from this last spot on the ground to tell whether the fall was on the way.
    lastGround = player.pos;
    // Searched from the end, so a child who skips stops is credited with the furthest one: from
    // stop 2 straight to stop 5 sets 5. Stops already passed are not looked at, so progress never
    // goes back here.
    for (int i = static_cast<int>(route.size()) - 1; i > reached; --i) {
      const Level::Stop& s = route[static_cast<std::size_t>(i)];
      if (horizontal(player.pos, s.p) < s.r + 0.6f && std::abs(player.pos.y - s.p.y) < 1.8f) {
        // advance may clear the route on the hub, which leaves s dangling; the loop has to end
        // right after it.
        advance(i);
        break;
      }
    }
  }

  const bool still = glm::length(frame.move) <= 0.1f && !frame.jumpHeld && !frame.attackPressed && !frame.weaponPressed;
  idleT = still ? idleT + dt : 0.0f;
  timeHere += dt;
  helpT += dt;

  if (guideT > 0.0f) {
    guideT -= dt;
    // Once the child is within 3 of where she waits, the lead ends in half a second at most.
    // During the tutorial she holds her place instead.
    if (rozi.mode.kind == Rozi::Mode::Kind::guide && horizontal(player.pos, rozi.mode.p) < 3.0f && !step)
      guideT = std::min(guideT, 0.5f);
    if (guideT <= 0.0f && !step) rozi.mode = Rozi::Mode::follow();
  }
  const Level::Stop* next = nextStop();
  rozi.ahead = next ? std::optional(next->p) : hubTarget;

  const bool hub = g.currentLevel().id == WorldID::hub;
  if (step || (hub && !g.progress().tutorial)) return;
  VoiceOut& voice = g.voice();
  // No path to follow on the hub: a long idle spell is the only thing that brings a reminder of
  // where to go.
  if (hub && route.empty()) {
    if (idleT > 30.0f && voice.idle()) {
      idleT = 0.0f;
      if (g.say("quieto.*", VoicePrio::normal, 60.0f)) guideHub();
    }
    return;
  }
  if (g.challengeRunning() || !next) return;

  if (idleT > 30.0f && voice.idle()) {
    idleT = 0.0f;
    if (g.say("quieto.*", VoicePrio::normal, 60.0f)) guide(*next);
  }
  // Before the first carry in a level it takes four falls on one stretch to be carried, afterwards
  // two. Until the child stands visible on the ground the carry waits, and no other help is given
  // meanwhile.
  if (falls >= (carries > 0 ? 2 : 4)) {
    if (!player.hidden && player.grounded) startCarry();
    return;
  }
  // Falls bring advice once per stretch, at the second fall or, after a carry, at the first.
  // Further advice comes from the time test below.
  if (falls >= (carries > 0 ? 1 : 2) && helped == 0 && helpT > 6.0f) {
    help(*next);
    return;
  }
  const Level::Stop& here = route[static_cast<std::size_t>(std::max(reached, 0))];
  // For a child who stays near the last stop without falling: help comes at about 45 and 80
  // seconds, and at about 115 the carry, because each help sets helpT back to 0 and 35 seconds
  // must pass again.
  if (timeHere > 45.0f && helpT > 35.0f && near(here, 10.0f)) {
    if (helped >= 2 && timeHere > 90.0f)
      startCarry();
    else
      help(*next);
  }
}

// Starts a new stretch: falls, time and helps count from this stop on. Called both when the child
// walks there and when a carry ends.
void Coach::advance(int i) {
  const Level::Stop& s = route[static_cast<std::size_t>(i)];
  log("llegó a la parada " + std::to_string(i) + " (" + word(s.kind) + ")");
  reached = i;
  falls = 0;
  timeHere = 0.0f;
  helped = 0;
  if (guideT > 0.0f) guideT = std::min(guideT, 0.5f);

  if (g.currentLevel().id == WorldID::hub) {
    if (static_cast<std::size_t>(i) + 1 == route.size()) {
      // The end of a hub path. An empty route puts update in its idle-only hub branch; s refers
      // into the route, so nothing after this may use it.
      route.clear();
      hubTarget.reset();
    }
    return;
  }
  if (s.kind == meta && !saidGoal) {
    saidGoal = true;
    g.say("meta.ver", VoicePrio::high, 0.0f);
    const auto& marks = g.currentLevel().marks;
    if (const auto mark = marks.find(Mark::meta); mark != marks.end()) {
      rozi.mode = Rozi::Mode::guide(mark->second);
      guideT = 6.0f;
    }
  } else if (s.kind == arma) {
    // A weapon already taken leaves nothing to point at, so the stop then passes in silence.
    if (const WeaponPickup* p = pickup(g.currentLevel())) {
      g.say("arma.ver", VoicePrio::high, 30.0f);
      rozi.mode = Rozi::Mode::guide(p->node->position());
      guideT = 6.0f;
    }
  }
}

// Needs a route with at least one stop. The cases are tried from the most specific: a sprout
// already in bloom, then a stop that calls for a weapon, then the spoken tip for the stop's kind.
void Coach::help(const Level::Stop& s) {
  log("ayuda para " + word(s.kind) + " (caídas " + std::to_string(falls) + ", " +
      std::to_string(static_cast<int>(timeHere)) + " s)");
  helped += 1;
  helpT = 0.0f;
  const StopKind cur = route[static_cast<std::size_t>(std::max(reached, 0))].kind;

  const auto& actors = g.currentLevel().actors;
  const auto bloomed = [](const std::shared_ptr<Actor>& a) {
    const auto* sprout = dynamic_cast<const Sprout*>(a.get());
    return sprout && sprout->bloomed;
  };
  // Has to come before the gate table, which also lists brote and would go on asking for the
  // weapon though the sprout can now be climbed.
  if (s.kind == brote && std::any_of(actors.begin(), actors.end(), bloomed)) {
    g.say("brote.subir", VoicePrio::high, 0.0f);
    cue = Cue{"⬆️", Cue::Button::jump, false};
    cueT = 7.0f;
    rozi.mode = Rozi::Mode::guide(s.p);
    guideT = 8.0f;
    return;
  }

  // Standing at a rock or a fire, that is what blocks the way.
  const StopKind key = cur == roca || cur == fuego ? cur : s.kind;
  if (const auto gate = gates().find(key); gate != gates().end()) {
    const Weapon w = gate->second.weapon;
    weaponHelp(w, gate->second.key, true);
    const WeaponPickup* lying = pickup(g.currentLevel(), w);
    // Without the weapon she leads to where it lies; when it is owned, or none is lying in the
    // level, to the stop itself.
    if (!owns(g.hero(), w) && lying) {
      rozi.mode = Rozi::Mode::guide(lying->node->position());
      guideT = 9.0f;
    } else {
      rozi.mode = Rozi::Mode::guide(s.p);
      guideT = 8.0f;
    }
    return;
  }

  const std::string line = "ayuda." + word(s.kind);
  g.say(g.voice().hasLine(line) ? line : std::string("ayuda.camino"), VoicePrio::high, 0.0f);
  const auto c = helpCues().find(s.kind);
  cue = c != helpCues().end() ? std::optional(c->second) : std::nullopt;
  cueT = 7.0f;
  rozi.mode = Rozi::Mode::guide(s.p);
  guideT = 8.0f;
}

// Picks among three states: weapon not owned, owned but not in hand, in hand. The cue and the
// follow-up line come only when the first line was accepted, so a refused line does not change
// what the HUD shows.
void Coach::weaponHelp(Weapon w, const std::string& key, bool force) {
  const float cd = force ? 0.0f : 30.0f;
  const std::string name(rawValue(w));
  const std::string symbol(icon(w));
  const Player& player = g.hero();
  if (!owns(player, w)) {
    if (key == "volador") return;
    if (g.say("falta." + name, VoicePrio::high, cd)) {
      cue = Cue{symbol, std::nullopt, false};
      cueT = 7.0f;
    }
  } else if (player.gear.current != w) {
    if (g.say("elegi." + name, VoicePrio::high, cd)) {
      g.say("arma.cambiar", VoicePrio::high, 0.0f);
      cue = Cue{symbol, Cue::Button::switchWeapon, false};
      cueT = 9.0f;
    }
  } else if (g.say("necesita." + key, VoicePrio::high, cd)) {
    g.say("arma.usar", VoicePrio::high, 0.0f);
    cue = Cue{symbol, Cue::Button::weapon, false};
    cueT = 8.0f;
  }
}

std::optional<Coach::Landing> Coach::landing(const std::vector<Level::Stop>& route, int reached,
                                             const CollisionWorld& world) {
  const int n = static_cast<int>(route.size());
  int s = reached + 1;
  if (s >= n) return std::nullopt;
  auto safe = [&](int i) { return !unsafe.contains(route[static_cast<std::size_t>(i)].kind); };
  while (s != n - 1 && !safe(s)) ++s;
  // At most five candidates, counted from the first safe stop: with s = 3 in a route of 20, stops
  // 3 to 7. The last stop ends the skipping above even when it is unsafe, so s may be an unsafe
  // one.
  const int end = std::min(s + 5, n);
  int j = s;
  for (int k = s; k < end; ++k) {
    if (route[static_cast<std::size_t>(k)].r >= 3.0f && safe(k)) {
      j = k;
      break;
    }
  }
  // A stand or post reaching into the stop only moves the doll over; a later stop is taken only
  // where the stop has no room that near, and never one past a gate or the challenge.
  auto at = [&](int k) -> std::optional<glm::vec3> {
    const glm::vec3 p = route[static_cast<std::size_t>(k)].p;
    if (FreeGround::standsFree(world, p)) return p;
    return FreeGround::beside(world, p, nearby);
  };
  // Say stop 4 is chosen, 5 is a rock and 6 is safe: if 4 has no room, 5 is passed over as unsafe
  // and then ends the search as a hurdle, so the child lands round 4 and not at 6.
  for (int k = j; k < end; ++k) {
    if (k == j || safe(k))
      if (const auto p = at(k)) return Landing{k, *p};
    if (hurdles.contains(route[static_cast<std::size_t>(k)].kind)) break;
  }
  // With no room near any of them, the nearest free ground further round the chosen stop, else
  // the stop itself.
  const glm::vec3 p = route[static_cast<std::size_t>(j)].p;
  return Landing{j, FreeGround::beside(world, p).value_or(p)};
}

void Coach::startCarry() {
  const std::optional<Landing> land = landing(route, reached, g.collisions());
  if (!land) return;
  const Level::Stop& stop = route[static_cast<std::size_t>(land->index)];
  log("lo lleva de la parada " + std::to_string(reached) + " a la " + std::to_string(land->index) + " (" +
      word(stop.kind) + ")");
  g.say("llevo.*", VoicePrio::high, 0.0f);

  const glm::vec3 from = g.hero().pos;
  // About 7 units a second within limits: 21 units take 3 seconds, 7 units are stretched to 1.8,
  // and anything beyond 35 takes 5.
  const float dur = std::clamp(glm::length(land->at - from) / 7.0f, 1.8f, 5.0f);
  // The negative start gives 0.9 seconds in which updateCarry only holds the child in place.
  carry = Carry{from, land->at, -0.9f, dur, land->index};
  // Also lowers the fall limits in update and fell until the next arrival.
  carries += 1;
  falls = 0;
  helped = 0;
  cue.reset();
  cueT = 7.0f;
  g.liftPlayer();
  rozi.mode = Rozi::Mode::carry();
}

// Takes the carry by value because update passes the one stored in carry, which is reset below
// while c is still needed. Each unfinished frame has to store c back, or the time would not move
// on.
void Coach::updateCarry(float dt, Carry c) {
  c.t += dt;
  if (c.t < 0.0f) {
    g.holdPlayer();
    carry = c;
    return;
  }
  const float u = std::clamp(c.t / c.dur, 0.0f, 1.0f);
  // Eases in and out: a quarter of the time covers about 16% of the curve parameter, half the time
  // exactly half.
  const float e = u * u * (3.0f - 2.0f * u);
  // Control point of a quadratic curve, which pulls the path up without lying on it: between ends
  // of equal height the flight peaks 2.25 above them, half of the 4.5.
  const glm::vec3 K((c.from.x + c.to.x) / 2.0f, std::max(c.from.y, c.to.y) + 4.5f, (c.from.z + c.to.z) / 2.0f);
  const glm::vec3 at = glm::mix(glm::mix(c.from, K, e), glm::mix(K, c.to, e), e);
  g.carryPlayer(at);
  if (c.t < c.dur) {
    carry = c;
    return;
  }
  carry.reset();
  g.setPlayerDown(c.to);
  g.setCheckpoint(c.to);
  advance(c.index);
  // After advance on purpose: that may have set a lead at a goal or weapon stop, and this puts her
  // back to following.
  rozi.mode = Rozi::Mode::follow();
  g.bits().sparkle(rozi.pos, sparkle);
  g.say("llegamos.*", VoicePrio::high, 0.0f);
  g.sound(Sfx::pop, 1.0f);
}

void Coach::fell() {
  totalFalls += 1;
  if (route.empty()) {
    g.say("caida.*", VoicePrio::chatter, 15.0f);
    return;
  }
  const Level::Stop& cur = route[static_cast<std::size_t>(std::max(reached, 0))];
  const auto nextIndex = static_cast<std::size_t>(std::max(reached, 0)) + 1;
  const float d =
      nextIndex < route.size() ? distToSegment(lastGround, cur.p, route[nextIndex].p) : horizontal(lastGround, cur.p);
  const bool onWay = d < cur.r + 2.5f;
  if (onWay) falls += 1;
  // True when the fall count has reached a value at which update gives advice or starts a carry;
  // the comforting line is then left out so as not to talk over it. Otherwise it comes at every
  // other fall.
  const bool soon = (carries > 0 && falls >= 1) || (carries == 0 && (falls == 2 || falls >= 4));
  log("caída " + std::to_string(totalFalls) + " " + (onWay ? "en el camino" : "en un desvío") + ", " +
      std::to_string(falls) + " en esta parte");
  if (!soon && totalFalls % 2 == 1) g.say("caida.*", VoicePrio::chatter, 12.0f);
}
