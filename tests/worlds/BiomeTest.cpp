/*
 * Holds a second, hand-written copy of the biome table and checks that each lookup returns exactly
 * those values. The copy is split by columns into looks, grounds, seas and contents, each keyed by
 * world. Every table test walks its rows, expands a row into the lookups it stands for, and
 * compares the returned record field by field; lists are first turned into text. The last two
 * tests check rules across the table, such as which worlds lack a sea and how the default record
 * is shared. A deliberate change to a biome therefore has to be made here as well.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "worlds/Biome.h"
#include "worlds/Worlds.h"

namespace {

// A world counts as generated when it has a place with an index above zero. A world with no place,
// or at index zero, is left out, and the short circuit keeps the index from being read when there
// is no place.
bool generated(WorldID w) {
  const auto p = Worlds::place(w);
  return p && p->index > 0;
}

// The table's rows as written, one table per group of columns; the default record's row is keyed
// by pradera and holds for every hand-built world.
using enum WorldID;

// Rows are filled by position, and neighbouring colours have the same type, so two swapped values
// would still compile and show up only as a failed comparison. The sun's angles have no column
// because one value is expected for every world.
struct LookRow {
  WorldID world;
  const char* name;
  std::uint32_t skyTop, skyHorizon, skyBottom;
  float fogStart, fogEnd;
  std::uint32_t sunColor;
  double sunIntensity, envIntensity;
};
// The five colours come in the order grass, dirt, rock, accent, dust. The accent is also what
// Worlds::color returns for generated worlds, so changing it changes that colour too.
struct GroundRow {
  WorldID world;
  std::uint32_t grass, dirt, rock, accent, dust;
  MusicStyle music;
};
// The sea colour is optional because a missing sea differs from a black one: nullopt means no sea,
// while zero would be a colour. The remaining sea columns are still filled in and compared when
// there is none.
struct SeaRow {
  WorldID world;
  std::optional<std::uint32_t> sea;
  float seaY, seaBump, seaRough, seaGlow;
  PlatformStyle small;
  bool ice;
  float gravity;
};
// The lists in the table's own notation: colours as six hex digits, "none" for an empty list.
struct ContentsRow {
  WorldID world;
  // Each string is what listed makes of the matching list, so order, repeats, commas and spaces
  // all count. An empty list must be written "none", since an empty string would never match.
  const char *foes, *gates, *deco, *far, *favorite;
};

// One row for each of the 27 generated worlds, then the default record under pradera. Row order is
// free, because each row is looked up by its key.
const LookRow looks[] = {
    {bosque, "Bosque Encantado", 0x5AA9E6, 0xDFF3E4, 0xA7D7C5, 70.0f, 260.0f, 0xFFF1D6, 1500.0, 1.4},
    {jardin, "Jardín Gigante", 0x6EC1FF, 0xFFF0F6, 0xB9E4FF, 70.0f, 260.0f, 0xFFF1D6, 1500.0, 1.4},
    {selva, "Selva Tropical", 0x3FA7D6, 0xE8F7D4, 0x8FD3A8, 70.0f, 260.0f, 0xFFF4C8, 1500.0, 1.3},
    {pantano, "Pantano Burbujeante", 0x7FA88A, 0xDDE8C8, 0xA3B98A, 50.0f, 200.0f, 0xFFF1D6, 1200.0, 1.2},
    {otono, "Bosque de Otoño", 0x6CA6E0, 0xFFE8CC, 0xE8C7A0, 70.0f, 260.0f, 0xFFE2B0, 1500.0, 1.4},
    {cerezos, "Valle de los Cerezos", 0x8EC5FF, 0xFFE6F2, 0xF7C6DA, 70.0f, 260.0f, 0xFFF1D6, 1500.0, 1.4},
    {granja, "Granja Feliz", 0x58B4FF, 0xFFF7D6, 0xBDE6FF, 70.0f, 260.0f, 0xFFF1D6, 1500.0, 1.4},
    {noche, "Bosque de Noche", 0x0B1033, 0x3B3F78, 0x1B1F4A, 60.0f, 300.0f, 0xC0CCFF, 950.0, 0.85},
    {arcoiris, "Castillo del Arcoíris", 0x7FB8FF, 0xFFF0FA, 0xFFD6EC, 70.0f, 260.0f, 0xFFF1D6, 1500.0, 1.4},
    {desierto, "Desierto de Dunas", 0x2F8FE8, 0xFFE3B8, 0xE8B878, 90.0f, 300.0f, 0xFFE2B0, 1600.0, 1.2},
    {oasis, "Oasis Escondido", 0x2E9BFF, 0xFFF1D0, 0x9FE3D8, 70.0f, 260.0f, 0xFFE2B0, 1700.0, 1.4},
    {piramides, "Pirámides de Arena", 0x4A8FD9, 0xFFE0B0, 0xE8C27A, 70.0f, 260.0f, 0xFFD9A0, 1700.0, 1.4},
    {canon, "Cañón Colorado", 0x4F9BE8, 0xFFD9B8, 0xE8A07A, 70.0f, 260.0f, 0xFFD2A0, 1500.0, 1.4},
    {arrecife, "Arrecife de Coral", 0x2E9BFF, 0xD8F6FF, 0x7FD7E8, 70.0f, 260.0f, 0xFFF1D6, 1500.0, 1.4},
    {piratas, "Bahía Pirata", 0x2F7FD6, 0xFFE8C2, 0x6FB7E0, 70.0f, 260.0f, 0xFFF1D6, 1500.0, 1.4},
    {volcan, "Volcán Burbujeante", 0x6B3A5E, 0xFFB08A, 0xD9603B, 60.0f, 240.0f, 0xFFC08A, 1300.0, 1.0},
    {lava, "Cueva de Lava", 0x1A0F14, 0x5A2A1E, 0x2B1712, 40.0f, 200.0f, 0xFFB070, 900.0, 0.6},
    {dulces, "Reino de los Dulces", 0xFF9EC4, 0xFFF4E0, 0xFFD6EC, 70.0f, 260.0f, 0xFFF1D6, 1500.0, 1.4},
    {glaciar, "Glaciar Azul", 0x3F86D6, 0xDDF0FF, 0xB8DCF5, 70.0f, 260.0f, 0xFFF1D6, 1300.0, 1.1},
    {cristales, "Cueva de Cristales", 0x1B1033, 0x4B2C7A, 0x22123F, 50.0f, 220.0f, 0xC8B8FF, 800.0, 0.7},
    {pinguinos, "Pueblo Pingüino", 0x4A90E2, 0xE8F4FF, 0xC8E2F8, 70.0f, 260.0f, 0xFFF1D6, 1300.0, 1.1},
    {aurora, "Noche de Aurora", 0x0B1E3A, 0x2E7D6B, 0x12324A, 70.0f, 320.0f, 0xB8FFE0, 800.0, 0.8},
    {nubes, "Reino de las Nubes", 0x2F86E8, 0xCFE6FF, 0x9CC8F5, 90.0f, 320.0f, 0xFFF1D6, 1500.0, 1.2},
    {tormenta, "Tormenta Eléctrica", 0x2B2D42, 0x8D99AE, 0x4A4E69, 50.0f, 220.0f, 0xD8E2FF, 1000.0, 0.9},
    {luna, "Luna de Queso", 0x05060F, 0x23264A, 0x0B0C1F, 120.0f, 420.0f, 0xFFF6E0, 1600.0, 0.8},
    {espacio, "Estación Espacial", 0x05060F, 0x1B1F4A, 0x0B0C1F, 120.0f, 420.0f, 0xF0F4FF, 1500.0, 0.8},
    {galaxia, "Galaxia de Caramelo", 0x1B0F3A, 0x6A3FA0, 0x2B1A5A, 120.0f, 420.0f, 0xFFE8F4, 1300.0, 0.9},
    {pradera, "Pradera Saltarina", 0x4FB0FF, 0xD6F0FF, 0xA9DBF7, 70.0f, 260.0f, 0xFFF1D6, 1500.0, 1.4},
};
// The inner braces fill a MusicStyle by position, and the whole style is compared at once, so a
// difference in one of its values fails the row.
const GroundRow grounds[] = {
    {bosque, 0x4CAF50, 0x8B5A2B, 0x8D99AE, 0xFF5D8F, 0xE8DCC8, {62, 116.0, 31, 0.1}},
    {jardin, 0x80ED99, 0x9C6B3A, 0xB0B7C3, 0xF72585, 0xE8DCC8, {65, 124.0, 37, 0.0}},
    {selva, 0x2E9E4F, 0x6B4226, 0x7A8B6F, 0xFF8C42, 0xE8DCC8, {57, 128.0, 41, 0.25}},
    {pantano, 0x6B8E23, 0x5A4632, 0x7D8471, 0xB388EB, 0xB5C99A, {55, 98.0, 43, 0.3}},
    {otono, 0xD9822B, 0x8B4A2B, 0x9C8F80, 0xE63946, 0xE8A35C, {60, 108.0, 47, 0.15}},
    {cerezos, 0x9BE07A, 0x8B5A2B, 0xB8B8C8, 0xFF5D8F, 0xE8DCC8, {64, 100.0, 53, 0.0}},
    {granja, 0x7CD65A, 0x9C6B3A, 0xA4A4B0, 0xE63946, 0xE8DCC8, {67, 132.0, 59, 0.3}},
    {noche, 0x3E6B48, 0x4A3B33, 0x5C677D, 0xFFD23F, 0x8D99AE, {58, 92.0, 61, 0.2}},
    {arcoiris, 0xFFFFFF, 0xE6EEF7, 0xD8C8F0, 0xF72585, 0xE8DCC8, {69, 136.0, 67, 0.0}},
    {desierto, 0xF0C987, 0xC98B4F, 0xB0713F, 0xFF7F50, 0xF2D49B, {62, 104.0, 71, 0.35}},
    {oasis, 0xF2D49B, 0xD9A86C, 0xB08968, 0x2EC4B6, 0xF2D49B, {64, 112.0, 73, 0.3}},
    {piramides, 0xE8C27A, 0xC9955A, 0xB08968, 0xFFC12E, 0xE8C27A, {61, 96.0, 79, 0.2}},
    {canon, 0xE07A3F, 0xB5532A, 0x9C4A2B, 0x2EC4B6, 0xE07A3F, {59, 118.0, 83, 0.25}},
    {arrecife, 0xFFD6A5, 0xFF8FA3, 0xC77DFF, 0xFF5D8F, 0xFFD6A5, {66, 110.0, 89, 0.3}},
    {piratas, 0xC68B59, 0x8B5A2B, 0x6B4226, 0xE63946, 0xE8DCC8, {57, 120.0, 97, 0.4}},
    {volcan, 0x5A4A42, 0x3A2E2A, 0x2B2222, 0xFF5A1F, 0x6B5B4B, {55, 126.0, 101, 0.1}},
    {lava, 0x4A3B33, 0x2B2222, 0x3A2E2A, 0xFF5A1F, 0x5A4A42, {53, 100.0, 103, 0.2}},
    {dulces, 0xFFFFFF, 0xFF8FAB, 0xB388EB, 0xF72585, 0xFFD6EC, {70, 138.0, 107, 0.1}},
    {glaciar, 0xE4F3FF, 0x7FB3D9, 0x8FB8DE, 0x4DA3FF, 0xFFFFFF, {63, 104.0, 113, 0.0}},
    {cristales, 0x6B5B95, 0x3D2C5A, 0x5A4A7A, 0xF72585, 0xB388EB, {61, 96.0, 127, 0.1}},
    {pinguinos, 0xF2F8FF, 0x8FA8C8, 0x9AB0CC, 0xFF7F50, 0xFFFFFF, {67, 116.0, 131, 0.2}},
    {aurora, 0xE4EDF7, 0x5C6F8A, 0x6E7F99, 0x80ED99, 0xFFFFFF, {59, 92.0, 137, 0.0}},
    {nubes, 0xFDFDFF, 0xB8CCEB, 0xA9BCE0, 0xFFD23F, 0xE8DCC8, {72, 120.0, 139, 0.0}},
    {tormenta, 0x9AA3B5, 0x4A4E69, 0x5C677D, 0xFFD23F, 0xC8D0E0, {56, 130.0, 149, 0.1}},
    {luna, 0xFFE08A, 0xE0B25A, 0xC9A050, 0x4CC9F0, 0xFFE08A, {62, 90.0, 151, 0.0}},
    {espacio, 0xD0D6E0, 0x7A8296, 0x5C677D, 0xFF3D5A, 0xD0D6E0, {60, 124.0, 157, 0.0}},
    {galaxia, 0xFF8FAB, 0xB388EB, 0x8338EC, 0xFFD23F, 0xFFD6EC, {65, 132.0, 163, 0.1}},
    {pradera, 0x6CCB4E, 0xA8693F, 0x9AA0A6, 0x2EC4B6, 0xE8DCC8, {60, 122.0, 1, 0.0}},
};
// Four worlds have nullopt for the sea: cristales, luna, espacio and galaxia. Their other sea
// columns repeat -9, 2.2, 0.25 and 0, the values TableWideFacts requires of a world without sea.
// Ice is true for glaciar, pinguinos and aurora, and gravity is below 1 for luna, espacio and
// galaxia.
const SeaRow seas[] = {
    {bosque, 0x2F9E8F, -9.0f, 2.2f, 0.25f, 0.0f, PlatformStyle::island, false, 1.0f},
    {jardin, 0x46B3E6, -9.0f, 2.2f, 0.25f, 0.0f, PlatformStyle::island, false, 1.0f},
    {selva, 0x3BB39A, -9.0f, 2.2f, 0.25f, 0.0f, PlatformStyle::island, false, 1.0f},
    {pantano, 0x5E7D3A, -2.5f, 3.0f, 0.5f, 0.0f, PlatformStyle::log, false, 1.0f},
    {otono, 0x4A90C2, -9.0f, 2.2f, 0.25f, 0.0f, PlatformStyle::island, false, 1.0f},
    {cerezos, 0x7EC8E3, -9.0f, 2.2f, 0.25f, 0.0f, PlatformStyle::block, false, 1.0f},
    {granja, 0x46B3E6, -9.0f, 2.2f, 0.25f, 0.0f, PlatformStyle::block, false, 1.0f},
    {noche, 0x1B2B5A, -9.0f, 2.2f, 0.25f, 0.15f, PlatformStyle::island, false, 1.0f},
    {arcoiris, 0xFFE3F1, -9.0f, 3.5f, 0.9f, 0.0f, PlatformStyle::cloud, false, 1.0f},
    {desierto, 0xD9A05C, -7.0f, 3.5f, 0.9f, 0.0f, PlatformStyle::pillar, false, 1.0f},
    {oasis, 0x2EC4B6, -9.0f, 2.2f, 0.25f, 0.0f, PlatformStyle::island, false, 1.0f},
    {piramides, 0xE8C27A, -8.0f, 3.5f, 0.9f, 0.0f, PlatformStyle::block, false, 1.0f},
    {canon, 0x3A86FF, -16.0f, 2.2f, 0.25f, 0.0f, PlatformStyle::pillar, false, 1.0f},
    {arrecife, 0x1FB5C9, -1.0f, 2.5f, 0.25f, 0.0f, PlatformStyle::pillar, false, 1.0f},
    {piratas, 0x1F6FB5, -1.0f, 2.8f, 0.25f, 0.0f, PlatformStyle::block, false, 1.0f},
    {volcan, 0xFF5A1F, -8.0f, 3.0f, 0.4f, 1.0f, PlatformStyle::pillar, false, 1.0f},
    {lava, 0xFF5A1F, -7.0f, 3.0f, 0.4f, 1.2f, PlatformStyle::block, false, 1.0f},
    {dulces, 0x6B3E26, -8.0f, 1.5f, 0.3f, 0.0f, PlatformStyle::candy, false, 1.0f},
    {glaciar, 0x6FC3DF, -9.0f, 2.2f, 0.25f, 0.0f, PlatformStyle::ice, true, 1.0f},
    {cristales, std::nullopt, -9.0f, 2.2f, 0.25f, 0.0f, PlatformStyle::pillar, false, 1.0f},
    {pinguinos, 0x4DA3FF, -9.0f, 2.2f, 0.25f, 0.0f, PlatformStyle::ice, true, 1.0f},
    {aurora, 0x1B2B5A, -9.0f, 2.2f, 0.25f, 0.1f, PlatformStyle::ice, true, 1.0f},
    {nubes, 0xD6E4F7, -12.0f, 3.5f, 0.9f, 0.0f, PlatformStyle::cloud, false, 1.0f},
    {tormenta, 0x4A4E69, -12.0f, 3.5f, 0.9f, 0.0f, PlatformStyle::cloud, false, 1.0f},
    {luna, std::nullopt, -9.0f, 2.2f, 0.25f, 0.0f, PlatformStyle::island, false, 0.6f},
    {espacio, std::nullopt, -9.0f, 2.2f, 0.25f, 0.0f, PlatformStyle::metal, false, 0.7f},
    {galaxia, std::nullopt, -9.0f, 2.2f, 0.25f, 0.0f, PlatformStyle::candy, false, 0.75f},
    {pradera, 0x3FA7E0, -9.0f, 2.2f, 0.25f, 0.0f, PlatformStyle::island, false, 1.0f},
};
// An entry written twice is meant to be there twice: jardin lists giantFlower two times and the
// biome must return both. The "none" inside mountains(3E7D4F, none) is a missing snow colour, not
// an empty list.
const ContentsRow contents[] = {
    {bosque, "walker(frog), walker(blob), flyer(bee)", "diana",
     "tree(2E8B3E), tree(3FA34D), pine, mushroom, bigMushroom, bush(4CAF50), flowers",
     "mountains(3E7D4F, none), islands", "none"},
    {jardin, "walker(ladybug), flyer(bee), spiky(8338EC, FFFFFF)", "sprout",
     "giantFlower, giantFlower, flowers, bush(5DBB4F), mushroom, fence", "islands, clouds", "none"},
    {selva, "walker(frog), armored(beetle), flyer(bird)", "rock",
     "palm, tree(1F7A3A), bush(2E8B3E), giantFlower, rock, bigMushroom", "mountains(2E7D4F, none), palmIslands",
     "rotator, bridge"},
    {pantano, "walker(frog), flyer(bat), ghost", "sprout", "reeds, deadTree, mushroom, glowMushroom, rock, fireflies",
     "mountains(55704A, none)", "saltos, crumbles"},
    {otono, "armored(beetle), walker(blob), spiky(E63946, FFE066)", "rock, diana",
     "autumnTree, autumnTree, pumpkin, mushroom, fence, bush(D9822B)", "mountains(B5651D, none), islands", "none"},
    {cerezos, "flyer(bird), walker(ladybug)", "diana, sprout", "sakura, sakura, lantern, rock, bush(FFB7D5), flowers",
     "mountains(C9A0DC, FFFFFF), clouds", "none"},
    {granja, "walker(pig), armored(beetle), flame", "fire", "haybale, fence, barn, pumpkin, tree(3FA34D), flowers",
     "mountains(6CB45A, none), islands", "none"},
    {noche, "ghost, flyer(bat), walker(blob)", "diana",
     "tree(2D4F3A), glowMushroom, lantern, fireflies, pumpkin, deadTree", "stars, mountains(232B4A, none)", "none"},
    {arcoiris, "ghost, armored(robot), flyer(bee), flame", "rock, fire",
     "rainbow, cloudPuff(FFFFFF), giantFlower, crystal(B388EB), lollipop, bigStar", "castle, clouds",
     "bouncers, hover"},
    {desierto, "flame, walker(crab), spiky(6A994E, FFFFFF)", "fire", "cactus, cactus, rock, deadTree, vase",
     "dunes(E8C27A), mesas", "none"},
    {oasis, "flame, flyer(bird), walker(frog)", "sprout", "palm, palm, bush(4CAF50), reeds, flowers, vase",
     "dunes(E8C27A), palmIslands", "none"},
    {piramides, "ghost, armored(beetle), flame", "rock", "obelisk, vase, cactus, pyramid, rock",
     "pyramids, dunes(E8C27A)", "none"},
    {canon, "flyer(bird), armored(beetle), walker(crab)", "diana, rock", "mesa, cactus, rock, deadTree", "mesas",
     "lift, bridge"},
    {arrecife, "walker(crab), spiky(7B2CBF, FFB3C6), flyer(bird)", "diana",
     "coral, coral, seaweed, starfish, shell, rock", "palmIslands", "none"},
    {piratas, "walker(crab), ghost, flyer(bird)", "diana, fire", "barrel, chest, cannon, palm, barrel",
     "palmIslands, islands", "mover, bridge"},
    {volcan, "flame, armored(golem)", "fire, rock", "lavaRock, lavaRock, deadTree, rock, crystal(FF5A1F)", "volcano",
     "none"},
    {lava, "flame, ghost, flyer(bat)", "fire", "lavaRock, crystal(FFA62B), glowMushroom, rock",
     "mountains(2B1712, none)", "none"},
    {dulces, "walker(gummy), flyer(bee), flame, armored(robot)", "sprout, diana",
     "lollipop, candyCane, cupcake, gumdrop, donut, lollipop", "castle, clouds", "bouncers"},
    {glaciar, "walker(penguin), armored(golem)", "rock", "iceSpike, snowPine, snowman, crystal(A8DCFF)",
     "mountains(8796AD, F7FBFF)", "slide"},
    {cristales, "ghost, armored(golem), flyer(bat)", "rock",
     "crystal(F72585), crystal(4CC9F0), crystal(B388EB), glowMushroom, rock", "stars", "none"},
    {pinguinos, "walker(penguin), spiky(4DA3FF, FFFFFF), flyer(bird)", "diana",
     "igloo, snowman, snowPine, iceSpike, barrel", "mountains(9AB0CC, FFFFFF)", "slide"},
    {aurora, "ghost, flyer(bird), walker(penguin)", "diana", "snowPine, crystal(80ED99), igloo, lantern, iceSpike",
     "stars, aurora, mountains(2B3A55, DDEBFF)", "none"},
    {nubes, "flyer(bird), walker(blob), flyer(bee)", "sprout", "cloudPuff(FFFFFF), rainbow, giantFlower, bigStar",
     "clouds, islands", "bouncers, hover"},
    {tormenta, "spark, armored(robot), flyer(bat)", "rock", "stormRod, cloudPuff(8D99AE), crystal(4CC9F0)", "clouds",
     "mover, crumbles"},
    {luna, "walker(alien), flyer(ufo), armored(robot)", "diana", "crater, crater, rocket, dish, rock", "stars, planets",
     "none"},
    {espacio, "flyer(ufo), armored(robot), walker(alien)", "rock, diana", "dish, rocket, crystal(4CC9F0), barrel",
     "stars, planets", "mover, lift"},
    {galaxia, "flyer(ufo), walker(alien), ghost, flame, armored(robot)", "sprout, fire, diana",
     "bigStar, crystal(F72585), lollipop, rocket, gumdrop", "stars, planets", "bouncers, hover"},
    {pradera, "walker(blob)", "none", "tree(3FA34D)", "none", "none"},
};

// The worlds a row is looked up for, with the subtitle passed and the one expected.
struct Lookup {
  WorldID world;
  // The two differ for the default record, which replaces the subtitle it is given; for generated
  // worlds they are the same text.
  std::string passed, subtitle;
};
// Turns a row into its test calls. A generated world gets two, to show that a subtitle passes
// through unchanged and that an empty one stays empty. The pradera row gets five, one per
// hand-built world, each passing "otro" and expecting the fixed subtitle. Over a full table that
// makes 27 · 2 + 5 = 59 lookups.
std::vector<Lookup> lookupsOf(WorldID row) {
  if (row != pradera) return {{row, "Mundo 3 de 10", "Mundo 3 de 10"}, {row, "", ""}};
  std::vector<Lookup> all;
  for (WorldID w : {hub, pradera, playa, nieve, prueba}) all.push_back({w, "otro", "Mundo 1 de 10 · Rama Verde"});
  return all;
}

// Pads to six upper-case digits so the text matches the way colours are written in the tables:
// 0x05060F becomes "05060F", not "5060F". Six digits and the terminator take seven of the eight
// characters. Comparing this text also makes a failure print a readable colour instead of a
// decimal number.
std::string hex(std::uint32_t c) {
  char text[8];
  std::snprintf(text, sizeof text, "%06X", c);
  return text;
}

// Indexed by the numeric value of the walker style, so the names must stay in the order of its
// enumerators, and a new style needs its name added here.
constexpr const char* walkerNames[] = {"blob", "crab", "penguin", "frog", "ladybug", "pig", "alien", "gummy"};

// Writes a foe with just the parameters its kind uses: a style for walkers, armored foes and
// flyers, two colours for spiky ones. The other kinds give their bare name, so a ghost is "ghost"
// and a green spiky is "spiky(6A994E, FFFFFF)". These overloads stand above listed, which picks
// one by element type.
std::string named(const Foe& f) {
  const std::string kind(rawValue(f.kind));
  switch (f.kind) {
    case Foe::Kind::walker: return kind + "(" + walkerNames[static_cast<int>(f.walkerStyle)] + ")";
    case Foe::Kind::spiky: return kind + "(" + hex(f.body) + ", " + hex(f.spikes) + ")";
    case Foe::Kind::armored: return kind + "(" + std::string(rawValue(f.armoredStyle)) + ")";
    case Foe::Kind::flyer: return kind + "(" + std::string(rawValue(f.flyerStyle)) + ")";
    default: return kind;
  }
}
std::string named(const Deco& d) {
  const std::string kind(rawValue(d.kind));
  // Four kinds are written with a colour, as in "tree(2E8B3E)"; the rest are written by name
  // alone, whatever their colour field holds. A kind that starts to use its colour has to be added
  // here before the tables can show it.
  const bool coloured = d.kind == Deco::Kind::tree || d.kind == Deco::Kind::bush || d.kind == Deco::Kind::cloudPuff ||
                        d.kind == Deco::Kind::crystal;
  return coloured ? kind + "(" + hex(d.color) + ")" : kind;
}
std::string named(const Far& f) {
  const std::string kind(rawValue(f.kind));
  // Mountains print two values even without snow, so a missing cap is visible in the text. The
  // optional is read only after it is known to hold a colour.
  if (f.kind == Far::Kind::mountains) return kind + "(" + hex(f.color) + ", " + (f.snow ? hex(*f.snow) : "none") + ")";
  if (f.kind == Far::Kind::dunes) return kind + "(" + hex(f.color) + ")";
  return kind;
}
std::string named(Gate g) { return std::string(rawValue(g)); }
std::string named(Conn c) { return std::string(rawValue(c)); }

// T is deduced from the argument, which works because the biome's lists are themselves spans of
// constant items; a vector would not convert during deduction.
template <typename T>
std::string listed(std::span<const T> items) {
  std::string text;
  // The separator goes before each item but the first, so there is none at the end. For bosque's
  // far list the text grows from "mountains(3E7D4F, none)" to "mountains(3E7D4F, none), islands".
  for (const T& item : items) text += (text.empty() ? "" : ", ") + named(item);
  return text.empty() ? "none" : text;
}

// Guards the tables themselves before their values are used. N is deduced from the array, so a
// table that loses or gains a row stops the build. The set then catches a world entered twice: a
// duplicate key would leave 27 entries for 28 rows.
template <typename Row, std::size_t N>
void expectEveryRecord(const Row (&rows)[N]) {
  static_assert(N == 28);
  std::set<WorldID> keys;
  for (const Row& row : rows) keys.insert(row.world);
  EXPECT_EQ(keys.size(), N);
}

}  // namespace

// Checks the sky, fog and sun columns, with name and subtitle, for each lookup a row stands for.
TEST(Biome, LookOfEveryRecord) {
  expectEveryRecord(looks);
  for (const LookRow& row : looks)
    for (const Lookup& at : lookupsOf(row.world)) {
      const Theme t = Biome::of(at.world, at.passed).theme;
      // Names the world looked up rather than the row's key, since the pradera row stands for five
      // worlds and a failure must tell which one it was.
      SCOPED_TRACE(std::string(rawValue(at.world)));
      EXPECT_EQ(t.name, row.name);
      EXPECT_EQ(t.subtitle, at.subtitle);
      EXPECT_EQ(hex(t.skyTop), hex(row.skyTop));
      EXPECT_EQ(hex(t.skyHorizon), hex(row.skyHorizon));
      EXPECT_EQ(hex(t.skyBottom), hex(row.skyBottom));
      EXPECT_EQ(t.fogStart, row.fogStart);
      EXPECT_EQ(t.fogEnd, row.fogEnd);
      EXPECT_EQ(hex(t.sunColor), hex(row.sunColor));
      // Exact comparison is right here: both sides are constants that go through no arithmetic, so
      // there is no rounding to allow for.
      EXPECT_EQ(t.sunIntensity, row.sunIntensity);
      EXPECT_EQ(t.sunAngles, glm::vec3(-0.95f, 0.7f, 0.0f));
      EXPECT_EQ(t.envIntensity, row.envIntensity);
    }
}

// The same walk over the ground colours and the song, again through both subtitles or all five
// hand-built worlds.
TEST(Biome, GroundAndSongOfEveryRecord) {
  expectEveryRecord(grounds);
  for (const GroundRow& row : grounds)
    for (const Lookup& at : lookupsOf(row.world)) {
      const Theme t = Biome::of(at.world, at.passed).theme;
      SCOPED_TRACE(std::string(rawValue(at.world)));
      EXPECT_EQ(hex(t.grass), hex(row.grass));
      EXPECT_EQ(hex(t.dirt), hex(row.dirt));
      EXPECT_EQ(hex(t.rock), hex(row.rock));
      EXPECT_EQ(hex(t.accent), hex(row.accent));
      EXPECT_EQ(hex(t.dust), hex(row.dust));
      EXPECT_EQ(t.music, row.music);
    }
}

// Here the whole biome is kept, because these columns lie outside its theme.
TEST(Biome, SeaPlatformsAndPhysicsOfEveryRecord) {
  expectEveryRecord(seas);
  for (const SeaRow& row : seas)
    for (const Lookup& at : lookupsOf(row.world)) {
      const Biome b = Biome::of(at.world, at.passed);
      SCOPED_TRACE(std::string(rawValue(at.world)));
      // Two empty optionals compare equal, and an empty one differs from every colour, so this
      // line checks both whether there is a sea and its colour.
      EXPECT_EQ(b.sea, row.sea);
      EXPECT_EQ(b.seaY, row.seaY);
      EXPECT_EQ(b.seaBump, row.seaBump);
      EXPECT_EQ(b.seaRough, row.seaRough);
      EXPECT_EQ(b.seaGlow, row.seaGlow);
      // Compared through their raw values so that a mismatch prints something readable.
      EXPECT_EQ(rawValue(b.small), rawValue(row.small));
      EXPECT_EQ(b.ice, row.ice);
      EXPECT_EQ(b.gravity, row.gravity);
    }
}

// Compares lists as text, so one failed line shows the full expected and actual contents,
// including order and repeats.
TEST(Biome, ContentsOfEveryRecord) {
  expectEveryRecord(contents);
  for (const ContentsRow& row : contents)
    for (const Lookup& at : lookupsOf(row.world)) {
      const Biome b = Biome::of(at.world, at.passed);
      SCOPED_TRACE(std::string(rawValue(at.world)));
      EXPECT_EQ(listed(b.foes), row.foes);
      EXPECT_EQ(listed(b.gates), row.gates);
      EXPECT_EQ(listed(b.deco), row.deco);
      EXPECT_EQ(listed(b.far), row.far);
      EXPECT_EQ(listed(b.favorite), row.favorite);
    }
}

// States the default record's rules directly, apart from the tables: five worlds share one theme,
// and the subtitle passed in is ignored in favour of pradera's own. The second half checks that no
// generated world falls back to that record, which its name would give away.
TEST(Biome, HandBuiltWorldsTakeTheDefaultRecord) {
  using enum WorldID;
  const Theme first = Worlds::theme(pradera);
  for (WorldID w : {hub, pradera, playa, nieve, prueba}) {
    const Biome b = Biome::of(w, "cualquiera");
    EXPECT_EQ(b.theme, first) << rawValue(w);
    EXPECT_EQ(b.theme.subtitle, "Mundo 1 de 10 · Rama Verde");
    EXPECT_EQ(b.sea, 0x3FA7E0u);
    // An assertion, not an expectation: it ends the test before the first item of an empty list is
    // read.
    ASSERT_EQ(b.foes.size(), 1u);
    EXPECT_EQ(b.foes[0], Foe::walker(Walker::Style::blob));
    EXPECT_TRUE(b.gates.empty());
    ASSERT_EQ(b.deco.size(), 1u);
    EXPECT_EQ(b.deco[0], (Deco{Deco::Kind::tree, 0x3FA34D}));
    EXPECT_TRUE(b.far.empty());
    EXPECT_TRUE(b.favorite.empty());
  }
  std::set<std::string> names;
  for (WorldID w : Worlds::all())
    if (generated(w)) names.insert(Biome::of(w, "").theme.name);
  // The set has 27 entries only if the generated worlds carry 27 different names, so two worlds
  // sharing a record would bring the count down.
  EXPECT_EQ(names.size(), 27u);
  EXPECT_FALSE(names.contains("Pradera Saltarina"));
}

// Gathers worlds by property in one pass and compares each set afterwards. Comparing whole sets
// catches both a world that lost a property and one that gained it by mistake, and the failure
// lists the worlds involved.
TEST(Biome, TableWideFacts) {
  using enum WorldID;
  std::set<WorldID> noSea, icy, twoGates, repeats;
  for (WorldID w : Worlds::all()) {
    if (!generated(w)) continue;
    const Biome b = Biome::of(w, "");
    EXPECT_EQ(b.theme.subtitle, "");
    if (!b.sea) {
      noSea.insert(w);
      EXPECT_EQ(b.seaY, -9.0f);
      EXPECT_EQ(b.seaBump, 2.2f);
      EXPECT_EQ(b.seaRough, 0.25f);
      EXPECT_EQ(b.seaGlow, 0.0f);
    }
    if (b.ice) icy.insert(w);
    // The lava seas glow.
    if (w == volcan || w == lava) {
      EXPECT_GE(b.seaGlow, 1.0f);
    }
    if (b.gates.size() == 2) twoGates.insert(w);
    // Each generated world needs at least one gate and has at most three. By the contents table 18
    // have one, eight have two and galaxia has three.
    EXPECT_GE(b.gates.size(), 1u);
    EXPECT_LE(b.gates.size(), 3u);
    // Compares each pair of decorations once, by kind and not by colour. That is why bosque counts
    // as repeating, with two trees in different greens. Inserting a world again does no harm, as a
    // set keeps it once.
    for (std::size_t i = 0; i < b.deco.size(); ++i)
      for (std::size_t j = i + 1; j < b.deco.size(); ++j)
        if (b.deco[i].kind == b.deco[j].kind) repeats.insert(w);
    // The lists are the shared constants, not copies.
    EXPECT_EQ(Biome::of(w, "otro").deco.data(), b.deco.data());
    // Ties Worlds to the table: its theme must equal the biome's theme when the biome is given
    // that world's own subtitle, so the two entry points cannot drift apart.
    EXPECT_EQ(Worlds::theme(w), Biome::of(w, Worlds::subtitle(w)).theme);
    EXPECT_EQ(Worlds::color(w), b.theme.accent);
    const float g = b.gravity;
    if (w == luna)
      EXPECT_EQ(g, 0.6f);
    else if (w == espacio)
      EXPECT_EQ(g, 0.7f);
    else if (w == galaxia)
      EXPECT_EQ(g, 0.75f);
    else
      EXPECT_EQ(g, 1.0f) << rawValue(w);
  }
  EXPECT_EQ(noSea, (std::set<WorldID>{cristales, luna, espacio, galaxia}));
  EXPECT_EQ(icy, (std::set<WorldID>{glaciar, pinguinos, aurora}));
  EXPECT_EQ(Biome::of(galaxia, "").gates.size(), 3u);
  EXPECT_EQ(twoGates, (std::set<WorldID>{cerezos, otono, arcoiris, canon, piratas, volcan, dulces, espacio}));
  // cristales names crystal three times, in three colours.
  EXPECT_EQ(repeats, (std::set<WorldID>{bosque, jardin, otono, cerezos, desierto, oasis, arrecife, piratas, volcan,
                                        dulces, cristales, luna}));
  EXPECT_EQ(Worlds::color(bosque), 0xFF5D8Fu);
}
