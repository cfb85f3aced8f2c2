#include "engine/render/Renderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string_view>
#include <unordered_map>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/FullScreen.h"
#include "engine/render/LinearLight.h"
#include "engine/render/SceneShaders.h"
#include "engine/scene/Geometry.h"
#include "engine/scene/Light.h"
#include "engine/scene/Material.h"

namespace eng {
namespace {

constexpr const char* presentFragment = R"(
in vec2 vUV;
out vec4 outColor;
uniform sampler2D uFrame;
void main() { outColor = texture(uFrame, vUV); }
)";

constexpr int sunTextureUnit = 1;
constexpr int environmentTextureUnit = 2;
// A coarse mesh that says how far it strays is drawn wherever that is under this many pixels.
constexpr float coarseErrorPixels = 0.5f;
// One that does not, wherever its geometry's bounding sphere is less than this many pixels in
// radius on screen: half the segments of a doll's round shape stray from the fine one's outline
// by under half a pixel there.
constexpr float coarseBelowPixels = 32.0f;
// On a software rasteriser the scene pass is handed over in parts of about this many triangles:
// its threads draw the first while this one sets up the next, where one whole pass would leave
// them waiting for all of it. Each part costs them a pass over the frame's tiles.
constexpr size_t trianglesPerPart = 30000;

// Light intensities: 1000 is one unit of radiance.
glm::vec3 radiance(const Light& light) { return linearFromSRGB(light.color) * (light.intensity / 1000.0f); }

glm::mat4 withoutScale(glm::mat4 m) {
  for (int i = 0; i < 3; ++i) {
    const float len = glm::length(glm::vec3(m[i]));
    if (len > 0.0f) m[i] /= len;
  }
  return m;
}

float maxScale(const glm::mat4& m) {
  return std::max({glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])), glm::length(glm::vec3(m[2]))});
}

// The six planes of a view-projection matrix, normals pointing inwards.
std::array<glm::vec4, 6> frustumPlanes(const glm::mat4& vp) {
  const glm::mat4 t = glm::transpose(vp);
  std::array<glm::vec4, 6> planes = {t[3] + t[0], t[3] - t[0], t[3] + t[1], t[3] - t[1], t[3] + t[2], t[3] - t[2]};
  for (glm::vec4& p : planes) p /= glm::length(glm::vec3(p));
  return planes;
}

// Whether a box (its centre in the world, its half sizes along the model's axes) can be inside the
// planes. Far tighter than its sphere for the flat cells of merged scenery.
bool boxVisible(const std::array<glm::vec4, 6>& planes, glm::vec3 centre, const glm::mat4& model, glm::vec3 halfSize) {
  for (const glm::vec4& p : planes) {
    const glm::vec3 n(p);
    const float reach = std::abs(glm::dot(n, glm::vec3(model[0]))) * halfSize.x +
                        std::abs(glm::dot(n, glm::vec3(model[1]))) * halfSize.y +
                        std::abs(glm::dot(n, glm::vec3(model[2]))) * halfSize.z;
    if (glm::dot(n, centre) + p.w < -reach) return false;
  }
  return true;
}

// Whether a sphere's shadow, swept from it the way the light travels, can fall inside the planes.
bool shadowReaches(const std::array<glm::vec4, 6>& planes, glm::vec3 lightTravel, glm::vec3 centre, float radius) {
  for (const glm::vec4& p : planes)
    if (glm::dot(glm::vec3(p), centre) + p.w < -radius && glm::dot(glm::vec3(p), lightTravel) <= 0.0f) return false;
  return true;
}

bool isTransparent(const Material& m, float opacity) {
  return m.transparency * opacity < 1.0f || m.blendMode == BlendMode::additive || m.diffuseImage != nullptr ||
         m.diffuse.a < 1.0f;
}

const Material& defaultMaterial() {
  static const Material material;
  return material;
}

// Uniform names of array elements, made once: "uLightColor[3]".
struct ElementNames {
  std::string position, direction, color, params, cone, cascade, cascadeEnd;
};
const ElementNames& elementNames(int i) {
  static const std::vector<ElementNames> names = [] {
    std::vector<ElementNames> n;
    for (int k = 0; k < std::max(maxLocalLights, maxShadowCascades); ++k) {
      const std::string at = "[" + std::to_string(k) + "]";
      n.push_back({"uLightPosition" + at, "uLightDirection" + at, "uLightColor" + at, "uLightParams" + at,
                   "uLightCone" + at, "uCascade" + at, "uCascadeEnd" + at});
    }
    return n;
  }();
  return names[static_cast<size_t>(i)];
}

