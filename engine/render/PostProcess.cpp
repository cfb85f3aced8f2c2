/*
 * Runs the screen passes that turn a linear frame into the displayed one. Occlusion at half size
 * and bloom at quarter size are drawn into their own targets first, when enabled; a composite pass
 * then reads them with the frame and writes to the target. The composite program is chosen by the
 * enabled effects and compiled when a combination first occurs. Every pass draws the same
 * triangle, differing in program, textures and bound framebuffer.
 */
#include "engine/render/PostProcess.h"

#include <algorithm>
#include <string>

#include "engine/render/FullScreen.h"

namespace eng {
namespace {

constexpr const char* ssaoFragment = R"(
in vec2 vUV;
out vec4 outColor;
uniform sampler2D uDepth;
uniform mat4 uProjection;
uniform vec2 uViewScale;   // view-space x and y per unit of depth at NDC 1
uniform vec2 uDepthToZ;    // view z = uDepthToZ.x / (ndc depth - uDepthToZ.y)
uniform float uRadius, uBias, uThreshold, uIntensity;
uniform bool uHasFog;
uniform float uFogStart, uFogEnd, uFogExponent;

// Straight from the perspective projection: cheaper than an inverse matrix per read.
vec3 viewPosition(vec2 uv) {
    float d = texture(uDepth, uv).r * 2.0 - 1.0;
    float z = uDepthToZ.x / (d - uDepthToZ.y);
    return vec3((uv * 2.0 - 1.0) * uViewScale * -z, z);
}

const vec3 kernel[8] = vec3[8](
    vec3(0.30, 0.12, 0.40), vec3(-0.35, 0.25, 0.30), vec3(0.10, -0.45, 0.35), vec3(-0.20, -0.20, 0.60),
    vec3(0.55, 0.40, 0.30), vec3(-0.60, 0.10, 0.50), vec3(0.25, 0.70, 0.45), vec3(-0.15, -0.75, 0.55));

void main() {
    float d = texture(uDepth, vUV).r;
    if (d >= 1.0) { outColor = vec4(1.0); return; }
    vec3 p = viewPosition(vUV);
    // Far away the depth steps are coarser than the radius: fade out before they show as stripes
    // (and take no samples where nothing is left).
    float reach = 1.0 - smoothstep(18.0, 32.0, -p.z);
    // Fogged surfaces take the fog's colour, which no contact darkens.
    float fog = uHasFog ? pow(clamp((length(p) - uFogStart) / max(uFogEnd - uFogStart, 1e-4), 0.0, 1.0), uFogExponent) : 0.0;
    float weight = uIntensity * (1.0 - fog) * reach;
    if (weight <= 0.0) { outColor = vec4(1.0); return; }
    // The flatter side of each neighbour pair, so silhouettes against the far background do not
    // tilt the normal.
    vec2 texel = 1.0 / vec2(textureSize(uDepth, 0));
    vec3 px1 = viewPosition(vUV + vec2(texel.x, 0.0)) - p, px0 = p - viewPosition(vUV - vec2(texel.x, 0.0));
    vec3 py1 = viewPosition(vUV + vec2(0.0, texel.y)) - p, py0 = p - viewPosition(vUV - vec2(0.0, texel.y));
    vec3 px = abs(px1.z) < abs(px0.z) ? px1 : px0;
    vec3 py = abs(py1.z) < abs(py0.z) ? py1 : py0;
    vec3 n = normalize(cross(px, py));
    float angle = fract(sin(dot(gl_FragCoord.xy, vec2(12.9898, 78.233))) * 43758.5453) * 6.2831853;
    vec3 r = vec3(cos(angle), sin(angle), 0.0);
    vec3 t = normalize(r - n * dot(r, n));
    mat3 tbn = mat3(t, cross(n, t), n);
    float occlusion = 0.0;
    // Depth steps grow with distance; so must the bias, or far flat ground occludes itself.
    float bias = uBias - p.z * 0.01;
    for (int i = 0; i < 8; ++i) {
        vec3 s = p + tbn * kernel[i] * uRadius;
        vec4 c = uProjection * vec4(s, 1.0);
        vec2 uv = c.xy / c.w * 0.5 + 0.5;
        float sceneZ = viewPosition(uv).z;
        float gap = sceneZ - s.z;
        if (gap > bias && gap < uRadius + uThreshold) occlusion += 1.0;
    }
    outColor = vec4(clamp(1.0 - occlusion / 8.0 * weight, 0.0, 1.0));
}
)";

// At a quarter of the frame's size: four bilinear taps average the 4 × 4 pixels under each texel.
constexpr const char* brightFragment = R"(
in vec2 vUV;
out vec4 outColor;
uniform sampler2D uColor;
uniform float uThreshold;
void main() {
    vec2 t = 1.0 / vec2(textureSize(uColor, 0));
    vec3 c = texture(uColor, vUV + vec2(-1.0, -1.0) * t).rgb + texture(uColor, vUV + vec2(1.0, -1.0) * t).rgb +
             texture(uColor, vUV + vec2(-1.0, 1.0) * t).rgb + texture(uColor, vUV + vec2(1.0, 1.0) * t).rgb;
    outColor = vec4(max(c * 0.25 - vec3(uThreshold), vec3(0.0)), 1.0);
}
)";

