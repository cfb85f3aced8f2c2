#pragma once
// The built program run headless from its command line in a scratch folder of its own, as a
// capture run would be: its output lines, its trace and its exit status.

#include <sys/types.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include "save/Save.h"

struct Trace {
  double t;
  float x, y, z;
  std::string state;
};

struct Launch {
  // The shell text run in the run's folder around the program's command, with the run's
  // environment already exported; by default the program itself.
  std::function<std::string(const std::string& program)> shell = [](const std::string& program) {
    return "exec " + program;
  };
  // Sees each line of the output (standard error joined in) as it arrives.
  std::function<void(const std::string& line)> watch;
};

class ProgramRun {
public:
  // Starts the program; with a save, from that progress; with a frame rate, every frame counts as
  // 1/rate s of game time (DOVIDU_CUADROS) whatever the machine draws. `finish` waits for its end.
  explicit ProgramRun(const std::string& args, const SaveData* saved = nullptr, const Launch& launch = {},
                      int framesPerSecond = 0)
      : framesPerSecond(framesPerSecond), watch(launch.watch), folder(scratchFolder()) {
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    if (saved) std::ofstream(folder / "partida.json") << saved->text();
    const std::string f = folder.string();
    const std::string rate = framesPerSecond > 0 ? " DOVIDU_CUADROS=" + std::to_string(framesPerSecond) : "";
    // Cheaper rendering: the run is about the game, not the post effects.
    const std::string command =
        "cd '" + f + "' && exec 2>&1 && export HOME='" + f + "' XDG_DATA_HOME='" + f +
        "' SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy DOVIDU_SINPAD=1 DOVIDU_NOSSAO=1 "
        "DOVIDU_NOHDR=1 DOVIDU_NOSHADOW=1 RODERA_ZEDIDU=1" +
        rate + " && " + launch.shell("'" DOVIDU_BINARY_DIR "/dovidu' --mute --save '" + f + "/partida.json' " + args);
    pipe = popen(command.c_str(), "r");
  }
  ~ProgramRun() {
    if (pipe) pclose(pipe);
    std::filesystem::remove_all(folder);
  }
  ProgramRun(const ProgramRun&) = delete;
  ProgramRun& operator=(const ProgramRun&) = delete;

  // Reads the output to its end, then the exit status and the trace.
  void finish() {
    std::array<char, 4096> buf{};
    while (fgets(buf.data(), buf.size(), pipe)) {
      lines.emplace_back(buf.data());
      if (watch) watch(lines.back());
    }
    status = pclose(pipe);
    pipe = nullptr;
    const std::regex trace(R"(^t=([0-9.]+) pos=\(([-0-9.]+), ([-0-9.]+), ([-0-9.]+)\) .* estado=(\w+) vidas=\d+)");
    for (const auto& l : lines) {
      std::smatch m;
      if (std::regex_search(l, m, trace))
        traces.push_back({std::stod(m[1]), std::stof(m[2]), std::stof(m[3]), std::stof(m[4]), m[5]});
    }
  }

  bool printed(const std::string& line) const { return timesPrinted(line) > 0; }
  long timesPrinted(const std::string& line) const { return std::count(lines.begin(), lines.end(), line + "\n"); }
  bool hasFile(const std::string& name) const { return std::filesystem::exists(folder / name); }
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

  int framesPerSecond;
  std::function<void(const std::string& line)> watch;
  std::filesystem::path folder;
  FILE* pipe = nullptr;
  std::vector<std::string> lines;
  std::vector<Trace> traces;
  int status = -1;

private:
  // One folder a run, so that runs of one test can go side by side.
  static std::filesystem::path scratchFolder() {
    static int runs = 0;
    return std::filesystem::temp_directory_path() /
           ("dovidu-e2e-" + std::to_string(::getpid()) + "-" + std::to_string(++runs));
  }
};
