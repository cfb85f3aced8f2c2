// The title: the camera orbits over the world's start; a press after its first moments starts
// the game, through the intro the first time and through the workshop while the child has no
// doll of their own.

#include "camera/CameraRig.h"
#include "core/GameStates.h"
#include "base/Input.h"
#include "player/Player.h"
#include "guide/Coach.h"
#include "hud/HUD.h"
#include "worlds/Level.h"

void TitleState::enter() { g.hud->showTitle(true, g.input->padStyle()); }

void TitleState::step(float dt, const InputFrame& f) {
  const bool start = g.hud->title.take(dt, f);
  g.play(dt, InputFrame{});
  CameraRig& cam = *g.cam;
  cam.yaw = g.hud->title.time() * 0.12f;
  cam.focus = g.level->spawn + glm::vec3(0.0f, 2.0f, -8.0f);
  cam.pitch = 0.38f;
  cam.dist = 26.0f;
  cam.place();
  if (!start) return;
  // Play starts at its own angle and distance, not at the orbit's.
  cam.pitch = g.opts.pitch.value_or(CameraRig::playPitch);
  cam.dist = g.opts.dist.value_or(CameraRig::playDist);
  g.sound(Sfx::portal, 1.0f);
  if (g.save.intro) {
    afterIntro();
  } else {
    g.enter(Game::State::story);
    g.coach().play(Coach::Scene::intro, [this] { afterIntro(); });
  }
}

void TitleState::leave() { g.hud->showTitle(false, g.input->padStyle()); }

void TitleState::afterIntro() {
  if (!g.save.intro) {
    g.save.intro = true;
    g.writeSave();
  }
  if (g.save.look) {
    g.enter(Game::State::playing);
    g.cam->snap(g.player->pos, g.level->spawnYaw);
    g.showBanner();
    g.arrive();
  } else {
    g.openCreator(true);
  }
}
