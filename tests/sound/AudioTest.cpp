#include "sound/Audio.h"

#include "sound/AudioOut.h"
#include "sound/MusicSynth.h"
#include "controllers/Pads.h"
#include "tests/pads/VirtualPad.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

namespace {

// Sets an environment variable for one scope.
class Env {
public:
  Env(const char* name, const std::string& value) : key(name) {
    if (const char* old = std::getenv(name)) previous = old;
    setenv(name, value.c_str(), 1);
  }
  ~Env() {
    if (previous)
      setenv(key, previous->c_str(), 1);
    else
      unsetenv(key);
  }

private:
  const char* key;
  std::optional<std::string> previous;
};

// Main-queue tasks kept until the test runs them.
struct MainQueue {
  std::vector<std::function<void()>> tasks;
  void attach(Audio& a) {
    a.mainQueue = [this](std::function<void()> f) { tasks.push_back(std::move(f)); };
  }
  void run() {
    auto now = std::move(tasks);
    tasks.clear();
    for (auto& f : now) f();
  }
};

// A running engine that needs no sound card: SDL's dummy driver consumes the output.
class AudioOnDummy : public testing::Test {
  Env driver{"SDL_AUDIODRIVER", "dummy"};
};

const MusicStyle songA{60, 122, 1, 0};
const MusicStyle songB{65, 108, 7, 0.3};

}  // namespace

TEST_F(AudioOnDummy, EffectsGoRoundRobinAtThreeQuartersOfTheirVolume) {
  Audio audio;
  ASSERT_TRUE(audio.running());
  const auto& players = audio.effectPlayers();
  ASSERT_EQ(players.size(), 12u);
  for (auto* p : players) EXPECT_TRUE(p->playing());
  EXPECT_TRUE(audio.voice.playing());
  EXPECT_FALSE(audio.music.playing());
  EXPECT_FLOAT_EQ(audio.music.volume(), 0.3f);

  for (int i = 0; i < 12; ++i) {
    EXPECT_EQ(audio.nextEffectPlayer(), i);
    audio.play(i % 2 ? Sfx::coin : Sfx::blip, 1.0f);
  }
  EXPECT_EQ(audio.nextEffectPlayer(), 0);
  for (auto* p : players) EXPECT_FLOAT_EQ(p->volume(), 0.75f);
  const auto blip = players[0]->scheduled();
  ASSERT_TRUE(blip);
  // The thirteenth effect goes to the first player again and cuts off its blip.
  audio.play(Sfx::heart, 0.4f);
  EXPECT_NE(players[0]->scheduled(), blip);
  EXPECT_FLOAT_EQ(players[0]->volume(), 0.3f);
  EXPECT_EQ(players[1]->scheduled(), players[3]->scheduled());
  EXPECT_EQ(audio.nextEffectPlayer(), 1);
}

TEST_F(AudioOnDummy, MutedPlaysNothing) {
  Audio audio;
  MainQueue main;
  main.attach(audio);
  audio.muted = true;
  audio.play(Sfx::coin, 1.0f);
  audio.play(Sfx::smash, 1.0f);
  audio.playMusic(songA);
  audio.finishRendering();
  main.run();
  EXPECT_EQ(audio.nextEffectPlayer(), 0);
  for (auto* p : audio.effectPlayers()) EXPECT_FALSE(p->scheduled());
  EXPECT_FALSE(audio.music.scheduled());
}

// Muted, nothing sounds, but the game's sound still rumbles the controller for the effects that
// vibrate.
TEST_F(AudioOnDummy, MutedEffectsStillVibrate) {
  testpad::RegistryFixture registry;
  testpad::VirtualPad pad(testpad::microsoftVendor, testpad::xboxSeriesProduct, "Xbox");
  testpad::pump();
  Audio audio;
  audio.muted = true;
  AudioOut out(audio, std::shared_ptr<PadOut>(std::shared_ptr<PadOut>(), &Pads::shared()));
  std::size_t seen = 0;
  for (Sfx s : {Sfx::squish, Sfx::pop, Sfx::hurt, Sfx::coin}) {
    out.play(s, 1.0f);
    Pads::shared().waitIdle();
    const std::size_t now = pad.rumbles().size();
    EXPECT_EQ(now > seen, Audio::buzz(s).has_value()) << rawValue(s);
    seen = now;
  }
  // The engine alone only sounds.
  audio.play(Sfx::hurt, 1.0f);
  Pads::shared().waitIdle();
  EXPECT_EQ(pad.rumbles().size(), seen);
  for (auto* p : audio.effectPlayers()) EXPECT_FALSE(p->scheduled());
}

TEST(Audio, BuzzColumnHasFourteenPatterns) {
  int vibrating = 0;
  for (Sfx s : allCases<Audio::Sfx>) vibrating += Audio::buzz(s).has_value();
  EXPECT_EQ(vibrating, 14);
  EXPECT_EQ(Audio::buzz(Sfx::squish), Pads::Buzz::tap);
  EXPECT_EQ(Audio::buzz(Sfx::goal), Pads::Buzz::long_);
  EXPECT_EQ(Audio::buzz(Sfx::powerup), Pads::Buzz::party);
  EXPECT_EQ(Audio::buzz(Sfx::fail), Pads::Buzz::hit);
  EXPECT_EQ(Audio::buzz(Sfx::splash), Pads::Buzz::bump);
  EXPECT_FALSE(Audio::buzz(Sfx::pop));
  EXPECT_FALSE(Audio::buzz(Sfx::hover));
}

