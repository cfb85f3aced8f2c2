// Two real games on one save: however the second start reaches it, exactly one of them writes it,
// and no progress of either is lost. A second start on a save that a running game holds hands
// over to that game (its window comes to the front) or, where that game cannot be reached or does
// not answer, says so on screen for three seconds and ends; a second start right after the first
// was closed plays on the first one's last save. Games on other saves play on.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "save/SaveLock.h"
#include "collision/CollisionWorld.h"
#include "worlds/Level.h"
#include "worlds/Worlds.h"
#include "tests/e2e/PicturePixels.h"
#include "tests/e2e/ProgramRun.h"

// Failures show a save as its file's text.
void PrintTo(const SaveData& save, std::ostream* out) { *out << save.text(); }

namespace {

namespace fs = std::filesystem;
using Shell = std::function<std::string(const std::string& program)>;

int exitCode(int status) { return WIFEXITED(status) ? WEXITSTATUS(status) : -1; }

SaveData progress() {
  SaveData save;
  save.coins = 7;
  save.rescued = {"pradera-0", "bosque-2"};
  save.intro = true;
  save.look = DollLook::friendLook("x");
  return save;
}

// A short step on bosque's goal island, from 5.5 m behind the star, takes two coins of its ring and
// stops short of the star: two coins of progress that only the game's last write keeps.
std::string atTwoCoins() {
  const glm::vec3 goal =
      Worlds::build(WorldID::bosque, std::make_shared<CollisionWorld>(), SaveData{})->marks.at(Mark::meta);
  const glm::vec3 spot = goal + glm::vec3(0.0f, 0.0f, 5.5f);
  return "--world bosque --play --script 0-0.2:w --pos " + std::to_string(spot.x) + "," + std::to_string(spot.y) + "," +
         std::to_string(spot.z);
}

SaveData withCoins(std::int64_t more) {
  SaveData save = progress();
  save.coins += more;
  return save;
}

// A game run whose output is read on a thread of its own while the test waits for its lines and
// signals it. Every frame counts as 1/20 s of game time.
class Playing {
public:
  Playing(
      const std::string& args, const SaveData* saved,
      const Shell& shell = [](const std::string& program) { return "exec " + program; }) {
    Launch launch;
    launch.shell = [shell](const std::string& program) { return "echo pid=$$ && " + shell(program); };
    launch.watch = [this](const std::string& line) {
      const std::lock_guard<std::mutex> hold(guard);
      if (pid == 0 && line.starts_with("pid=")) pid = static_cast<pid_t>(std::stol(line.substr(4)));
      seen.push_back(line);
      changed.notify_all();
    };
    run = std::make_unique<ProgramRun>(args, saved, launch, 20);
    reader = std::thread([this] {
      run->finish();
      const std::lock_guard<std::mutex> hold(guard);
      ended = true;
      changed.notify_all();
    });
  }
  ~Playing() {
    if (reader.joinable()) {
      signal(SIGKILL);
      reader.join();
    }
  }
  Playing(const Playing&) = delete;
  Playing& operator=(const Playing&) = delete;