// Reorders `list` so that items of equal key follow one another, the keys in the order of their
// first item, and gives where each run ends.
template <class Key, class Hash, class Item, class KeyOf>
void groupEqual(std::vector<const Item*>& list, KeyOf keyOf, std::vector<size_t>& ends) {
  std::unordered_map<Key, size_t, Hash> runOf;
  std::vector<size_t> run(list.size()), start;
  for (size_t i = 0; i < list.size(); ++i) {
    const auto [at, added] = runOf.try_emplace(keyOf(*list[i]), start.size());
    if (added) start.push_back(0);
    run[i] = at->second;
    ++start[at->second];
  }
  ends.clear();
  size_t total = 0;
  for (size_t& s : start) {
    const size_t count = s;
    s = total;
    total += count;
    ends.push_back(total);
  }
  std::vector<const Item*> grouped(list.size());
  for (size_t i = 0; i < list.size(); ++i) grouped[start[run[i]]++] = list[i];
  list.swap(grouped);
}

size_t mixHash(size_t h, size_t v) { return h ^ (v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2)); }

// What a shadow draw sets: casters that agree on it are one instanced draw.
struct CasterKey {
  const void* mesh;
  size_t element;
  const void* cellsOf;  // the node whose cells these are, or null
  GLenum cull;          // GL_NONE for both sides
  bool operator==(const CasterKey&) const = default;
};
struct CasterKeyHash {
  size_t operator()(const CasterKey& k) const {
    const size_t h = mixHash(mixHash(std::hash<const void*>{}(k.mesh), k.element), std::hash<const void*>{}(k.cellsOf));
    return mixHash(h, k.cull);
  }
};

// What a draw of the scene pass sets besides each instance's own values.
struct SceneKey {
  const void* mesh;
  size_t element;
  const void* cellsOf;  // the node whose cells these are, or null
  int order;
  bool clay;
  unsigned reach;
  bool circle;  // the see-through cut's circle round the spot applies, not only its clearing
  GLuint texture;
  bool doubleSided, cullFront, writesDepth, readsDepth, lit, additive;
  float roughness, clayBump;
  glm::vec3 emission;
  bool operator==(const SceneKey&) const = default;
};
struct SceneKeyHash {
  size_t operator()(const SceneKey& k) const {
    size_t h = mixHash(mixHash(std::hash<const void*>{}(k.mesh), k.element), std::hash<const void*>{}(k.cellsOf));
    h = mixHash(h, std::hash<float>{}(k.roughness));
    h = mixHash(h, std::hash<float>{}(k.emission.r + k.emission.g + k.emission.b));
    return mixHash(h, k.texture);
  }
};

bool softwareRasteriser() {
  const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  if (!name) return false;
  const std::string_view renderer(name);
  for (std::string_view s : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"})
    if (renderer.find(s) != std::string_view::npos) return true;
  return false;
}

}  // namespace

Renderer::Renderer(int samples, bool filterOnSoftware, std::optional<float> scale)
    : sampleCount(std::max(1, samples)),
      software(softwareRasteriser()),
      shadowProgram(std::make_unique<ShaderProgram>(shadowVertex, shadowFragment)),
      presentProgram(std::make_unique<ShaderProgram>(fullScreenVertex, presentFragment)),
      viewScale(scale) {
  if (sampleCount > 1 && filterOnSoftware && software) {
    sampleCount = 1;
    edgeFilter = true;
  }
}

const Framebuffer& Renderer::sceneTarget(int width, int height) {
  // Linear light needs no alpha: the packed float format halves the memory of every sample.
  resolved.ensure({width, height, GL_R11F_G11F_B10F, true, 1, GL_LINEAR});
  const int wanted = sampleCount;
  while (sampleCount > 1 && !multisampled.ensure({width, height, GL_R11F_G11F_B10F, true, sampleCount, GL_LINEAR}))
    sampleCount = sampleCount > 2 ? sampleCount / 2 : 1;
  if (sampleCount != wanted) {
    if (sampleCount > 1)
      std::printf("no se pudo crear la imagen con %d muestras por píxel: se dibuja con %d\n", wanted, sampleCount);
    else
      std::printf("no se pudo crear la imagen con %d muestras por píxel: se dibuja sin suavizado\n", wanted);
    std::fflush(stdout);
  }
  return sampleCount > 1 ? multisampled : resolved;
}

Renderer::~Renderer() = default;

