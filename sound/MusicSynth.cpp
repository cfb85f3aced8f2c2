/*
 * Builds a looping song from a MusicStyle: bass, plucked chords, kick, hats and a sung melody are
 * added into one buffer, which is then scaled to a fixed peak. The loop is eight bars of four
 * beats, with the four chords played twice. The melody comes from two phrases drawn from the
 * style's seed and laid out over the same 32 beats. Sounds are placed in seconds, and those
 * running past the end wrap to the start, so the loop joins without cutting tails.
 */
#include "sound/MusicSynth.h"

#include "base/RNG.h"
#include "sound/SfxNoise.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Synth {

namespace {

constexpr double rate = 44100.0;
constexpr double pi = std::numbers::pi;

struct Chord {
  int offset;
  std::array<int, 3> tones;
};
// Semitones: offset is counted from the song's root and tones from the chord's own. With root 60
// the second chord is 69, 72, 76.
constexpr std::array<Chord, 4> progression{{{0, {0, 4, 7}}, {9, {0, 3, 7}}, {5, {0, 4, 7}}, {7, {0, 4, 7}}}};

struct Beat {
  double start;
  double length;
};
// Starts and lengths are in beats. Each row fills exactly four, so two rows set four beats apart
// make an eight-beat phrase without gap or overlap.
const std::array<std::vector<Beat>, 4> templates{{
    {{0, 1}, {1, 0.5}, {1.5, 0.5}, {2, 1.5}, {3.5, 0.5}},
    {{0, 0.5}, {0.5, 0.5}, {1, 1}, {2, 0.5}, {2.5, 0.5}, {3, 1}},
    {{0, 1.5}, {1.5, 0.5}, {2, 1}, {3, 1}},
    {{0, 0.5}, {0.5, 1}, {1.5, 0.5}, {2, 2}},
}};
constexpr std::array<int, 7> steps{-2, -1, -1, 1, 1, 2, 0};
constexpr std::array<int, 8> arpeggio{0, 1, 2, 1, 0, 1, 2, 1};
constexpr std::array<int, 10> pentatonic{0, 2, 4, 7, 9, 12, 14, 16, 19, 21};
constexpr std::array<int, 4> phraseOrder{0, 1, 0, 1};

// Pitch 69 is 440 Hz and twelve steps double it, so 57 gives 220.
double hertz(int pitch) { return 440.0 * std::pow(2.0, static_cast<double>(pitch - 69) / 12.0); }
std::size_t frameAt(double seconds) { return static_cast<std::size_t>(seconds * rate); }

// The loop being written: a sound runs past the end into the beginning.
class Mix {
public:
  explicit Mix(std::size_t frames) : v(frames, 0.0f) {}

  // The value function gets the time since its own sound began, once per frame in rising order,
  // which hat's noise relies on. In a loop of 100 frames, 20 frames from 90 end up in 90 to 99 and
  // then 0 to 9. The loop must not be empty, as the index is taken modulo its size.
  template <class Value>
  void add(std::size_t first, std::size_t frames, Value value) {
    const std::size_t n = v.size();
    for (std::size_t i = 0; i < frames; ++i) {
      const double t = static_cast<double>(i) / rate;
      v[(first + i) % n] += static_cast<float>(value(t));
    }
  }
  std::vector<float>& samples() { return v; }

private:
  std::vector<float> v;
};

void bass(Mix& mix, double start, double length, int pitch) {
  const double f = hertz(pitch);
  // The frame count is rounded down, so t stays below length and the 30 ms fade-out never turns
  // negative.
  mix.add(frameAt(start), static_cast<std::size_t>(length * rate), [&](double t) {
    return std::min((length - t) / 0.03, 1.0) * std::min(t / 0.005, 1.0) * std::exp(-2.5 * t) *
           (std::sin(2.0 * pi * f * t) + 0.35 * std::sin(4.0 * pi * f * t)) * 0.33;
  });
}

void pluck(Mix& mix, double start, int pitch, double level) {
  const double w = 2.0 * pi * hertz(pitch);
  // 30869 frames are about 0.7 s, when the slower decay is down to about 1.5 percent and the cut
  // is faint.
  mix.add(frameAt(start), 30869, [&](double t) {
    return level * std::min(t / 0.002, 1.0) *
           (std::sin(w * t) * std::exp(-6.0 * t) + 0.25 * std::sin(4.0 * w * t) * std::exp(-22.0 * t));
  });
}

void kick(Mix& mix, double start) {
  mix.add(frameAt(start), 11025, [](double t) {
    // The exponential inside the sine bends the pitch: it begins near 141 Hz and falls quickly to
    // 55.
    return std::exp(-14.0 * t) * std::sin(2.0 * pi * 55.0 * t + 18.0 * (1.0 - std::exp(-30.0 * t))) * 0.38;
  });
}

void hat(Mix& mix, double start, SfxNoise& noise) {
  double previous = 0.0;
  mix.add(frameAt(start), 2646, [&](double t) {
    const double n = noise.next();
    // Taking the difference of neighbouring noise values weakens the low frequencies, leaving a
    // thin hiss.
    const double v = std::exp(-70.0 * t) * (n - previous) * 0.12;
    previous = n;
    return v;
  });
}

void sing(Mix& mix, const MelodyNote& note) {
  const double w = 2.0 * pi * hertz(note.pitch);
  const double d = note.held;
  // The extra 0.15 s holds the release, which has fallen to about 2 percent at the cut.
  mix.add(frameAt(note.start), static_cast<std::size_t>((d + 0.15) * rate), [&](double t) {
    const double x = t * w * (1.0 + 0.006 * std::sin(2.0 * pi * 5.5 * t) * std::min(t / 0.2, 1.0));
    const double tone = std::sin(x) + 0.18 * std::sin(3.0 * x) + 0.08 * std::sin(5.0 * x);
    const double release = t <= d ? 1.0 : std::exp(-25.0 * (t - d));
    return tone * std::exp(-0.8 * t) * release * std::min(t / 0.015, 1.0) * 0.17;
  });
}

}  // namespace

