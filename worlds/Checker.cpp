/*
 * Builds worlds without showing them and lists what would stop a player from finishing. check
 * makes two passes over all worlds: the first tests each guide route, the second the hops,
 * friends, star and start of the generated worlds. Both passes reuse one CollisionWorld, which has
 * to be cleared before each build, and the second reads lastHops straight after build, before
 * another world is built. The problem finders return lines of text and print nothing, so check
 * alone does the printing and counting. Floor tests go through floorBelow and jump limits through
 * withinReach.
 */
#include "worlds/Checker.h"

#include <array>
#include <chrono>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <memory>

#include "actors/Goal.h"
#include "collision/CollisionWorld.h"
#include "worlds/Level.h"
#include "worlds/Worlds.h"

namespace Worlds {

namespace {

// One decimal, whatever the user's locale.
std::string decimal(float v) {
  std::array<char, 32> text{};
  // to_chars ignores the locale and writes no terminating zero, so the string is made from the
  // start and the returned end. For example, 2.36 becomes "2.4".
  const auto end = std::to_chars(text.data(), text.data() + text.size(), v, std::chars_format::fixed, 1).ptr;
  return std::string(text.data(), end);
}

std::string point(glm::vec3 p) { return decimal(p.x) + ", " + decimal(p.y) + ", " + decimal(p.z); }

// Ground of these kinds may be away from the stop when the world is checked, so routeProblems does
// not look for a floor there.
bool onMovingGround(StopKind kind) {
  using enum StopKind;
  return kind == movil || kind == ascensor || kind == tabla || kind == brote || kind == tobogan;
}

// Kinds judged by the plain jump limits. A new kind left out of this list gets no answer from
// withinReach, and generatedProblems then skips its floor test as well.
bool isJump(StopKind kind) {
  using enum StopKind;
  for (const StopKind k : {salto, isla, arena, desafio, meta, arma, escalon, cae})
    if (kind == k) return true;
  return false;
}

std::string word(StopKind kind) { return std::string(rawValue(kind)); }

void printProblems(const std::vector<std::string>& problems) {
  for (const auto& p : problems) std::printf("   \u2717 %s\n", p.c_str());
}

}  // namespace

std::optional<bool> withinReach(const Hop& hop) {
  // Two limits joined: a long jump may rise 1.05 over a gap of 4.0, a short one 1.25 over 2.4. A
  // rise of 1.2 passes with a gap of 2.0 but fails with 3.0, where the first limit breaks on rise
  // and the second on gap. A drop has a negative rise and is limited by its gap alone.
  if (isJump(hop.kind)) return (hop.rise <= 1.05f && hop.gap <= 4.0f) || (hop.rise <= 1.25f && hop.gap <= 2.4f);
  // A glide gains no height, so the landing may be only 0.05 above the start.
  if (hop.kind == StopKind::planeo) return hop.gap <= 7.6f && hop.rise <= 0.05f;
  if (hop.kind == StopKind::hongo) return hop.gap <= 5.0f && hop.rise <= 5.0f;
  // No answer is not the same as false: callers must test for a value before reading it.
  return std::nullopt;
}

std::optional<float> floorBelow(const CollisionWorld& world, glm::vec3 p, float lift, float reach) {
  // Starting above p finds a floor that lies level with p or slightly over it. The reach is
  // measured from this raised point: lift 0.6 and reach 1.5 search from 0.6 above p to 0.9 below
  // it.
  const glm::vec3 q = p + glm::vec3(0.0f, lift, 0.0f);
  const auto below = world.nearestBelow(q, reach);
  if (!below) return std::nullopt;
  // nearestBelow gives a distance, turned here into a height. With p.y 2.0 and lift 0.6, a
  // distance of 0.7 means a floor at 1.9.
  return q.y - below->first;
}

std::vector<std::string> routeProblems(const Level& level) {
  std::vector<std::string> problems;
  const auto& route = level.route;
  if (route.size() < 5) problems.push_back("camino de Rozi con " + std::to_string(route.size()) + " paradas");
  // The empty test comes first because back() on an empty route is undefined.
  if (route.empty() || route.back().kind != StopKind::meta)
    problems.push_back("el camino de Rozi no termina en la estrella");
  for (std::size_t i = 0; i < route.size(); ++i) {
    const Level::Stop& stop = route[i];
    if (onMovingGround(stop.kind)) continue;
    const std::string head = "parada " + std::to_string(i) + " (" + word(stop.kind) + "): ";
    const auto floor = floorBelow(*level.world, stop.p, 0.6f, 1.5f);
    if (!floor)
      problems.push_back(head + "sin piso en " + point(stop.p));
    else if (std::fabs(*floor - stop.p.y) > 0.4f)
      problems.push_back(head + "piso a " + decimal(*floor) + " y se esperaba " + decimal(stop.p.y));
  }
  return problems;
}

std::vector<std::string> generatedProblems(const Level& level, const std::vector<Hop>& hops) {
  std::vector<std::string> problems;
  for (const Hop& hop : hops) {
    const std::optional<bool> reachable = withinReach(hop);
    // Hops without a reach rule skip the floor test too.
    if (!reachable) continue;
    // There is no continue after this, so one hop can add two problems: out of reach and a bad
    // landing.
    if (!*reachable) problems.push_back(word(hop.kind) + " hueco " + decimal(hop.gap) + " subida " + decimal(hop.rise));
    const auto floor = floorBelow(*level.world, hop.to, 0.6f, 1.5f);
    if (!floor)
      problems.push_back(word(hop.kind) + ": sin piso en " + point(hop.to));
    else if (std::fabs(*floor - hop.to.y) > 0.35f)
      problems.push_back(word(hop.kind) + ": piso a " + decimal(*floor) + " y se esperaba " + decimal(hop.to.y));
  }
  if (level.friendIDs.size() != 4) problems.push_back("tiene " + std::to_string(level.friendIDs.size()) + " amigos");
  bool star = false;
  // The cast finds the star by type, so a class derived from Goal counts too.
  for (const auto& actor : level.actors) star = star || dynamic_cast<const Goal*>(actor.get()) != nullptr;
  if (!star) problems.push_back("no tiene estrella");
  // Searches from 1 above the spawn to 2 below it and asks only whether a floor exists, not how
  // high it is.
  if (!floorBelow(*level.world, level.spawn, 1.0f, 3.0f)) problems.push_back("no hay piso en la salida");
  return problems;
}

int check() {
  const auto world = std::make_shared<CollisionWorld>();
  int total = 0;

  for (WorldID id : all()) {
    // Without this, colliders of the previous world would still be there and could pass for floor.
    world->clear();
    // A default SaveData makes the report independent of any player's progress.
    const auto level = build(id, world, SaveData{});
    const auto problems = routeProblems(*level);
    if (!problems.empty()) {
      std::printf("%s: camino de Rozi\n", std::string(rawValue(id)).c_str());
      printProblems(problems);
    }
    total += static_cast<int>(problems.size());
  }

  for (WorldID id : all()) {
    // Worlds without a place on a branch are skipped as well.
    const auto at = place(id);
    if (!at || at->index == 0) continue;  // the first world of each branch is built by hand
    world->clear();
    // The clock starts after clear and stops before the checks, so it measures the build alone.
    const auto started = std::chrono::steady_clock::now();
    const auto level = build(id, world, SaveData{});
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - started;
    const auto ms = static_cast<long long>(took.count() * 1000.0);
    const auto problems = generatedProblems(*level, lastHops);
    // The path runs towards negative z, so the last landing gives the length: z of -123.7 prints
    // as 123. The empty case is handled apart because back() needs an element.
    const int metres = lastHops.empty() ? 0 : static_cast<int>(-lastHops.back().to.z);
    std::printf("%s: %zu saltos, %d m, %zu actores, %zu colisiones, %lld ms%s\n", std::string(rawValue(id)).c_str(),
                lastHops.size(), metres, level->actors.size(), world->colliders.size(), ms,
                problems.empty() ? " \u2713" : "");
    printProblems(problems);
    // Problems of both passes add up, so a generated world can contribute twice.
    total += static_cast<int>(problems.size());
  }

  if (total == 0)
    std::printf("todo bien\n");
  else
    std::printf("%d problemas\n", total);
  // Output sent to a pipe or a file is buffered, so it is pushed out before returning.
  std::fflush(stdout);
  return total;
}

}  // namespace Worlds
