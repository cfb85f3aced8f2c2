#pragma once
// The first world of the green branch, built by hand: the tutorial course, one new thing per island.

class Level;

namespace Worlds {

void buildPradera(Level& level);

}  // namespace Worlds
