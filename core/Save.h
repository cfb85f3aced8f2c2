#pragma once
// The player's whole progress, read once at start and written whole at every point of progress.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/Weapon.h"
#include "core/WorldID.h"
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

  // Set by "--save" before any read or write.
  static inline std::optional<std::string> customPath;
  static std::filesystem::path url();

  nlohmann::json encode() const;
  // Forgiving key by key; a value that is not an object gives the default progress.
  static SaveData decode(const nlohmann::json& value);
  // The file's bytes: pretty-printed with sorted keys.
  std::string text() const;
  // The file's bytes back; anything that is not a JSON object gives the default progress. Bytes
  // that are not UTF-8 and unpaired surrogate escapes read as U+FFFD.
  static SaveData fromText(std::string_view bytes);

  // Who may write the save at url(). The first process to read, write or claim a save holds its
  // lock until it lets go or ends (core/SaveLock.h). A claim tells nothing and may be made again
  // while another game holds it, until this process has read it; a read or write that another
  // game's lock refuses says so in one line, and this process never writes that save. Where no
  // lock can be had, a line says so and nothing is written.
  enum class Holder { thisGame, otherGame, nobody };
  static Holder claim();
  // Lets the save go for the next game at once; this process writes it no more.
  static void release();

  // The file at url(), or the default progress when it is missing, unreadable, no regular file or
  // over a megabyte (never read whole). Claims the save and removes the temporary files that
  // killed writers of this save left beside it. A file there that could not be read, or a path
  // that could not even be looked at, is said at once, in a line and a notice; from then on only
  // the file this run read or last wrote is ever replaced: any other one found at the path (that
  // one, or one that appeared after start) is moved aside by the write that finds it.
  static SaveData read();
  // Replaces the file atomically, through symbolic links to its target (making the target's
  // folders), keeping the old file's permission bits plus the owner's read and write. A failure
  // prints one line and leaves the old file whole; an old file that does not read as a save is
  // first moved aside, never overwritten, and a line says where. Anything at the path that is no
  // regular file is left alone, and a text beyond what read() takes is never written. False as
  // well when this process does not hold the save.
  bool write() const;

  // What reads, claims and writes told on standard output, in a few words for the screen, the
  // oldest first; each is given once, and the same words twice in a row wait only once.
  static std::optional<std::string> takeNotice();

  // One coin more, never beyond maxCoins.
  void addCoin();

  // How many friends of the world are rescued.
  int rescuedIn(WorldID world) const;
  // How many of these friend ids (a level's friendIDs) are rescued; ids the level does not have
  // never count.
  int rescuedAmong(const std::vector<std::string>& friendIDs) const;
};
