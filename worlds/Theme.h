#pragma once
// How a world looks and sounds: banner texts, sky gradient (its horizon is also the fog), sun,
// lighting environment, default ground colours, accents, dust and the song.

#include <cstdint>
#include <string>

#include <glm/vec3.hpp>

#include "base/MusicStyle.h"

struct Theme {
  std::string name;
  std::string subtitle{};
  std::uint32_t skyTop = 0;
  std::uint32_t skyHorizon = 0;
  std::uint32_t skyBottom = 0;
  float fogStart = 70.0f;
  float fogEnd = 260.0f;
  std::uint32_t sunColor = 0;
  double sunIntensity = 1500.0;
  glm::vec3 sunAngles{-0.95f, 0.7f, 0.0f};
  double envIntensity = 1.4;
  std::uint32_t grass = 0;
  std::uint32_t dirt = 0;
  std::uint32_t rock = 0;
  std::uint32_t accent = 0;
  std::uint32_t dust = 0;
  MusicStyle music;

  bool operator==(const Theme&) const = default;
};
