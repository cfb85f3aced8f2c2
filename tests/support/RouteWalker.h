#pragma once
// The route walker: a whole headless game in one world, played along the guide's stops (on the
// hub, its three paths one after the other) as a child would with a controller. The left stick
// points at the next stop as the view on screen shows it; the jump button goes down at an edge,
// before what blocks the way and below a stop above, stays down while rising, and again to glide
// where no ground lies below. Falls, foes, respawns and moving ground happen as in play, and so
// do the guide's carries after falls; a stop not reached within stopLimit seconds, or a doll in
// the air for longer than any jump (bouncing under a ledge), has the guide carry the doll on. The
// camera is left alone, or turned now and then with the right stick at times drawn from the
// world's name. At 30 or 60 frames a second of game time; nothing is drawn.

#include <functional>

#include <glm/vec2.hpp>

#include "base/WorldID.h"

class Game;

namespace walk {

constexpr float stopLimit = 20.0f;

enum class Camera { alone, turned };

// The controller as the walker holds it during a frame; sticks with y up.
struct Controls {
  glm::vec2 move{0.0f};
  glm::vec2 look{0.0f};
  bool jump = false;
};

// Called after every frame with the game as it stands and the controls it ran with.
using Watch = std::function<void(const Game& game, const Controls& controls)>;

struct Outcome {
  bool finished = false;  // the last stop reached, or the world completed
  int falls = 0;
  int carries = 0;
};

// Walks the world's stops from its spawn to the last one, or until the world is completed, at
// fps frames a second of game time.
Outcome route(WorldID world, Camera camera, int fps, const Watch& seen);

}  // namespace walk
