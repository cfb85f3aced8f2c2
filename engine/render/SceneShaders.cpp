/*
 * Holds the GLSL of the scene pass and of the depth-only shadow pass. The scene's vertex shader
 * places a vertex in the world and hands on what the defined features read. Its fragment shader
 * then takes the base colour, cuts away what hides the spot, leaves early where fog is total, and
 * otherwise adds up the lights before mixing in partial fog. Both scene stages must be built with
 * the same defines, because their varyings are declared under the same conditions, and MAX_LIGHTS
 * and MAX_CASCADES must be defined ahead of the fragment source even when no feature is on.
 */
#include "engine/render/SceneShaders.h"

namespace eng {

// Each feature is compiled in or out by a define (the names of ScenePrograms' features) rather
// than switched by a uniform: a software rasteriser runs both sides of every branch for every
// pixel, and sets up every varying of every triangle.
const char* const sceneVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUV;
layout(location = 3) in vec4 aColor;  // linear light
#ifdef INSTANCED
// Per instance.
layout(location = 4) in mat4 aModel;
layout(location = 8) in mat3 aNormalMatrix;
layout(location = 11) in vec4 aDiffuse;  // linear rgb, alpha
layout(location = 12) in float aAlpha;   // transparency times inherited opacity
#else
// A draw of one instance: a software rasteriser would fetch instance attributes at every vertex.
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform vec4 uDiffuse;
uniform float uAlpha;
#define aModel uModel
#define aNormalMatrix uNormalMatrix
#define aDiffuse uDiffuse
#define aAlpha uAlpha
#endif
uniform mat4 uViewProjection;
// The vertex colour times the instance's colour (textured: the texture's instead) and its alpha:
// one varying where three would each be set up for every triangle.
out vec4 vBase;
#if defined(LIT) || defined(FOG) || defined(SEE_THROUGH)
out vec3 vWorld;
#endif
#ifdef LIT
out vec3 vNormal;
#endif
#ifdef TEXTURED
out vec2 vUV;
#endif
#ifdef CLAY
out vec3 vLocal;
#ifdef INSTANCED
// Interpolated, though the same at every corner: a software rasteriser copies flat varyings
// triangle by triangle on a slower path.
out mat3 vNormalMatrix;
#endif
#endif
void main() {
    vec4 world = aModel * vec4(aPosition, 1.0);
#ifdef TEXTURED
    vBase = aColor * vec4(1.0, 1.0, 1.0, aAlpha);
#else
    vBase = aDiffuse * aColor * vec4(1.0, 1.0, 1.0, aAlpha);
#endif
#if defined(LIT) || defined(FOG) || defined(SEE_THROUGH)
    vWorld = world.xyz;
#endif
#ifdef LIT
    vNormal = aNormalMatrix * aNormal;
#endif
#ifdef TEXTURED
    vUV = aUV;
#endif
#ifdef CLAY
    vLocal = aPosition;
#ifdef INSTANCED
    vNormalMatrix = aNormalMatrix;
#endif
#endif
    gl_Position = uViewProjection * world;
}
)";

// Writes colour times alpha, so blending must not multiply by alpha again. Texels are divided by
// their alpha first: 0.25 at alpha 0.5 becomes 0.5. Cascade ends must ascend, as the first beyond
// the view depth is taken; past the last there is no shadow. The shadow lookup is pushed out along
// the normal, more at grazing light and in later cascades: up to 0.08 × 3 = 0.24 units in cascade
// 2. A local light whose attenuation end is 0 does not fade with distance. Additive surfaces fade
// to black in fog, since adding its colour would brighten what lies behind.
const char* const sceneFragment = R"(
in vec4 vBase;
#if defined(LIT) || defined(FOG) || defined(SEE_THROUGH)
in vec3 vWorld;
#endif
#ifdef LIT
in vec3 vNormal;
#endif
#ifdef TEXTURED
in vec2 vUV;
#endif
#ifdef CLAY
in vec3 vLocal;
#ifdef INSTANCED
in mat3 vNormalMatrix;
#else
uniform mat3 uNormalMatrix;  // of the draw's one instance
#endif
#endif
out vec4 outColor;

