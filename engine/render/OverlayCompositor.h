#pragma once
#include "engine/overlay/DrawList.h"
#include "engine/render/Framebuffer.h"
#include "engine/render/FullScreen.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/TextureCache.h"

namespace eng {

// Draws the overlay's quads over the finished 3D frame, blending the stored sRGB values with
// premultiplied alpha.
class OverlayCompositor {
public:
  OverlayCompositor();

  // `target` holds the sRGB frame; the list's size in points spans the whole target.
  void draw(const OverlayDrawList& list, const Framebuffer& target, int& drawCalls);

private:
  ShaderProgram program;
  FullScreenTriangle vao;  // no vertex data: the quad's corners come from gl_VertexID
  TextureCache textures{false};
};

}  // namespace eng