void Renderer::collect(const Node& node, const Inherited& parent, const glm::mat3& cameraRotation) {
  if (node.hidden) return;
  const float opacity = parent.opacity * node.opacity;
  if (opacity <= 0.0f) return;
  const bool casts = parent.casts && node.castsShadow;
  const bool seeThrough = parent.seeThrough || node.seeThrough;
  const bool clearedNearEye = parent.clearedNearEye || node.clearedNearEye;
  const glm::mat4& parentWorld = parent.world;
  glm::mat4 world;
  if (node.billboard) {
    // Turned so its +z faces the viewer: the camera's own orientation, keeping position and size.
    const glm::vec3 position = glm::vec3(parentWorld * glm::vec4(node.position(), 1.0f));
    const glm::vec3 parentScale(glm::length(glm::vec3(parentWorld[0])), glm::length(glm::vec3(parentWorld[1])),
                                glm::length(glm::vec3(parentWorld[2])));
    world = glm::translate(glm::mat4(1.0f), position) * glm::mat4(cameraRotation) *
            glm::scale(glm::mat4(1.0f), node.scale() * parentScale) * glm::inverse(node.pivot());
  } else {
    world = parentWorld * node.transform();
  }
  if (node.light) {
    lights.push_back(
        {node.light.get(), glm::vec3(world[3]), glm::normalize(glm::vec3(world * glm::vec4(0.0f, 0.0f, -1.0f, 0.0f)))});
  }
  if (node.geometry && node.geometry->mesh && !node.geometry->mesh->positions.empty()) {
    const Geometry& g = *node.geometry;
    const Bounds& b = g.bounds();
    const glm::vec3 centre = glm::vec3(world * glm::vec4(b.center(), 1.0f));
    const float scale = maxScale(world);
    const float radius = glm::length(b.size()) * 0.5f * scale;
    const GpuMesh* gpu = &meshes.mesh(g.mesh);
    const bool hasCoarse = g.coarse && g.coarse->elements.size() == g.mesh->elements.size();
    const GpuMesh* coarse = hasCoarse ? &meshes.mesh(g.coarse) : nullptr;
    const auto [at, first] = placements.try_emplace(&node, Placement{world, 0, false, frameNumber});
    Placement& placement = at->second;
    if (!first) {
      // Hidden for a while counts as moved: what blinks in and out stays with the moving casters.
      const bool unchanged = placement.seen + 1 == frameNumber && placement.world == world;
      placement.moved = placement.moved || !unchanged;
      placement.unchangedFrames = unchanged ? placement.unchangedFrames + 1 : 0;
      placement.world = world;
      placement.seen = frameNumber;
    }
    // What has moved before (an idle doll that blinks now and then) counts as still only after
    // a long rest: each change of the still casters redraws their shadows.
    const bool still = placement.unchangedFrames >= (placement.moved ? restFrames : 1);
    for (size_t e = 0; e < g.mesh->elements.size(); ++e) {
      if (g.mesh->elements[e].empty()) continue;
      const std::shared_ptr<Material>& m = g.materialFor(e);
      const Material* material = m ? m.get() : &defaultMaterial();
      if (material->transparency <= 0.0f) continue;
      items.push_back({&node, gpu, coarse, e, -1, material, world, opacity, casts, node.renderingOrder, centre,
                       b.size() * 0.5f, radius, g.mesh->elements[e].size() / 3,
                       coarse ? g.coarse->elements[e].size() / 3 : 0, coarse ? g.coarseError * scale : 0.0f, 0.0f,
                       still, seeThrough, clearedNearEye});
      // A wide mesh's cells each on their own, to be culled apart.
      const std::vector<GpuMesh::Range>& parts = gpu->elements[e].parts;
      if (parts.empty()) continue;
      const DrawItem whole = items.back();
      items.pop_back();
      for (size_t p = 0; p < parts.size(); ++p) {
        DrawItem& part = items.emplace_back(whole);
        part.coarse = nullptr;
        part.part = static_cast<int>(p);
        part.centre = glm::vec3(world * glm::vec4(parts[p].centre, 1.0f));
        part.halfSize = parts[p].halfSize;
        part.radius = parts[p].radius * scale;
        part.triangles = static_cast<size_t>(parts[p].count) / 3;
      }
    }
  }
  const Inherited below{world, opacity, casts, seeThrough, clearedNearEye};
  for (const auto& child : node.children()) collect(*child, below, cameraRotation);
}

std::uint64_t Renderer::stillCastersKey() const {
  // FNV-1a over what decides their depth: which element of which mesh, where, and its faces.
  std::uint64_t h = 1469598103934665603ull;
  const auto mix = [&h](const void* data, size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) h = (h ^ bytes[i]) * 1099511628211ull;
  };
  for (const DrawItem& item : items) {
    if (!item.castsShadow || !item.still) continue;
    const std::array<const void*, 3> ids{item.node, item.mesh, item.material};
    mix(ids.data(), sizeof ids);
    mix(&item.element, sizeof item.element);
    mix(&item.part, sizeof item.part);
    mix(&item.model, sizeof item.model);
    const std::array<bool, 2> faces{item.material->doubleSided, item.material->cullMode == CullMode::front};
    mix(faces.data(), sizeof faces);
  }
  return h;
}

bool Renderer::inCascade(const DrawItem& item, const Cascade& cascade) {
  const glm::vec3 lc = glm::vec3(cascade.view * glm::vec4(item.centre, 1.0f));
  return std::abs(lc.x) <= cascade.radius + item.radius && std::abs(lc.y) <= cascade.radius + item.radius &&
         lc.z <= item.radius && lc.z >= -cascade.depth - item.radius;
}