uniform sampler2D uTexture;
uniform float uRoughness;
uniform vec3 uEmission;         // linear, times its intensity
uniform bool uAdditive;
uniform float uClayBump;
uniform vec3 uCameraPosition;
uniform mat4 uView;

uniform vec3 uAmbient;

uniform vec3 uSunDirection;     // towards the sun
uniform vec3 uSunColor;         // radiance
uniform sampler2DArrayShadow uShadowMap;
uniform mat4 uCascade[MAX_CASCADES];
uniform float uCascadeEnd[MAX_CASCADES];
uniform int uCascadeCount;
uniform float uShadowStrength;  // shadow colour alpha
uniform float uShadowRadius;    // texels
uniform int uShadowSamples;
uniform float uShadowTexel;

uniform int uLightCount;
uniform vec3 uLightPosition[MAX_LIGHTS];
uniform vec3 uLightDirection[MAX_LIGHTS];  // spot axis, the way it shines
uniform vec3 uLightColor[MAX_LIGHTS];
uniform vec4 uLightParams[MAX_LIGHTS];     // spot (0 or 1), attenuation start, end, falloff exponent
uniform vec2 uLightCone[MAX_LIGHTS];       // cosines of the half inner and half outer angles

uniform sampler2D uEnvironment;     // specular rows by roughness, columns by height
uniform vec3 uSkyDiffuse[3];        // irradiance / pi = [0] + [1] h + [2] h² for a normal of height h
uniform float uEnvironmentIntensity;

uniform float uFogStart, uFogEnd, uFogExponent;
uniform vec3 uFogColor;

const float PI = 3.14159265;

#ifdef SEE_THROUGH
uniform vec4 uSpot;       // circle's centre in pixels, 1 / its rim's radius², the share (of that squared) cut whole
uniform vec4 uSpotBounds;  // view depth the cut begins at, the floor's height below which it stops,
                           // 1 / the radius² of the clearing's rim (0 for none), the share cut whole
uniform int uSpotCircle;   // 0: cut within the clearing only

// A pixel's threshold of the 4 x 4 ordered (Bayer) pattern, in (0, 1): four times the 2 x 2
// pattern 0 2 / 3 1, (2x + 3y) mod 4, of the low bits plus that of the high bits.
float screenDoor(vec2 pixel) {
    vec2 p = mod(floor(pixel), 4.0);
    vec2 low = mod(p, 2.0), high = floor(p * 0.5);
    return (4.0 * mod(2.0 * low.x + 3.0 * low.y, 4.0) + mod(2.0 * high.x + 3.0 * high.y, 4.0) + 0.5) / 16.0;
}
#endif

#ifdef CLAY
float clayHash(vec3 p) {
    vec3 q = fract(p * 0.3183099 + vec3(0.11, 0.17, 0.13));
    q *= 17.0;
    return fract(q.x * q.y * q.z * (q.x + q.y + q.z));
}

float clayNoise(vec3 x) {
    vec3 i = floor(x);
    vec3 f = fract(x);
    vec3 w = f * f * (3.0 - 2.0 * f);
    float x00 = mix(clayHash(i), clayHash(i + vec3(1, 0, 0)), w.x);
    float x10 = mix(clayHash(i + vec3(0, 1, 0)), clayHash(i + vec3(1, 1, 0)), w.x);
    float x01 = mix(clayHash(i + vec3(0, 0, 1)), clayHash(i + vec3(1, 0, 1)), w.x);
    float x11 = mix(clayHash(i + vec3(0, 1, 1)), clayHash(i + vec3(1, 1, 1)), w.x);
    return mix(mix(x00, x10, w.y), mix(x01, x11, w.y), w.z);
}

