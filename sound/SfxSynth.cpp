/*
 * Turns an effect's name into samples. The length in seconds fixes the buffer size, one Recipe is
 * built, and it is asked for a raw value per frame at rising times; the result is faded at the
 * end, soft-clipped and stored in channel 0. The recipe's oscillator, filter and noise move on by
 * one sample whenever they are used, so values must be drawn once per frame and in order, since a
 * skipped or repeated call would shift pitch and noise. A fresh recipe per rendering makes an
 * effect come out the same each time.
 */
#include "sound/SfxSynth.h"

#include "sound/SfxNoise.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace Synth {

namespace {

constexpr double rate = 44100.0;
constexpr double pi = std::numbers::pi;

// Seconds per effect. Several recipes repeat their length as a literal: the half-sine envelopes of
// spin (0.32), portal (0.8), spray (0.2) and boo (0.7) reach zero just at the end, and hover's
// sine does so at 0.5. Change such a length in both places. A value outside the list gives 0,
// hence an empty buffer.
double duration(Sfx s) {
  switch (s) {
    case Sfx::jump: return 0.2;
    case Sfx::land: return 0.12;
    case Sfx::coin: return 0.32;
    case Sfx::spin: return 0.32;
    case Sfx::squish: return 0.22;
    case Sfx::hurt: return 0.4;
    case Sfx::rescue: return 0.9;
    case Sfx::checkpoint: return 0.6;
    case Sfx::bounce: return 0.45;
    case Sfx::crack: return 0.3;
    case Sfx::goal: return 1.6;
    case Sfx::portal: return 0.8;
    case Sfx::heart: return 0.4;
    case Sfx::blip: return 0.08;
    case Sfx::splash: return 0.6;
    case Sfx::hover: return 0.5;
    case Sfx::pop: return 0.12;
    case Sfx::fail: return 0.7;
    case Sfx::locked: return 0.25;
    case Sfx::shoot: return 0.16;
    case Sfx::spray: return 0.2;
    case Sfx::smash: return 0.4;
    case Sfx::clonk: return 0.35;
    case Sfx::boo: return 0.7;
    case Sfx::sizzle: return 0.5;
    case Sfx::powerup: return 1.1;
  }
  return 0.0;
}

// A phase advanced sample by sample, so sweeps never jump.
struct Osc {
  double phi = 0.0;
  // Takes the frequency of this one sample and adds its share of a turn: 988 Hz adds about 0.141
  // radians. The phase is not wrapped, which a double holds easily for sounds this short.
  double step(double f) {
    phi += 2.0 * pi * f / rate;
    return phi;
  }
};

// One-pole low-pass filter. The output moves a fraction of the way to each input: a cutoff of 900
// Hz gives about 0.12 at this rate. Only y is kept between samples, so the cutoff may change at
// every call.
struct LowPass {
  double y = 0.0;
  double step(double x, double fc) {
    const double a = 1.0 - std::exp(-2.0 * pi * fc / rate);
    y += (x - y) * a;
    return y;
  }
};

double tone(double phi) { return std::sin(phi) + 0.3 * std::sin(2.0 * phi) + 0.12 * std::sin(3.0 * phi); }

// One note per step; the last note decays at half the rate and rings to the end.
struct Notes {
  // Hertz, one entry per note. It must hold at least one, because value takes size() - 1 as the
  // last index.
  std::vector<double> freqs;
  double stepLength;
  double decay;
  double level;
  Osc osc;

  double value(double t) {
    const auto last = freqs.size() - 1;
    // Past the last step the index stays on the last note. With checkpoint's step of 0.075, t =
    // 0.2 gives note 2, which is 0.05 s old; note 3 starts at 0.225 and lasts to the end.
    const auto k = std::min(static_cast<std::size_t>(t / stepLength), last);
    const double tau = t - static_cast<double>(k) * stepLength;
    // The notes share one oscillator, so the phase runs on across a change of note; the 4 ms ramp
    // below starts each one from silence.
    const double phi = osc.step(freqs[k]);
    const double d = k == last ? decay / 2.0 : decay;
    return std::exp(-tau * d) * std::min(tau / 0.004, 1.0) * tone(phi) * level;
  }
};

// E is an exponential decay from 1, and A a straight rise from 0 to 1 over d seconds. Most recipes
// multiply the two, so a sound starts from zero instead of with a click.
double E(double k, double t) { return std::exp(-k * t); }
double A(double d, double t) { return std::min(t / d, 1.0); }
double square(double phi, double amp) { return std::sin(phi) > 0.0 ? amp : -amp; }

// Renders one effect's raw values, sample by sample, with its own fresh state.
class Recipe {
public:
  // Only effects that play a note sequence fill in notes: frequencies, step length, decay, level.
  // The others keep the silent default.
  explicit Recipe(Sfx s) : sfx(s) {
    switch (s) {
      case Sfx::rescue: notes = Notes{{523, 659, 784, 1047, 1319}, 0.09, 5, 0.4, {}}; break;
      case Sfx::checkpoint: notes = Notes{{392, 523, 659, 784}, 0.075, 7, 0.4, {}}; break;
      case Sfx::goal: notes = Notes{{523, 659, 784, 1047}, 0.12, 2.2, 0.4, {}}; break;
      case Sfx::heart: notes = Notes{{659, 988}, 0.1, 6, 0.4, {}}; break;
      case Sfx::fail: notes = Notes{{392, 370, 349, 262}, 0.13, 5, 0.35, {}}; break;
      case Sfx::boo: notes = Notes{{1047, 1319, 1568}, 0.08, 9, 0.15, {}}; break;
      case Sfx::powerup: notes = Notes{{523, 659, 784, 1047, 1319, 1568}, 0.07, 3.5, 0.4, {}}; break;
      default: break;
    }
  }

