#pragma once
#include <cstddef>
#include <string>

namespace eng {

// What the renderer did for the last frame, as the statistics option shows it.
struct FrameStats {
    double frameSeconds = 0.0;  // from the previous frame's start to this one's
    int drawCalls = 0;          // every pass: shadows, scene, overlay
    std::size_t triangles = 0;  // every pass
    std::string text() const;
};

}  // namespace eng
