#include "sound/Voice.h"

#include "base/NumberText.h"
#include "engine/audio/ClipDecoder.h"

#include <algorithm>

namespace fs = std::filesystem;

namespace {

// The fields of an index line, split at every tab, empty ones kept.
std::vector<std::string_view> fields(std::string_view line) {
  std::vector<std::string_view> out;
  for (;;) {
    const auto tab = line.find('\t');
    out.push_back(line.substr(0, tab));
    if (tab == std::string_view::npos) return out;
    line.remove_prefix(tab + 1);
  }
}

}  // namespace

std::map<std::string, Voice::Line> Voice::parseIndex(std::string_view text, const fs::path& folder) {
  std::map<std::string, Line> out;
  while (!text.empty()) {
    const auto end = text.find('\n');
    const std::string_view row = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (row.empty()) continue;
    const auto parts = fields(row);
    if (parts.size() < 3) continue;
    // The id names the clip's file inside the folder: one that could reach outside it is refused.
    if (parts[0].find('/') != std::string_view::npos || parts[0].find("..") != std::string_view::npos) continue;
    const auto duration = parseFloat(parts[1]);
    if (!duration) continue;
    // A line never outlasts what its clip can sound: a duration beyond that would keep the guide
    // speaking, and every later line waiting, for the rest of the game.
    Line line{folder / (std::string(parts[0]) + ".m4a"), std::min(*duration, eng::longestClip), {}};
    for (const char c : parts[2])
      if (c >= '0' && c <= '9') line.env.push_back(static_cast<float>(c - '0') / 9.0f);
    out[std::string(parts[0])] = std::move(line);
  }
  return out;
}