  double value(double t) {
    switch (sfx) {
      case Sfx::jump: {
        // The pitch rises by a constant ratio, from 250 Hz to 675 Hz at 0.2 s.
        const double phi = osc.step(250.0 * std::pow(2.7, t / 0.2));
        return E(13, t) * A(0.004, t) * (std::sin(phi) + 0.25 * std::sin(2.0 * phi)) * 0.55;
      }
      case Sfx::land: {
        const double phi = osc.step(110.0 * E(18, t));
        const double y = lp.step(noise.next(), 900.0);
        return (E(30, t) * A(0.004, t) * std::sin(phi) * 0.7 + E(40, t) * A(0.004, t) * y * 0.9) * 0.6;
      }
      case Sfx::coin: {
        // Two notes that split at 0.07 s. The envelope restarts with the second one through tau,
        // while the phase carries on.
        const bool first = t < 0.07;
        const double phi = osc.step(first ? 988.0 : 1319.0);
        const double tau = first ? t : t - 0.07;
        const double d = first ? 6.0 : 9.0;
        return (std::sin(phi) + 0.3 * std::sin(3.0 * phi)) * std::min(tau / 0.002, 1.0) * std::exp(-d * tau) * 0.38;
      }
      case Sfx::spin: {
        // One half-sine drives both loudness and cutoff, so the noise is brightest, at 4000 Hz,
        // when it is loudest, at 0.16 s.
        const double g = std::sin(pi * t / 0.32);
        const double y = lp.step(noise.next(), 500.0 + 3500.0 * g);
        return g * y * 1.4;
      }
      case Sfx::squish: {
        const double phi = osc.step(520.0 * E(9, t));
        const double y = lp.step(noise.next(), 1500.0);
        return (E(14, t) * A(0.004, t) * std::sin(phi) * 0.6 + E(25, t) * A(0.004, t) * y * 0.8) * 0.7;
      }
      case Sfx::hurt: {
        const double phi = osc.step(440.0 * E(2, t) * (1.0 + 0.04 * std::sin(2.0 * pi * 18.0 * t)));
        return E(6, t) * A(0.004, t) * (0.2 * std::sin(phi) + 0.5 * square(phi, 0.5));
      }
      case Sfx::bounce: {
        // Climbs from 160 to 512 Hz in the first 0.25 s and then holds, with a 6 % wobble 16 times
        // a second.
        const double f = 160.0 * std::pow(3.2, std::min(4.0 * t, 1.0)) * (1.0 + 0.06 * std::sin(2.0 * pi * 16.0 * t));
        const double phi = osc.step(f);
        return E(6, t) * A(0.004, t) * std::sin(phi) * 0.55;
      }
      case Sfx::crack: {
        const double y = lp.step(noise.next(), 2500.0);
        // Time is cut into slots of 1/90 s, and every third one is at full level: t = 0.02 falls
        // in slot 1 (0.4), t = 0.034 in slot 3 (1.0).
        const double g = static_cast<long>(90.0 * t) % 3 == 0 ? 1.0 : 0.4;
        return g * E(14, t) * A(0.001, t) * y * 1.2;
      }
      case Sfx::goal: {
        double s = notes.value(t);
        // The chord enters as the fourth note starts, at 3 × 0.12 s. Its pitches are fixed, so the
        // phase can come straight from t and needs no oscillator.
        if (t > 0.36)
          s += (std::sin(2.0 * pi * 523.0 * t) + std::sin(2.0 * pi * 659.0 * t) + std::sin(2.0 * pi * 784.0 * t)) *
               0.12 * std::exp(-2.0 * (t - 0.36));
        return s;
      }
      case Sfx::portal: {
        const double phi = osc.step(200.0 * std::pow(2.0, 2.0 * t / 0.8));
        const double y = lp.step(noise.next(), 600.0 + 3000.0 * t);
        return std::sin(pi * t / 0.8) * (0.3 * std::sin(phi) + 0.6 * y) * 0.7;
      }
      case Sfx::blip: {
        const double phi = osc.step(880.0);
        return std::sin(phi) * E(40, t) * A(0.004, t) * 0.3;
      }
      case Sfx::splash: {
        // The cutoff falls from 2000 Hz to about 500 Hz by the end, so the noise grows duller as
        // it fades.
        const double y = lp.step(noise.next(), 200.0 + 1800.0 * E(3, t));
        return E(5, t) * A(0.01, t) * y * 1.6;
      }
      case Sfx::hover: {
        const double y = lp.step(noise.next(), 700.0 + 400.0 * std::sin(40.0 * t));
        const double phi = osc.step(300.0 + 40.0 * std::sin(30.0 * t));
        return std::sin(2.0 * pi * t) * (0.15 * std::sin(phi) + 1.3 * y) * 0.6;
      }
      case Sfx::pop: {
        const double phi = osc.step(200.0 + 700.0 * E(12, t));
        return E(25, t) * A(0.004, t) * std::sin(phi) * 0.5;
      }
      case Sfx::locked: {
        const double phi = osc.step(150.0);
        return square(phi, 0.4) * E(10, t) * A(0.004, t);
      }
      case Sfx::shoot: {
        const double phi = osc.step(180.0 + 900.0 * E(14, t));
        const double y = lp.step(noise.next(), 2500.0);
        return E(16, t) * A(0.004, t) * (0.5 * std::sin(phi) + 0.7 * y * A(0.004, t) * E(50, t)) * 0.8;
      }
      case Sfx::spray: {
        const double y = lp.step(noise.next(), 3500.0);
        return std::sin(pi * t / 0.2) * y * 0.9;
      }
      case Sfx::smash: {
        const double phi = osc.step(85.0 * E(6, t));
        const double y = lp.step(noise.next(), 1400.0);
        return (E(9, t) * A(0.004, t) * std::sin(phi) * 0.9 + E(16, t) * A(0.002, t) * y * 0.8) * 0.8;
      }
      // The upper partials are about 2.6 and 4.2 times the lowest, not whole multiples, which
      // makes it ring like struck metal.
      case Sfx::clonk:
        return E(13, t) * A(0.001, t) *
               (std::sin(2.0 * pi * 523.0 * t) + 0.6 * std::sin(2.0 * pi * 1361.0 * t) +
                0.4 * std::sin(2.0 * pi * 2213.0 * t)) *
               0.28;
      case Sfx::boo: {
        // The wavering glide uses the recipe's own oscillator and the three notes use the one
        // inside notes, so neither disturbs the other's phase.
        const double phi1 = osc.step(620.0 * E(1.8, t) * (1.0 + 0.08 * std::sin(2.0 * pi * 9.0 * t)));
        const double ghost = std::sin(pi * t / 0.7) * std::sin(phi1) * 0.35;
        return ghost + notes.value(t);
      }
      case Sfx::sizzle: {
        const double n = noise.next();
        const double y = lp.step(n, 1800.0);
        // Subtracting the low-passed noise from the raw noise leaves the highs, a high-pass made
        // from the same filter.
        return E(5, t) * A(0.01, t) * (n - y) * 0.8;
      }
      case Sfx::rescue:
      case Sfx::checkpoint:
      case Sfx::heart:
      case Sfx::fail:
      case Sfx::powerup: return notes.value(t);
    }
    return 0.0;
  }

private:
  Sfx sfx;
  Osc osc;
  LowPass lp;
  SfxNoise noise;
  // One note at level 0: silent, but not empty, as Notes::value requires.
  Notes notes{{0.0}, 1.0, 0.0, 0.0, {}};
};

}  // namespace

std::size_t sfxFrames(Sfx s) { return static_cast<std::size_t>(duration(s) * rate); }

eng::PcmBuffer sfx(Sfx s, eng::AudioFormat format) {
  const std::size_t n = sfxFrames(s);
  eng::PcmBuffer out(format, n);
  auto& samples = out.samples(0);
  Recipe recipe(s);
  for (std::size_t i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / rate;
    // Time left, at least one frame even on the last sample, so the fade ends close to zero.
    const double r = static_cast<double>(n - i) / rate;
    double v = recipe.value(t);
    // A 10 ms fade-out, then a soft clip that keeps every sample within ±0.9.
    if (r < 0.01) v = v * r / 0.01;
    // The curve is nearly straight for quiet values and bends for loud ones: 0.5 becomes about
    // 0.48, 1.0 about 0.75.
    samples[i] = static_cast<float>(std::tanh(1.2 * v) * 0.9);
  }
  return out;
}

}  // namespace Synth
