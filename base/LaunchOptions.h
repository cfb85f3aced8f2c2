#pragma once
// The command line, parsed once at start. It never fails and prints nothing.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "base/Math.h"
#include "base/WorldID.h"

struct LaunchOptions {
  struct Shot {
    double time = 0.0;  // seconds
    std::string path;
    bool operator==(const Shot&) const = default;
  };
  struct Size {
    double width = 1280.0;
    double height = 800.0;
    bool operator==(const Size&) const = default;
  };

  std::optional<WorldID> world;
  std::optional<glm::vec3> pos;
  std::optional<float> yaw;    // radians
  std::optional<float> pitch;  // radians
  std::optional<float> dist;
  std::vector<Shot> shots;  // command-line order
  std::optional<std::string> script;
  std::optional<std::string> save;  // the save file's path; main makes the save's store from it
  bool log = false;
  bool reset = false;
  bool mute = false;
  bool unlock = false;
  bool stats = false;
  bool skipTitle = false;
  bool creator = false;
  bool allWeapons = false;
  bool check = false;
  bool overview = false;
  bool version = false;  // print the version and end
  bool help = false;     // print the options and end
  std::optional<std::int64_t> hop;
  std::optional<std::int64_t> tutoStep;
  Size size;

  // What "--help" prints: every option, one line each.
  static const char* const helpText;

  // The first argument is the program path and is skipped.
  static LaunchOptions parse(const std::vector<std::string>& args);
  static LaunchOptions parse(int argc, const char* const* argv);
};

constexpr float degreesToRadians(float degrees) { return degrees * math::shortPi / 180.0f; }
