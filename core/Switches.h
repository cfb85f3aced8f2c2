#pragma once
// The environment switches (HACKING.md, "Environment switches"), read once at start: main hands them
// to the app, the renderer, the clay materials and the game. The defaults are the game as played,
// so a test builds the value it needs instead of touching the environment.

#include <functional>
#include <optional>

#include "engine/render/RenderSwitches.h"
#include "base/VoiceStyle.h"

struct Switches {
  eng::RenderSwitches render;          // RODERA_ZEDIDU, DOVIDU_NOSSAO, DOVIDU_NOSHADOW, DOVIDU_NOHDR, DOVIDU_ESCALA
  bool clay = true;                    // DOVIDU_NOCLAY: plain shading
  bool mergeScenery = true;            // DOVIDU_NOFLAT: still scenery stays separate nodes
  bool roziLight = true;               // DOVIDU_NOLUMILIGHT: Rozi's light off the scene
  bool pads = true;                    // DOVIDU_SINPAD: no controller seen, none rumbles
  std::optional<VoiceStyle> padStyle;  // DOVIDU_PAD: the button family shown and spoken
  std::optional<double> frameTime;     // DOVIDU_CUADROS=N: every frame counts as 1/N s

  // A variable's value, or null where it is not set.
  using Lookup = std::function<const char*(const char* name)>;
  // Those without a value count when present at all, whatever their value.
  static Switches read(const Lookup& variable);
  static Switches fromEnvironment();
};
