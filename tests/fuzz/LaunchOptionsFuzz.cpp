// Arguments are the input split at NUL bytes.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "base/LaunchOptions.h"

// Builds an argument list from the bytes, hands it to LaunchOptions::parse and traps if a number
// that came through is not finite, the window size is not positive, or a world was chosen without
// the title being skipped.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> args{"dovidu"};
  std::string current;
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == 0) {
      args.push_back(std::move(current));
      current.clear();
    } else {
      current.push_back(static_cast<char>(data[i]));
    }
  }
  // The last piece is added even when empty, so n NUL bytes give n + 1 arguments after the
  // program's name.
  args.push_back(std::move(current));
  const LaunchOptions o = LaunchOptions::parse(args);
  // Every number is checked as the game receives it, after the conversion from degrees.
  auto finite = [](std::optional<float> v) { return !v || std::isfinite(*v); };
  if (!finite(o.yaw) || !finite(o.pitch) || !finite(o.dist)) __builtin_trap();
  if (o.pos && !(std::isfinite(o.pos->x) && std::isfinite(o.pos->y) && std::isfinite(o.pos->z))) __builtin_trap();
  for (const auto& shot : o.shots)
    if (!std::isfinite(shot.time)) __builtin_trap();
  // Written as a negated "greater than", so a NaN size traps too.
  if (!(o.size.width > 0.0 && o.size.height > 0.0) || !std::isfinite(o.size.width) || !std::isfinite(o.size.height))
    __builtin_trap();
  if (o.world && !o.skipTitle) __builtin_trap();
  return 0;
}