  // Waits for a line the test wants; false once the game ended without one.
  bool waitFor(const std::function<bool(const std::string&)>& wanted) {
    std::unique_lock<std::mutex> hold(guard);
    for (std::size_t k = 0;; changed.wait(hold)) {
      for (; k < seen.size(); ++k)
        if (wanted(seen[k])) return true;
      if (ended) return false;
    }
  }
  // Waits until it has played for a second of game time: its coins are taken.
  bool waitForPlay() {
    return waitFor([](const std::string& line) { return line.starts_with("t=") && std::stod(line.substr(2)) >= 1.0; });
  }
  void signal(int sig) {
    const std::lock_guard<std::mutex> hold(guard);
    if (pid > 0 && !ended) ::kill(pid, sig);
  }
  // How many times it printed that line so far.
  long timesSeen(const std::string& line) {
    const std::lock_guard<std::mutex> hold(guard);
    return std::count(seen.begin(), seen.end(), line + "\n");
  }
  pid_t process() {
    const std::lock_guard<std::mutex> hold(guard);
    return pid;
  }
  ProgramRun& finish() {
    if (reader.joinable()) reader.join();
    return *run;
  }
  const fs::path& folder() const { return run->folder; }
  fs::path savePath() const { return run->folder / "partida.json"; }

private:
  std::unique_ptr<ProgramRun> run;
  std::thread reader;
  std::mutex guard;
  std::condition_variable changed;
  std::vector<std::string> seen;
  pid_t pid = 0;
  bool ended = false;
};

// Closes the first game as a window manager does: it ends well, having written all its progress.
void expectClosedWithItsProgress(Playing& first) {
  first.signal(SIGTERM);
  const ProgramRun& one = first.finish();
  EXPECT_EQ(exitCode(one.status), 0);
  EXPECT_EQ(one.save(), withCoins(2));
}

// A second start (its shot at 1 s) made as the first game went away played on the save that one
// left, never handed over to it: both ended well and the save keeps both games' coins.
void expectPlayedInTurn(Playing& first, const ProgramRun& two) {
  const ProgramRun& one = first.finish();
  EXPECT_EQ(exitCode(one.status), 0);
  EXPECT_EQ(exitCode(two.status), 0) << two.status;
  EXPECT_FALSE(two.printed("se pasó al juego que ya tenía la partida abierta"));
  EXPECT_TRUE(two.printed("captura: fin.png"));
  EXPECT_EQ(one.save(), withCoins(4));
}

// A second start at the coins on the first game's save.
std::string onSaveOf(const Playing& first, const std::string& more) {
  return atTwoCoins() + " " + more + " --save '" + first.savePath().string() + "'";
}

Shell withRuntime(const std::optional<fs::path>& runtime) {
  return [runtime](const std::string& program) {
    return (runtime ? "export XDG_RUNTIME_DIR='" + runtime->string() + "'" : std::string("unset XDG_RUNTIME_DIR")) +
           " && exec " + program;
  };
}

// The game with the test's hooks preloaded (tests/support/SdlHooks.cpp) and these variables set.
Shell hooked(
    const std::string& variables, const Shell& shell = [](const std::string& program) { return "exec " + program; }) {
  return [=](const std::string& program) {
    return "export LD_PRELOAD=\"${LD_PRELOAD:+$LD_PRELOAD:}" DOVIDU_SDL_HOOKS "\" " + variables + " && " +
           shell(program);
  };
}

// While it lives, the runs this test starts make their folders in this one (TMPDIR) and not in /tmp.
class RunsIn {
public:
  explicit RunsIn(fs::path dir) : folder(std::move(dir)) {
    if (const char* set = std::getenv("TMPDIR")) before = set;
    fs::create_directories(folder);
    setenv("TMPDIR", folder.c_str(), 1);
  }
  ~RunsIn() {
    if (before)
      setenv("TMPDIR", before->c_str(), 1);
    else
      unsetenv("TMPDIR");
    fs::remove_all(folder);
  }
  RunsIn(const RunsIn&) = delete;
  RunsIn& operator=(const RunsIn&) = delete;

private:
  fs::path folder;
  std::optional<std::string> before;
};

// A folder of the test's own, only this user's: a runtime folder.
fs::path privateFolder(const std::string& name) {
  const fs::path dir = fs::temp_directory_path() / ("dovidu-e2e-" + std::to_string(getpid()) + "-" + name);
  fs::remove_all(dir);
  fs::create_directories(dir);
  fs::permissions(dir, fs::perms(0700));
  return dir;
}

// A program of the test's own in the background (the X server, another program's window): its
// output's lines, and its end with the test.
class Background {
public:
  explicit Background(const std::string& command) : pipe(popen(("echo $$ && exec " + command).c_str(), "r")) {
    if (const auto first = line()) pid = static_cast<pid_t>(std::stol(*first));
  }
  ~Background() {
    if (pid > 0) ::kill(pid, SIGTERM);
    if (pipe) pclose(pipe);
  }
  Background(const Background&) = delete;
  Background& operator=(const Background&) = delete;