void Renderer::drawCasters(std::vector<const DrawItem*>& casters, const Cascade& cascade, bool forcesBackFaces) {
  if (casters.empty()) return;
  // A closed surface's back faces cast all of its shadow, for half the triangles.
  const auto cull = [forcesBackFaces](const DrawItem& item) -> GLenum {
    if (item.material->doubleSided || (forcesBackFaces && !item.shadowMesh().closed)) return GL_NONE;
    if (forcesBackFaces) return GL_FRONT;
    return item.material->cullMode == CullMode::front ? GL_FRONT : GL_BACK;
  };
  // Those of one kind of faces together: each change of them is a change of the rasteriser's state.
  std::stable_sort(casters.begin(), casters.end(),
                   [&](const DrawItem* a, const DrawItem* b) { return cull(*a) < cull(*b); });
  groupEqual<CasterKey, CasterKeyHash>(
      casters,
      [&](const DrawItem& item) {
        return CasterKey{&item.shadowMesh(), item.element, item.cellsOf(), cull(item)};
      },
      runEnds);
  instanceData.clear();
  for (const DrawItem* item : casters) instanceData.push_back({item->model});
  instanceBuffer.upload(instanceData);
  shadowProgram->set("uLight", cascade.matrix());
  size_t first = 0;
  for (const size_t end : runEnds) {
    const DrawItem& lead = *casters[first];
    const GLenum faces = cull(lead);
    if (faces == GL_NONE) {
      glDisable(GL_CULL_FACE);
    } else {
      glEnable(GL_CULL_FACE);
      glCullFace(faces);
    }
    const GpuMesh& mesh = lead.shadowMesh();
    glBindVertexArray(mesh.vao);
    instanceBuffer.bind(first);
    size_t triangles = 0;
    if (lead.cellsOf()) {
      drawCells(casters, first, end, mesh);
      for (size_t i = first; i < end; ++i) triangles += casters[i]->shadowTriangles();
    } else {
      const GpuMesh::Range& e = lead.rangeIn(mesh);
      glDrawElementsInstanced(GL_TRIANGLES, e.count, GL_UNSIGNED_INT, reinterpret_cast<const void*>(e.offset),
                              static_cast<GLsizei>(end - first));
      triangles = lead.shadowTriangles() * (end - first);
    }
    ++frameStats.drawCalls;
    frameStats.triangles += triangles;
    ++frameStats.shadowDrawCalls;
    frameStats.shadowTriangles += triangles;
    first = end;
  }
}

void Renderer::drawShadows(const LightItem& sun, const View& view) {
  // Kept boxes are this much wider than their slice, so a moving view redraws the still casters
  // only now and then.
  constexpr float keptMargin = 1.25f;
  // Beyond the nearest cascade a moving caster's shadow is a few texels that nobody follows:
  // only those spanning this much of the view's half height (a doll's head and body, not its
  // hands) are drawn there.
  constexpr float farMoverSize = 0.05f;
  const Light& light = *sun.light;
  const int count = std::clamp(light.shadowCascadeCount, 1, maxShadowCascades);
  const float maxDistance = std::min(light.maximumShadowDistance, view.camera.zFar);
  const std::vector<float> ends =
      cascadeSplits(count, view.camera.zNear, maxDistance, light.shadowCascadeSplittingFactor);
  const float fovY = glm::radians(view.camera.fieldOfView);
  if (shadowMaps.ensure(std::clamp(light.shadowMapSize, 16, 8192), count) || kept.size() != static_cast<size_t>(count))
    kept.assign(static_cast<size_t>(count), KeptCascade{});
  const std::uint64_t stillKey = stillCastersKey();
  movers.clear();
  farMovers.clear();
  const float halfHeight = std::tan(fovY * 0.5f);
  for (const DrawItem& item : items) {
    if (!item.castsShadow || item.still) continue;
    movers.push_back(&item);
    const float distance = std::max(glm::length(item.centre - view.position), view.camera.zNear);
    if (item.radius >= farMoverSize * halfHeight * distance) farMovers.push_back(&item);
  }
  cascades.clear();
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(1.5f, 2.0f);
  shadowProgram->use();
  float from = view.camera.zNear;
  for (int c = 0; c < count; ++c) {
    const float near = from, to = ends[static_cast<size_t>(c)];
    from = to;
    const Cascade slice = fitCascade(view.world, fovY, view.aspect, near, to, sun.direction, shadowMaps.size());
    KeptCascade& k = kept[static_cast<size_t>(c)];
    // The nearest cascade every frame; the farther ones, where a frame's lag does not show,
    // in turn.
    bool refresh = c == 0 || frameNumber % static_cast<std::uint64_t>(count - 1) == static_cast<std::uint64_t>(c - 1);
    if (!k.valid || k.stillCasters != stillKey || !k.box.holds(slice) || k.box.end != to ||
        k.lightTravel != sun.direction || k.backFaces != light.forcesBackFaceCasters) {
      k.box = fitCascade(view.world, fovY, view.aspect, near, to, sun.direction, shadowMaps.size(), keptMargin);
      k.stillCasters = stillKey;
      k.lightTravel = sun.direction;
      k.backFaces = light.forcesBackFaceCasters;
      k.valid = true;
      k.liveStale = true;
      shadowMaps.bindStillLayer(c);
      glClear(GL_DEPTH_BUFFER_BIT);
      casting.clear();
      for (const DrawItem& item : items)
        if (item.castsShadow && item.still && inCascade(item, k.box)) casting.push_back(&item);
      drawCasters(casting, k.box, light.forcesBackFaceCasters);
      refresh = true;
    }
    if (refresh) {
      // Moving casters are drawn anew each time: only those shadowing what this slice of the
      // view shows, not all of the kept box's.
      const auto slice = frustumPlanes(glm::perspective(fovY, view.aspect, std::max(near, 1e-3f), to) * view.view);
      casting.clear();
      TexelTiles moverTiles(shadowMaps.size());
      for (const DrawItem* item : c == 0 ? movers : farMovers)
        if (inCascade(*item, k.box) && shadowReaches(slice, sun.direction, item->centre, item->radius)) {
          casting.push_back(item);
          moverTiles.mark(k.box.texelsOf(item->centre, item->radius, shadowMaps.size()));
        }
      // The still depth comes back only where moving casters were drawn last time or are now.
      TexelTiles copy = moverTiles;
      if (k.liveStale) copy.markAll();
      copy.add(k.moverTiles);
      if (!copy.empty()) {
        shadowMaps.copyStillLayer(c, copy.rects());
        shadowProgram->use();
        glDepthFunc(GL_LESS);
        glEnable(GL_POLYGON_OFFSET_FILL);
      }
      shadowMaps.bindLayer(c);
      k.liveStale = false;
      k.moverTiles = std::move(moverTiles);
      drawCasters(casting, k.box, light.forcesBackFaceCasters);
    }
    cascades.push_back(k.box);
  }
  glDisable(GL_POLYGON_OFFSET_FILL);
}

