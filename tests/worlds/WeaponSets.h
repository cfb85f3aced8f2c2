#pragma once
// The sixteen sets of the four weapons found in the worlds, from none to all (set k owns the
// found weapons of k's bits, in their order), each a save of a game otherwise new.

#include <array>
#include <vector>

#include "save/Save.h"

inline std::vector<SaveData> weaponSets() {
  constexpr std::array found{Weapon::martillo, Weapon::honda, Weapon::agua, Weapon::linterna};
  std::vector<SaveData> sets;
  for (int set = 0; set < 16; ++set) {
    SaveData& save = sets.emplace_back();
    for (std::size_t k = 0; k < found.size(); ++k)
      if (set & (1 << k)) save.weapons.push_back(found[k]);
  }
  return sets;
}