// One direction of a separable blur: nine reads per pass, so 18 for both instead of 81 for the
// full square. The centre weight plus twice the others makes 0.9998, so brightness is kept.
constexpr const char* blurFragment = R"(
in vec2 vUV;
out vec4 outColor;
uniform sampler2D uSource;
uniform vec2 uStep;
const float weights[5] = float[5](0.2270, 0.1945, 0.1216, 0.0541, 0.0162);
void main() {
    vec3 sum = texture(uSource, vUV).rgb * weights[0];
    for (int i = 1; i < 5; ++i) {
        sum += texture(uSource, vUV + uStep * float(i)).rgb * weights[i];
        sum += texture(uSource, vUV - uStep * float(i)).rgb * weights[i];
    }
    outColor = vec4(sum, 1.0);
}
)";

// The order matters. Occlusion multiplies before bloom is added, so glow is not darkened; the knee
// then rolls off their sum, taking 1.0 to 0.8 + 0.2 * (1 - exp(-1)), about 0.926. Saturation works
// on linear light, contrast and vignette on the encoded sRGB values. Without HDR the colour is cut
// at 1 before any of this.
constexpr const char* compositeFragment = R"(
in vec2 vUV;
out vec4 outColor;
uniform sampler2D uColor;
uniform sampler2D uAO;
uniform sampler2D uBloom;
uniform float uBloomIntensity, uSaturation, uContrast, uVignette, uVignettePower;

float edgeLuma(vec3 c) { return dot(sqrt(min(c, vec3(1.0))), vec3(0.299, 0.587, 0.114)); }

// Smooth edges without multisampling: where the diagonal neighbours' luma differs, blend along
// the edge's direction (the frame stays as it is in flat regions).
vec3 smoothedColor() {
    vec2 t = 1.0 / vec2(textureSize(uColor, 0));
    vec3 m = texture(uColor, vUV).rgb;
    float nw = edgeLuma(texture(uColor, vUV + vec2(-1.0, -1.0) * t).rgb);
    float ne = edgeLuma(texture(uColor, vUV + vec2(1.0, -1.0) * t).rgb);
    float sw = edgeLuma(texture(uColor, vUV + vec2(-1.0, 1.0) * t).rgb);
    float se = edgeLuma(texture(uColor, vUV + vec2(1.0, 1.0) * t).rgb);
    float lm = edgeLuma(m);
    float lo = min(lm, min(min(nw, ne), min(sw, se)));
    float hi = max(lm, max(max(nw, ne), max(sw, se)));
    if (hi - lo < max(0.0312, hi * 0.125)) return m;
    vec2 dir = vec2(-((nw + ne) - (sw + se)), (nw + sw) - (ne + se));
    float reduce = max((nw + ne + sw + se) * (0.25 / 8.0), 1.0 / 128.0);
    float scale = 1.0 / (min(abs(dir.x), abs(dir.y)) + reduce);
    dir = clamp(dir * scale, vec2(-8.0), vec2(8.0)) * t;
    vec3 a = 0.5 * (texture(uColor, vUV + dir * (1.0 / 3.0 - 0.5)).rgb + texture(uColor, vUV + dir * (2.0 / 3.0 - 0.5)).rgb);
    vec3 b = a * 0.5 + 0.25 * (texture(uColor, vUV - dir * 0.5).rgb + texture(uColor, vUV + dir * 0.5).rgb);
    float lb = edgeLuma(b);
    return lb < lo || lb > hi ? a : b;
}

vec3 encodeSRGB(vec3 c) {
    c = clamp(c, 0.0, 1.0);
    return mix(c * 12.92, 1.055 * pow(c, vec3(1.0 / 2.4)) - 0.055, step(vec3(0.0031308), c));
}

