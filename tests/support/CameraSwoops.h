#pragma once
// The eye's offset from the focus over a run of frames: its turn with the camera's own yaw taken
// out, and its swoops (come in, out and in again within a second).

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/vec3.hpp>

namespace swoops {

// The offset turned about the vertical by an angle.
inline glm::vec3 turnedBy(glm::vec3 v, float a) {
  const float c = std::cos(a), s = std::sin(a);
  return {c * v.x + s * v.z, v.y, -s * v.x + c * v.z};
}

// Moves of the eye's distance from the focus of at least `least`, as they turn: a move counts
// once the distance has gone that far back from its furthest the other way.
class Moves {
public:
  struct Move {
    int way;      // +1 out, -1 in
    double done;  // when it turned the other way or ended
  };

  void add(double t, float d) {
    if (way == 0) {
      lo = std::min(lo, d);
      hi = std::max(hi, d);
      if (d - lo >= least || hi - d >= least) way = d - lo >= least ? 1 : -1, furthest = d, at = t;
    } else if ((d - furthest) * static_cast<float>(way) > 0.0f) {
      furthest = d;
      at = t;
    } else if (std::abs(d - furthest) >= least) {
      moves.push_back({way, at});
      way = -way;
      furthest = d;
      at = t;
    }
  }
  // In, out and in again, each by at least least, the last done within a second of the first.
  int swoops() const {
    std::vector<Move> all = moves;
    if (way != 0) all.push_back({way, at});
    int n = 0;
    for (std::size_t i = 0; i + 2 < all.size(); ++i)
      if (all[i].way < 0 && all[i + 2].done - all[i].done <= 1.0) ++n;
    return n;
  }

  float least = 0.4f;

private:
  std::vector<Move> moves;
  int way = 0;
  float furthest = 0.0f, lo = INFINITY, hi = -INFINITY;
  double at = 0.0;
};

}  // namespace swoops
