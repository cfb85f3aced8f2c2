#pragma once
// The system's random source, for cosmetic scatter only; what must repeat uses a seeded RNG.

class RandomSource {
public:
  virtual ~RandomSource() = default;
  // Uniform in [lo, hi].
  virtual float uniform(float lo, float hi) = 0;
};
