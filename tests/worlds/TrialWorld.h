#pragma once
// A headless game to try built worlds with the real player: the level goes into the game's own
// collision world, and the player takes the world's gravity.

#include "camera/CameraRig.h"
#include "tests/core/PlayWorld.h"
#include "worlds/Worlds.h"

namespace trial {

class TrialWorld {
public:
  TrialWorld() : cam(play.random) {}

  void load(WorldID id, const SaveData& save = {}) {
    play.game.world->clear();
    play.game.level = Worlds::build(id, play.game.world, save);
    play.player.gravityScale = play.game.level->gravity;
  }

  play::PlayWorld play;
  CameraRig cam;
};

}  // namespace trial
