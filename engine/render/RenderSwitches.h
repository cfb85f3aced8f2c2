#pragma once
#include <optional>

namespace eng {

// Rendering features the game's switches turn off, and the render scale they may fix.
struct RenderSwitches {
  bool multisampling = true;     // RODERA_ZEDIDU turns it off
  bool ambientOcclusion = true;  // DOVIDU_NOSSAO
  bool shadows = true;           // DOVIDU_NOSHADOW
  bool hdr = true;               // DOVIDU_NOHDR
  std::optional<float> scale;    // DOVIDU_ESCALA: the 3D view's render scale, fixed
};

}  // namespace eng