  // Its next line; none once it ended.
  std::optional<std::string> line() {
    char text[256];
    if (!pipe || !std::fgets(text, sizeof text, pipe)) return std::nullopt;
    std::string read = text;
    if (read.ends_with('\n')) read.pop_back();
    return read;
  }

private:
  FILE* pipe;
  pid_t pid = 0;
};

// The names of the X display's top-level windows, top-most first.
std::vector<std::string> stacking(const std::string& display) {
  Background tree("xwininfo -display '" + display + "' -root -children 2>/dev/null");
  const std::regex window(R"re(^\s+0x[0-9a-f]+ "([^"]*)")re");
  std::vector<std::string> names;
  for (auto line = tree.line(); line; line = tree.line())
    if (std::smatch m; std::regex_search(*line, m, window)) names.push_back(m[1]);
  return names;
}

// Whether the window of that name comes to the top of the display within a generous while.
bool comesOnTop(const std::string& display, const std::string& name) {
  for (const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
       std::chrono::steady_clock::now() < until; std::this_thread::sleep_for(std::chrono::milliseconds(100)))
    if (const auto names = stacking(display); !names.empty() && names.front() == name) return true;
  return false;
}

}  // namespace

// The first game plays from `progress()` and takes two coins; the second start, made once it plays,
// runs as the case says. It hands over (0) where it reaches the first game, and ends with 1 where
// it cannot (another runtime folder, another user, the socket removed); either way it writes
// nothing, and the first one, closed afterwards, writes all its progress. Its socket is gone once
// it ended.
TEST(SaveHandOver, ExactlyOneGameWritesASaveHoweverTheSecondStartReachesIt) {
  const fs::path runtime = privateFolder("run");
  const fs::path other = privateFolder("otro");
  const fs::path longRuntime = privateFolder("largo") / std::string(100, 'r');
  fs::create_directories(longRuntime);
  fs::permissions(longRuntime, fs::perms(0700));
  const passwd* nobody = getpwnam("nobody");
  struct Case {
    const char* name;
    std::optional<fs::path> firstRuntime;
    // Done once the first plays, with its save's path; gives the second start's shell, or none
    // to skip the case.
    std::function<std::optional<Shell>(const fs::path& save)> second;
    int status;
  };
  const auto sameAsFirst = [&](const fs::path&) { return std::optional<Shell>(withRuntime(runtime)); };
  const std::vector<Case> cases{
      {"the same runtime folder", runtime, sameAsFirst, 0},
      {"a runtime folder with a path too long for a socket's address", longRuntime,
       [&](const fs::path&) { return std::optional<Shell>(withRuntime(longRuntime)); }, 0},
      {"through a bind mount of the save's folder", runtime,
       [&](const fs::path& save) -> std::optional<Shell> {
         const fs::path mount = privateFolder("montaje");
         const std::string bind = "mount --bind '" + save.parent_path().string() + "' '" + mount.string() + "'";
         const std::string probe = "unshare --mount --propagation private " + bind + " 2>/dev/null";
         if (std::system(probe.c_str()) != 0) return std::nullopt;
         return [=](const std::string& program) {
           std::string moved = program;
           moved.replace(moved.find(save.string()), save.string().size(), (mount / "partida.json").string());
           return withRuntime(runtime)("unshare --mount --propagation private sh -c \"" + bind + " && exec " + moved +
                                       "\"");
         };
       },
       0},
      // A desktop login and a terminal without one: the socket is found beside the save.
      {"another runtime folder", runtime, [&](const fs::path&) { return std::optional<Shell>(withRuntime(other)); }, 0},
      {"no runtime folder", runtime, [&](const fs::path&) { return std::optional<Shell>(withRuntime(std::nullopt)); },
       0},
      {"the first with no runtime folder, the second with one", std::nullopt,
       [&](const fs::path&) { return std::optional<Shell>(withRuntime(runtime)); }, 0},
      {"the runtime folder emptied during play", runtime,
       [&](const fs::path&) {
         for (const auto& e : fs::directory_iterator(runtime)) fs::remove_all(e.path());
         return std::optional<Shell>(withRuntime(runtime));
       },
       0},
      {"the socket beside the save removed during play", runtime,
       [&](const fs::path& save) {
         fs::remove(SaveLock::sockets(SaveLock::realPath(save)).front());
         return std::optional<Shell>(withRuntime(runtime));
       },
       1},
      {"another user on a save that user may write", runtime,
       [&](const fs::path& save) -> std::optional<Shell> {
         if (geteuid() != 0 || !nobody) return std::nullopt;
         fs::permissions(save.parent_path(), fs::perms(0777));
         fs::permissions(save, fs::perms(0666));
         const std::string uid = std::to_string(nobody->pw_uid), gid = std::to_string(nobody->pw_gid);
         return [=](const std::string& program) {
           return "unset XDG_RUNTIME_DIR && chmod 0777 . && exec setpriv --reuid=" + uid + " --regid=" + gid +
                  " --clear-groups " + program;
         };
       },
       1},
  };
  const SaveData saved = progress();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Playing first(atTwoCoins() + " --log --shot 300:lejos.png", &saved, withRuntime(c.firstRuntime));
    ASSERT_TRUE(first.waitForPlay());
    const auto shell = c.second(first.savePath());
    if (!shell) {
      std::printf("skipped: %s (not possible here)\n", c.name);
      continue;
    }
    Playing second(onSaveOf(first, "--reset --shot 4:lejos.png"), nullptr, *shell);
    const ProgramRun& two = second.finish();
    EXPECT_EQ(exitCode(two.status), c.status) << two.status;
    EXPECT_TRUE(two.printed(c.status == 0 ? "se pasó al juego que ya tenía la partida abierta"
                                          : "el otro juego no responde; este se cierra"));
    EXPECT_FALSE(two.printed("captura: lejos.png"));
    expectClosedWithItsProgress(first);  // the second's --reset never reached it
    EXPECT_FALSE(fs::exists(fs::symlink_status(first.folder() / ".partida.json.dovidu-llamada")));
  }
}

// A child closes the game and starts it again at once: the second start, made 0-1 s after the
// first one's SIGTERM, never hands over to the game that is going away nor gives up on it; it
// plays on the save the first one left, and both games' coins are kept.
TEST(SaveHandOver, ASecondStartRightAfterTheFirstWasClosedPlaysOnItsLastSave) {
  const SaveData saved = progress();
  for (const double delay : {0.0, 0.1, 0.2, 0.3, 0.5, 1.0}) {
    SCOPED_TRACE(delay);
    Playing first(atTwoCoins() + " --log --shot 300:lejos.png", &saved);
    ASSERT_TRUE(first.waitForPlay());
    first.signal(SIGTERM);
    std::this_thread::sleep_for(std::chrono::duration<double>(delay));
    Playing second(onSaveOf(first, "--shot 1:fin.png"), nullptr);
    expectPlayedInTurn(first, second.finish());
  }
}

// The save's folder removed or renamed during play (a parent clearing it to start over, then
// starting the game again): the first game makes it again at once and says so, the second start
// is handed over to it, and the first's whole session is kept in the new folder, nothing moved
// aside; a folder renamed keeps the save as it was.
TEST(SaveHandOver, ASecondStartAfterTheSavesFolderWasRemovedInPlayIsHandedOver) {
  const fs::path runtime = privateFolder("run");
  const fs::path data = privateFolder("datos");
  const fs::path save = data / "Dovidu" / "partida.json";
  const auto bytes = [](const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  const std::pair<const char*, std::function<void()>> changes[] = {
      {"removed", [&] { fs::remove_all(save.parent_path()); }},
      {"renamed", [&] { fs::rename(save.parent_path(), data / "Dovidu.vieja"); }},
  };
  for (const auto& [name, change] : changes) {
    SCOPED_TRACE(name);
    fs::create_directories(save.parent_path());
    std::ofstream(save, std::ios::binary) << progress().text();
    Playing first(atTwoCoins() + " --log --shot 300:lejos.png --save '" + save.string() + "'", nullptr,
                  withRuntime(runtime));
    ASSERT_TRUE(first.waitForPlay());
    change();
    ASSERT_TRUE(first.waitFor([](const std::string& line) {
      return line == "la carpeta de la partida ya no estaba; se hizo de nuevo y la partida se guardará ahí\n";
    }));
    Playing second(atTwoCoins() + " --reset --shot 4:lejos.png --save '" + save.string() + "'", nullptr,
                   withRuntime(runtime));
    const ProgramRun& two = second.finish();
    EXPECT_EQ(exitCode(two.status), 0) << two.status;
    EXPECT_TRUE(two.printed("se pasó al juego que ya tenía la partida abierta"));
    EXPECT_FALSE(two.printed("captura: lejos.png"));
    first.signal(SIGTERM);
    EXPECT_EQ(exitCode(first.finish().status), 0);
    EXPECT_EQ(SaveData::fromText(bytes(save)), withCoins(2));
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(save.parent_path())) names.push_back(entry.path().filename());
    EXPECT_EQ(names, std::vector<std::string>{"partida.json"});
    if (fs::exists(data / "Dovidu.vieja")) {
      EXPECT_EQ(bytes(data / "Dovidu.vieja" / "partida.json"), progress().text());
    }
    fs::remove_all(save.parent_path());
    fs::remove_all(data / "Dovidu.vieja");
  }
}

// A folder higher up the save's path swapped for a link during play (`mv P P.vieja; ln -s O P`),
// then the game closed: nothing was written through the link, and the whole session goes to the
// folder the game still holds, said on standard output with exactly where (and on its last
// picture); the other folder's save is as it was, and nothing else is left in either folder.
TEST(SaveHandOver, AGameClosedWithAFolderHigherUpSwappedWritesItsSessionToTheFolderItHolds) {
  const fs::path data = privateFolder("arriba");
  const fs::path save = data / "P" / "F" / "partida.json", theirs = data / "O" / "F" / "partida.json",
                 held = data / "P.vieja" / "F" / "partida.json";
  fs::create_directories(save.parent_path());
  fs::create_directories(theirs.parent_path());
  std::ofstream(save, std::ios::binary) << progress().text();
  std::ofstream(theirs, std::ios::binary) << withCoins(900).text();
  Playing first(atTwoCoins() + " --log --shot 300:lejos.png --save '" + save.string() + "'", nullptr);
  ASSERT_TRUE(first.waitForPlay());
  fs::rename(data / "P", data / "P.vieja");
  fs::create_directory_symlink("O", data / "P");
  first.signal(SIGTERM);
  const ProgramRun& one = first.finish();
  EXPECT_EQ(exitCode(one.status), 0);
  EXPECT_TRUE(one.printed("la partida se guardó en su carpeta de antes, que ya no está en el camino a la partida: " +
                          held.string()));
  const auto bytes = [](const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  EXPECT_EQ(SaveData::fromText(bytes(held)), withCoins(2));
  EXPECT_EQ(bytes(theirs), withCoins(900).text());
  const auto names = [](const fs::path& dir) {
    std::vector<std::string> all;
    for (const auto& e : fs::directory_iterator(dir)) all.push_back(e.path().filename().string());
    return all;
  };
  EXPECT_EQ(names(held.parent_path()), std::vector<std::string>{"partida.json"});
  EXPECT_EQ(names(theirs.parent_path()), std::vector<std::string>{"partida.json"});
}

// Silent starts of this user's own connected to the first game's socket neither keep a real
// second start from handing over nor hold up the first game's end.
TEST(SaveHandOver, SilentStartsNeitherStopAHandOverNorHoldUpTheEnd) {
  const fs::path runtime = privateFolder("run");
  const SaveData saved = progress();
  Playing first(atTwoCoins() + " --log --shot 300:lejos.png", &saved, withRuntime(runtime));
  ASSERT_TRUE(first.waitForPlay());
  const auto socket = SaveLock::sockets(SaveLock::realPath(first.savePath())).front();
  std::vector<int> silent;
  for (int k = 0; k < 40; ++k) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, socket.c_str(), sizeof address.sun_path - 1);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0)
      silent.push_back(fd);
    else
      close(fd);
  }
  EXPECT_GE(silent.size(), 16u);
  Playing second(onSaveOf(first, "--reset --shot 4:lejos.png"), nullptr, withRuntime(runtime));
  const ProgramRun& two = second.finish();
  EXPECT_EQ(exitCode(two.status), 0) << two.status;
  EXPECT_TRUE(two.printed("se pasó al juego que ya tenía la partida abierta"));
  // Far more than the end takes, far less than two seconds for each silent start.
  const auto closed = std::chrono::steady_clock::now();
  expectClosedWithItsProgress(first);
  EXPECT_LT(std::chrono::steady_clock::now() - closed, std::chrono::seconds(20));
  for (const int fd : silent) close(fd);
}

