// The completed world's dance: the doll hops for three seconds, and once the guide has had her
// say (twelve seconds at most) the travel leads on to the next world of the branch, or home.

#include "core/GameStates.h"
#include "base/Input.h"
#include "player/Player.h"
#include "worlds/Level.h"
#include "worlds/Worlds.h"

void CelebrateState::enter() {
  g.travel.celebrateT = 0.0f;
  g.player->frozen = true;
}

void CelebrateState::step(float dt, const InputFrame&) {
  Game::Travel& travel = g.travel;
  travel.celebrateT += dt;
  g.play(dt, still);
  const float t = travel.celebrateT;
  if (g.player->grounded && t > 0.5f && t < 3.5f) g.player->launch(6.5f);
  if (t > 4.2f && (g.services.voice->idle() || t > 12.0f)) {
    travel.cameFinished = true;
    g.go(Worlds::next(g.level->id).value_or(WorldID::hub));
  }
}
