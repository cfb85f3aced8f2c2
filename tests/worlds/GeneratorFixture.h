#pragma once
// A generator on a fresh level with its own collision world, for building single pieces of a
// generated world, and a count of the draws a piece took.

#include <memory>

#include "collision/CollisionWorld.h"
#include "tests/worlds/SceneryTesting.h"
#include "worlds/Generator.h"
#include "worlds/Level.h"

inline Generator fixtureGenerator(Biome biome, float difficulty, WorldID world = WorldID::bosque) {
  auto level = std::make_shared<Level>(world, std::make_shared<CollisionWorld>(), SaveData{});
  level->theme = biome.theme;
  return Generator(level, std::move(biome), difficulty);
}

using scenery::drawsBetween;
