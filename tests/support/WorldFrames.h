#pragma once
// A started game in one world, stepped to a fixed game time with fixed frame steps, for pictures
// and frame timing of whole worlds. Sound, voice and random draws are fakes, the save lives in a
// fresh temporary folder, so every run of a world shows the same frame.

#include <filesystem>
#include <memory>
#include <string>

#include "core/Game.h"
#include "engine/app/App.h"

class WorldFrames final : public eng::AppDelegate {
public:
  // The world by its key ("pradera"); the view keeps the world's own spawn and camera.
  explicit WorldFrames(const std::string& world);
  ~WorldFrames() override;

  // Runs the game's frames of 1/60 s until its clock reaches `seconds` from the start.
  void advance(double seconds);
  // Each drawn frame also steps the game by 1/60 s when true; a still frame when false.
  bool running = false;

  void frame(double time, eng::FrameContent& content) override;

  std::filesystem::path folder;
  std::unique_ptr<Game> game;
  double clock = 10.0;
};

// Mean structural similarity of two equally sized images over their luma, in windows of 8 × 8
// pixels (the usual constants for 8-bit values); 1 for identical images, 0 for mismatched sizes.
double structuralSimilarity(const eng::Image& a, const eng::Image& b);