// The gradient of clayNoise, from the derivative of its smoothed weights: one evaluation of the
// eight corners instead of a difference of four noises.
vec3 clayNoiseGradient(vec3 x) {
    vec3 i = floor(x);
    vec3 f = fract(x);
    vec3 w = f * f * (3.0 - 2.0 * f);
    vec3 dw = 6.0 * f * (1.0 - f);
    float a = clayHash(i), b = clayHash(i + vec3(1, 0, 0)), c = clayHash(i + vec3(0, 1, 0)), d = clayHash(i + vec3(1, 1, 0));
    float e = clayHash(i + vec3(0, 0, 1)), g = clayHash(i + vec3(1, 0, 1)), h = clayHash(i + vec3(0, 1, 1)), k = clayHash(i + vec3(1, 1, 1));
    float k1 = b - a, k2 = c - a, k3 = e - a, k4 = a - b - c + d, k5 = a - c - e + h, k6 = a - b - e + g;
    float k7 = -a + b + c - d + e - g - h + k;
    return dw * vec3(k1 + k4 * w.y + k6 * w.z + k7 * w.y * w.z, k2 + k5 * w.z + k4 * w.x + k7 * w.z * w.x,
                     k3 + k6 * w.x + k5 * w.y + k7 * w.x * w.y);
}

// How much of an octave of this many cells per unit stays: none once a pixel spans half a cell,
// where it would only alias into speckle.
float octaveWeight(float frequency, float footprint) { return 1.0 - smoothstep(0.75, 1.5, frequency * footprint); }

// The gradient of 0.5 noise(2.1 p) + 0.32 noise(5.3 p) + 0.18 noise(13 p), octaves faded by the
// pixel's footprint in the object's units.
vec3 clayFieldGradient(vec3 p, float footprint) {
    vec3 g = (0.5 * 2.1 * octaveWeight(2.1, footprint)) * clayNoiseGradient(2.1 * p);
    g += (0.32 * 5.3 * octaveWeight(5.3, footprint)) * clayNoiseGradient(5.3 * p);
    float w13 = octaveWeight(13.0, footprint);
    if (w13 > 0.0) g += (0.18 * 13.0 * w13) * clayNoiseGradient(13.0 * p);
    return g;
}
#endif

#if defined(SUN_SHADOW) && defined(LIT)
const vec2 poisson[16] = vec2[16](
    vec2(-0.942, -0.399), vec2(0.946, -0.769), vec2(-0.094, -0.929), vec2(0.345, 0.294),
    vec2(-0.916, 0.458), vec2(-0.815, -0.879), vec2(-0.383, 0.277), vec2(0.975, 0.756),
    vec2(0.443, -0.975), vec2(0.537, -0.474), vec2(-0.265, -0.419), vec2(0.792, 0.191),
    vec2(-0.242, 0.997), vec2(-0.814, 0.914), vec2(0.200, 0.786), vec2(0.144, -0.141));

// 0 lit, 1 fully in shadow.
float sunShadow(vec3 n) {
    float viewDepth = -(uView * vec4(vWorld, 1.0)).z;
    int cascade = -1;
    for (int i = 0; i < uCascadeCount; ++i) {
        if (viewDepth < uCascadeEnd[i]) { cascade = i; break; }
    }
    if (cascade < 0) return 0.0;
    float slope = 1.0 - max(dot(n, uSunDirection), 0.0);
    vec3 p = vWorld + n * (0.02 + 0.06 * slope) * (1.0 + float(cascade));
    vec4 c = uCascade[cascade] * vec4(p, 1.0);
    vec3 s = c.xyz / c.w * 0.5 + 0.5;
    if (s.z >= 1.0) return 0.0;
    float sum = 0.0;
    int count = max(uShadowSamples, 1);
    for (int i = 0; i < count; ++i) {
        vec2 offset = poisson[i % 16] * uShadowRadius * uShadowTexel;
        sum += 1.0 - texture(uShadowMap, vec4(s.xy + offset, float(cascade), s.z - 0.0005));
        // Four taps across the disc that agree: wholly lit or wholly shadowed, the rest would too.
        if (i == 3 && count > 4 && (sum < 0.001 || sum > 3.999)) return sum * 0.25;
    }
    return sum / float(count);
}
#endif

