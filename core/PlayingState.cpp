// Play: the pause key opens the pause menu; otherwise the world steps and the guide follows.

#include "core/GameStates.h"
#include "base/Input.h"
#include "guide/Coach.h"

void PlayingState::step(float dt, const InputFrame& f) {
  if (f.pausePressed) {
    g.pause();
    g.sound(Sfx::blip, 1.0f);
    return;
  }
  g.play(dt, f);
  if (g.state() == Game::State::playing) g.coach().update(dt, f);
}