// A stopped first game (as a hung one) never answers: the second start shows its line for three
// seconds, still there near their end and gone with the window after them, and ends with 1,
// never playing on the save.
TEST(SaveHandOver, AFirstGameThatDoesNotAnswerLeavesTheSecondStartSayingSoForThreeSeconds) {
  const SaveData saved = progress();
  Playing first(atTwoCoins() + " --log --shot 300:lejos.png", &saved);
  ASSERT_TRUE(first.waitForPlay());
  first.signal(SIGSTOP);
  Playing second(onSaveOf(first, "--reset --shot 0.2:pronto.png --shot 2.7:cerca.png --shot 3.5:tarde.png"), nullptr);
  const ProgramRun& two = second.finish();
  first.signal(SIGCONT);
  expectClosedWithItsProgress(first);
  EXPECT_EQ(exitCode(two.status), 1) << two.status;
  EXPECT_TRUE(two.printed("el otro juego no responde; este se cierra"));
  EXPECT_TRUE(two.printed("captura: cerca.png"));
  EXPECT_FALSE(two.printed("captura: tarde.png"));
  // The line on its plate near the end as at its start: the same picture, and not a blank one.
  const auto early = pixelsOf(two.folder / "pronto.png");
  const auto late = pixelsOf(two.folder / "cerca.png");
  ASSERT_FALSE(late.empty());
  EXPECT_EQ(early, late);
  EXPECT_GT(std::count_if(late.begin(), late.end(), [&](std::uint32_t p) { return p != late.front(); }),
            static_cast<std::ptrdiff_t>(late.size() / 100));
}

