#pragma once
// The player's whole progress, read once at start and written whole at every point of progress
// by the one store of the save (save/SaveStore.h).

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "base/Weapon.h"
#include "base/WorldID.h"
#include "doll/Look.h"

struct SaveData {
  // Far beyond what play can gather, and shown whole by the HUD.
  static constexpr std::int64_t maxCoins = 999'999'999'999;

  std::int64_t coins = 0;                     // 0 ... maxCoins
  std::set<std::string> rescued;              // friend ids: world raw name, "-", number
  std::set<std::string> completed;            // world raw names
  std::optional<DollLook> look;               // absent until the doll leaves the workshop once
  std::vector<Weapon> weapons{Weapon::giro};  // canonical order, giro first, no repeats
  Weapon weapon = Weapon::giro;               // always one of weapons
  bool intro = false;
  bool tutorial = false;
  bool ending = false;
  bool vibration = true;
  bool padLight = true;

  bool operator==(const SaveData&) const = default;

  nlohmann::json encode() const;
  // Forgiving key by key; a value that is not an object gives the default progress.
  static SaveData decode(const nlohmann::json& value);
  // The file's bytes: pretty-printed with sorted keys.
  std::string text() const;
  // The file's bytes back; anything that is not a JSON object gives the default progress. Bytes
  // that are not UTF-8 and unpaired surrogate escapes read as U+FFFD.
  static SaveData fromText(std::string_view bytes);
  // Whether the bytes read as a save at all: a JSON object.
  static bool readsAsSave(std::string_view bytes);

  // One coin more, never beyond maxCoins.
  void addCoin();

  // How many friends of the world are rescued.
  int rescuedIn(WorldID world) const;
  // How many of these friend ids (a level's friendIDs) are rescued; ids the level does not have
  // never count.
  int rescuedAmong(const std::vector<std::string>& friendIDs) const;
};
