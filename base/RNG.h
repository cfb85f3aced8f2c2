#pragma once
// Seeded SplitMix64 randomness and the string hash that turns names into seeds. Every generated
// world, decoration and friend look depends on these exact constants.

#include <cstdint>
#include <limits>
#include <string_view>

// FNV-1a over the UTF-8 bytes, with the game's own offset basis (not the published one).
constexpr std::uint64_t stableHash(std::string_view text) {
  std::uint64_t h = 0x14650FB0739D0383ull;
  for (char c : text) h = (h ^ static_cast<unsigned char>(c)) * 0x100000001B3ull;
  return h;
}

namespace splitmix {
inline constexpr std::uint64_t gamma = 0x9E3779B97F4A7C15ull;

// The state a generator seeded with n starts from.
constexpr std::uint64_t seedState(std::uint64_t n) { return 1 + n * gamma; }

constexpr std::uint64_t step(std::uint64_t& s) {
  s += gamma;
  std::uint64_t z = s;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}
}  // namespace splitmix

// The generator most users draw from inline: f, r and i must match draw for draw.
struct RNG {
  std::uint64_t s = 1;

  RNG() = default;
  explicit RNG(std::uint64_t seed) : s(splitmix::seedState(seed)) {}

  std::uint64_t next() { return splitmix::step(s); }
  // Uniform in [0, 1) in steps of 2^-24.
  float f() { return static_cast<float>(next() >> 40) * 5.9604645e-8f; }
  // Uniform between a and b: a when the draw is 0, b only when a == b.
  float r(float a, float b) {
    const float d = b - a;
    const float t = d * f();
    return a + t;
  }
  // An integer in [0, n) by plain modulo. A draw over no choices (n < 1) still advances the
  // state and gives 0, so it can never divide by zero.
  int i(int n) {
    const std::uint64_t z = next();
    if (n < 1) return 0;
    return static_cast<int>(z % static_cast<std::uint64_t>(n));
  }
};

// Multiply-high with rejection: a number in [0, bound) from 64 random bits per draw. A bound of 0
// gives 0 after one draw, so a draw over no choices is defined.
template <class G>
std::uint64_t boundedDraw(G& gen, std::uint64_t bound) {
  static_assert(G::min() == 0 && G::max() == std::numeric_limits<std::uint64_t>::max(),
                "needs 64 random bits per draw");
  std::uint64_t z = gen();
  if (bound == 0) return 0;
  unsigned __int128 m = static_cast<unsigned __int128>(z) * bound;
  if (static_cast<std::uint64_t>(m) < bound) {
    const std::uint64_t t = (0 - bound) % bound;
    while (static_cast<std::uint64_t>(m) < t) {
      z = gen();
      m = static_cast<unsigned __int128>(z) * bound;
    }
  }
  return static_cast<std::uint64_t>(m >> 64);
}

// A unit draw in [0, 1) from the low 53 bits.
template <class G>
double unitDraw(G& gen) {
  return static_cast<double>(gen() & ((std::uint64_t{1} << 53) - 1)) * 0x1p-53;
}

// The same SplitMix64 state behind the standard random-bit-generator interface.
struct SeededGenerator {
  using result_type = std::uint64_t;
  std::uint64_t s = 1;

  SeededGenerator() = default;
  explicit SeededGenerator(std::uint64_t seed) : s(splitmix::seedState(seed)) {}

  static constexpr result_type min() { return 0; }
  static constexpr result_type max() { return std::numeric_limits<result_type>::max(); }
  result_type operator()() { return next(); }

  std::uint64_t next() { return splitmix::step(s); }
  std::uint64_t next(std::uint64_t upperBound) { return boundedDraw(*this, upperBound); }
};