vec3 environment(float height, float row) {
    float u = (clamp(height, -1.0, 1.0) * 0.5 + 0.5) * (63.0 / 64.0) + 0.5 / 64.0;
    return texture(uEnvironment, vec2(u, (row + 0.5) / 5.0)).rgb;
}

float distributionGGX(float nh, float a) {
    float a2 = a * a;
    float d = nh * nh * (a2 - 1.0) + 1.0;
    return a2 / (PI * d * d);
}

float visibilitySmith(float nv, float nl, float a) {
    float k = a * 0.5;
    return 0.25 / ((nv * (1.0 - k) + k) * (nl * (1.0 - k) + k));
}

// Diffuse and specular of one light of the given radiance arriving from l.
vec3 shade(vec3 albedo, vec3 n, vec3 v, vec3 l, vec3 radiance, float rough) {
    float nl = max(dot(n, l), 0.0);
    if (nl <= 0.0) return vec3(0.0);
    vec3 h = normalize(l + v);
    float nv = max(dot(n, v), 1e-4);
    float nh = max(dot(n, h), 0.0);
    float a = max(rough * rough, 0.002);
    float f = 0.04 + 0.96 * pow(1.0 - max(dot(v, h), 0.0), 5.0);
    float spec = distributionGGX(nh, a) * visibilitySmith(nv, nl, a) * f;
    // One unit of radiance on white at normal incidence gives white.
    return (albedo * (1.0 - f) + PI * spec) * radiance * nl;
}

