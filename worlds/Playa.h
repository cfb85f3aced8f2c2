#pragma once
// The first world of the warm branch, built by hand: a beach over a sea that must not be touched,
// ending on a lighthouse climbed by a spiral staircase.

class Level;

namespace Worlds {

void buildPlaya(Level& level);

}  // namespace Worlds