TEST_F(AudioOnDummy, SongsStartWhenStillCurrentAndComeBackFromTheCache) {
  Audio audio;
  MainQueue main;
  main.attach(audio);

  audio.playMusic(songA);
  audio.playMusic(songA);  // the same recipe again: nothing new
  audio.finishRendering();
  ASSERT_EQ(main.tasks.size(), 1u);
  main.run();
  EXPECT_TRUE(audio.music.playing());
  const auto a = audio.music.scheduled();
  ASSERT_TRUE(a);
  EXPECT_EQ(a.frames(), Synth::songFrames(songA));  // the device here runs at 44100 Hz

  // B asked for, then A again before B is ready: B is rendered, but only A starts.
  audio.playMusic(songB);
  audio.playMusic(songA);
  audio.finishRendering();
  ASSERT_EQ(main.tasks.size(), 2u);
  main.run();
  EXPECT_EQ(audio.music.scheduled(), a);  // the cached song, not a new rendering

  audio.playMusic(songB);
  audio.finishRendering();
  main.run();
  const auto b = audio.music.scheduled();
  ASSERT_TRUE(b);
  EXPECT_NE(b, a);
  audio.playMusic(songA);
  audio.finishRendering();
  main.run();
  EXPECT_EQ(audio.music.scheduled(), a);
}

TEST(Audio, ConvertReturnsTheSameBufferOrAConvertedOne) {
  auto buffer = std::make_shared<const eng::PcmBuffer>(eng::PcmBuffer({44100.0, 1}, 4410));
  EXPECT_EQ(Audio::convert(buffer, {44100.0, 1}), buffer);
  const auto voice = Audio::convert(buffer, {24000.0, 1});
  ASSERT_TRUE(voice);
  EXPECT_EQ(voice->format, (eng::AudioFormat{24000.0, 1}));
  EXPECT_NEAR(static_cast<double>(voice->frames()), 2400.0, 32.0);
  EXPECT_FALSE(Audio::convert(buffer, {24000.0, 0}));
  EXPECT_FALSE(Audio::convert(nullptr, {24000.0, 1}));
}

TEST(Audio, DeviceThatCannotOpenGivesOneLineAndSilence) {
  Env driver("SDL_AUDIODRIVER", "ninguno");
  testing::internal::CaptureStdout();
  {
    Audio audio;
    MainQueue main;
    main.attach(audio);
    EXPECT_FALSE(audio.running());
    audio.play(Sfx::coin, 1.0f);
    audio.playMusic(songA);
    audio.finishRendering();
    main.run();
    EXPECT_EQ(audio.nextEffectPlayer(), 0);
    EXPECT_FALSE(audio.music.scheduled());
    EXPECT_TRUE(audio.buffer(Sfx::coin));  // the effects are still made
  }
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(out.rfind("audio: no se pudo iniciar: ", 0), 0u) << out;
  EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1);
}

// Through SDL's disk driver: the coin reaches the output file on every channel, at 0.75 of its
// level, also when the device runs at another rate than the effects.
TEST(Audio, EffectReachesTheDiskDriversFile) {
  for (int rate : {44100, 48000}) {
    SCOPED_TRACE(rate);
    const auto path = std::filesystem::temp_directory_path() / ("dovidu-disk-" + std::to_string(getpid()) + ".raw");
    std::size_t channels = 0;
    std::vector<float> coin;
    {
      Env driver("SDL_AUDIODRIVER", "disk");
      Env file("SDL_DISKAUDIOFILE", path.string());
      Audio audio(rate);
      ASSERT_TRUE(audio.running());
      ASSERT_EQ(audio.deviceFormat().rate, rate);
      coin = Audio::convert(audio.buffer(Sfx::coin), {static_cast<double>(rate), 1})->samples();
      audio.play(Sfx::coin, 1.0f);
      channels = static_cast<std::size_t>(audio.deviceFormat().channels);
      std::this_thread::sleep_for(std::chrono::milliseconds(700));
    }
    std::ifstream in(path, std::ios::binary);
    std::vector<float> raw;
    float v;
    while (in.read(reinterpret_cast<char*>(&v), sizeof v)) raw.push_back(v);
    std::filesystem::remove(path);
    ASSERT_GT(raw.size(), coin.size() * channels);
    const std::size_t frames = raw.size() / channels;
    // Line the file up with the buffer at their first loud frames, then compare every sample.
    std::size_t firstLoud = 0;
    while (firstLoud < coin.size() && std::fabs(coin[firstLoud]) < 0.05f) ++firstLoud;
    std::size_t start = 0;
    while (start < frames && std::fabs(raw[start * channels]) < 0.05f * 0.75f) ++start;
    ASSERT_GE(start, firstLoud);
    const std::size_t offset = start - firstLoud;
    ASSERT_LE(offset + coin.size(), frames);
    double error = 0.0;
    for (std::size_t i = 0; i < coin.size(); ++i)
      for (std::size_t c = 0; c < channels; ++c)
        error = std::max(error, std::fabs(double(raw[(offset + i) * channels + c]) - 0.75 * double(coin[i])));
    EXPECT_LT(error, 1e-5);
  }
}