void main() {
#ifdef CLAY
    // Taken before any fragment of the quad may leave early.
    vec3 localX = dFdx(vLocal), localY = dFdy(vLocal);
#endif
#ifdef TEXTURED
    vec4 t = texture(uTexture, vUV);
    vec4 base = vec4(t.a > 0.0 ? t.rgb / t.a : vec3(0.0), t.a) * vBase;
#else
    vec4 base = vBase;
#endif
    float alpha = base.a;
#ifdef SEE_THROUGH
    {
        // Before the spot, over its floor and within its circle: cut away, whole in the middle and
        // by the screen door towards the rim, so nothing needs sorting or blending. After the
        // texture's read, which takes its derivatives across the quad. The view depth is 1 / w.
        // Round the eye the same, by the distance from it in the clearing's rim radii; what is
        // cleared only there has no circle. Across: the squared distance from the circle's centre,
        // in rim radii.
        vec2 off = gl_FragCoord.xy - uSpot.xy;
        float across = uSpotCircle != 0 ? dot(off, off) * uSpot.z : 1.0;
        vec3 fromEye = vWorld - uCameraPosition;
        float near = uSpotBounds.z > 0.0 ? dot(fromEye, fromEye) * uSpotBounds.z : 1.0;
        float cut = 1.0 - min(smoothstep(uSpot.w, 1.0, across), smoothstep(uSpotBounds.w, 1.0, near));
        if (min(across, near) < 1.0 && 1.0 / gl_FragCoord.w < uSpotBounds.x && vWorld.y > uSpotBounds.y &&
            cut > screenDoor(gl_FragCoord.xy))
            discard;
    }
#endif
#ifdef FOG
    float d = length(vWorld - uCameraPosition);
    float fog = pow(clamp((d - uFogStart) / max(uFogEnd - uFogStart, 1e-4), 0.0, 1.0), uFogExponent);
    // Wholly in the fog: its colour, whatever the light.
    if (fog >= 1.0) {
        outColor = uAdditive ? vec4(0.0, 0.0, 0.0, alpha) : vec4(uFogColor * alpha, alpha);
        return;
    }
#endif
    vec3 albedo = base.rgb;
#ifdef LIT
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    vec3 v = normalize(uCameraPosition - vWorld);
    vec3 emission = uEmission;
#ifdef CLAY
    {
        vec3 op = vLocal;
        float footprint = sqrt(max(dot(localX, localX), dot(localY, localY)));
        // Half of the 0.015 step ahead: the clay's look was tuned on differences over that step.
#ifdef INSTANCED
        mat3 normalMatrix = vNormalMatrix;
#else
        mat3 normalMatrix = uNormalMatrix;
#endif
        vec3 gv = normalMatrix * clayFieldGradient(op + vec3(0.0075), footprint);
        gv -= n * dot(gv, n);
        n = normalize(n - gv * (0.05 * uClayBump));
        float tint = clayNoise(op * 1.3 + vec3(7.0, 3.0, 1.0));
        albedo *= 0.92 + 0.16 * tint;
        float rim = pow(1.0 - clamp(dot(n, v), 0.0, 1.0), 3.0);
        emission += albedo * rim * 0.16;
    }
#endif
    vec3 color = albedo * uAmbient + emission;
#ifdef SUN
    // Surfaces turned from a light get none of it: no shadow lookup or shading there.
    if (dot(n, uSunDirection) > 0.0) {
        vec3 sun = uSunColor;
#ifdef SUN_SHADOW
        sun *= 1.0 - uShadowStrength * sunShadow(normalize(vNormal) * (gl_FrontFacing ? 1.0 : -1.0));
#endif
        color += shade(albedo, n, v, uSunDirection, sun, uRoughness);
    }
#endif
#ifdef LOCAL_LIGHTS
    for (int i = 0; i < uLightCount; ++i) {
        vec3 toLight = uLightPosition[i] - vWorld;
        float d = length(toLight);
        vec3 l = toLight / max(d, 1e-4);
        vec4 p = uLightParams[i];
        float attenuation = 1.0;
        if (p.z > 0.0) attenuation = pow(clamp((p.z - d) / max(p.z - p.y, 1e-4), 0.0, 1.0), p.w);
        if (p.x > 0.5) attenuation *= smoothstep(uLightCone[i].y, uLightCone[i].x, dot(-l, uLightDirection[i]));
        if (attenuation > 0.0 && dot(n, l) > 0.0) color += shade(albedo, n, v, l, uLightColor[i] * attenuation, uRoughness);
    }
#endif
#ifdef ENVIRONMENT
    {
        float nv = max(dot(n, v), 1e-4);
        vec3 r = reflect(-v, n);
        // Split-sum specular with an analytic fit of the GGX lookup.
        vec4 c0 = vec4(-1.0, -0.0275, -0.572, 0.022);
        vec4 c1 = vec4(1.0, 0.0425, 1.04, -0.04);
        vec4 k = uRoughness * c0 + c1;
        float a004 = min(k.x * k.x, exp2(-9.28 * nv)) * k.x + k.y;
        vec2 ab = vec2(-1.04, 1.04) * a004 + k.zw;
        float specular = 0.04 * ab.x + ab.y;
        vec3 diffuse = uSkyDiffuse[0] + n.y * (uSkyDiffuse[1] + n.y * uSkyDiffuse[2]);
        vec3 glossy = environment(r.y, clamp(uRoughness, 0.0, 1.0) * 4.0);
        color += (albedo * diffuse * (1.0 - specular) + glossy * specular) * uEnvironmentIntensity;
    }
#endif
#else
    vec3 color = albedo + uEmission;
#endif
#ifdef FOG
    color = uAdditive ? color * (1.0 - fog) : mix(color, uFogColor, fog);
#endif
    outColor = vec4(color * alpha, alpha);
}
)";

// Takes the model matrix per instance even for a single caster, at the locations the instanced
// scene shader uses: 0 for the position and 4 to 7 for the four columns of the matrix. The
// brackets keep the work to two matrix by vector products; without them GLSL would multiply the
// two matrices at every vertex. uLight must be the matrix the scene shader is given in uCascade
// for the same layer, or the depth it compares there would belong to another space.
const char* const shadowVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 4) in mat4 aModel;  // per instance
uniform mat4 uLight;
void main() { gl_Position = uLight * (aModel * vec4(aPosition, 1.0)); }
)";

// Empty because depth comes from gl_Position alone and no colour is written. With no texture read
// and no discard here, a caster shadows with its whole shape: neither transparent texels nor the
// see-through cut of the scene shader opens a hole in its shadow.
const char* const shadowFragment = R"(
void main() {}
)";

}  // namespace eng
