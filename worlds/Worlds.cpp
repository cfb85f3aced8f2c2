/*
 * Answers questions about worlds from one table and builds them on request. The position of a
 * world in the branch table gives its place, and from that come its subtitle, its successor and
 * the setting of its generator. A look is either written out in theme or taken from Biome.
 * Building makes a level, gives it its theme, runs a hand-made builder or the generator, then
 * finishes it.
 */
#include "worlds/Worlds.h"

#include "collision/CollisionWorld.h"
#include "worlds/Biome.h"
#include "worlds/Generator.h"
#include "worlds/Hub.h"
#include "worlds/Level.h"
#include "worlds/Nieve.h"
#include "worlds/Playa.h"
#include "worlds/Pradera.h"
#include "worlds/TestField.h"

namespace Worlds {

using enum WorldID;

// Order matters: a row is a branch, matching branchNames, and a column is the step within it.
// Moving a world changes its subtitle, its successor and, if generated, its generator setting.
const std::array<std::array<WorldID, 10>, 3> branches{{
    {pradera, bosque, jardin, selva, pantano, otono, cerezos, granja, noche, arcoiris},
    {playa, desierto, oasis, piramides, canon, arrecife, piratas, volcan, lava, dulces},
    {nieve, glaciar, cristales, pinguinos, aurora, nubes, tormenta, luna, espacio, galaxia},
}};

const std::array<std::string, 3> branchNames{"Rama Verde", "Rama Cálida", "Rama Fría"};

// The list is joined once, on the first call; later calls return the same vector.
const std::vector<WorldID>& all() {
  static const std::vector<WorldID> worlds = [] {
    std::vector<WorldID> v;
    for (const auto& b : branches) v.insert(v.end(), b.begin(), b.end());
    return v;
  }();
  return worlds;
}

// Keyed by the first world of each branch only, so look up with find, as color does.
const std::map<WorldID, int> required{{pradera, 0}, {playa, 3}, {nieve, 6}};
const std::map<WorldID, std::uint32_t> portalColor{{pradera, 0x6CCB4E}, {playa, 0xFF7F50}, {nieve, 0x4DA3FF}};

std::vector<Hop> lastHops;
std::vector<Hop> lastSideHops;

// Both numbers count from zero: oasis gives branch 1, index 2. The hub and the test field are in
// no branch and give nullopt.
std::optional<Place> place(WorldID id) {
  for (int b = 0; b < 3; ++b)
    for (int i = 0; i < 10; ++i)
      if (branches[b][i] == id) return Place{b, i};
  return std::nullopt;
}

// Counts from one for display, so oasis reads "Mundo 3 de 10 · Rama Cálida"; a world outside the
// branches gets an empty text.
std::string subtitle(WorldID id) {
  const auto p = place(id);
  if (!p) return {};
  return "Mundo " + std::to_string(p->index + 1) + " de 10 · " + branchNames[p->branch];
}

namespace {

Theme biomeTheme(WorldID id, const std::string& sub) { return Biome::of(id, sub).theme; }

}  // namespace

// The themes keep their fields grouped by hand: sky, sun, ground, accents, music.
// clang-format off
Theme theme(WorldID id) {
  // Fields a record leaves out keep Theme's defaults: the hub's sun stays at 1500, while playa
  // sets 1700.
  switch (id) {
    case hub:
      return {.name = "Isla Doviduina",
              .subtitle = "Rescatá amigos para abrir los portales",
              .skyTop = 0x5FB8FF, .skyHorizon = 0xFFF1DA, .skyBottom = 0x9FD8F5,
              .sunColor = 0xFFF1D6,
              .grass = 0x7CD65A, .dirt = 0xA8693F, .rock = 0x9AA0A6,
              .accent = 0xFF5D8F, .dust = 0xE8DCC8,
              .music = {.root = 67, .bpm = 112.0, .seed = 3, .swing = 0.0}};
    case playa:
      return {.name = "Playa Caramelo",
              .subtitle = subtitle(playa),
              .skyTop = 0x2E9BFF, .skyHorizon = 0xFFE2B8, .skyBottom = 0x7FD7E8,
              .sunColor = 0xFFE2B0, .sunIntensity = 1700.0,
              .grass = 0xF2D49B, .dirt = 0xD9A86C, .rock = 0x8E8E9A,
              .accent = 0xFF7F50, .dust = 0xF2D49B,
              .music = {.root = 65, .bpm = 108.0, .seed = 7, .swing = 0.3}};
    case nieve:
      return {.name = "Montaña Nevada",
              .subtitle = subtitle(nieve),
              .skyTop = 0x3F86D6, .skyHorizon = 0xD3E6FA, .skyBottom = 0xC2D8F0,
              .sunColor = 0xFFF4E6, .sunIntensity = 1200.0, .envIntensity = 1.0,
              .grass = 0xE4EDF7, .dirt = 0x6E7F99, .rock = 0x8796AD,
              .accent = 0x4DA3FF, .dust = 0xFFFFFF,
              .music = {.root = 62, .bpm = 100.0, .seed = 13, .swing = 0.0}};
    case prueba: {
      // Pradera's look under a name of its own.
      Theme t = biomeTheme(pradera, {});
      t.name = "Campo de prueba";
      t.subtitle = "Armas y bichos";
      return t;
    }
    default:
      // Pradera has no record of its own: its look is the one Biome gives every such world.
      return biomeTheme(id, subtitle(id));
  }
}
// clang-format on

std::optional<WorldID> next(WorldID id) {
  // The check keeps the lookup inside the row. A branch's last world has no successor, so arcoiris
  // does not lead on to playa.
  const auto p = place(id);
  if (!p || p->index >= 9) return std::nullopt;
  return branches[p->branch][p->index + 1];
}

std::uint32_t color(WorldID id) {
  // Only the three branch openers have a portal colour of their own; other worlds use their Biome
  // accent, for which the subtitle is irrelevant.
  if (auto it = portalColor.find(id); it != portalColor.end()) return it->second;
  return biomeTheme(id, {}).accent;
}

std::shared_ptr<Level> build(WorldID id, std::shared_ptr<CollisionWorld> world, const SaveData& save, bool mergeScenery,
                             std::shared_ptr<RandomSource> random) {
  auto level = std::make_shared<Level>(id, std::move(world), save, std::move(random));
  // Set before any builder runs, since builders such as buildPrueba read ground colours from it.
  level->theme = theme(id);
  switch (id) {
    case hub: buildHub(*level); break;
    case pradera: buildPradera(*level); break;
    case playa: buildPlaya(*level); break;
    case nieve: buildNieve(*level); break;
    case prueba: buildPrueba(*level); break;
    default: {
      const auto at = place(id);
      const int index = at ? at->index : 1;
      // Branch openers have their own cases, so generated branch worlds have index 1 to 9 and this
      // value climbs from 0 to 1; index 5 gives 0.5.
      Generator gen(level, Biome::of(id, subtitle(id)), static_cast<float>(index - 1) * 0.125f);
      gen.run();
      // Taken after the run, replacing the previous generated world's hops, because the generator
      // is gone at the end of this block.
      lastHops = std::move(gen.hops);
      lastSideHops = std::move(gen.sideHops);
    }
  }
  level->finish(mergeScenery);
  return level;
}

}  // namespace Worlds
