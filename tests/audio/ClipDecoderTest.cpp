#include "engine/audio/ClipDecoder.h"

#include <gtest/gtest.h>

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

}  // namespace
