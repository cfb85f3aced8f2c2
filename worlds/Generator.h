#pragma once
// Lays out one generated world into a fresh level from its biome and difficulty. Every station,
// connector and gate places its next platform through the landing rule `hop`, which records it.

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "core/RNG.h"
#include "core/Weapon.h"
#include "worlds/Biome.h"
#include "worlds/Hop.h"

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
  glm::vec3 hop(float rn, float gap, float dy, float dx, const std::string& kind);
  // One weighted draw among the offered connectors; favourites weigh three times.
  Conn pickConn(std::span<const Conn> offered);

  std::shared_ptr<Level> L;
  Biome b;
  float d;
  RNG r;
  glm::vec3 cur{0.0f};
  float curR = 7.0f;
  float minY = 0.0f;
  std::vector<Hop> hops;
  int stations = 0;
  std::optional<Pending> pending;
};
