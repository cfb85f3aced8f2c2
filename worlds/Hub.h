#pragma once
// The hub island, where every game starts and the child comes back between worlds: a plaza with
// a fountain and the star board, the island's name, the three branch portals, a hill course, a
// bouncer, a timed challenge, the rescued friends strolling about, scenery, clouds and far islands.
// Everything is settled from the progress the level holds when it is built.

#include <functional>

#include <glm/vec3.hpp>

class Level;

namespace Worlds {

using Ground = std::function<float(float x, float z)>;

// Far more attempts than the hub's ground ever needs to plant its trees.
inline constexpr int treeAttempts = 20000;

// Fills a fresh hub level; the catalogue finishes it.
void buildHub(Level& level);
// Thirty star slots round `at` in three arcs, one per branch, gold for each completed world.
void plazaStars(Level& level, glm::vec3 at, const Ground& ground);
// Up to 24 trees scattered on the ground, drawing from the level's generator; a try that misses
// still uses its draws. Gives up after treeAttempts tries with one line; answers the trees planted.
int hubTrees(Level& level, const Ground& ground);

}  // namespace Worlds