void Renderer::setSceneUniforms(ShaderProgram& p, const Scene& scene, const View& view) {
  p.set("uViewProjection", view.projection * view.view);
  p.set("uView", view.view);
  p.set("uCameraPosition", view.position);
  p.set("uTexture", 0);

  glm::vec3 ambient(0.0f);
  const LightItem* sun = nullptr;
  int local = 0;
  for (const LightItem& l : lights) {
    switch (l.light->type) {
      case LightType::ambient: ambient += radiance(*l.light); break;
      case LightType::directional:
        if (!sun) sun = &l;
        break;
      case LightType::spot:
      case LightType::omni: {
        if (local >= maxLocalLights) break;
        const ElementNames& n = elementNames(local);
        const Light& light = *l.light;
        p.set(n.position.c_str(), l.position);
        p.set(n.direction.c_str(), l.direction);
        p.set(n.color.c_str(), radiance(light));
        p.set(n.params.c_str(), glm::vec4(light.type == LightType::spot ? 1.0f : 0.0f, light.attenuationStartDistance,
                                          light.attenuationEndDistance, light.attenuationFalloffExponent));
        p.set(n.cone.c_str(), glm::vec2(std::cos(glm::radians(light.spotInnerAngle * 0.5f)),
                                        std::cos(glm::radians(light.spotOuterAngle * 0.5f))));
        ++local;
        break;
      }
    }
  }
  p.set("uAmbient", ambient);
  p.set("uLightCount", local);
  p.set("uShadowMap", sunTextureUnit);
  if (sun) {
    p.set("uSunDirection", -sun->direction);
    p.set("uSunColor", radiance(*sun->light));
  }
  if (sunShadows) {
    const Light& light = *sun->light;
    glActiveTexture(GL_TEXTURE0 + sunTextureUnit);
    glBindTexture(GL_TEXTURE_2D_ARRAY, shadowMaps.texture());
    p.set("uCascadeCount", static_cast<int>(cascades.size()));
    for (size_t c = 0; c < cascades.size(); ++c) {
      const ElementNames& n = elementNames(static_cast<int>(c));
      p.set(n.cascade.c_str(), cascades[c].matrix());
      p.set(n.cascadeEnd.c_str(), cascades[c].end);
    }
    p.set("uShadowStrength", light.shadowColor.a);
    p.set("uShadowRadius", light.shadowRadius);
    p.set("uShadowSamples", std::clamp(light.shadowSampleCount, 1, 16));
    p.set("uShadowTexel", 1.0f / float(shadowMaps.size()));
  }

  const GLuint environment = skyLight.table(scene.lightingEnvironment);
  p.set("uEnvironment", environmentTextureUnit);
  glActiveTexture(GL_TEXTURE0 + environmentTextureUnit);
  glBindTexture(GL_TEXTURE_2D, environment);
  p.set("uEnvironmentIntensity", scene.lightingEnvironmentIntensity);
  const SkyLight::Diffuse& sky = skyLight.diffuse();
  glUniform3fv(p.location("uSkyDiffuse"), 3, &sky[0][0]);

  p.set("uFogStart", scene.fogStartDistance);
  p.set("uFogEnd", scene.fogEndDistance);
  p.set("uFogExponent", scene.fogDensityExponent);
  p.set("uFogColor", linearFromSRGB(glm::vec3(scene.fogColor)));
  if (seeThroughCut) {
    p.set("uSpot", seeThroughCut->circle());
    p.set("uSpotBounds", seeThroughCut->bounds());
  }
  glActiveTexture(GL_TEXTURE0);
}