// Another save in another folder, or beside the first game's save in its folder (two children's
// saves, two saves in /tmp), is played on its own while the first game plays.
TEST(SaveHandOver, GamesOnOtherSavesPlayOnTheirOwn) {
  const SaveData saved = progress();
  for (const bool sameFolder : {false, true}) {
    SCOPED_TRACE(sameFolder ? "in the same folder" : "in another folder");
    Playing first(atTwoCoins() + " --log --shot 300:lejos.png", &saved);
    ASSERT_TRUE(first.waitForPlay());
    const fs::path beside = first.folder() / "otra.json";
    Playing second(atTwoCoins() + " --shot 0.5:foto.png" + (sameFolder ? " --save '" + beside.string() + "'" : ""),
                   nullptr);
    const ProgramRun& two = second.finish();
    EXPECT_EQ(exitCode(two.status), 0);
    EXPECT_TRUE(two.isPNG("foto.png"));
    EXPECT_FALSE(two.printed("el otro juego no responde; este se cierra"));
    std::ifstream in(sameFolder ? beside : two.folder / "partida.json", std::ios::binary);
    EXPECT_EQ(SaveData::fromText(std::string(std::istreambuf_iterator<char>(in), {})).coins, 2);
    expectClosedWithItsProgress(first);
  }
}

