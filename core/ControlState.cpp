// The controller screen, reached from the pause menu: its lines, their labels and what each does.
// It shows the controller in use and takes the play layer down; leaving goes back to the pause
// menu on the line it had.

#include <array>
#include <cstddef>
#include <string_view>

#include "core/GameStates.h"
#include "base/Input.h"
#include "hud/HUD.h"

namespace {

enum class ControlLine { buttons, vibration, light, bluetooth, back };

// In the order shown.
constexpr std::array<ControlLine, 5> controlLines{ControlLine::buttons, ControlLine::vibration, ControlLine::light,
                                                  ControlLine::bluetooth, ControlLine::back};

// A setting's label is followed by "sí" or "no"; the Bluetooth line reads pairingLabel while the
// pairing help shows.
constexpr std::array<std::string_view, 5> controlLabels{
    "🕹️ Probar los botones", "📳 Vibración: ", "💡 Luz del color del muñeco: ", "📶 Conectar por Bluetooth",
    "◀️ Volver"};
constexpr std::string_view pairingLabel = "🎮 Ver el joystick";

std::string label(const Game& g, ControlLine line) {
  const std::string text(controlLabels[static_cast<std::size_t>(line)]);
  switch (line) {
    case ControlLine::vibration: return text + (g.save.vibration ? "sí" : "no");
    case ControlLine::light: return text + (g.save.padLight ? "sí" : "no");
    case ControlLine::bluetooth: return g.hud->control.pairing() ? std::string(pairingLabel) : text;
    case ControlLine::buttons:
    case ControlLine::back: break;
  }
  return text;
}

void back(Game& g) {
  g.enter(Game::State::paused);
  g.sound(Sfx::blip, 1.0f);
}

void choose(Game& g, ControlLine line) {
  PadOut& pads = *g.services.padOut;
  ControlScreen& screen = g.hud->control;
  switch (line) {
    case ControlLine::buttons:
      pads.buzz(Buzz::party);
      g.sound(Sfx::heart, 1.0f);
      break;
    case ControlLine::vibration:
      g.save.vibration = !g.save.vibration;
      pads.setVibration(g.save.vibration);
      if (g.save.vibration) pads.buzz(Buzz::bump);
      g.sound(Sfx::blip, 1.0f);
      g.writeSave();
      break;
    case ControlLine::light:
      g.save.padLight = !g.save.padLight;
      pads.setLight(g.save.padLight);
      pads.applyLight();
      g.sound(Sfx::blip, 1.0f);
      g.writeSave();
      break;
    case ControlLine::bluetooth:
      screen.setPairing(!screen.pairing());
      g.sound(Sfx::blip, 1.0f);
      // A capture run never opens another program's window.
      if (screen.pairing() && g.options().shots.empty() && g.host.bluetoothSettings)
        g.host.bluetoothSettings([&g] {
          if (g.state() == Game::State::control)
            g.hud->control.popNotice("No encontré la configuración de Bluetooth de la compu");
        });
      break;
    case ControlLine::back: back(g);
  }
}

}  // namespace

std::vector<std::string> Game::controlItems() const {
  std::vector<std::string> items;
  for (const ControlLine line : controlLines) items.push_back(label(*this, line));
  return items;
}

void ControlState::enter() {
  HUD& hud = *g.hud;
  hud.showPlay(false);
  hud.control.select(0);
  hud.control.setPairing(false);
  hud.control.show(g.controlItems());
  g.say("control.pantalla", VoicePrio::high, 120.0f);
}

void ControlState::step(float, const InputFrame& f) {
  const MenuStep step = g.hud->control.take(f);
  for (int i = 0; i < step.moves; ++i) g.sound(Sfx::blip, 1.0f);
  if (step.left) {
    back(g);
    return;
  }
  if (!step.chosen) return;
  // An index off the list goes back.
  const int n = static_cast<int>(controlLines.size());
  const int at = *step.chosen;
  choose(g, at >= 0 && at < n ? controlLines[static_cast<std::size_t>(at)] : ControlLine::back);
  if (g.state() == Game::State::control) g.hud->control.setLines(g.controlItems());
}

void ControlState::leave() {
  HUD& hud = *g.hud;
  hud.control.hide();
  hud.showPlay(true);
  hud.control.setPairing(false);
}
