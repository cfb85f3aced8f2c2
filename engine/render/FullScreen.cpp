/*
 * The shader builds its three corners from gl_VertexID alone: (-1, -1), (3, -1) and (-1, 3).
 */
#include "engine/render/FullScreen.h"

namespace eng {

const char* const fullScreenVertex = R"(
out vec2 vUV;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUV = p;
    gl_Position = vec4(p * 2.0 - 1.0, 1.0, 1.0);
}
)";

}  // namespace eng
