#pragma once
// Scripted keys for capture and testing, e.g. "0.5-2:w;1-1.2:space;3-3.1:k,right". They add to
// the live keyboard: held while a segment runs, pressed at the first poll that holds them.

#include <cstdint>
#include <set>
#include <string_view>
#include <vector>

struct InputScript {
  struct Seg {
    double t0 = 0.0;  // active while t0 <= t < t1
    double t1 = 0.0;
    std::vector<std::uint16_t> keys;
    bool operator==(const Seg&) const = default;
  };

  std::vector<Seg> segs;
  std::set<std::uint16_t> active;  // held at the previous poll

  InputScript() = default;
  // Never fails: malformed segments, unknown keys and non-numbers are dropped.
  explicit InputScript(std::string_view text);

  // Adds the keys held at time t to down, and those newly held to pressed.
  void apply(double t, std::set<std::uint16_t>& down, std::set<std::uint16_t>& pressed);
};
