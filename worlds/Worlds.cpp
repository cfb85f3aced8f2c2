#include "worlds/Worlds.h"

#include "core/CollisionWorld.h"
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

const std::array<std::array<WorldID, 10>, 3> branches{{
    {pradera, bosque, jardin, selva, pantano, otono, cerezos, granja, noche, arcoiris},
    {playa, desierto, oasis, piramides, canon, arrecife, piratas, volcan, lava, dulces},
    {nieve, glaciar, cristales, pinguinos, aurora, nubes, tormenta, luna, espacio, galaxia},
}};

const std::array<std::string, 3> branchNames{"Rama Verde", "Rama Cálida", "Rama Fría"};

const std::vector<WorldID>& all() {
  static const std::vector<WorldID> worlds = [] {
    std::vector<WorldID> v;
    for (const auto& b : branches) v.insert(v.end(), b.begin(), b.end());
    return v;
  }();
  return worlds;
}

const std::map<WorldID, int> required{{pradera, 0}, {playa, 3}, {nieve, 6}};
const std::map<WorldID, std::uint32_t> portalColor{{pradera, 0x6CCB4E}, {playa, 0xFF7F50}, {nieve, 0x4DA3FF}};

std::vector<Hop> lastHops;
std::vector<Hop> lastSideHops;

std::optional<Place> place(WorldID id) {
  for (int b = 0; b < 3; ++b)
    for (int i = 0; i < 10; ++i)
      if (branches[b][i] == id) return Place{b, i};
  return std::nullopt;
}

std::string subtitle(WorldID id) {
  const auto p = place(id);
  if (!p) return {};
  return "Mundo " + std::to_string(p->index + 1) + " de 10 · " + branchNames[p->branch];
}

namespace {

Theme special(std::string name, std::string sub, std::uint32_t top, std::uint32_t horizon, std::uint32_t bottom,
              std::uint32_t sun, double sunIntensity, double env, std::uint32_t grass, std::uint32_t dirt,
              std::uint32_t rock, std::uint32_t accent, std::uint32_t accent2, std::uint32_t dust, MusicStyle music) {
  Theme t;
  t.name = std::move(name);
  t.subtitle = std::move(sub);
  t.skyTop = top;
  t.skyHorizon = horizon;
  t.skyBottom = bottom;
  t.fogStart = 70.0f;
  t.fogEnd = 260.0f;
  t.sunColor = sun;
  t.sunIntensity = sunIntensity;
  t.sunAngles = {-0.95f, 0.7f, 0.0f};
  t.envIntensity = env;
  t.grass = grass;
  t.dirt = dirt;
  t.rock = rock;
  t.accent = accent;
  t.accent2 = accent2;
  t.dust = dust;
  t.music = music;
  return t;
}

Theme praderaRecord(std::string sub) {
  return special("Pradera Saltarina", std::move(sub), 0x4FB0FF, 0xD6F0FF, 0xA9DBF7, 0xFFF1D6, 1500, 1.4, 0x6CCB4E,
                 0xA8693F, 0x9AA0A6, 0x2EC4B6, 0xFFD93D, 0xE8DCC8, {60, 122, 1, 0});
}

Theme biomeTheme(WorldID id, const std::string& sub) { return Biome::of(id, sub).theme; }

}  // namespace

Theme theme(WorldID id) {
  switch (id) {
    case hub:
      return special("Isla Doviduina", "Rescatá amigos para abrir los portales", 0x5FB8FF, 0xFFF1DA, 0x9FD8F5,
                     0xFFF1D6, 1500, 1.4, 0x7CD65A, 0xA8693F, 0x9AA0A6, 0xFF5D8F, 0xFFD23F, 0xE8DCC8, {67, 112, 3, 0});
    case pradera:
      return praderaRecord(subtitle(pradera));
    case playa:
      return special("Playa Caramelo", subtitle(playa), 0x2E9BFF, 0xFFE2B8, 0x7FD7E8, 0xFFE2B0, 1700, 1.4, 0xF2D49B,
                     0xD9A86C, 0x8E8E9A, 0xFF7F50, 0x2EC4B6, 0xF2D49B, {65, 108, 7, 0.3});
    case nieve:
      return special("Montaña Nevada", subtitle(nieve), 0x3F86D6, 0xD3E6FA, 0xC2D8F0, 0xFFF4E6, 1200, 1.0, 0xE4EDF7,
                     0x6E7F99, 0x8796AD, 0x4DA3FF, 0xFF5D73, 0xFFFFFF, {62, 100, 13, 0});
    case prueba: {
      Theme t = praderaRecord("Armas y bichos");
      t.name = "Campo de prueba";
      return t;
    }
    default:
      return biomeTheme(id, subtitle(id));
  }
}

std::optional<WorldID> next(WorldID id) {
  const auto p = place(id);
  if (!p || p->index >= 9) return std::nullopt;
  return branches[p->branch][p->index + 1];
}

std::uint32_t color(WorldID id) {
  if (auto it = portalColor.find(id); it != portalColor.end()) return it->second;
  return biomeTheme(id, {}).accent;
}

std::shared_ptr<Level> build(WorldID id, std::shared_ptr<CollisionWorld> world, const SaveData& save, bool mergeScenery) {
  auto level = std::make_shared<Level>(id, std::move(world), save);
  level->theme = theme(id);
  switch (id) {
    case hub:
      buildHub(*level);
      break;
    case pradera:
      buildPradera(*level);
      break;
    case playa:
      buildPlaya(*level);
      break;
    case nieve:
      buildNieve(*level);
      break;
    case prueba:
      buildPrueba(*level);
      break;
    default: {
      const auto at = place(id);
      const int index = at ? at->index : 1;
      Generator gen(level, Biome::of(id, subtitle(id)), static_cast<float>(index - 1) * 0.125f);
      gen.run();
      lastHops = std::move(gen.hops);
      lastSideHops = std::move(gen.sideHops);
    }
  }
  level->finish(mergeScenery);
  return level;
}

}  // namespace Worlds
