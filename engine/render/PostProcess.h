#pragma once
#include <array>
#include <memory>

#include <glm/glm.hpp>

#include "engine/render/Framebuffer.h"
#include "engine/render/FullScreen.h"
#include "engine/render/ShaderProgram.h"
#include "engine/scene/PostEffects.h"

namespace eng {

// The camera's effects as the post passes use them, with what the renderer adds.
struct PostSettings : PostEffects {
  // Edges smoothed by a filter, where the frame was drawn without multisampling.
  bool smoothEdges = false;
  // The scene's fog (an end of 0: none), which fades the ambient occlusion.
  float fogStart = 0.0f;
  float fogEnd = 0.0f;
  float fogExponent = 1.0f;
};

// Turns the resolved linear-light frame and its depth into the displayed sRGB frame: ambient
// occlusion, bloom (at a quarter of the size), the edge filter, colour grading and vignette.
class PostProcess {
public:
  PostProcess();
  ~PostProcess();
  PostProcess(const PostProcess&) = delete;
  PostProcess& operator=(const PostProcess&) = delete;

  // Writes into `target` (its whole viewport, which may be larger than the frame: the composite
  // scales the frame up).
  void apply(GLuint hdrColor, GLuint depth, int width, int height, const glm::mat4& projection,
             const PostSettings& settings, const Framebuffer& target);

private:
  FullScreenTriangle triangle;
  std::unique_ptr<ShaderProgram> ssao, bright, blur;
  std::array<std::unique_ptr<ShaderProgram>, 16> composites;  // by the effects compiled in
  Framebuffer aoTarget, bloomA, bloomB;
};

}  // namespace eng
