/*
 * Numbers the worlds from hub, 0, to prueba, 31, and pairs each with its text through RawNames, so
 * that the RawEnum helpers can turn a world into its key and a key back into a world.
 */
#pragma once
// The 32 worlds. Raw values are the case names; they key the save file, friend ids and seeds.

#include <cstdint>

#include "base/RawEnum.h"

enum class WorldID : std::uint8_t {
  hub,
  pradera,
  bosque,
  jardin,
  selva,
  pantano,
  otono,
  cerezos,
  granja,
  noche,
  arcoiris,
  playa,
  desierto,
  oasis,
  piramides,
  canon,
  arrecife,
  piratas,
  volcan,
  lava,
  dulces,
  nieve,
  glaciar,
  cristales,
  pinguinos,
  aurora,
  nubes,
  tormenta,
  luna,
  espacio,
  galaxia,
  prueba,
};

template <>
struct RawNames<WorldID> {
  // Same order as the cases: a world inserted in the enumeration alone would shift the key of each
  // one after it.
  static constexpr std::array<std::string_view, 32> value{
      "hub",       "pradera", "bosque",   "jardin",   "selva",    "pantano", "otono",     "cerezos",
      "granja",    "noche",   "arcoiris", "playa",    "desierto", "oasis",   "piramides", "canon",
      "arrecife",  "piratas", "volcan",   "lava",     "dulces",   "nieve",   "glaciar",   "cristales",
      "pinguinos", "aurora",  "nubes",    "tormenta", "luna",     "espacio", "galaxia",   "prueba",
  };
};
