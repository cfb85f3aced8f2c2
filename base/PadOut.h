#pragma once
// What the game asks of the controllers: rumble, the light bars, which controller is the
// player's and what it is, and word of connections. The app hands in the controller service
// (Pads); headless runs get none and tests a fake.

#include <cstdint>
#include <functional>
#include <optional>

#include "engine/pads/PadId.h"
#include "base/Buzz.h"
#include "base/PadInfo.h"

class PadOut {
public:
  virtual ~PadOut() = default;
  // On the current controller, while vibration is on.
  virtual void buzz(Buzz pattern) = 0;
  virtual void setVibration(bool) {}
  // The light and its colour take effect at the next applyLight().
  virtual void setLight(bool) {}
  virtual void setLightColor(std::uint32_t) {}
  // Every connected controller's light bar to the colour, or black while the light is off.
  virtual void applyLight() {}
  // The controller the game treats as the player's.
  virtual std::optional<eng::PadId> current() const { return std::nullopt; }
  virtual PadInfo info(eng::PadId) const { return {}; }
  // Called on the app loop's thread between two frames: a controller connected, one
  // disconnected (and whether any is left). Empty functions stop the calls.
  virtual void watch(std::function<void(eng::PadId)>, std::function<void(bool anyLeft)>) {}
};

// No controllers, for headless runs.
class NoPads final : public PadOut {
public:
  void buzz(Buzz) override {}
};
