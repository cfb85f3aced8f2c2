/*
 * Numbers the effects from 0 in declaration order and gives each a text key through RawNames, from
 * which the RawEnum helpers list, print and parse them.
 */
#pragma once
// The game's sound effects. The sound engine names them Sfx.

#include <array>
#include <string_view>

#include "base/RawEnum.h"

enum class Sfx {
  jump,
  land,
  coin,
  spin,
  squish,
  hurt,
  rescue,
  checkpoint,
  bounce,
  crack,
  goal,
  portal,
  heart,
  blip,
  splash,
  hover,
  pop,
  fail,
  locked,
  shoot,
  spray,
  smash,
  clonk,
  boo,
  sizzle,
  powerup,
};

template <>
struct RawNames<Sfx> {
  // rawValue indexes by case number: coin is 2, so "coin" must stay third.
  static constexpr std::array<std::string_view, 26> value{
      "jump",   "land",  "coin",   "spin",  "squish", "hurt",   "rescue", "checkpoint", "bounce",
      "crack",  "goal",  "portal", "heart", "blip",   "splash", "hover",  "pop",        "fail",
      "locked", "shoot", "spray",  "smash", "clonk",  "boo",    "sizzle", "powerup",
  };
};