unsigned Renderer::sceneFeatures(const Scene& scene) {
  unsigned features = 0;
  for (const LightItem& l : lights)
    if (l.light->type == LightType::directional) features |= ScenePrograms::sun;
  if (sunShadows) features |= ScenePrograms::sunShadow;
  if (skyLight.table(scene.lightingEnvironment)) features |= ScenePrograms::environment;
  return features;
}

unsigned Renderer::reachFeatures(const DrawItem& item, const Scene& scene) const {
  unsigned features = 0;
  // Nearer than the fog's start an item has none of it (unless a zero exponent fogs even that).
  if (scene.fogEndDistance > 0.0f &&
      (scene.fogDensityExponent <= 0.0f || item.distance + item.radius > scene.fogStartDistance))
    features |= ScenePrograms::fog;
  int local = 0;
  for (const LightItem& l : lights) {
    if (l.light->type != LightType::spot && l.light->type != LightType::omni) continue;
    if (local++ >= maxLocalLights) break;
    // Past its end distance a light gives nothing.
    const float reach = l.light->attenuationEndDistance;
    if (reach <= 0.0f || glm::length(l.position - item.centre) < reach + item.radius) {
      features |= ScenePrograms::localLights;
      break;
    }
  }
  if (seeThroughCut && (item.seeThrough ? seeThroughCut->mayCut(item.centre, item.radius)
                                         : item.clearedNearEye && seeThroughCut->mayClear(item.centre, item.radius)))
    features |= ScenePrograms::seeThrough;
  return features;
}

unsigned Renderer::materialFeatures(const Material& material) {
  unsigned features = 0;
  if (material.lightingModel == LightingModel::physicallyBased) features |= ScenePrograms::lit;
  if (textures.texture(material.diffuseImage)) features |= ScenePrograms::textured;
  if (material.surfaceHook == "clay") features |= ScenePrograms::clay;
  return features;
}

ShaderProgram& Renderer::programFor(const DrawItem& item, size_t instances) {
  const Material& material = *item.material;
  unsigned features = frameFeatures | materialFeatures(material) | item.reach;
  if (instances > 1) features |= ScenePrograms::instanced;
  ScenePrograms::Program& p = scenePrograms.with(features);
  if (p.preparedFrame != frameNumber) {
    p.program->use();
    setSceneUniforms(*p.program, *frameScene, *frameView);
    p.preparedFrame = frameNumber;
    inUse = p.program.get();
  }
  return *p.program;
}

void Renderer::drawPass(std::vector<const DrawItem*>& list, bool transparent) {
  if (list.empty()) return;
  const auto keyOf = [this](const DrawItem& item) {
    const Material& m = *item.material;
    return SceneKey{&item.sceneMesh(),
                    item.element,
                    item.cellsOf(),
                    item.order,
                    m.surfaceHook == "clay",
                    item.reach,
                    item.seeThrough,
                    textures.texture(m.diffuseImage),
                    m.doubleSided,
                    m.cullMode == CullMode::front,
                    m.writesToDepthBuffer,
                    m.readsFromDepthBuffer,
                    m.lightingModel == LightingModel::physicallyBased,
                    m.blendMode == BlendMode::additive,
                    m.roughness,
                    m.value("clayBump", 1.0f),
                    linearFromSRGB(m.emission) * m.emissionIntensity};
  };
  if (transparent) {
    // Back to front as sorted: only neighbours that agree are drawn together.
    runEnds.clear();
    for (size_t i = 1; i < list.size(); ++i)
      if (!(keyOf(*list[i]) == keyOf(*list[i - 1]))) runEnds.push_back(i);
    runEnds.push_back(list.size());
  } else {
    // Each run drawn where its nearest member was in the front-to-back order.
    groupEqual<SceneKey, SceneKeyHash>(list, keyOf, runEnds);
  }
  instanceData.clear();
  for (const DrawItem* item : list) {
    const Material& m = *item->material;
    instanceData.push_back({item->model, glm::mat3(glm::transpose(glm::inverse(item->model))),
                            glm::vec4(linearFromSRGB(glm::vec3(m.diffuse)), m.diffuse.a),
                            transparent ? m.transparency * item->opacity : 1.0f});
  }
  instanceBuffer.upload(instanceData);
  size_t first = 0;
  for (const size_t end : runEnds) {
    drawRun(list, first, end, transparent);
    first = end;
  }
}

