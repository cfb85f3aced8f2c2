// The pause menu over play: its lines, their labels and what each does. It opens on its first
// line; back from the controller screen it keeps the line it had.

#include <array>
#include <cstddef>
#include <string_view>

#include "core/GameStates.h"
#include "base/Input.h"
#include "hud/HUD.h"
#include "worlds/Level.h"

namespace {

// What a line does, apart from the text it shows.
enum class PauseLine { resume, island, workshop, controller, quit };

constexpr std::array<std::string_view, 5> pauseLabels{"▶️ Seguir jugando", "🏝️ Volver a la isla",
                                                      "🎨 Cambiar mi muñeco", "🎮 Control", "🚪 Salir del juego"};

// In the order shown; the hub's menu leaves out the way back to the island.
std::vector<PauseLine> pauseLines(const Level* level) {
  using enum PauseLine;
  if (level && level->id == WorldID::hub) return {resume, workshop, controller, quit};
  return {resume, island, workshop, controller, quit};
}

}  // namespace

std::vector<std::string> Game::pauseItems() const {
  std::vector<std::string> items;
  for (const PauseLine line : pauseLines(level.get())) items.emplace_back(pauseLabels[static_cast<std::size_t>(line)]);
  return items;
}

void Game::pause() {
  hud->pause.select(0);
  enter(State::paused);
}

void PausedState::enter() { g.hud->pause.show(g.pauseItems()); }

void PausedState::step(float, const InputFrame& f) {
  const MenuStep step = g.hud->pause.take(f);
  for (int i = 0; i < step.moves; ++i) g.sound(Sfx::blip, 1.0f);
  if (step.left) {
    g.enter(Game::State::playing);
    return;
  }
  if (!step.chosen) return;
  switch (pauseLines(g.level.get())[static_cast<std::size_t>(*step.chosen)]) {
    case PauseLine::island:
      g.enter(Game::State::playing);
      g.go(WorldID::hub);
      break;
    case PauseLine::workshop: g.openCreator(false); break;
    case PauseLine::controller: g.enter(Game::State::control); break;
    case PauseLine::quit:
      g.writeSave();
      if (g.host.quit) g.host.quit();
      break;
    case PauseLine::resume: g.enter(Game::State::playing);
  }
}

void PausedState::leave() { g.hud->pause.hide(); }
