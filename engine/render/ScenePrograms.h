#pragma once
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/render/ShaderProgram.h"

namespace eng {

// The scene pass's programs: one for each combination of the features compiled into it, made
// the first time a frame asks for it.
class ScenePrograms {
public:
  enum Feature : unsigned {
    lit = 1u << 0,
    textured = 1u << 1,
    clay = 1u << 2,
    sun = 1u << 3,
    sunShadow = 1u << 4,
    environment = 1u << 5,
    fog = 1u << 6,
    localLights = 1u << 7,
    instanced = 1u << 8,   // more than one instance: placements and colours read per instance, not from uniforms
    seeThrough = 1u << 9,  // cut away where it hides the frame's see-through spot
  };
  struct Program {
    std::unique_ptr<ShaderProgram> program;
    std::uint64_t preparedFrame = 0;  // the last frame whose uniforms it was given
  };

  Program& with(unsigned features);

private:
  std::unordered_map<unsigned, Program> programs;
};

}  // namespace eng
