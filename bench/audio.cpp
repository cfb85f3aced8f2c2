#include "engine/audio/Mixer.h"
#include "sound/Audio.h"
#include "sound/MusicSynth.h"
#include "sound/SfxSynth.h"

#include <benchmark/benchmark.h>

namespace {

const eng::AudioFormat mono44{44100.0, 1};

// Done once while the engine is built: bounds the start-up time.
void AllEffects(benchmark::State& state) {
  for (auto _ : state)
    for (Audio::Sfx sfx : allCases<Audio::Sfx>) benchmark::DoNotOptimize(Synth::sfx(sfx, mono44));
}
BENCHMARK(AllEffects)->Unit(benchmark::kMillisecond);

void Song(benchmark::State& state) {
  const MusicStyle style{60, static_cast<double>(state.range(0)), 1, 0};
  for (auto _ : state) benchmark::DoNotOptimize(Synth::song(style, mono44));
}
BENCHMARK(Song)->Arg(122)->Arg(96)->Unit(benchmark::kMillisecond);

// One audio callback of 512 stereo frames with all fourteen players sounding.
void MixCallback(benchmark::State& state) {
  eng::Mixer mixer({48000.0, 2});
  const auto effect = Synth::sfx(Audio::Sfx::goal, mono44);
  for (int i = 0; i < 14; ++i) {
    auto& p = mixer.attach(mono44);
    p.schedule(*p.prepare(effect, eng::Schedule::loops), eng::Schedule::loops);
    p.play();
  }
  std::vector<float> out(512 * 2);
  for (auto _ : state) {
    mixer.render(out.data(), 512);
    benchmark::DoNotOptimize(out.data());
  }
}
BENCHMARK(MixCallback)->Unit(benchmark::kMicrosecond);

// Preparing a song for a 48 kHz device (on the music worker, after rendering).
void PrepareSongFor48k(benchmark::State& state) {
  eng::Mixer mixer({48000.0, 2});
  auto& p = mixer.attach(mono44);
  const auto song = Synth::song({60, 122, 1, 0}, mono44);
  for (auto _ : state) benchmark::DoNotOptimize(p.prepare(song, eng::Schedule::loops));
}
BENCHMARK(PrepareSongFor48k)->Unit(benchmark::kMillisecond);

}  // namespace
