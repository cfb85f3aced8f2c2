/*
 * Turns a frame's up and down presses into highlight moves that wrap round.
 */
#include "hud/MenuStep.h"

#include "base/Input.h"

int MenuCursor::step(const InputFrame& f, int count) {
  int moves = 0;
  if (count <= 0) return moves;
  if (f.upPressed) {
    // With three lines, 0 goes to 2, not below zero.
    index = (index + count - 1) % count;
    ++moves;
  }
  if (f.downPressed) {
    index = (index + 1) % count;
    ++moves;
  }
  return moves;
}
