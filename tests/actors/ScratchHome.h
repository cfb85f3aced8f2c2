#pragma once
// Rescues and travel write the save file: keep it in the build folder, away from the user's own.

#include <cstdlib>
#include <filesystem>

inline void scratchHome() {
  const std::filesystem::path home = std::filesystem::path(DOVIDU_BINARY_DIR) / "scratch-home";
  std::filesystem::create_directories(home);
  setenv("HOME", home.c_str(), 1);
  setenv("XDG_DATA_HOME", home.c_str(), 1);
}