void Renderer::drawRun(const std::vector<const DrawItem*>& list, size_t first, size_t end, bool transparent) {
  const DrawItem& lead = *list[first];
  const Material& m = *lead.material;
  // Cells of one node share its placement and look: one instance, their ranges in one call.
  const bool cells = lead.cellsOf() != nullptr;
  const size_t count = cells ? 1 : end - first;
  ShaderProgram& p = programFor(lead, count);
  if (&p != inUse) {
    p.use();
    inUse = &p;
  }
  if (m.doubleSided) {
    glDisable(GL_CULL_FACE);
  } else {
    glEnable(GL_CULL_FACE);
    glCullFace(m.cullMode == CullMode::front ? GL_FRONT : GL_BACK);
  }
  glDepthMask(m.writesToDepthBuffer ? GL_TRUE : GL_FALSE);
  glDepthFunc(m.readsFromDepthBuffer ? GL_LESS : GL_ALWAYS);
  if (transparent) glBlendFunc(GL_ONE, m.blendMode == BlendMode::additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);

  glBindTexture(GL_TEXTURE_2D, textures.texture(m.diffuseImage));
  p.set("uRoughness", m.roughness);
  p.set("uEmission", linearFromSRGB(m.emission) * m.emissionIntensity);
  p.set("uAdditive", m.blendMode == BlendMode::additive ? 1 : 0);
  p.set("uClayBump", m.value("clayBump", 1.0f));
  if (lead.reach & ScenePrograms::seeThrough) p.set("uSpotCircle", lead.seeThrough ? 1 : 0);

  const GpuMesh& mesh = lead.sceneMesh();
  glBindVertexArray(mesh.vao);
  if (count == 1) {
    const Instance& one = instanceData[first];
    p.set("uModel", one.model);
    p.set("uNormalMatrix", one.normalMatrix);
    p.set("uDiffuse", one.diffuse);
    p.set("uAlpha", one.alpha);
  } else {
    instanceBuffer.bind(first);
  }
  const auto counted = [this](size_t triangles) {
    ++frameStats.drawCalls;
    frameStats.triangles += triangles;
    unflushedTriangles += triangles;
    if (software && unflushedTriangles >= trianglesPerPart) {
      glFlush();
      unflushedTriangles = 0;
    }
  };
  if (!cells) {
    const GpuMesh::Range& e = lead.rangeIn(mesh);
    glDrawElementsInstanced(GL_TRIANGLES, e.count, GL_UNSIGNED_INT, reinterpret_cast<const void*>(e.offset),
                            static_cast<GLsizei>(count));
    counted(lead.sceneTriangles() * count);
    return;
  }
  // Cut where the pass is handed over in parts.
  size_t from = first, triangles = 0;
  for (size_t i = first; i < end; ++i) {
    triangles += list[i]->sceneTriangles();
    if (i + 1 == end || (software && unflushedTriangles + triangles >= trianglesPerPart)) {
      drawCells(list, from, i + 1, mesh);
      counted(triangles);
      from = i + 1;
      triangles = 0;
    }
  }
}

void Renderer::drawCells(const std::vector<const DrawItem*>& list, size_t first, size_t end, const GpuMesh& mesh) {
  cellCounts.clear();
  cellOffsets.clear();
  for (size_t i = first; i < end; ++i) {
    const GpuMesh::Range& r = list[i]->rangeIn(mesh);
    cellCounts.push_back(r.count);
    cellOffsets.push_back(reinterpret_cast<const void*>(r.offset));
  }
  glMultiDrawElements(GL_TRIANGLES, cellCounts.data(), GL_UNSIGNED_INT, cellOffsets.data(),
                      static_cast<GLsizei>(cellCounts.size()));
}

void Renderer::drawSky(const Scene& scene, const View& view) {
  const GLuint sky = textures.texture(scene.background);
  if (!sky) return;
  skyDome.draw(sky, view.projection, view.view);
  ++frameStats.drawCalls;
  frameStats.triangles += static_cast<size_t>(skyDome.triangles());
}

