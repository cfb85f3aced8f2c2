#pragma once
// The test field: one flat island where every weapon lies beside what it is meant for.

class Level;

namespace Worlds {

void buildPrueba(Level& level);

}  // namespace Worlds
