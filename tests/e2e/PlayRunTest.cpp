// The built program run headless from its command line, as a capture run would be.

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "core/Save.h"

namespace {

struct Trace {
  double t;
  float x, y, z;
  std::string state;
};

class ProgramRun {
public:
  explicit ProgramRun(const std::string& args) : folder(std::filesystem::temp_directory_path() / ("dovidu-e2e-" + std::to_string(::getpid()))) {
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const std::string f = folder.string();
    // Cheaper rendering: the run is about the game, not the post effects.
    const std::string command = "cd '" + f + "' && HOME='" + f + "' XDG_DATA_HOME='" + f +
                                "' SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy DOVIDU_SINPAD=1 DOVIDU_NOSSAO=1 "
                                "DOVIDU_NOHDR=1 DOVIDU_NOSHADOW=1 RODERA_ZEDIDU=1 '" DOVIDU_BINARY_DIR "/dovidu' --mute --save '" +
                                f + "/partida.json' " + args + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    std::array<char, 4096> buf{};
    while (fgets(buf.data(), buf.size(), pipe)) lines.emplace_back(buf.data());
    status = pclose(pipe);
    const std::regex trace(R"(^t=([0-9.]+) pos=\(([-0-9.]+), ([-0-9.]+), ([-0-9.]+)\) .* estado=(\w+) vidas=\d+)");
    for (const auto& l : lines) {
      std::smatch m;
      if (std::regex_search(l, m, trace))
        traces.push_back({std::stod(m[1]), std::stof(m[2]), std::stof(m[3]), std::stof(m[4]), m[5]});
    }
  }
  ~ProgramRun() { std::filesystem::remove_all(folder); }

  bool printed(const std::string& line) const {
    for (const auto& l : lines)
      if (l == line + "\n") return true;
    return false;
  }
  SaveData save() const {
    std::ifstream in(folder / "partida.json");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return SaveData::fromText(text);
  }
  bool isPNG(const std::string& name) const {
    std::ifstream in(folder / name, std::ios::binary);
    char sig[8] = {};
    in.read(sig, 8);
    return in && std::string(sig + 1, 3) == "PNG";
  }

  std::filesystem::path folder;
  std::vector<std::string> lines;
  std::vector<Trace> traces;
  int status = -1;
};

}  // namespace

// Walk to the star, celebrate, travel on to the next world; every step shows in the trace. The walk
// starts on bosque's goal island, 5.5 m behind the star, in line with two coins of its ring (one on
// each side of the star).
TEST(PlayRun, WalksToTheStarCelebratesAndTravelsOn) {
  ProgramRun run("--world bosque --pos 3.2177,9.7377,-217.18 --play --log --script '0.5-4:w' --shot 2.5:isla.png "
                 "--shot 14:siguiente.png");
  ASSERT_EQ(run.status, 0) << run.lines.size();
  EXPECT_TRUE(run.printed("captura: isla.png"));
  EXPECT_TRUE(run.printed("captura: siguiente.png"));
  EXPECT_TRUE(run.isPNG("isla.png"));
  EXPECT_TRUE(run.isPNG("siguiente.png"));
  ASSERT_FALSE(run.traces.empty());

  // Standing where it was put until the script's key goes down, then walking along -z to the star.
  EXPECT_NEAR(run.traces.front().z, -217.18f, 0.1f);
  float lowest = 10.0f;
  std::vector<std::string> states;
  for (const auto& t : run.traces) {
    if (t.state == "playing" && states.size() <= 1) lowest = std::min(lowest, t.z);
    if (states.empty() || states.back() != t.state) states.push_back(t.state);
  }
  EXPECT_LT(lowest, -221.0f);
  EXPECT_EQ(states, (std::vector<std::string>{"playing", "celebrate", "transition", "playing"}));
  // At the spawn point of the next world, jardin.
  EXPECT_NEAR(run.traces.back().z, 4.0f, 0.1f);

  const SaveData save = run.save();
  EXPECT_TRUE(save.completed.contains("bosque"));
  EXPECT_EQ(save.coins, 2);
}

TEST(PlayRun, UnlockNeverChangesTheSaveFile) {
  ProgramRun run("--world bosque --unlock --shot 0:uno.png");
  ASSERT_EQ(run.status, 0);
  EXPECT_TRUE(run.printed("captura: uno.png"));
  const SaveData save = run.save();  // written at termination
  EXPECT_TRUE(save.completed.empty());
  EXPECT_TRUE(save.rescued.empty());
}
