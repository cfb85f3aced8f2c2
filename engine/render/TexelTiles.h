#pragma once
#include <cstdint>
#include <vector>

namespace eng {

// A rectangle of shadow-map texels, [x0, x1) × [y0, y1).
struct TexelRect {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool empty() const { return x1 <= x0 || y1 <= y0; }
  bool operator==(const TexelRect&) const = default;
};

// The square tiles of a map that some rectangles touch: what moving casters scattered across a
// cascade cover, without the whole span between them.
class TexelTiles {
public:
  static constexpr int tileTexels = 32;

  TexelTiles() = default;
  explicit TexelTiles(int mapSize);
  void mark(const TexelRect& texels);
  void markAll();
  // Another map's marks; one of another size (or none) leaves nothing known, so marks every tile.
  void add(const TexelTiles& other);
  bool empty() const;
  // The marked tiles as few rectangles: runs along each row of tiles, joined with the same run
  // in the rows above. Clipped to the map.
  std::vector<TexelRect> rects() const;

private:
  int mapSize = 0, side = 0;  // texels; tiles along each edge
  std::vector<std::uint8_t> marked;
};

}  // namespace eng
