#pragma once
// A live controller picture on the overlay: it lights the controls the child presses. The
// controller screen feeds one every frame; the cue box shows one lit for a single button.

#include <optional>
#include <set>
#include <string>

#include "engine/overlay/OverlayNode.h"
#include "engine/pads/PadRegistry.h"

// One frame of the current controller as the pictures read it.
struct LivePad {
  eng::PadState state;
  bool dualSense = false;  // only its touchpad counts as the touchpad

  // The controller's reading from the registry; none once it is gone.
  static std::optional<LivePad> of(eng::PadId pad);
};

class PadView : public eng::OverlayNode {
public:
  // Shows the controller's state; none turns every control off.
  virtual void update(const std::optional<LivePad>& pad) = 0;
  // Lights exactly the named controls.
  virtual void light(const std::set<std::string>& names) = 0;
  // From the picture's centre down to its lower edge, for text laid out below it.
  virtual double bottom() const = 0;

  // Names of the pressed controls: "A" "B" "X" "Y" by position, "L1" "R1" "L2" "R2", the d-pad's
  // "up" "down" "left" "right", the stick buttons "L3" "R3", "options", "create", "home", "touch".
  static std::set<std::string> pressed(const LivePad& pad);
};
