#pragma once
// The save tests' own tools: files read and written whole, save writers (tests/savekill) started
// as other processes, checks run as a user that file modes bind, and a fixture with a folder of
// its own and its own runtime folder for the saves' hand-over sockets.

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "save/SaveStore.h"

namespace savetest {

namespace fs = std::filesystem;

// A file's permission bits in octal, as chmod spells them.
inline std::string modeOf(const fs::path& path) {
  char digits[8];
  std::snprintf(digits, sizeof digits, "%o", static_cast<unsigned>(fs::status(path).permissions() & fs::perms::mask));
  return digits;
}

inline std::string slurp(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

inline void spit(const fs::path& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

inline SaveData withCoins(std::int64_t coins) {
  SaveData save;
  save.coins = coins;
  return save;
}

// A save_writer process (tests/savekill) on a save, its input and output piped to this test.
struct Writer {
  pid_t pid;
  int input;
  FILE* output;
};

// With these variables ("NAME=VALUE") set in its environment.
inline Writer startWriter(const char* mode, const fs::path& save, const std::vector<std::string>& variables = {}) {
  const std::string program = DOVIDU_BINARY_DIR "/tests/save_writer";
  std::vector<std::string> environment(variables);
  const auto given = [&](std::string_view v) {
    return std::any_of(variables.begin(), variables.end(), [&](const std::string& mine) {
      return mine.substr(0, mine.find('=') + 1) == v.substr(0, v.find('=') + 1);
    });
  };
  for (char** v = environ; *v; ++v)
    if (!given(*v)) environment.emplace_back(*v);
  std::vector<char*> envp;
  for (std::string& v : environment) envp.push_back(v.data());
  envp.push_back(nullptr);
  const char* argv[] = {program.c_str(), mode, save.c_str(), nullptr};
  int in[2], out[2];
  if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0) std::abort();
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(in[0], 0);
    dup2(out[1], 1);
    execve(program.c_str(), const_cast<char* const*>(argv), envp.data());
    _exit(127);
  }
  close(in[0]);
  close(out[1]);
  return {pid, in[1], fdopen(out[0], "r")};
}

inline std::string lineOf(const Writer& w) {
  char line[256] = {};
  return std::fgets(line, sizeof line, w.output) ? line : "";
}

// Ends its input, then gives the rest of its output and its exit code.
inline std::pair<std::string, int> finish(Writer& w) {
  close(w.input);
  std::string out;
  for (std::string line; !(line = lineOf(w)).empty();) out += line;
  std::fclose(w.output);
  int status = 0;
  waitpid(w.pid, &status, 0);
  return {out, WIFEXITED(status) ? WEXITSTATUS(status) : -1};
}

inline std::pair<std::string, int> runWriter(const char* mode, const fs::path& save,
                                             const std::vector<std::string>& variables = {}) {
  Writer w = startWriter(mode, save, variables);
  return finish(w);
}

// Who runs the checks that need file modes to bind: nobody when the tests run as root (root
// reads and writes whatever the modes say), else this user. None when root finds no nobody.
inline std::optional<passwd> playerAccount() {
  if (geteuid() != 0) return *getpwuid(geteuid());
  const passwd* nobody = getpwnam("nobody");
  return nobody ? std::optional<passwd>(*nobody) : std::nullopt;
}

// In a child process: the check as that user; its result (0 when it passed) is the exit code.
[[noreturn]] inline void runAs(const passwd& who, const std::function<int()>& check) {
  if (geteuid() == 0 && (setgroups(0, nullptr) != 0 || setgid(who.pw_gid) != 0 || setuid(who.pw_uid) != 0))
    std::_Exit(90);
  std::_Exit(check());
}

// What a start says of a save it may not read.
inline const std::string unreadLine =
    "no se pudo leer la partida guardada (permiso denegado); se empieza de nuevo y la guardada quedará aparte al "
    "guardar\n";

class SaveTest : public ::testing::Test {
protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    folder = fs::temp_directory_path() / ("dovidu-save-" + std::to_string(getpid()) + "-" + info->name());
    fs::remove_all(folder);
    fs::create_directories(folder);
    file = folder / "partida.json";
    use(file.string());
    // The saves' locks in a folder of the test's own, which the writers it starts share.
    runtime = fs::temp_directory_path() / ("dovidu-run-" + std::to_string(getpid()) + "-" + info->name());
    fs::remove_all(runtime);
    fs::create_directories(runtime);
    fs::permissions(runtime, fs::perms(0700));
    setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
  }
  void TearDown() override {
    store.reset();
    unsetenv("XDG_RUNTIME_DIR");
    fs::remove_all(folder);
    fs::remove_all(runtime);
  }
  std::vector<std::string> names(const fs::path& in) const {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(in)) out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
  }
  std::vector<std::string> names() const { return names(folder); }
  // A store on that save, as a start makes one; the one before is let go first.
  void use(const fs::path& path) {
    store.reset();
    store.emplace(path);
  }
  // A game played on `file` (42 coins read, 47 written) beside another child's save at `theirs`
  // (900 coins), in a folder made afresh.
  void playedBeside(const fs::path& theirs) {
    fs::remove_all(folder);
    fs::create_directories(file.parent_path());
    fs::create_directories(theirs.parent_path());
    spit(file, withCoins(42).text());
    spit(theirs, withCoins(900).text());
    use(file);
    ASSERT_EQ(store->read().coins, 42);
    ASSERT_TRUE(store->write(withCoins(47)));
  }
  fs::path folder, file, runtime;
  std::optional<SaveStore> store;
};

}  // namespace savetest
