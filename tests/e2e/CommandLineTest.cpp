// The built program asked for its version or its options, as command-line programs are: it prints
// them and ends before any window opens. Every other argument still goes to the game.

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <fstream>
#include <regex>
#include <set>
#include <string>

#include "doll/Look.h"
#include "save/Save.h"
#include "tests/e2e/ProgramRun.h"

namespace {

int exitCode(int status) { return WIFEXITED(status) ? WEXITSTATUS(status) : -1; }

struct Ended {
  int code;
  std::vector<std::string> lines;
  bool saved;
};

// With a video driver that does not exist: a run that opens the game fails to open its window.
Ended windowless(const std::string& args) {
  Launch noDisplay;
  noDisplay.shell = [](const std::string& program) { return "SDL_VIDEODRIVER=ninguno exec " + program; };
  ProgramRun run(args, nullptr, noDisplay);
  run.finish();
  return {exitCode(run.status), run.lines, run.hasFile("partida.json")};
}

// The options named in a text: "--word" at the start of a line or after a backtick.
std::set<std::string> optionsIn(const std::string& text, const std::regex& at) {
  std::set<std::string> found;
  for (auto m = std::sregex_iterator(text.begin(), text.end(), at); m != std::sregex_iterator(); ++m)
    found.insert((*m)[1]);
  return found;
}

}  // namespace

TEST(CommandLine, VersionAndHelpPrintAndEndWithoutOpeningTheGame) {
  {
    const Ended run = windowless("--version");
    EXPECT_EQ(run.code, 0);
    EXPECT_EQ(run.lines, std::vector<std::string>{"Dovidu " DOVIDU_VERSION "\n"});
  }
  {
    const Ended run = windowless("--world bosque --help");
    EXPECT_EQ(run.code, 0);
    ASSERT_FALSE(run.lines.empty());
    EXPECT_EQ(run.lines.front(), "uso: dovidu [OPCIÓN...]\n");
    EXPECT_FALSE(run.saved);
  }
  // Anything else, however close, opens the game (which finds no window here).
  for (const char* args : {"--Version", "-h", "--versión", "version"}) {
    SCOPED_TRACE(args);
    const Ended run = windowless(args);
    EXPECT_EQ(run.code, 1);
    ASSERT_FALSE(run.lines.empty());
    EXPECT_EQ(run.lines.back().rfind("no se pudo abrir la ventana", 0), 0u) << run.lines.back();
  }
}

// The list that --help prints and HACKING.md's table of launch options name the same options.
TEST(CommandLine, HelpListsTheDocumentedOptions) {
  ProgramRun run("--help");
  run.finish();
  std::string help;
  for (const auto& line : run.lines) help += line;

  std::ifstream hacking(DOVIDU_SOURCE_DIR "/HACKING.md");
  std::string table;
  bool inTable = false;
  for (std::string line; std::getline(hacking, line);) {
    if (line == "## Launch options")
      inTable = true;
    else if (line.starts_with("## "))
      inTable = false;
    if (inTable && line.starts_with("| `--")) table += line.substr(0, line.find(" | ")) + "\n";
  }
  const auto documented = optionsIn(table, std::regex("`(--[a-z]+)"));
  EXPECT_GE(documented.size(), 20u);
  EXPECT_EQ(optionsIn(help, std::regex("\n  (--[a-z]+)")), documented);
}

// Starting over as the README tells a family: `dovidu --reset` on a save with progress leaves the
// save of a first game, the doll and the worlds forgotten.
TEST(CommandLine, ResetStartsOverFromAFirstGame) {
  SaveData saved;
  saved.coins = 120;
  saved.completed = {"pradera", "bosque"};
  saved.rescued = {"pradera-0", "hub-0"};
  saved.look = DollLook();
  saved.intro = saved.tutorial = true;
  ProgramRun run("--reset --log --shot 1:titulo.png", &saved, {}, 60);
  run.finish();
  EXPECT_EQ(exitCode(run.status), 0);
  EXPECT_TRUE(run.isPNG("titulo.png"));
  EXPECT_EQ(run.save(), SaveData());
}