void main() {
#ifdef SMOOTH_EDGES
    vec3 c = smoothedColor();
#else
    vec3 c = texture(uColor, vUV).rgb;
#endif
#ifndef HDR
    c = min(c, vec3(1.0));
#endif
#ifdef AO
    {
        // A small blur hides the sampling pattern.
        vec2 t = 1.0 / vec2(textureSize(uAO, 0));
        float ao = texture(uAO, vUV + vec2(-0.5, -0.5) * t).r + texture(uAO, vUV + vec2(0.5, -0.5) * t).r +
                   texture(uAO, vUV + vec2(-0.5, 0.5) * t).r + texture(uAO, vUV + vec2(0.5, 0.5) * t).r;
        c *= ao * 0.25;
    }
#endif
#ifdef BLOOM
    c += texture(uBloom, vUV).rgb * uBloomIntensity;
#endif
#ifdef HDR
    {
        // Values above the knee roll off towards white instead of clipping; below it the
        // frame (the sky's colours among them) stays as it is.
        const float knee = 0.8;
        c = mix(c, knee + (1.0 - knee) * (1.0 - exp(-(c - knee) / (1.0 - knee))), step(vec3(knee), c));
    }
#endif
    float luma = dot(c, vec3(0.2126, 0.7152, 0.0722));
    c = max(mix(vec3(luma), c, uSaturation), vec3(0.0));
    vec3 s = encodeSRGB(c);
    s = (s - 0.5) * (1.0 + uContrast) + 0.5;
    float d = min(length(vUV - 0.5) * 1.41421356, 1.0);
    s *= 1.0 - uVignette * pow(d, 1.0 / max(uVignettePower, 0.01));
    outColor = vec4(clamp(s, 0.0, 1.0), 1.0);
}
)";

}  // namespace

// Compiles the programs that have no variants, so a GL context must be current. The composites
// wait for apply.
PostProcess::PostProcess()
    : ssao(std::make_unique<ShaderProgram>(fullScreenVertex, ssaoFragment)),
      bright(std::make_unique<ShaderProgram>(fullScreenVertex, brightFragment)),
      blur(std::make_unique<ShaderProgram>(fullScreenVertex, blurFragment)) {}

PostProcess::~PostProcess() = default;