// Under a real X server, with another program's window mapped over the first game's: the second
// start brings the first game's window over it.
TEST(SaveHandOver, TheFirstGamesWindowComesToTheFrontOverAnotherProgramsWindow) {
  Background server("Xvfb -displayfd 1 -screen 0 1600x1200x24 -nolisten tcp 2>/dev/null");
  const auto number = server.line();
  if (!number) GTEST_SKIP() << "no X server (Xvfb) to be had";
  const std::string display = ":" + *number;
  const Shell onX = [&](const std::string& program) {
    return "export SDL_VIDEODRIVER=x11 DISPLAY='" + display + "' && exec " + program;
  };
  const SaveData saved = progress();
  Playing first(atTwoCoins() + " --log --shot 300:lejos.png", &saved, onX);
  ASSERT_TRUE(first.waitForPlay());
  ASSERT_TRUE(comesOnTop(display, "Dovidu"));
  Background other("xmessage -display '" + display + "' -geometry +100+100 'otro programa' 2>/dev/null");
  if (!comesOnTop(display, "xmessage")) GTEST_SKIP() << "no other program's window (xmessage) to be had";
  Playing second(onSaveOf(first, "--reset --shot 4:lejos.png"), nullptr, onX);
  const ProgramRun& two = second.finish();
  EXPECT_EQ(exitCode(two.status), 0) << two.status;
  EXPECT_TRUE(two.printed("se pasó al juego que ya tenía la partida abierta"));
  EXPECT_TRUE(comesOnTop(display, "Dovidu"));
  expectClosedWithItsProgress(first);
}

