// The travel's fade: out, the world of `Game::travel` loaded at its darkest, in, and play there.

#include "core/GameStates.h"
#include "base/Input.h"
#include "player/Player.h"
#include "worlds/Level.h"

// The player stands still through the fade and the load.
void TransitionState::enter() {
  g.travel.t = 0.0f;
  g.player->frozen = true;
}

void TransitionState::step(float dt, const InputFrame&) {
  Game::Travel& travel = g.travel;
  travel.t += dt;
  if (travel.pending && travel.t >= 0.45f) {
    const WorldID w = *travel.pending;
    travel.pending.reset();
    g.load(w, w == WorldID::hub ? std::optional<WorldID>(g.level->id) : std::nullopt);
    g.showBanner();
  }
  g.play(dt, still);
  if (!travel.pending && travel.t >= 1.0f) {
    g.enter(Game::State::playing);
    g.arrive();
  }
}

void TransitionState::leave() { g.player->frozen = false; }