// The projection must be a perspective one, as the occlusion pass rebuilds positions from its
// terms. On return the target is bound, and depth test, depth writes, blending and culling are
// off.
void PostProcess::apply(GLuint hdrColor, GLuint depth, int width, int height, const glm::mat4& projection,
                        const PostSettings& s, const Framebuffer& target) {
  // Each pass must replace every pixel: a depth test could reject the triangle and blending would
  // mix in old contents.
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glDepthMask(GL_FALSE);
  // The floor of 1 keeps a tiny frame from asking for a target of size 0. A 1280 x 720 frame gives
  // 640 x 360 here and 320 x 180 below.
  const int halfW = std::max(1, width / 2), halfH = std::max(1, height / 2);
  const int quarterW = std::max(1, width / 4), quarterH = std::max(1, height / 4);

  const bool useAO = s.ssaoIntensity > 0.0f;
  if (useAO) {
    // One channel is enough for a grey factor, and linear filtering lets the composite's
    // half-texel reads blur it.
    aoTarget.ensure({halfW, halfH, GL_R8, false, 1, GL_LINEAR});
    aoTarget.bind();
    ssao->use();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, depth);
    ssao->set("uDepth", 0);
    ssao->set("uProjection", projection);
    // Perspective: ndc depth = -P22 - P32 / z, so z = -P32 / (ndc + P22); x = ndc x · -z / P00.
    ssao->set("uViewScale", glm::vec2(1.0f / projection[0][0], 1.0f / projection[1][1]));
    // With near 1 and far 3, P22 is -2 and P32 is -3, so this is (3, 2): ndc depth -1 gives z = 3
    // / (-1 - 2) = -1, and ndc depth 1 gives 3 / (1 - 2) = -3.
    ssao->set("uDepthToZ", glm::vec2(-projection[3][2], -projection[2][2]));
    ssao->set("uRadius", s.ssaoRadius);
    ssao->set("uBias", s.ssaoBias);
    ssao->set("uThreshold", s.ssaoDepthThreshold);
    ssao->set("uIntensity", s.ssaoIntensity);
    // Fog from 10 to 50 with exponent 1 is half strength at distance 30 and so halves the
    // occlusion there.
    ssao->set("uHasFog", s.fogEnd > 0.0f ? 1 : 0);
    ssao->set("uFogStart", s.fogStart);
    ssao->set("uFogEnd", s.fogEnd);
    ssao->set("uFogExponent", s.fogExponent);
    triangle.draw();
  }

  const bool useBloom = s.hdr && s.bloomIntensity > 0.0f;
  if (useBloom) {
    // The float format holds light above 1, which an 8-bit one would cut off. Two targets are
    // needed because a pass must not read the texture it is drawing into.
    bloomA.ensure({quarterW, quarterH, GL_R11F_G11F_B10F, false, 1, GL_LINEAR});
    bloomB.ensure({quarterW, quarterH, GL_R11F_G11F_B10F, false, 1, GL_LINEAR});
    bloomA.bind();
    bright->use();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, hdrColor);
    bright->set("uColor", 0);
    // Subtracted from the averaged colour, not used as a switch: at threshold 1 a mean of 1.3
    // leaves 0.3, so glow sets in gradually.
    bright->set("uThreshold", s.bloomThreshold);
    triangle.draw();
    // Four taps each side cover the blur radius, given in full-resolution pixels.
    const float spread = std::max(s.bloomBlurRadius, 1.0f) * 0.25f / 4.0f;
    // A radius of 16 gives a spread of 16 * 0.25 / 4 = 1 texel; the fourth tap is then 4 small
    // texels out, which is 16 pixels of the frame.
    blur->use();
    blur->set("uSource", 0);
    // Across from bloomA into bloomB, then down from bloomB back into bloomA, which therefore
    // holds the finished bloom that the composite reads.
    bloomB.bind();
    glBindTexture(GL_TEXTURE_2D, bloomA.colorTexture());
    blur->set("uStep", glm::vec2(spread / float(quarterW), 0.0f));
    triangle.draw();
    bloomA.bind();
    glBindTexture(GL_TEXTURE_2D, bloomB.colorTexture());
    blur->set("uStep", glm::vec2(0.0f, spread / float(quarterH)));
    triangle.draw();
  }

  // Bound only now, since the passes above bind their own targets.
  target.bind();
  // Each effect compiled in or out: a software rasteriser would run every branch for every pixel.
  const unsigned variant = (s.hdr ? 1u : 0u) | (useAO ? 2u : 0u) | (useBloom ? 4u : 0u) | (s.smoothEdges ? 8u : 0u);
  // The bits index the array: HDR with bloom is 1 + 4 = 5. It is a reference, so the program made
  // below fills the slot and is found there next time.
  std::unique_ptr<ShaderProgram>& composite = composites[variant];
  if (!composite) {
    // The defines must name the same effects as the bits, or a slot would hold the wrong program.
    // A further effect needs a bit, a define and an array twice as long.
    const std::string defines = std::string(s.hdr ? "#define HDR\n" : "") + (useAO ? "#define AO\n" : "") +
                                (useBloom ? "#define BLOOM\n" : "") + (s.smoothEdges ? "#define SMOOTH_EDGES\n" : "");
    composite = std::make_unique<ShaderProgram>(fullScreenVertex, compositeFragment, defines);
  }
  composite->use();
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, hdrColor);
  glActiveTexture(GL_TEXTURE1);
  // A skipped effect binds 0, so no texture left over from another pass stays on the unit.
  glBindTexture(GL_TEXTURE_2D, useAO ? aoTarget.colorTexture() : 0);
  glActiveTexture(GL_TEXTURE2);
  glBindTexture(GL_TEXTURE_2D, useBloom ? bloomA.colorTexture() : 0);
  // Unit 0 is made active again, so later code that binds without choosing a unit does not land on
  // unit 2.
  glActiveTexture(GL_TEXTURE0);
  // Samplers take unit numbers, not texture names; these match the three units bound above.
  composite->set("uColor", 0);
  composite->set("uAO", 1);
  composite->set("uBloom", 2);
  composite->set("uBloomIntensity", s.bloomIntensity);
  // Mixes from grey of equal luma: 0 removes colour, 1 leaves it and more strengthens it.
  composite->set("uSaturation", s.saturation);
  // Stretches about mid grey, with 0 for no change: 0.2 takes an encoded 0.7 to 0.2 * 1.2 + 0.5 =
  // 0.74.
  composite->set("uContrast", s.contrast);
  composite->set("uVignette", s.vignettingIntensity);
  // Used as a reciprocal exponent on the distance from the centre, which is 1 at the corners.
  // Power 0.5 squares it: halfway out, intensity 0.4 darkens by 0.4 * 0.25, a tenth. A higher
  // power brings the darkening closer to the centre.
  composite->set("uVignettePower", s.vignettingPower);
  triangle.draw();
}

}  // namespace eng
