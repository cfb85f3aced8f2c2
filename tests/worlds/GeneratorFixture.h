#pragma once
// A generator on a fresh level with its own collision world, for building single pieces of a
// generated world, and a count of the draws a piece took.

#include <memory>

#include "core/CollisionWorld.h"
#include "worlds/Generator.h"
#include "worlds/Level.h"

inline Generator fixtureGenerator(Biome biome, float difficulty, WorldID world = WorldID::bosque) {
  auto level = std::make_shared<Level>(world, std::make_shared<CollisionWorld>(), SaveData{});
  level->theme = biome.theme;
  return Generator(level, std::move(biome), difficulty);
}

// How many draws lead from the state before to the state now (at most limit).
inline int drawsBetween(RNG before, const RNG& now, int limit = 100000) {
  int n = 0;
  while (before.s != now.s && n < limit) {
    before.next();
    ++n;
  }
  return n;
}
