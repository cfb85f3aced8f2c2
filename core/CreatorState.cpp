// The workshop: the player stands still and the world's sky and music give way to the
// workshop's while the child makes the doll; done, the look is kept and play goes on where it was.

#include <algorithm>

#include "actors/Bits.h"
#include "camera/CameraRig.h"
#include "core/GameStates.h"
#include "base/Input.h"
#include "player/Player.h"
#include "workshop/Creator.h"
#include "hud/HUD.h"
#include "worlds/Level.h"

// The creator is opened before the state is entered, because CreatorState::enter reads its
// firstTime. Without a saved look the doll's present one is the starting point.
void Game::openCreator(bool firstTime) {
  creator().open(save.look.value_or(player->doll->look), firstTime);
  enter(State::creator);
}

void CreatorState::enter() {
  g.player->frozen = true;
  g.hud->showPlay(false);
  if (g.creator().firstTime) {
    g.say("taller.hola", VoicePrio::story, 0.0f);
    g.say("taller.como", VoicePrio::story, 0.0f);
    g.say("taller.listo", VoicePrio::story, 0.0f);
  }
  g.apply(Creator::theme());
  g.services.sound->playMusic(Creator::theme().music);
}

void CreatorState::step(float dt, const InputFrame& f) {
  Creator& c = g.creator();
  c.ui.gamepad = g.input->usingGamepad();
  const glm::dvec2 size = g.hud->scene->size();
  // Each side counts as at least 1, so a HUD of size zero gives an aspect of 1 instead of a
  // division by zero.
  const float aspect = static_cast<float>(std::max(size.x, 1.0) / std::max(size.y, 1.0));
  // done() enters the playing state, so leave() has already run by the time the bits are updated.
  if (c.update(dt, f, *g.cam, aspect, g.bits())) done();
  g.bits().update(dt);
}

void CreatorState::leave() {
  g.creator().close();
  g.apply(g.level->theme);
  g.services.sound->playMusic(g.level->theme.music);
  g.hud->showPlay(true);
  g.player->frozen = false;
}

// `first` and the look are copied up front, since entering the playing state runs leave(), which
// closes the creator. The voice is stopped before the closing line is asked for, so the greeting
// does not run on into play.
void CreatorState::done() {
  const Creator& c = g.creator();
  const bool first = c.firstTime;
  DollLook look = c.look;
  // An empty name, or one of only spaces and tabs, becomes "Dovidu".
  const auto blank = look.name.find_first_not_of(" \t");
  if (blank == std::string::npos) look.name = "Dovidu";
  g.save.look = look;
  g.writeSave();
  g.player->setLook(look);
  g.services.padOut->setLightColor(look.color(DollLook::Part::cuerpo));
  g.services.padOut->applyLight();
  g.enter(Game::State::playing);
  g.cam->snap(g.player->pos, first ? g.level->spawnYaw : g.cam->yaw);
  g.services.voice->stop();
  if (first) {
    g.say("taller.fin", VoicePrio::story, 0.0f);
    g.hud->showBanner("¡Hola, " + look.name + "!", "Rescatá a tus amigos y abrí los portales");
    g.arrive();
  } else {
    g.hud->popMessage("¡Qué lindo quedó " + look.name + "!", 0xFFC12E);
  }
}
