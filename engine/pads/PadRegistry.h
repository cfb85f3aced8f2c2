#pragma once
// The one owner of the game controllers (SDL GameController handles). Input reads their
// buttons and sticks through it, the controller service rumbles and lights them.
//
// Events: the app loop calls start() once, then hands every polled SDL event to handle().
// handle() opens a controller when it is added, closes it when it is removed, and makes a
// controller "current" when it is used (a button press or a stick pushed past half way).
// Observers run inside handle(), so on the loop's thread between two frames.
//
// Thread safety: every member may be called from any thread; the rumble worker looks
// controllers up by id on each call, so a disconnect never leaves it with a closed handle.

#include "engine/pads/PadId.h"
#include "engine/pads/PadPower.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

union SDL_Event;

namespace eng {

enum class PadKind { dualSense, dualShock4, xbox360, xboxOne, switchPro, other };

// PlayStation controllers show and speak their own button family.
constexpr bool isPlayStation(PadKind kind) { return kind == PadKind::dualSense || kind == PadKind::dualShock4; }

enum class PadButton : std::uint8_t {
  a,
  b,
  x,
  y,
  leftShoulder,
  rightShoulder,
  leftTrigger,
  rightTrigger,  // pressed past PadState::triggerPress
  dpadUp,
  dpadDown,
  dpadLeft,
  dpadRight,
  leftStick,
  rightStick,  // the sticks pressed down
  menu,        // start / options / menu
  options,     // back / create / view
  home,
  touchpad,
};
inline constexpr std::size_t padButtonCount = 18;

// One reading of a controller, in engine terms.
struct PadState {
  static constexpr float triggerPress = 0.5f;

  std::array<bool, padButtonCount> down{};     // held now
  std::array<bool, padButtonCount> present{};  // the controller has this control
  glm::vec2 leftStick{0.0f};                   // -1..1 each, y up
  glm::vec2 rightStick{0.0f};
  float leftTrigger = 0.0f;  // 0..1
  float rightTrigger = 0.0f;

  bool pressed(PadButton b) const { return down[static_cast<std::size_t>(b)]; }
  bool has(PadButton b) const { return present[static_cast<std::size_t>(b)]; }
};

struct PadDescription {
  PadKind kind = PadKind::other;
  std::string category;    // "DualSense", "Xbox One", ...; "Gamepad" for any other kind
  std::string vendorName;  // SDL's name of the controller; may be empty
  std::uint16_t vendor = 0;
  std::uint16_t product = 0;
};

class PadRegistry {
public:
  using Observer = std::function<void(PadId, bool connected)>;

  static PadRegistry& shared();
  PadRegistry();
  ~PadRegistry();
  PadRegistry(const PadRegistry&) = delete;
  PadRegistry& operator=(const PadRegistry&) = delete;

  // Starts SDL's game-controller subsystem; false (and an empty registry) when it cannot.
  // Controllers present at start arrive as added events through handle().
  bool start();
  // Closes every controller and stops the subsystem; call it before SDL_Quit.
  void stop();
  // Every SDL event of the app loop; ignores those that are not about controllers.
  void handle(const SDL_Event& event);

  // Connected controllers in the order they connected.
  std::vector<PadId> connected() const;
  bool isConnected(PadId id) const;
  // The one that gave input last, else the first connected; none without controllers.
  std::optional<PadId> current() const;

  std::optional<PadState> state(PadId id) const;
  std::optional<PadDescription> describe(PadId id) const;
  // The kind alone, cheap enough for every frame.
  std::optional<PadKind> kind(PadId id) const;
  // Battery and bus, cached: read on connect and again when older than 30 s.
  PadPower power(PadId id);

  bool hasRumble(PadId id) const;
  // Amplitudes 0..0xFFFF for the low- and high-frequency motors; false when the controller is gone
  // or cannot rumble.
  bool rumble(PadId id, std::uint16_t low, std::uint16_t high, std::uint32_t ms);
  // 0xRRGGBB; false when the controller is gone or has no light.
  bool setLight(PadId id, std::uint32_t rgb);
  // Zero-based: 0 is player 1.
  void setPlayerIndex(PadId id, int index);

  // Observers run after the registry has opened (connected) or closed (disconnected) the controller.
  int addObserver(Observer observer);
  void removeObserver(int token);

  // Where battery and bus are read from; "/sys" unless changed (tests point it at a fake tree).
  void setSysRoot(std::string root);

private:
  struct Impl;
  std::unique_ptr<Impl> impl;
};

}  // namespace eng
