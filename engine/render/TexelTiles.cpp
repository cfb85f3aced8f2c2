/*
 * Keeps one byte per 32-texel tile of a square map and turns the marked tiles into a short list of
 * texel rectangles. Marking and merging only set bytes, so marks pile up over the object's life.
 * rects() reads them without changing them.
 */
#include "engine/render/TexelTiles.h"

#include <algorithm>

namespace eng {

// Rounds up so that a partial last tile counts: 100 texels give (100 + 31) / 32 = 4 tiles a side.
// A negative size becomes a map without tiles.
TexelTiles::TexelTiles(int size)
    : mapSize(std::max(size, 0)),
      side((mapSize + tileTexels - 1) / tileTexels),
      marked(size_t(side) * size_t(side), 0) {}

void TexelTiles::mark(const TexelRect& t) {
  const int x0 = std::clamp(t.x0, 0, mapSize), y0 = std::clamp(t.y0, 0, mapSize);
  const int x1 = std::clamp(t.x1, 0, mapSize), y1 = std::clamp(t.y1, 0, mapSize);
  if (x1 <= x0 || y1 <= y0) return;
  // The far edge is exclusive, hence the - 1: x1 = 32 stays in tile 0, x1 = 33 reaches tile 1.
  for (int ty = y0 / tileTexels; ty <= (y1 - 1) / tileTexels; ++ty)
    for (int tx = x0 / tileTexels; tx <= (x1 - 1) / tileTexels; ++tx)
      marked[size_t(ty) * size_t(side) + size_t(tx)] = 1;
}

void TexelTiles::markAll() { std::fill(marked.begin(), marked.end(), 1); }

void TexelTiles::add(const TexelTiles& other) {
  if (other.marked.size() != marked.size()) return markAll();
  for (size_t i = 0; i < marked.size(); ++i) marked[i] |= other.marked[i];
}

bool TexelTiles::empty() const {
  return std::none_of(marked.begin(), marked.end(), [](std::uint8_t m) { return m != 0; });
}

std::vector<TexelRect> TexelTiles::rects() const {
  std::vector<TexelRect> out;
  std::vector<size_t> open, stillOpen;  // of `out`, ending at the row above
  for (int ty = 0; ty < side; ++ty) {
    stillOpen.clear();
    const int y0 = ty * tileTexels, y1 = std::min(y0 + tileTexels, mapSize);
    for (int tx = 0; tx < side;) {
      if (!marked[size_t(ty) * size_t(side) + size_t(tx)]) {
        ++tx;
        continue;
      }
      const int start = tx;
      while (tx < side && marked[size_t(ty) * size_t(side) + size_t(tx)]) ++tx;
      const int x0 = start * tileTexels, x1 = std::min(tx * tileTexels, mapSize);
      // Both edges must match, or the grown rectangle would cover unmarked tiles or miss marked
      // ones.
      const auto above =
          std::find_if(open.begin(), open.end(), [&](size_t r) { return out[r].x0 == x0 && out[r].x1 == x1; });
      if (above != open.end()) {
        out[*above].y1 = y1;
        stillOpen.push_back(*above);
      } else {
        stillOpen.push_back(out.size());
        out.push_back({x0, y0, x1, y1});
      }
    }
    // Only runs found in this row stay open, so a gap of one row starts a new rectangle.
    open.swap(stillOpen);
  }
  return out;
}

}  // namespace eng
