/*
 * Draws each overlay quad as a four-vertex strip in list order, so later quads cover earlier ones.
 * It leaves depth test, depth writes, culling and blending off, so a following 3D pass must set
 * its own state.
 */
#include "engine/render/OverlayCompositor.h"

namespace eng {
namespace {

// uTransform takes the unit square to points, which uViewSize scales to clip space. V is flipped,
// so the edge at unit y 1 reads v 0.
constexpr const char* quadVertex = R"(
uniform mat3 uTransform;
uniform vec2 uViewSize;
out vec2 vUV;
void main() {
    vec2 unit = vec2(float(gl_VertexID & 1), float((gl_VertexID >> 1) & 1));
    vec2 points = (uTransform * vec3(unit, 1.0)).xy;
    vUV = vec2(unit.x, 1.0 - unit.y);
    gl_Position = vec4(points / uViewSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

constexpr const char* quadFragment = R"(
in vec2 vUV;
out vec4 outColor;
uniform sampler2D uImage;
uniform float uAlpha;
void main() { outColor = texture(uImage, vUV) * uAlpha; }
)";

}  // namespace

OverlayCompositor::OverlayCompositor() : program(quadVertex, quadFragment) {}

void OverlayCompositor::draw(const OverlayDrawList& list, const Framebuffer& target, int& drawCalls) {
  // Runs before the early return, so textures are swept even when there is nothing to draw.
  textures.sweep();
  if (list.quads.empty() || list.width <= 0.0 || list.height <= 0.0) return;
  target.bind();
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  // The source factor is one because colour is already multiplied by alpha; uAlpha scales all four
  // channels to keep it so.
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  program.use();
  program.set("uImage", 0);
  program.set("uViewSize", glm::vec2(float(list.width), float(list.height)));
  glActiveTexture(GL_TEXTURE0);
  for (const OverlayQuad& quad : list.quads) {
    if (quad.alpha <= 0.0f) continue;
    GLuint tex = textures.texture(quad.image);
    if (!tex) continue;
    glBindTexture(GL_TEXTURE_2D, tex);
    program.set("uTransform", glm::mat3(quad.transform));
    program.set("uAlpha", quad.alpha);
    vao.bind();
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    ++drawCalls;
  }
  glDisable(GL_BLEND);
}

}  // namespace eng
