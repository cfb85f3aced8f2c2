#pragma once
// The title, pause menu, controller screen and hint box as plain text on the HUD's own layers,
// until their real drawings are built. Each rebuilds only when its text changed.

#include <optional>
#include <string>
#include <vector>

#include "guide/VoiceStyle.h"

class HUD;

namespace PlainScreens {

// What the controller screen shows.
struct ControlScreen {
  std::optional<std::string> status;  // the controller's name and link; none without one
  std::vector<std::string> items;
  int selected = 0;
  bool bluetooth = false;
  bool operator==(const ControlScreen&) const = default;
};

// Shows or hides the title and, the other way round, the in-game layer.
void showTitle(HUD& hud, bool show, VoiceStyle style);
void showPause(HUD& hud, const std::optional<std::vector<std::string>>& items, int selected, const std::string& help);
void showControl(HUD& hud, const std::optional<ControlScreen>& screen);
void setHint(HUD& hud, const std::optional<std::string>& text);

}  // namespace PlainScreens
