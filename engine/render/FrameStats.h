#pragma once
#include <cstddef>
#include <string>

namespace eng {

// What the renderer did for the last frame, as the statistics option shows it.
struct FrameStats {
  double frameSeconds = 0.0;  // from the previous frame's start to this one's
  int drawCalls = 0;          // every pass: shadows, scene, overlay
  std::size_t triangles = 0;  // every pass
  int shadowDrawCalls = 0;    // of those, in the shadow passes
  std::size_t shadowTriangles = 0;
  std::string text() const;
};

}  // namespace eng
