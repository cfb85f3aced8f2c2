/*
 * Finds an installed Bluetooth settings program in the folders of a PATH value and starts it as a
 * process of its own. bluetoothSettingsCommand only builds the argument list;
 * openBluetoothSettings gives it $PATH and forks twice. The caller waits only for the middle
 * child, which exits right after its own fork.
 */
#include "core/BluetoothSettings.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <sstream>

namespace {

const std::vector<std::vector<std::string>> knownPrograms = {
    {"gnome-control-center", "bluetooth"},
    {"blueman-manager"},
    {"blueberry"},
};

}  // namespace

std::optional<std::vector<std::string>> bluetoothSettingsCommand(const std::string& searchPath) {
  std::vector<std::string> folders;
  std::stringstream in(searchPath);
  for (std::string folder; std::getline(in, folder, ':');)
    if (!folder.empty()) folders.push_back(folder);
  // The programs are the outer loop, so their order beats the folders': with "/a:/b",
  // blueman-manager in /a loses to gnome-control-center in /b.
  for (const auto& program : knownPrograms) {
    for (const std::string& folder : folders) {
      const std::string path = folder + "/" + program.front();
      if (access(path.c_str(), X_OK) != 0) continue;
      std::vector<std::string> argv = program;
      argv.front() = path;
      return argv;
    }
  }
  return std::nullopt;
}

bool openBluetoothSettings() {
  const char* searchPath = std::getenv("PATH");
  const auto command = bluetoothSettingsCommand(searchPath ? searchPath : "");
  if (!command) return false;
  // Filled before the fork, since growing a vector allocates. The pointers lead into `command`,
  // which must outlive them.
  std::vector<char*> argv;
  for (const std::string& arg : *command) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  // Started from a short-lived middle child, so the program is never left a zombie of ours.
  // Between fork and exec only async-signal-safe calls: the game has other threads.
  const pid_t middle = fork();
  if (middle < 0) return false;
  if (middle == 0) {
    setsid();
    const pid_t program = fork();
    if (program == 0) {
      execv(argv[0], argv.data());
      _exit(127);
    }
    _exit(program < 0 ? 1 : 0);
  }
  int status = 0;
  if (waitpid(middle, &status, 0) != middle) return false;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
