// The built program under what its process meets outside the game: a file-size limit, a reader
// of its output that goes away, signals that end it, a system without fonts.

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <csignal>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/e2e/ProgramRun.h"

namespace {

int exitCode(int status) { return WIFEXITED(status) ? WEXITSTATUS(status) : -1; }

std::string slurp(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

// The screenshot is the first file written and outgrows the limit: it fails with its line and
// leaves no piece behind, and the game still ends through its termination save.
TEST(ProcessRun, AFileSizeLimitFailsTheShotAndTheGameStillSaves) {
  Launch limited;
  limited.shell = [](const std::string& program) { return "ulimit -f 100 && exec " + program; };
  ProgramRun run("--world bosque --play --script '0.5-2:w' --shot 3:foto.png", nullptr, limited);
  run.finish();
  EXPECT_EQ(exitCode(run.status), 1) << run.status;
  EXPECT_TRUE(run.printed("no se pudo guardar la captura: foto.png"));
  EXPECT_FALSE(run.hasFile("foto.png"));
  EXPECT_TRUE(run.hasFile("partida.json"));
}

// `dovidu --log ... | head -n 1`: the log's reader is gone after one line; the game plays on to
// its shot and its save.
TEST(ProcessRun, AReaderOfTheLogThatGoesAwayLeavesTheShotAndTheSave) {
  Launch piped;
  piped.shell = [](const std::string& program) { return "{ " + program + "; echo $? > estado; } | head -n 1"; };
  ProgramRun run("--world bosque --play --log --shot 3:foto.png", nullptr, piped);
  run.finish();
  EXPECT_EQ(slurp(run.folder / "estado"), "0\n");
  EXPECT_TRUE(run.isPNG("foto.png"));
  EXPECT_TRUE(run.hasFile("partida.json"));
  EXPECT_EQ(run.lines.size(), 1u);
}

// Ending the game by a signal once it plays (its first trace line) goes through the termination
// save; a hang-up (the terminal closed) counts as SIGTERM. The shot far ahead is never reached.
TEST(ProcessRun, SignalsThatEndTheGameLeaveTheTerminationSave) {
  for (const int signal : {SIGHUP, SIGTERM, SIGINT}) {
    SCOPED_TRACE(signal);
    pid_t pid = 0;
    bool sent = false;
    Launch signalled;
    signalled.shell = [](const std::string& program) { return "echo $$ && exec " + program; };
    signalled.watch = [&](const std::string& line) {
      if (pid == 0) pid = static_cast<pid_t>(std::stol(line));
      if (!sent && line.starts_with("t=")) sent = ::kill(pid, signal) == 0;
    };
    ProgramRun run("--world bosque --play --log --shot 300:lejos.png", nullptr, signalled);
    run.finish();
    EXPECT_TRUE(sent);
    EXPECT_EQ(exitCode(run.status), 0) << run.status;
    EXPECT_FALSE(run.printed("captura: lejos.png"));
    EXPECT_TRUE(run.hasFile("partida.json"));
  }
}

// A fontconfig without folders finds no font: the game draws its texts without glyphs, says so
// once and plays on.
TEST(ProcessRun, WithoutFontsTheGameSaysSoOnceAndDrawsTheRest) {
  Launch fontless;
  fontless.shell = [](const std::string& program) {
    return "printf '<fontconfig><cachedir>%s/cache</cachedir></fontconfig>' \"$PWD\" > fuentes.conf && "
           "export FONTCONFIG_FILE=\"$PWD/fuentes.conf\" && exec " +
           program;
  };
  ProgramRun run("--script '0.5-0.65:space' --shot 0.2:titulo.png --shot 3:taller.png", nullptr, fontless);
  run.finish();
  EXPECT_EQ(exitCode(run.status), 0) << run.status;
  EXPECT_EQ(run.timesPrinted("texto: no encontré ninguna fuente; los textos no se van a ver"), 1);
  EXPECT_TRUE(run.isPNG("titulo.png"));
  EXPECT_TRUE(run.isPNG("taller.png"));
}
