// The guide's story scenes, the intro and the ending: the world goes on without the player's
// steering, and the pause key skips the scene.

#include "core/GameStates.h"
#include "base/Input.h"
#include "guide/Coach.h"
#include "hud/HUD.h"

void StoryState::enter() { g.hud->showPlay(false); }

void StoryState::step(float dt, const InputFrame& f) {
  if (f.pausePressed && g.coach().scene) {
    g.services.voice->stop();
    g.coach().finishScene();
  }
  g.play(dt, still);
}

void StoryState::leave() { g.hud->showPlay(true); }
