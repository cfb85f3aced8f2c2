#pragma once
// The first world of the cold branch, built by hand: ice, crumbling steps, a lift and a slide.

class Level;

namespace Worlds {

void buildNieve(Level& level);

}  // namespace Worlds
