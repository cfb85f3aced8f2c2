// The frame clock and the state machine: each displayed frame is cut into equal sub-steps, and
// each sub-step runs the current state's step with the input of its moment. The states are in
// GameStates.h.

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "camera/CameraRig.h"
#include "base/Input.h"
#include "core/GameStates.h"
#include "workshop/Creator.h"
#include "engine/scene/Scene.h"
#include "hud/HUD.h"
#include "worlds/Level.h"

const InputFrame GameState::still;

int Game::subSteps(double dt) { return std::max(1, static_cast<int>(std::ceil(dt * 120.0))); }

void Game::renderer(double time) {
  double dt = clock.counted ? *clock.counted : clock.last == 0.0 ? 1.0 / 60.0 : time - clock.last;
  clock.last = time;
  clock.interval = std::max(dt, 0.0);
  dt = std::clamp(dt, 0.0, 0.1);
  clock.time += dt;
  const int steps = subSteps(dt);
  const double sub = dt / steps;
  for (int i = 0; i < steps; ++i) {
    // Input is read at every sub-step: what was recorded since the last frame comes with the
    // first, and scripted keys go down and up at their own times, not at the frame's.
    InputFrame f = input->poll(sub);
    // The About panel takes the presses that open and close it and every press while it shows;
    // beneath it the world goes on, except in play, where the pause menu would have stopped it.
    if (aboutTakes(f)) f = InputFrame{};
    if (!(hud->about.shown() && state_ == State::playing)) current_->step(static_cast<float>(sub), f);
  }
  // Only the workshop's name row takes text; elsewhere letters are only keys.
  input->wantText(state_ == State::creator && creator_ && creator_->row == Creator::Row::name);
  if (opts.overview) {
    const float L = level->length;
    cam->node->setPosition({0.55f * L, 0.5f * L, -0.35f * L});
    cam->node->lookAt({0.0f, 2.0f, -0.5f * L});
  }
  frame(static_cast<float>(dt));
  scene->update(static_cast<float>(dt), cam->node.get());
  hud->scene->update(dt);
  takeShots();
}

std::unique_ptr<GameState> makeState(Game& g, Game::State state) {
  switch (state) {
    case Game::State::title: return std::make_unique<TitleState>(g);
    case Game::State::playing: return std::make_unique<PlayingState>(g);
    case Game::State::paused: return std::make_unique<PausedState>(g);
    case Game::State::transition: return std::make_unique<TransitionState>(g);
    case Game::State::celebrate: return std::make_unique<CelebrateState>(g);
    case Game::State::creator: return std::make_unique<CreatorState>(g);
    case Game::State::story: return std::make_unique<StoryState>(g);
    case Game::State::control: return std::make_unique<ControlState>(g);
  }
  return nullptr;
}

void Game::enter(State next) {
  if (opts.log) {
    if (current_)
      std::printf("estado: %s → %s\n", rawValue(state_).data(), rawValue(next).data());
    else
      std::printf("estado: %s\n", rawValue(next).data());
  }
  if (current_) current_->leave();
  state_ = next;
  current_ = states_[caseIndex(next)].get();
  current_->enter();
}

bool Game::aboutTakes(const InputFrame& f) {
  AboutPanel& about = hud->about;
  if (!about.shown()) {
    if (f.aboutPressed) about.show(true);
    return f.aboutPressed;
  }
  if (f.aboutPressed || f.backPressed || !f.clicks.empty() || f.padPressed) about.show(false);
  return true;
}

void Game::lastFrame(double dt, const std::string& words) {
  hud->showLast(words);
  clock.time += dt;
  hud->scene->update(dt);
  takeShots();
}

void Game::takeShots() {
  const std::size_t i = shotIndex;
  if (i >= opts.shots.size() || opts.shots[i].time > clock.time) return;
  shotIndex = i + 1;
  if (host.shoot) host.shoot(opts.shots[i].path, i + 1 == opts.shots.size());
}
