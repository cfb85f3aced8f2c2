#pragma once
// The controller service: rumbles the current controller in five patterns, colours every
// light bar, reports connections to the game and describes a controller for the controller
// screen and the battery warning. Buttons and sticks are read by Input, not here.
//
// onConnect and onDisconnect run on the app loop's thread, from PadRegistry::handle(),
// between two frames. buzz() only queues: the pattern plays on the "dovidu.vibracion" worker.

#include "engine/pads/PadRegistry.h"
#include "engine/pads/RumblePlayer.h"
#include "base/PadOut.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class Pads final : public PadOut {
public:
  using Buzz = ::Buzz;
  using Link = PadLink;
  using Info = PadInfo;

  static Pads& shared();

  // Written by the game, read on any thread.
  std::atomic<bool> hides{false};  // the controller switch: no rumble, and no current controller
  std::atomic<bool> vibration{true};
  std::atomic<bool> light{true};
  std::atomic<std::uint32_t> lightColor{0xFF7A2F};

  // Set by the game before controllers matter.
  std::function<void(eng::PadId)> onConnect;
  std::function<void()> onDisconnect;

  void buzz(Buzz pattern) override;
  void setVibration(bool on) override { vibration = on; }
  void setLight(bool on) override { light = on; }
  void setLightColor(std::uint32_t color) override { lightColor = color; }
  // Every connected controller's light bar to lightColor, or black while light is off.
  void applyLight() override;
  // The controller the game treats as the player's.
  std::optional<eng::PadId> current() const override;
  Info info(eng::PadId pad) const override;
  // Sets onConnect and onDisconnect; whether any is left is the registry's current controller.
  void watch(std::function<void(eng::PadId)> connect, std::function<void(bool anyLeft)> disconnect) override;
  static Link link(eng::PadId pad);
  static std::vector<eng::HapticEvent> events(Buzz pattern);

  // shared() uses the steady clock and hides nothing until the game says; tests pass a fake clock
  // and their own switch.
  Pads(eng::RumbleClock& clock, bool hides);
  ~Pads();
  Pads(const Pads&) = delete;
  Pads& operator=(const Pads&) = delete;

  // Blocks until every queued pattern has played.
  void waitIdle();

private:
  void connected(eng::PadId pad);
  void disconnected(eng::PadId pad);

  eng::RumblePlayer player;
  int observer;
};
