#pragma once
// Lays out one generated world into a fresh level from its biome and difficulty. Every station,
// connector and gate places its next platform through the landing rule `hop`, which records it.

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "base/RNG.h"
#include "base/Weapon.h"
#include "worlds/Biome.h"
#include "worlds/Hop.h"

class Actor;
class Level;

class Generator {
public:
  using Hop = ::Hop;
  // A one-shot gap and rise for the next landing.
  struct Pending {
    float gap = 0.0f;
    float dy = 0.0f;
  };

  Generator(std::shared_ptr<Level> level, Biome biome, float difficulty);

  // The weapons the biome's foes, then its gates, call for: in order of first need, each once.
  std::vector<Weapon> needed() const;
  // Places the next platform of radius rn gap beyond the current one along -z and records it.
  glm::vec3 hop(float rn, float gap, float dy, float dx, StopKind kind);
  // One weighted draw among the offered connectors; favourites weigh three times.
  Conn pickConn(std::span<const Conn> offered);
  // Records a landing from the cursor with this gap and rise, as measured by hop or, for ground
  // the player rides onto, as stated constants; the caller moves the cursor.
  void ride(glm::vec3 to, float gap, float rise, StopKind kind, float rn);
  // Records a jump off the route from ground of radius fromR to a platform of radius rn.
  void sideHop(glm::vec3 from, float fromR, glm::vec3 to, float rn, StopKind kind);

  // Builds one connector from the current platform and leaves the cursor on its last platform.
  void connector(Conn k);
  // A small landing platform in the biome's style, its walkable top centred on p.
  void small(glm::vec3 p, float radius, bool slippery);
  // Up to n of the biome's decorations on the island around m, off the route's lane and away
  // from the points to avoid and from each other.
  void decorate(glm::vec3 m, float radius, int n, std::vector<glm::vec3> avoid);
  // Maybe one of the biome's walking or rolling foes, more often the harder the world.
  std::optional<Foe> groundFoe();
  // The foe's actor patrolling from a to `to` (a ghost haunts spot), faster the harder the world.
  std::shared_ptr<Actor> foeActor(const Foe& foe, glm::vec3 a, glm::vec3 to, glm::vec3 spot);
  // A foe patrolling across the route, span to each side of p.
  void addFoe(const Foe& foe, glm::vec3 p, float span);
  // Where a column standing down from a top at height y ends: below the sea, or 9 down.
  float pillarFoot(float y) const;

  std::shared_ptr<Level> L;
  Biome b;
  float d;
  RNG r;
  glm::vec3 cur{0.0f};
  float curR = 7.0f;
  float minY = 0.0f;
  std::vector<Hop> hops;
  // Jumps off the route, for trying them: not route stops, not judged by the checker.
  std::vector<Hop> sideHops;
  int stations = 0;
  std::optional<Pending> pending;

  // Lays out the whole world into L: sea, start island, the stations in their fixed order with
  // connectors and gates between them, kill height, length, route and backdrop.
  void run();

private:
  void start();
  void stationWeapon(Weapon w);
  void stationPlain();
  void stationBranch();
  void stationArena();
  void stationChallenge();
  void stationSecret();
  void stationGoal();
  // A station's landing (gap, rise and shift drawn in that order) and its island of radius R.
  glm::vec3 landStation(float R, float gapA, float gapB, float dyA, float dyB, float dxA, float dxB, StopKind kind);
  void gate(Gate g);
  // A gate the player walks through: a corridor with the obstacle halfway.
  void corridorGate(Gate g);
  void dianaGate();
  void sproutGate();
  // A gate worked where the player stands gets an islet of its own at spot when the section before
  // ends on moving or crumbling ground.
  void firmSpot(glm::vec3 spot);
};
