#pragma once
// A menu's lines stepped with up and down, round from the last to the first, and what one
// frame's input did there.

#include <optional>

struct InputFrame;

struct MenuStep {
  int moves = 0;              // steps the highlight took (each one blips)
  bool left = false;          // the menu was left
  std::optional<int> chosen;  // the line confirmed
};

class MenuCursor {
public:
  int index = 0;

  // Steps with the frame's up and down presses among count lines; returns how many it took.
  int step(const InputFrame& f, int count);
};
