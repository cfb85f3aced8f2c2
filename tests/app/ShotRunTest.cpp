#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

// The game binary run for a capture: a shot at 0.5 s with a temporary save and home, headless.
TEST(ShotRun, WritesThePictureQuotesItsPathAndQuits) {
  // A folder of its own, so runs sharing the machine never meet.
  std::string pattern = (std::filesystem::path(testing::TempDir()) / "shot-run-XXXXXX").string();
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  const std::filesystem::path dir = pattern;
  struct Cleanup {
    std::filesystem::path dir;
    ~Cleanup() { std::filesystem::remove_all(dir); }
  } cleanup{dir};
  const std::string png = (dir / "out.png").string();
  const std::string command =
      "cd '" + dir.string() + "' && HOME='" + dir.string() + "' XDG_DATA_HOME='" + dir.string() +
      "' LP_NUM_THREADS=2 timeout 120 '" DOVIDU_BINARY_DIR "/dovidu' --shot 0.5:out.png --save '" +
      (dir / "partida.json").string() + "' --mute";
  FILE* run = popen(command.c_str(), "r");
  ASSERT_NE(run, nullptr);
  std::string out;
  char buffer[256];
  while (std::fgets(buffer, sizeof buffer, run)) out += buffer;
  const int status = pclose(run);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_NE(out.find("captura: out.png\n"), std::string::npos) << out;
  ASSERT_TRUE(std::filesystem::exists(png));
  EXPECT_GT(std::filesystem::file_size(png), 1000u);
}

}  // namespace
