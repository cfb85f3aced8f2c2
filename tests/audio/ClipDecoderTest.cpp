#include "engine/audio/ClipDecoder.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

const std::string voz = std::string(DOVIDU_SOURCE_DIR) + "/resources/Voz/";

TEST(ClipDecoder, ReadsARecordedClipWhole) {
  const auto clip = eng::readClip(voz + "bien.1.m4a");
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->format, (eng::AudioFormat{24000.0, 1}));
  const double seconds = static_cast<double>(clip->frames()) / clip->format.rate;
  EXPECT_GT(seconds, 0.5);
  EXPECT_LT(seconds, 2.0);
  float peak = 0.0f;
  for (float s : clip->samples()) peak = std::max(peak, std::abs(s));
  EXPECT_GT(peak, 0.3f);
  EXPECT_LE(peak, 1.0f);
}

TEST(ClipDecoder, FailsOnWhatIsNoAudio) {
  const std::string junk = std::string(DOVIDU_BINARY_DIR) + "/no-es-audio.m4a";
  std::ofstream(junk) << "texto";
  EXPECT_FALSE(eng::readClip(junk));
  EXPECT_FALSE(eng::readClip(voz + "no-existe.m4a"));
}

// A 16-bit WAV of silence, sparse on disk: hours of it cost nothing to make.
std::filesystem::path silence(int rate, int channels, double seconds) {
  const auto file = std::filesystem::temp_directory_path() /
                    ("dovidu-silencio-" + std::to_string(::getpid()) + "-" + std::to_string(rate) + ".wav");
  const auto bytes = static_cast<std::uint64_t>(seconds * rate) * static_cast<std::uint64_t>(channels) * 2u;
  const auto field = static_cast<std::uint32_t>(std::min<std::uint64_t>(bytes, 0xFFFFFFF0u));
  {
    std::ofstream out(file, std::ios::binary);
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out << "RIFF";
    u32(36 + field);
    out << "WAVEfmt ";
    u32(16), u16(1), u16(static_cast<std::uint16_t>(channels)), u32(static_cast<std::uint32_t>(rate)),
        u32(static_cast<std::uint32_t>(rate * channels * 2)), u16(static_cast<std::uint16_t>(channels * 2)), u16(16);
    out << "data";
    u32(field);
  }
  std::filesystem::resize_file(file, 44 + bytes);
  return file;
}

// A clip is decoded up to a minute, and up to a minute of 48 kHz stereo in samples whatever its
// rate and channels: two hours of silence in a small file took 3 GB. Shorter clips read whole.
TEST(ClipDecoder, ReadsAClipUpToItsLongest) {
  struct Case {
    int rate, channels;
    double seconds;
    std::size_t frames;
  };
  const Case cases[] = {
      {48000, 1, 7200.0, 60 * 48000},                // two hours: the first minute
      {24000, 1, 60.0, 60 * 24000},                  // a minute: whole
      {44100, 2, 10.0, 441000},                      // ten seconds: whole
      {192000, 8, 600.0, eng::mostClipSamples / 8},  // the samples' bound comes first
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.rate << " Hz, " << c.channels << " channels, " << c.seconds << " s");
    const auto file = silence(c.rate, c.channels, c.seconds);
    const auto clip = eng::readClip(file.string());
    std::filesystem::remove(file);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->format, (eng::AudioFormat{static_cast<double>(c.rate), c.channels}));
    EXPECT_EQ(clip->frames(), c.frames);
    for (const auto& channel : clip->channels) EXPECT_EQ(channel.size(), c.frames);
  }
}

}  // namespace