// Without a runtime folder and on an empty /tmp (a mount namespace of the games' own with a fresh
// tmpfs there), the first game makes this user's folder /tmp/dovidu-UID, closed to everyone else
// whatever the umask, and listens in it: a second start in the same namespace hands over.
TEST(SaveHandOver, WithoutARuntimeFolderTheUsersFolderInAnEmptyTmpIsMadeClosedAndASecondStartHandsOver) {
  if (geteuid() != 0 || std::system("unshare --mount --propagation private mount -t tmpfs tmpfs /tmp 2>/dev/null") != 0)
    GTEST_SKIP() << "an empty /tmp of the games' own needs root (a mount namespace with a tmpfs at /tmp)";
  const RunsIn outsideTmp(fs::path(DOVIDU_BINARY_DIR) / ("e2e-tmp-" + std::to_string(getpid())));
  // A build folder under /tmp (a checkout made there) is bound back into the fresh tmpfs, so the
  // game and its files are still there; it is then the one other thing in that /tmp.
  const fs::path build = fs::weakly_canonical(DOVIDU_BINARY_DIR).lexically_relative("/tmp");
  const bool buildInTmp = !build.empty() && *build.begin() != ".." && *build.begin() != ".";
  std::string mountTmp = "mount -t tmpfs tmpfs /tmp";
  const std::string own = "dovidu-" + std::to_string(geteuid());
  std::vector<std::string> expected{own};
  if (buildInTmp) {
    if (!fs::is_directory("/mnt")) GTEST_SKIP() << "a build folder under /tmp needs /mnt to be kept reachable";
    const std::string keep = "'" + build.string() + "'";
    mountTmp = "mount --bind /tmp /mnt && " + mountTmp + " && mkdir -p /tmp/" + keep + " && mount --bind /mnt/" + keep +
               " /tmp/" + keep + " && umount -l /mnt";
    expected.push_back(build.begin()->string());
    std::sort(expected.begin(), expected.end());
  }
  const SaveData saved = progress();
  Playing first(atTwoCoins() + " --log --shot 300:lejos.png", &saved, [&](const std::string& program) {
    return "unset XDG_RUNTIME_DIR && umask 000 && exec unshare --mount --propagation private sh -c \"" + mountTmp +
           " && exec " + program + "\"";
  });
  ASSERT_TRUE(first.waitForPlay());
  const fs::path tmp = "/proc/" + std::to_string(first.process()) + "/root/tmp";
  std::vector<std::string> made;
  for (const auto& e : fs::directory_iterator(tmp)) made.push_back(e.path().filename().string());
  std::sort(made.begin(), made.end());
  EXPECT_EQ(made, expected);
  struct stat info {};
  ASSERT_EQ(lstat((tmp / own).c_str(), &info), 0);
  EXPECT_TRUE(S_ISDIR(info.st_mode));
  EXPECT_EQ(info.st_uid, geteuid());
  EXPECT_EQ(info.st_mode & 07777, 0700u);
  const std::string inside =
      "unset XDG_RUNTIME_DIR && exec nsenter --mount=/proc/" + std::to_string(first.process()) + "/ns/mnt ";
  Playing second(onSaveOf(first, "--reset --shot 4:lejos.png"), nullptr,
                 [&](const std::string& program) { return inside + program; });
  const ProgramRun& two = second.finish();
  EXPECT_EQ(exitCode(two.status), 0) << two.status;
  EXPECT_TRUE(two.printed("se pasó al juego que ya tenía la partida abierta"));
  expectClosedWithItsProgress(first);
}

// A first game that stops playing just as a second start asks it (the child closes its window as
// it comes to the front) never answers that start: the start asks again until the first game has
// let the save go, then plays on its last save.
TEST(SaveHandOver, ASecondStartAskingAGameThatStopsJustThenPlaysOnceItLetsGo) {
  const fs::path armed = privateFolder("cierre") / "cerrar";
  const SaveData saved = progress();
  Playing first(atTwoCoins() + " --log --shot 300:lejos.png", &saved,
                hooked("DOVIDU_HOOK_QUIT_ON_RAISE='" + armed.string() + "'"));
  ASSERT_TRUE(first.waitForPlay());
  const long raised = first.timesSeen("hook: raised");
  std::ofstream(armed).close();
  Playing second(onSaveOf(first, "--shot 1:fin.png"), nullptr);
  expectPlayedInTurn(first, second.finish());
  // Raised for the request, and not answered.
  EXPECT_EQ(first.finish().timesPrinted("hook: raised"), raised + 1);
}

