#pragma once
// An open workshop on its own HUD, with recorded sound, a scripted random source, its own
// camera rig and particles, stepped with hand-made input frames.

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "actors/Bits.h"
#include "camera/CameraRig.h"
#include "base/Input.h"
#include "workshop/Creator.h"
#include "hud/HUD.h"
#include "tests/core/PlayWorld.h"

namespace workshoptest {

using Played = std::vector<std::pair<Sfx, float>>;

// A frame with the given fields set.
inline InputFrame input(const std::function<void(InputFrame&)>& set) {
  InputFrame f;
  set(f);
  return f;
}

struct Workshop {
  HUD hud;
  std::shared_ptr<play::RecordingSound> sound = std::make_shared<play::RecordingSound>();
  std::shared_ptr<play::ScriptedRandom> random = std::make_shared<play::ScriptedRandom>();
  Creator creator{hud, sound, random};
  CameraRig cam{random};
  Bits bits;
  float aspect = 1.6f;

  explicit Workshop(const DollLook& look = DollLook(), bool firstTime = false) { creator.open(look, firstTime); }

  bool step(const InputFrame& f = {}, float dt = 1.0f / 120.0f) { return creator.update(dt, f, cam, aspect, bits); }
  bool step(const std::function<void(InputFrame&)>& set, float dt = 1.0f / 120.0f) { return step(input(set), dt); }
  // The effects played since the last call.
  Played played() { return std::exchange(sound->played, {}); }

  // The middle of the first click target that asks for this action.
  glm::dvec2 at(const Creator::Action& action) const {
    for (const auto& [rect, a] : creator.ui.hits)
      if (a == action) return rect.mid();
    ADD_FAILURE() << "no such click target";
    return {-1.0, -1.0};
  }
};

}  // namespace workshoptest
