#pragma once
// What a stop of the guide's route, or a hop of a generated world, lands on or stands before.
// Raw values are the case names (the board's exit jump is "tabla-fin"); they key the guide's
// help lines ("ayuda.salto") and are the words of the checker's and the log's lines.

#include <cstdint>

#include "base/RawEnum.h"

enum class StopKind : std::uint8_t {
  inicio,
  salto,
  isla,
  escalon,
  planeo,
  hongo,
  cae,
  arena,
  movil,
  ascensor,
  tabla,
  tablaFin,
  tobogan,
  puente,
  desafio,
  arma,
  roca,
  fuego,
  diana,
  brote,
  meta,
};

template <>
struct RawNames<StopKind> {
  static constexpr std::array<std::string_view, 21> value{
      "inicio",    "salto",   "isla",   "escalon", "planeo", "hongo", "cae",   "arena", "movil", "ascensor", "tabla",
      "tabla-fin", "tobogan", "puente", "desafio", "arma",   "roca",  "fuego", "diana", "brote", "meta",
  };
};
