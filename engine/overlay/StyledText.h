#pragma once
#include <string>
#include <vector>

#include "engine/overlay/OverlayColor.h"

namespace eng {

// A piece of text in one style of the overlay's rounded heavy face (colour emoji fall back to
// the emoji face). The stroke width is a percentage of the point size, read as the original
// platform reads it: negative fills and outlines, positive only outlines, 0 only fills.
struct TextRun {
  std::string text;
  double size = 17.0;
  OverlayColor fill{0xFFFFFF};
  double stroke = 0.0;
  OverlayColor strokeColor{0x000000};

  friend bool operator==(const TextRun&, const TextRun&) = default;
};

// Text made of runs, each line centred in the paragraph.
struct StyledText {
  std::vector<TextRun> runs;

  StyledText() = default;
  StyledText(TextRun run) { runs.push_back(std::move(run)); }

  StyledText& operator+=(const StyledText& more) {
    runs.insert(runs.end(), more.runs.begin(), more.runs.end());
    return *this;
  }
  std::string string() const {
    std::string s;
    for (const auto& r : runs) s += r.text;
    return s;
  }
  bool empty() const {
    for (const auto& r : runs)
      if (!r.text.empty()) return false;
    return true;
  }

  friend bool operator==(const StyledText&, const StyledText&) = default;
};

}  // namespace eng
