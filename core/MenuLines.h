#pragma once
// The lines of the pause menu and of the controller screen: what each line does, apart from the
// text it shows, and that text. The game acts on the line and shows its label.

#include <array>
#include <cstddef>
#include <string_view>

// The hub's pause menu leaves out the way back to the island.
enum class PauseLine { resume, island, workshop, controller, quit };

inline constexpr std::array<std::string_view, 5> pauseLabels{"▶️ Seguir jugando", "🏝️ Volver a la isla",
                                                             "🎨 Cambiar mi muñeco", "🎮 Control", "🚪 Salir del juego"};

constexpr std::string_view label(PauseLine line) { return pauseLabels[static_cast<std::size_t>(line)]; }

enum class ControlLine { buttons, vibration, light, bluetooth, back };

// In the order shown.
inline constexpr std::array<ControlLine, 5> controlLines{ControlLine::buttons, ControlLine::vibration,
                                                         ControlLine::light, ControlLine::bluetooth, ControlLine::back};

// A setting's label is followed by "sí" or "no"; the Bluetooth line reads controlPairingLabel
// while the pairing help shows.
inline constexpr std::array<std::string_view, 5> controlLabels{
    "🕹️ Probar los botones", "📳 Vibración: ", "💡 Luz del color del muñeco: ", "📶 Conectar por Bluetooth",
    "◀️ Volver"};
inline constexpr std::string_view controlPairingLabel = "🎮 Ver el joystick";
