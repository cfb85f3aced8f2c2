#pragma once
// What the follow camera shows a child on the move, frame by frame: the faults counted over a
// walk. "Ordinary play" is every frame in play with the doll shown and free, at least half a
// second after it last came back (a respawn, a carry, the world's start), with the camera's
// focus near the doll; falls, glides back and carries are not. The limits of a frame's change
// are for 60 frames a second, and scale with the frame's length at other rates.

#include <array>
#include <ostream>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "tests/support/RouteWalker.h"

class Game;

struct CameraCounts {
  int frames = 0;
  double seconds = 0.0;
  int ordinary = 0;
  // Every frame: the eye within a metre of the focus or past it, past it, inside static scenery.
  int nearFocus = 0;
  int pastFocus = 0;
  int inside = 0;
  // In play, half a second after the doll came back, the focus near it or not: the doll on the
  // ground with its centre out of the picture; the doll anywhere with its centre above the
  // picture's top or past a side (below the bottom it may fall).
  int outOfPicture = 0;
  int offTop = 0;
  // Ordinary play with the doll on the ground: every line of sight to its box blocked, and of
  // those, with the doll still shown along one of them through what is drawn see-through before
  // it.
  int hidden = 0;
  int hiddenSeeThrough = 0;
  // Ordinary play: the view turning by over 30 degrees in a frame beyond what the right stick
  // turned it; the doll running over 45 degrees off where the stick points in the view shown; the
  // doll over a quarter of the picture; a reversal of the arm's rise within half a second of the
  // one before.
  int cuts = 0;
  int offStick = 0;
  int overQuarter = 0;
  int riseFlips = 0;
  // Ordinary play: the focus rising by over 0.3 m in a frame with the doll on the ground; without
  // camera input, the eye's offset from the focus changing by over a metre in a frame, the view
  // turning by over 12 degrees in a frame.
  int focusJumps = 0;
  int armJumps = 0;
  int turns = 0;
  // Frames in play with the doll shown where scenery drawn see-through within 2 m of the eye
  // covers over half the picture.
  int peepholes = 0;

  double minutes() const;
  CameraCounts& operator+=(const CameraCounts& o);
};

// Every count by name, on one line.
std::ostream& operator<<(std::ostream& out, const CameraCounts& c);

// A run of frames with one fault, where it began: the first few of each kind are kept, to look
// at them again (the doll's place for "--pos").
struct Episode {
  enum class Fault {
    nearFocus,
    inside,
    outOfPicture,
    offTop,
    hiddenBehindSolid,
    cut,
    offStick,
    overQuarter,
    riseFlip,
    focusJump,
    armJump,
    turn,
    peephole
  };
  static constexpr int faults = 13;
  static constexpr int kept = 3;

  Fault fault;
  double start = 0.0;  // seconds into the walk
  int frames = 0;
  glm::vec3 doll{0.0f};
  glm::vec3 eye{0.0f};
};

std::ostream& operator<<(std::ostream& out, const Episode& e);

class CameraWatch {
public:
  // Watching a walk at fps frames a second of game time.
  explicit CameraWatch(int fps = 60);

  void look(const Game& game, const walk::Controls& controls);

  CameraCounts counts;
  std::vector<Episode> episodes;

private:
  // Whether the fault shows in this frame: one more frame of its episode, or a new one.
  void mark(Episode::Fault fault, bool shows, const Game& game);
  bool offStick(const Game& game, const walk::Controls& controls, glm::vec3 eye);
  void rise(float r, bool ordinary);

  double frameTime;
  float dt;
  // A frame's change beyond these is a jump of the focus, the arm, the view.
  float focusStep, armStep, turnStep;
  double clock = 0.0;
  float backFor = 0.0f;  // seconds since the doll came back into play
  bool wasOrdinary = false;
  glm::vec3 lastForward{0.0f};
  glm::vec3 lastFocus{0.0f};
  glm::vec3 lastArm{0.0f};
  // The doll's feet and ground contact a frame ago.
  glm::vec3 lastFeet{0.0f};
  bool wasGrounded = false;
  // The stick's direction since it was last pressed or turned, and for how long.
  glm::vec2 stickHeld{0.0f};
  float stickFor = 0.0f;
  // The arm's rise: the way it last went (0 none yet), its furthest value that way, and the time
  // of its last reversal.
  int riseWay = 0;
  float riseFurthest = 0.0f;
  double lastFlip = -1.0;
  bool flipped = false;  // in this frame
  // Per fault: the episode under way (its index among the kept, or -1 when not kept), and how
  // many were kept.
  std::array<int, Episode::faults> under{};
  std::array<bool, Episode::faults> showing{};
  std::array<int, Episode::faults> keptOf{};
};
