/*
 * Formats the frame's figures as one line: 0.0166 seconds reads "16.6 ms"; the shadow counts are
 * left out.
 */
#include "engine/render/FrameStats.h"

#include <charconv>

namespace eng {

std::string FrameStats::text() const {
  char ms[32];
  auto end = std::to_chars(ms, ms + sizeof ms, frameSeconds * 1000.0, std::chars_format::fixed, 1).ptr;
  return std::string(ms, end) + " ms · " + std::to_string(drawCalls) + " llamadas · " + std::to_string(triangles) +
         " triángulos";
}

}  // namespace eng