// A start of another user's that reaches the first game's socket (its folders opened to that user)
// brings no window forward and gets no answer: the game closes its connection at once. This
// user's own start after it is handed over as ever.
TEST(SaveHandOver, AnotherUsersRequestGetsNoRaiseAndNoAnswer) {
  const passwd* nobody = getpwnam("nobody");
  if (geteuid() != 0 || !nobody) GTEST_SKIP() << "a request as another user needs root and the user nobody";
  const fs::path runtime = privateFolder("run");
  const SaveData saved = progress();
  Playing first(atTwoCoins() + " --log --shot 300:lejos.png", &saved, hooked("", withRuntime(runtime)));
  ASSERT_TRUE(first.waitForPlay());
  const long raised = first.timesSeen("hook: raised");
  const auto socket = SaveLock::sockets(SaveLock::realPath(first.savePath())).front();
  ASSERT_TRUE(fs::exists(socket));
  fs::permissions(first.folder(), fs::perms(0711));
  fs::permissions(socket, fs::perms(0777));

  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strncpy(address.sun_path, socket.c_str(), sizeof address.sun_path - 1);
  enum Reply { closed = 10, answered, noConnection, stillOpen, notThatUser };
  const uid_t uid = nobody->pw_uid;
  const gid_t gid = nobody->pw_gid;
  const pid_t child = fork();
  if (child == 0) {
    if (setgroups(0, nullptr) != 0 || setgid(gid) != 0 || setuid(uid) != 0) _exit(notThatUser);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const char ask = 'r';
    if (connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) _exit(noConnection);
    // The game may close the connection before the request is even sent.
    if (send(fd, &ask, 1, MSG_NOSIGNAL) != 1) _exit(closed);
    // Far longer than a game takes to answer one of its own.
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, 20'000) != 1) _exit(stillOpen);
    // Closed with the request unread, the connection is reset: no byte either way.
    char c = 0;
    _exit(recv(fd, &c, 1, 0) == 1 ? answered : closed);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_EQ(exitCode(status), closed);
  fs::permissions(first.folder(), fs::perms(0700));

  Playing second(onSaveOf(first, "--reset --shot 4:lejos.png"), nullptr, withRuntime(runtime));
  const ProgramRun& two = second.finish();
  EXPECT_EQ(exitCode(two.status), 0) << two.status;
  EXPECT_TRUE(two.printed("se pasó al juego que ya tenía la partida abierta"));
  expectClosedWithItsProgress(first);
  // Raised once, for this user's start only.
  EXPECT_EQ(first.finish().timesPrinted("hook: raised"), raised + 1);
}

// The first game's end held after its last save, as a slow teardown: a second start made then
// plays on that save at once, since the first let it go with its last write.
TEST(SaveHandOver, ASecondStartDuringTheFirstGamesSlowTeardownPlays) {
  int gate[2];
  ASSERT_EQ(pipe2(gate, O_CLOEXEC), 0);
  // Only the game holds the read end; the test ends the wait by closing the write end.
  ASSERT_EQ(fcntl(gate[0], F_SETFD, 0), 0);
  const SaveData saved = progress();
  Playing first(atTwoCoins() + " --log --shot 300:lejos.png", &saved,
                hooked("DOVIDU_HOOK_TEARDOWN=" + std::to_string(gate[0])));
  close(gate[0]);
  ASSERT_TRUE(first.waitForPlay());
  first.signal(SIGTERM);
  const bool held = first.waitFor([](const std::string& line) { return line == "hook: teardown\n"; });
  EXPECT_TRUE(held);
  Playing second(onSaveOf(first, "--shot 1:fin.png"), nullptr);
  const ProgramRun& two = second.finish();
  close(gate[1]);
  expectPlayedInTurn(first, two);
}