void Renderer::render(const Scene& scene, const Node* pointOfView, int width, int height,
                      const OverlayDrawList* overlay) {
  const auto now = std::chrono::steady_clock::now();
  frameStats.frameSeconds = lastFrame ? std::chrono::duration<double>(now - *lastFrame).count() : 0.0;
  lastFrame = now;
  frameStats.drawCalls = 0;
  frameStats.triangles = 0;
  frameStats.shadowDrawCalls = 0;
  frameStats.shadowTriangles = 0;
  ++frameNumber;
  if (frameNumber % restFrames == 0)
    std::erase_if(placements, [this](const auto& entry) { return entry.second.seen + restFrames < frameNumber; });
  width = std::max(width, 1);
  height = std::max(height, 1);
  const float scale = frameStats.frameSeconds > 0.0 ? viewScale.frame(frameStats.frameSeconds) : viewScale.value();
  const int sceneWidth = std::max(1, int(std::lround(float(width) * scale)));
  const int sceneHeight = std::max(1, int(std::lround(float(height) * scale)));
  meshes.sweep();
  textures.sweep();

  View view;
  if (pointOfView && pointOfView->camera) {
    view.camera = *pointOfView->camera;
    view.world = withoutScale(pointOfView->worldTransform());
  }
  view.aspect = float(width) / float(height);
  view.view = glm::inverse(view.world);
  view.projection =
      glm::perspective(glm::radians(view.camera.fieldOfView), view.aspect, view.camera.zNear, view.camera.zFar);
  view.position = glm::vec3(view.world[3]);

  items.clear();
  lights.clear();
  collect(*scene.root, Inherited{}, glm::mat3(view.world));

  const LightItem* sun = nullptr;
  for (const LightItem& l : lights)
    if (l.light->type == LightType::directional) {
      sun = &l;
      break;
    }
  sunShadows = sun && sun->light->castsShadow;
  if (sunShadows) drawShadows(*sun, view);

  // Frustum culling and the split into the opaque and the sorted transparent pass.
  const auto planes = frustumPlanes(view.projection * view.view);
  // Pixels of the scene's height per unit of size at unit distance.
  const float pixelsPerSlope = 0.5f * float(sceneHeight) / std::tan(glm::radians(view.camera.fieldOfView) * 0.5f);
  seeThroughCut.reset();
  if (scene.seeThroughSpot)
    seeThroughCut = SeeThroughCut::of(*scene.seeThroughSpot, view.view, view.projection,
                                      glm::vec2(float(sceneWidth), float(sceneHeight)), view.camera.zNear);
  opaque.clear();
  transparent.clear();
  for (DrawItem& item : items) {
    if (!boxVisible(planes, item.centre, item.model, item.halfSize)) continue;
    item.distance = glm::length(item.centre - view.position);
    item.small = item.coarseError > 0.0f
                     ? item.coarseError * pixelsPerSlope <
                           coarseErrorPixels * std::max(item.distance - item.radius, view.camera.zNear)
                     : item.radius * pixelsPerSlope < coarseBelowPixels * std::max(item.distance, view.camera.zNear);
    item.reach = reachFeatures(item, scene);
    (isTransparent(*item.material, item.opacity) ? transparent : opaque).push_back(&item);
  }
  // Front to back, so the depth test rejects hidden fragments before the costly shading.
  std::stable_sort(opaque.begin(), opaque.end(), [](const DrawItem* a, const DrawItem* b) {
    if (a->order != b->order) return a->order < b->order;
    return a->distance < b->distance;
  });
  std::stable_sort(transparent.begin(), transparent.end(), [](const DrawItem* a, const DrawItem* b) {
    if (a->order != b->order) return a->order < b->order;
    return a->distance > b->distance;
  });

  sceneTarget(sceneWidth, sceneHeight).bind();
  const glm::vec3 clear = linearFromSRGB(glm::vec3(scene.backgroundColor));
  glClearColor(clear.r, clear.g, clear.b, 1.0f);
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);

  frameScene = &scene;
  frameView = &view;
  frameFeatures = sceneFeatures(scene);
  inUse = nullptr;
  drawPass(opaque, false);
  drawSky(scene, view);
  inUse = nullptr;
  if (!transparent.empty()) {
    glEnable(GL_BLEND);
    drawPass(transparent, true);
    glDisable(GL_BLEND);
  }
  glDepthMask(GL_TRUE);
  glDepthFunc(GL_LESS);

  if (sampleCount > 1) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, multisampled.fbo());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolved.fbo());
    glBlitFramebuffer(0, 0, sceneWidth, sceneHeight, 0, 0, sceneWidth, sceneHeight,
                      GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT, GL_NEAREST);
  }

  PostSettings settings{view.camera.effects};
  settings.smoothEdges = edgeFilter;
  settings.fogStart = scene.fogStartDistance;
  settings.fogEnd = scene.fogEndDistance;
  settings.fogExponent = scene.fogDensityExponent;
  final.ensure({width, height, GL_RGBA8, false, 1, GL_LINEAR});
  // The composite at the scene's size, scaled up after: its cost follows the render scale.
  const bool scaled = sceneWidth != width || sceneHeight != height;
  if (scaled) composited.ensure({sceneWidth, sceneHeight, GL_RGBA8, false, 1, GL_LINEAR});
  post.apply(resolved.colorTexture(), resolved.depthTexture(), sceneWidth, sceneHeight, view.projection, settings,
             scaled ? composited : final);
  if (scaled) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, composited.fbo());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, final.fbo());
    glBlitFramebuffer(0, 0, sceneWidth, sceneHeight, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_LINEAR);
  }

  if (overlay) overlayCompositor.draw(*overlay, final, frameStats.drawCalls);
  glBindVertexArray(0);
}

void Renderer::present(int drawableWidth, int drawableHeight) {
  // A draw, not a blit: a software rasteriser's blit waits for the frame and copies it on this
  // thread, where a draw is copied by its rasteriser threads.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, drawableWidth, drawableHeight);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  presentProgram->use();
  presentProgram->set("uFrame", 0);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, final.colorTexture());
  presentTriangle.draw();
  glBindVertexArray(0);
}

Image Renderer::snapshot() const {
  Image image(final.width(), final.height());
  if (image.empty()) return image;
  std::vector<std::uint8_t> rows(image.rgba.size());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, final.fbo());
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
  const size_t stride = static_cast<size_t>(image.width) * 4u;
  for (int y = 0; y < image.height; ++y)
    std::copy_n(rows.data() + static_cast<size_t>(image.height - 1 - y) * stride, stride,
                image.rgba.data() + static_cast<size_t>(y) * stride);
  return image;
}

}  // namespace eng
