#pragma once
// The catalogue of the thirty-two worlds: the three branches of ten in order, the friends that
// open each branch, portal colours, themes, and the one entry that builds a world into a Level.

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "save/Save.h"
#include "base/WorldID.h"
#include "worlds/Hop.h"
#include "worlds/Theme.h"

class CollisionWorld;
class Level;
class RandomSource;

namespace Worlds {

struct Place {
  int branch = 0;
  int index = 0;
  bool operator==(const Place&) const = default;
};

extern const std::array<std::array<WorldID, 10>, 3> branches;
extern const std::array<std::string, 3> branchNames;
// The three branches in order; hub and prueba are not in it.
const std::vector<WorldID>& all();
extern const std::map<WorldID, int> required;
extern const std::map<WorldID, std::uint32_t> portalColor;

// The hops of the last generated world; hand-built worlds leave it alone.
extern std::vector<Hop> lastHops;
// Its jumps off the route: the branch's steps to its friend, the secret's bounce to its high island.
extern std::vector<Hop> lastSideHops;

std::optional<Place> place(WorldID id);
std::string subtitle(WorldID id);
Theme theme(WorldID id);
std::optional<WorldID> next(WorldID id);
std::uint32_t color(WorldID id);

// A fresh, finished level (its still scenery merged unless told not to), drawing what is left to
// chance from the given source, else the system's; the collision world must have been emptied by
// the caller.
std::shared_ptr<Level> build(WorldID id, std::shared_ptr<CollisionWorld> world, const SaveData& save,
                             bool mergeScenery = true, std::shared_ptr<RandomSource> random = nullptr);

}  // namespace Worlds
