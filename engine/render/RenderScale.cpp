/*
 * Adapts the 3D view's scale to measured frame times: unbroken runs of slow or of clearly fast
 * frames add up their seconds, and a run reaching `patience` moves the scale one step.
 */
#include "engine/render/RenderScale.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace eng {

RenderScale::RenderScale(std::optional<float> fixedScale) : fixed(fixedScale) {
  if (fixed) scale = std::clamp(*fixed, lowest, 1.0f);
}

std::optional<float> RenderScale::parse(std::string_view text) {
  float value = 0.0f;
  const char* end = text.data() + text.size();
  const auto [ptr, error] = std::from_chars(text.data(), end, value);
  // Leftover characters count as failure: "0.8x" gives none, while "2" becomes 1.
  if (error != std::errc() || ptr != end || !std::isfinite(value)) return std::nullopt;
  return std::clamp(value, lowest, 1.0f);
}

float RenderScale::frame(double seconds) {
  if (fixed) return scale;
  const float up = scale < lowest ? lowest : std::min(1.0f, scale + step);
  const float down = scale > lowest ? std::max(lowest, scale - step) : last;
  // Well within the budget means room for the pixels a step up adds.
  const double roomy = budget * double(scale * scale) / double(up * up) * 0.8;
  slowFor = seconds > budget ? slowFor + seconds : 0.0;
  // At 0.875 only frames under about 20.4 ms count (33.3 * 0.766 * 0.8); one slower frame restarts
  // the run.
  fastFor = scale < 1.0f && seconds < roomy ? fastFor + seconds : 0.0;
  if (slowFor >= patience && scale > last) {
    scale = down;
    slowFor = 0.0;
  } else if (fastFor >= patience) {
    scale = up;
    fastFor = 0.0;
  }
  return scale;
}

}  // namespace eng
