#include "engine/overlay/Outline.h"

#include <algorithm>
#include <cmath>

// These pixel loops are the whole cost of outlined text: let GCC vectorise them fully, as
// clang does by itself at the usual level.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC optimize("tree-vectorize", "vect-cost-model=dynamic")
#endif

namespace eng {

namespace {

// One step: a 3x3 square on even steps, a plus-shaped cross on odd ones; together an octagon.
template <class Pick>
void step(std::vector<std::uint8_t>& m, std::vector<std::uint8_t>& across, std::vector<std::uint8_t>& out, int w, int h,
          bool square, std::uint8_t edge, Pick pick) {
  // Across: each pixel with its left and right neighbours.
  across.resize(m.size());
  for (int y = 0; y < h; ++y) {
    const std::uint8_t* __restrict in = m.data() + static_cast<std::size_t>(y) * w;
    std::uint8_t* __restrict row = across.data() + static_cast<std::size_t>(y) * w;
    if (w == 1) {
      row[0] = pick(pick(edge, in[0]), edge);
      continue;
    }
    row[0] = pick(pick(edge, in[0]), in[1]);
    for (int x = 1; x + 1 < w; ++x) row[x] = pick(pick(in[x - 1], in[x]), in[x + 1]);
    row[w - 1] = pick(pick(in[w - 2], in[w - 1]), edge);
  }
  // Down: the rows above and below, taken across for the square and plain for the cross.
  const std::vector<std::uint8_t>& vertical = square ? across : m;
  out.resize(m.size() + static_cast<std::size_t>(w));
  std::uint8_t* border = out.data() + m.size();  // a row of the edge value
  std::fill_n(border, w, edge);
  for (int y = 0; y < h; ++y) {
    const std::uint8_t* __restrict up = y > 0 ? vertical.data() + static_cast<std::size_t>(y - 1) * w : border;
    const std::uint8_t* __restrict down = y + 1 < h ? vertical.data() + static_cast<std::size_t>(y + 1) * w : border;
    const std::uint8_t* __restrict mid = across.data() + static_cast<std::size_t>(y) * w;
    std::uint8_t* __restrict row = out.data() + static_cast<std::size_t>(y) * w;
    for (int x = 0; x < w; ++x) row[x] = pick(pick(up[x], mid[x]), down[x]);
  }
  out.resize(m.size());
  m.swap(out);
}

template <class Pick>
void morph(std::vector<std::uint8_t>& mask, int w, int h, double radius, std::uint8_t edge, Pick pick) {
  if (w <= 0 || h <= 0 || radius <= 0.0) return;
  const int whole = static_cast<int>(std::floor(radius));
  const double part = radius - whole;
  std::vector<std::uint8_t> across, out;
  for (int i = 0; i < whole; ++i) step(mask, across, out, w, h, i % 2 == 0, edge, pick);
  if (part <= 0.0) return;
  std::vector<std::uint8_t> next = mask;
  step(next, across, out, w, h, whole % 2 == 0, edge, pick);
  const int weight = static_cast<int>(std::lround(part * 256.0));
  for (std::size_t i = 0; i < mask.size(); ++i)
    mask[i] = static_cast<std::uint8_t>(mask[i] + (((next[i] - mask[i]) * weight) >> 8));
}

}  // namespace

void grow(std::vector<std::uint8_t>& mask, int width, int height, double radius) {
  morph(mask, width, height, radius, 0, [](std::uint8_t a, std::uint8_t b) { return std::max(a, b); });
}

void shrink(std::vector<std::uint8_t>& mask, int width, int height, double radius) {
  morph(mask, width, height, radius, 0, [](std::uint8_t a, std::uint8_t b) { return std::min(a, b); });
}

namespace {

// v / 255 rounded, exact for v in 0..65535.
inline std::uint32_t div255(std::uint32_t v) { return (v + 128u + ((v + 128u) >> 8)) >> 8; }

}  // namespace

void paintOutline(std::uint32_t* __restrict pixels, const std::uint8_t* __restrict grown,
                  const std::uint8_t* __restrict shrunk, int count, const OutlineInk& ink) {
  const auto la = static_cast<std::uint32_t>(ink.lineAlpha), fa = static_cast<std::uint32_t>(ink.fillAlpha);
  const auto lr = static_cast<std::uint32_t>(ink.lineR), lg = static_cast<std::uint32_t>(ink.lineG),
             lb = static_cast<std::uint32_t>(ink.lineB);
  const auto fr = static_cast<std::uint32_t>(ink.fillR), fg = static_cast<std::uint32_t>(ink.fillG),
             fb = static_cast<std::uint32_t>(ink.fillB);
  for (int x = 0; x < count; ++x) {
    const std::uint32_t outer = grown[x], inner = shrunk[x];
    const std::uint32_t ring = div255((outer > inner ? outer - inner : 0u) * la);
    const std::uint32_t body = div255(inner * fa);
    // The ring and the body share no area: their sum lies over what is there.
    const std::uint32_t a = ring + body;
    const std::uint32_t keep = 255u - std::min(a, 255u);
    const std::uint32_t d = pixels[x];
    const std::uint32_t oa = std::min(a + div255((d >> 24) * keep), 255u);
    const std::uint32_t orr = std::min(div255(lr * ring + fr * body) + div255(((d >> 16) & 0xFFu) * keep), 255u);
    const std::uint32_t og = std::min(div255(lg * ring + fg * body) + div255(((d >> 8) & 0xFFu) * keep), 255u);
    const std::uint32_t ob = std::min(div255(lb * ring + fb * body) + div255((d & 0xFFu) * keep), 255u);
    pixels[x] = oa << 24 | orr << 16 | og << 8 | ob;
  }
}

}  // namespace eng