std::array<Phrase, 2> phrases(std::uint64_t seed) {
  // Both phrases draw from this one generator in turn, so adding or reordering a draw changes the
  // notes that follow for existing seeds.
  RNG rng(seed);
  std::array<Phrase, 2> out;
  for (auto& phrase : out) {
    int degree = 2 + static_cast<int>(rng.i(3));
    for (double offset : {0.0, 4.0}) {
      const auto& rhythm = templates[static_cast<std::size_t>(rng.i(4))];
      for (const Beat& beat : rhythm) {
        const int step = steps[static_cast<std::size_t>(rng.i(7))];
        // The range 0 to 9 matches the ten entries of pentatonic, which melody indexes with this
        // degree.
        degree = std::clamp(degree + step, 0, 9);
        phrase.push_back({beat.start + offset, beat.length, degree});
      }
    }
  }
  return out;
}

std::vector<MelodyNote> melody(const MusicStyle& style) {
  const double b = 60.0 / style.bpm;
  const auto both = phrases(style.seed);
  std::vector<MelodyNote> notes;
  for (std::size_t m = 0; m < phraseOrder.size(); ++m) {
    const Phrase& phrase = both[static_cast<std::size_t>(phraseOrder[m])];
    // Each phrase lasts eight beats: at 120 bpm b is 0.5 s and the four sections start at 0, 4, 8
    // and 12 s.
    const double sectionStart = 8.0 * b * static_cast<double>(m);
    for (std::size_t j = 0; j < phrase.size(); ++j) {
      // The loop ends on the key note.
      const int degree = m == 3 && j + 1 == phrase.size() ? 0 : phrase[j].degree;
      notes.push_back({sectionStart + b * phrase[j].start, b * phrase[j].length * 0.9,
                       style.root + 12 + pentatonic[static_cast<std::size_t>(degree)]});
    }
  }
  return notes;
}

std::size_t songFrames(const MusicStyle& style) {
  const double b = 60.0 / style.bpm;
  // At 120 bpm this is 0.5 * 32 * 44100 = 705600 frames.
  return static_cast<std::size_t>(b * 32.0 * rate);
}

eng::PcmBuffer song(const MusicStyle& style, eng::AudioFormat format) {
  const double b = 60.0 / style.bpm;
  const std::size_t n = songFrames(style);
  Mix mix(n);
  SfxNoise hats;
  for (int k = 0; k < 8; ++k) {
    const double bar = 4.0 * b * static_cast<double>(k);
    const Chord& chord = progression[static_cast<std::size_t>(k % 4)];
    const int low = style.root - 24 + chord.offset;
    bass(mix, bar, 1.8 * b, low);
    bass(mix, bar + 2.0 * b, 0.9 * b, low + 7);
    bass(mix, bar + 3.0 * b, 0.9 * b, low);
    for (int s = 0; s < 8; ++s) {
      const int pitch =
          style.root + chord.offset + chord.tones[static_cast<std::size_t>(arpeggio[static_cast<std::size_t>(s)])];
      double start = bar + b * static_cast<double>(s) / 2.0;
      // Swing delays only the off-beat half of each beat: at 120 bpm a swing of 0.2 moves it from
      // 0.25 to 0.30 s.
      if (s % 2 == 1) start += b * style.swing / 2.0;
      pluck(mix, start, pitch, s % 2 == 0 ? 0.13 : 0.08);
    }
    kick(mix, bar);
    kick(mix, bar + 2.0 * b);
    for (int j = 0; j < 4; ++j) hat(mix, bar + b * (static_cast<double>(j) + 0.5), hats);
  }
  for (const MelodyNote& note : melody(style)) sing(mix, note);

  auto& v = mix.samples();
  // The floor keeps the division finite for a silent mix. A peak of 2.0 gives a gain of 0.4, so
  // the loudest sample lands at 0.8.
  float peak = 0.001f;
  for (float x : v) peak = std::max(peak, std::fabs(x));
  const float gain = 0.8f / peak;
  // Frames were counted at 44100 Hz, so a format with another rate would change speed and pitch.
  // Only channel 0 is filled.
  eng::PcmBuffer out(format, n);
  auto& samples = out.samples(0);
  for (std::size_t i = 0; i < n; ++i) samples[i] = v[i] * gain;
  return out;
}

}  // namespace Synth
