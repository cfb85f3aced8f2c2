/*
 * Builds the workshop's theme at the first call and returns that same one afterwards.
 */
#include "doll/Creator.h"

#include "worlds/Worlds.h"

const Theme& Creator::theme() {
  static const Theme t = Worlds::theme(WorldID::pradera);
  return t;
}
