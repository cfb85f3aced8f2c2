// The controllers: their settings and events, a word when one connects or goes, a pause when
// the last one goes, and a warning when the battery runs low.

#include "core/Game.h"
#include "hud/HUD.h"

void Game::setupPads() {
  PadOut& pads = *services.padOut;
  pads.setVibration(save.vibration);
  pads.setLight(save.padLight);
  pads.setLightColor(save.look.value_or(DollLook::dovidu).color(DollLook::Part::cuerpo));
  pads.applyLight();
  // The service calls these from the app loop's event dispatch, between two frames.
  pads.watch([this](eng::PadId pad) { padConnected(services.padOut->info(pad).link); },
             [this](bool anyLeft) { padDisconnected(anyLeft); });
  padsWired = true;
}

void Game::padConnected(PadLink link) {
  const char* text = link == PadLink::cable       ? "🎮 ¡Conectado por cable!"
                     : link == PadLink::bluetooth ? "🎮 ¡Conectado por Bluetooth!"
                                                  : "🎮 ¡Joystick conectado!";
  // The big message belongs to play, and the screens over it take it down: over them the words
  // come on the notice's line, which each of them keeps free.
  if (state_ == State::playing && !hud->about.shown())
    hud->popMessage(text, 0x80ED99);
  else
    hud->popNotice(text);
  say("control.conectado", VoicePrio::high, 5.0f);
  services.padOut->buzz(Buzz::party);
}

void Game::padDisconnected(bool anyLeft) {
  if (anyLeft) return;
  say("control.desconectado", VoicePrio::high, 5.0f);
  if (state_ == State::playing) pause();
  // Play is never up now: the pause menu or another screen is.
  hud->popNotice("🎮 Se desconectó el joystick");
}

void Game::checkBattery(float dt) {
  batteryT -= dt;
  if (batteryT > 0.0f) return;
  batteryT = 30.0f;
  const auto pad = services.padOut->current();
  if (!pad) return;
  const PadInfo info = services.padOut->info(*pad);
  if (info.battery && *info.battery < 0.15f && !info.charging && state_ == State::playing) {
    hud->popMessage("🪫 Al joystick le queda poca batería", 0xFF8C42);
    say("control.bateria", VoicePrio::high, 600.0f);
  }
}
