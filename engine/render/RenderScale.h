#pragma once
#include <optional>
#include <string_view>

namespace eng {

// The fraction of the window's pixels the 3D view is drawn at (the overlay always at all of
// them). Fixed when given; otherwise 1 until frames stay slower than the budget, then lowered
// in steps down to `lowest` and, as the last step, to `last`; raised again the same way once
// frames stay well within it.
class RenderScale {
public:
  static constexpr float lowest = 0.75f;
  static constexpr float step = 0.125f;
  // Visibly softer: only for frames that stay slow at `lowest`, never chosen by hand.
  static constexpr float last = 0.5f;
  static constexpr double budget = 1.0 / 30.0;  // seconds a frame
  static constexpr double patience = 2.0;       // seconds over (or well under) budget before a change

  explicit RenderScale(std::optional<float> fixed = std::nullopt);

  // A fixed scale as written (DOVIDU_ESCALA): a decimal number, kept within [lowest, 1]; none
  // when not a number.
  static std::optional<float> parse(std::string_view text);

  // One frame took this long; gives the scale for the next.
  float frame(double seconds);
  float value() const { return scale; }

private:
  std::optional<float> fixed;
  float scale = 1.0f;
  double slowFor = 0.0, fastFor = 0.0;
};

}  // namespace eng
