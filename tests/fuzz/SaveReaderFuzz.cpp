// Any bytes read as a save; what it reads must write out and read back the same.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "save/Save.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const SaveData save = SaveData::fromText(std::string_view(reinterpret_cast<const char*>(data), size));
  if (save.coins < 0 || save.coins > SaveData::maxCoins) __builtin_trap();
  if (save.weapons.empty() || save.weapons.front() != Weapon::giro) __builtin_trap();
  if (!std::is_sorted(save.weapons.begin(), save.weapons.end())) __builtin_trap();
  if (std::adjacent_find(save.weapons.begin(), save.weapons.end()) != save.weapons.end()) __builtin_trap();
  if (std::find(save.weapons.begin(), save.weapons.end(), save.weapon) == save.weapons.end()) __builtin_trap();
  if (!(SaveData::fromText(save.text()) == save)) __builtin_trap();
  return 0;
}
