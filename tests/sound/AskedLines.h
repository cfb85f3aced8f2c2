#pragma once
// The voice lines the game's own sources ask for, read from the sources at test time so that a
// line added in code without a clip is caught.

#include <filesystem>
#include <set>
#include <string>

struct AskedLines {
  // Ids written out: every id-shaped text in the arguments of a call that speaks or places a line
  // (`say`, `succeed`, hint zones), and every dotted id in the guide's own sources (its tables).
  // Elsewhere a dotted text may name something else, such as a mark of a level.
  std::set<std::string> ids;
  // Texts ending in a dot that code joins to a key at run time ("mundo." + a world).
  std::set<std::string> prefixes;
  // The voice keys handed to `needs`, which the guide speaks as "necesita." + key.
  std::set<std::string> neededKeys;
};

// Scans the game's subsystem folders under the source tree.
AskedLines scanAskedLines(const std::filesystem::path& sourceDir);
