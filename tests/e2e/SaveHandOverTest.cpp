// Two real games on one save: the second start hands over to the first, or, where the first does
// not answer, says so and ends; the first keeps its progress. Games on other saves play on.

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <csignal>
#include <memory>
#include <string>
#include <thread>

#include "tests/e2e/ProgramRun.h"

namespace {

int exitCode(int status) { return WIFEXITED(status) ? WEXITSTATUS(status) : -1; }

SaveData progress() {
  SaveData save;
  save.coins = 7;
  save.rescued = {"pradera-0", "bosque-2"};
  save.intro = true;
  save.look = DollLook::friendLook("x");
  return save;
}

// The first game plays from `progress()` until a second start, made once the first plays (its
// first trace line), has ended; `meanwhile` runs on the first game's process id before the
// second starts. On the same save the second start runs with --reset, so that any write of its
// own would show.
struct TwoStarts {
  std::unique_ptr<ProgramRun> first, second;
};

TwoStarts startTwice(const std::function<void(pid_t)>& meanwhile, bool sameSave) {
  TwoStarts starts;
  const SaveData saved = progress();
  pid_t pid = 0;
  std::thread starter;
  Launch watched;
  watched.shell = [](const std::string& program) { return "echo $$ && exec " + program; };
  watched.watch = [&](const std::string& line) {
    if (pid == 0) pid = static_cast<pid_t>(std::stol(line));
    if (starter.joinable() || !line.starts_with("t=")) return;
    starter = std::thread([&, pid] {
      meanwhile(pid);
      const std::string args = sameSave ? "--reset --world pradera --play --shot 300:lejos.png --save '" +
                                              starts.first->folder.string() + "/partida.json'"
                                        : "--world pradera --play --shot 0.5:foto.png";
      starts.second = std::make_unique<ProgramRun>(args);
      starts.second->finish();
      ::kill(pid, SIGCONT);
      ::kill(pid, SIGTERM);
    });
  };
  starts.first = std::make_unique<ProgramRun>("--world bosque --play --log --shot 300:lejos.png", &saved, watched);
  starts.first->finish();
  if (starter.joinable()) starter.join();
  return starts;
}

}  // namespace

TEST(SaveHandOver, ASecondStartOnTheSaveBringsTheFirstToTheFrontAndEnds) {
  const TwoStarts starts = startTwice([](pid_t) {}, true);
  ASSERT_TRUE(starts.second);
  EXPECT_EQ(exitCode(starts.second->status), 0) << starts.second->status;
  EXPECT_TRUE(starts.second->printed("se pasó al juego que ya tenía la partida abierta"));
  EXPECT_FALSE(starts.second->hasFile("partida.json"));
  EXPECT_EQ(exitCode(starts.first->status), 0);
  EXPECT_EQ(starts.first->save(), progress());  // the second's --reset never reached it
}

// A stopped first game (as a hung one) never answers: the second start shows its line for a
// while and ends, never playing on the save.
TEST(SaveHandOver, AFirstGameThatDoesNotAnswerLeavesTheSecondStartSayingSoAndEnding) {
  const TwoStarts starts = startTwice([](pid_t pid) { ::kill(pid, SIGSTOP); }, true);
  ASSERT_TRUE(starts.second);
  EXPECT_EQ(exitCode(starts.second->status), 1) << starts.second->status;
  EXPECT_TRUE(starts.second->printed("el otro juego no responde; este se cierra"));
  EXPECT_FALSE(starts.second->printed("captura: lejos.png"));
  EXPECT_EQ(exitCode(starts.first->status), 0);
  EXPECT_EQ(starts.first->save(), progress());
}

TEST(SaveHandOver, GamesOnOtherSavesPlayOnTheirOwn) {
  const TwoStarts starts = startTwice([](pid_t) {}, false);
  ASSERT_TRUE(starts.second);
  EXPECT_EQ(exitCode(starts.second->status), 0);
  EXPECT_TRUE(starts.second->isPNG("foto.png"));
  EXPECT_TRUE(starts.second->hasFile("partida.json"));
  EXPECT_EQ(exitCode(starts.first->status), 0);
  EXPECT_EQ(starts.first->save(), progress());
}
