// The frame clock and the state machine: each displayed frame is cut into equal sub-steps, and
// each sub-step runs the current state's step with the input of its moment.

#include <algorithm>
#include <cmath>

#include "actors/Bits.h"
#include "camera/CameraRig.h"
#include "core/Game.h"
#include "base/Input.h"
#include "player/Player.h"
#include "workshop/Creator.h"
#include "engine/scene/Scene.h"
#include "guide/Coach.h"
#include "hud/HUD.h"
#include "worlds/Level.h"
#include "worlds/Worlds.h"

namespace {

// The input of the states in which the player does not steer.
const InputFrame still;

}  // namespace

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
    if (!(hud->about.shown() && state == State::playing)) tick(static_cast<float>(sub), f);
  }
  // Only the workshop's name row takes text; elsewhere letters are only keys.
  input->wantText(state == State::creator && creator_ && creator_->row == Creator::Row::name);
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

void Game::tick(float dt, const InputFrame& f) {
  switch (state) {
    case State::title: titleTick(dt, f); break;
    case State::playing:
      if (f.pausePressed) {
        pause();
        break;
      }
      play(dt, f);
      if (state == State::playing) coach().update(dt, f);
      break;
    case State::paused: pausedTick(f); break;
    case State::transition: transitionTick(dt); break;
    case State::celebrate: celebrateTick(dt); break;
    case State::creator: creatorTick(dt, f); break;
    case State::story: storyTick(dt, f); break;
    case State::control: controlTick(f); break;
  }
}

void Game::transitionTick(float dt) {
  travel.t += dt;
  if (travel.pending && travel.t >= 0.45f) {
    const WorldID w = *travel.pending;
    travel.pending.reset();
    load(w, w == WorldID::hub ? std::optional<WorldID>(level->id) : std::nullopt);
    player->frozen = true;
    showBanner();
  }
  play(dt, still);
  if (!travel.pending && travel.t >= 1.0f) {
    state = State::playing;
    player->frozen = false;
    arrive();
  }
}

void Game::celebrateTick(float dt) {
  travel.celebrateT += dt;
  play(dt, still);
  const float t = travel.celebrateT;
  if (player->grounded && t > 0.5f && t < 3.5f) player->launch(6.5f);
  if (t > 4.2f && (services.voice->idle() || t > 12.0f)) {
    travel.cameFinished = true;
    go(Worlds::next(level->id).value_or(WorldID::hub));
  }
}

void Game::creatorTick(float dt, const InputFrame& f) {
  creator().ui.gamepad = input->usingGamepad();
  const glm::dvec2 size = hud->scene->size();
  const float aspect = static_cast<float>(std::max(size.x, 1.0) / std::max(size.y, 1.0));
  if (creator().update(dt, f, *cam, aspect, *bits)) closeCreator();
  bits->update(dt);
}

void Game::storyTick(float dt, const InputFrame& f) {
  if (f.pausePressed && coach().scene) {
    services.voice->stop();
    coach().finishScene();
  }
  play(dt, still);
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

void Game::takeShots() {
  const std::size_t i = shotIndex;
  if (i >= opts.shots.size() || opts.shots[i].time > clock.time) return;
  shotIndex = i + 1;
  if (host.shoot) host.shoot(opts.shots[i].path, i + 1 == opts.shots.size());
}
