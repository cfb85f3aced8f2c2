#pragma once
#include <chrono>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "engine/draw/Image.h"
#include "engine/overlay/DrawList.h"
#include "engine/render/FrameStats.h"
#include "engine/render/InstanceBuffer.h"
#include "engine/render/Framebuffer.h"
#include "engine/render/FullScreen.h"
#include "engine/render/MeshCache.h"
#include "engine/render/OverlayCompositor.h"
#include "engine/render/PostProcess.h"
#include "engine/render/RenderScale.h"
#include "engine/render/ScenePrograms.h"
#include "engine/render/SeeThroughCut.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/ShadowCascades.h"
#include "engine/render/SkyDome.h"
#include "engine/render/SkyLight.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Scene.h"

namespace eng {

struct Material;

// Draws a scene from a point of view with OpenGL 3.3 core into its own frame (linear-light HDR,
// antialiased, then post effects into sRGB), composites the overlay over it, and keeps that
// frame for presenting and for snapshots. Needs a current GL context for its whole life.
class Renderer {
public:
  // samples: 4 for antialiasing, 1 for none. On a software rasteriser, where every sample is
  // shaded and stored on the CPU, antialiasing is a filter of the composite pass instead of
  // multisampling, unless `filterOnSoftware` is false. A fixed `scale` holds the 3D view's
  // render scale; without one it follows the frame times.
  explicit Renderer(int samples = 4, bool filterOnSoftware = true, std::optional<float> scale = std::nullopt);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // One frame of width × height pixels. Without a point of view (or one without a camera) a
  // default camera at the origin looks down -z. The overlay may be null.
  void render(const Scene& scene, const Node* pointOfView, int width, int height, const OverlayDrawList* overlay);
  // Copies the last frame to the window's framebuffer, scaled to the drawable size.
  void present(int drawableWidth, int drawableHeight);
  // The last composited frame, rows top to bottom, opaque.
  Image snapshot() const;

  const FrameStats& stats() const { return frameStats; }
  int samples() const { return sampleCount; }

private:
  struct DrawItem {
    const Node* node = nullptr;
    const GpuMesh* mesh = nullptr;
    const GpuMesh* coarse = nullptr;  // the same shape with fewer triangles, or null
    size_t element = 0;
    int part = -1;  // of the element's cells, or -1 for all of it
    const Material* material = nullptr;
    glm::mat4 model{1.0f};
    float opacity = 1.0f;
    bool castsShadow = true;
    int order = 0;
    glm::vec3 centre{0.0f};
    glm::vec3 halfSize{0.0f};  // of the bounding box about centre, along the model's axes
    float radius = 0.0f;
    size_t triangles = 0, coarseTriangles = 0;
    float coarseError = 0.0f;  // how far the coarse mesh strays, in world units; 0 when unknown
    float distance = 0.0f;     // from the camera, for sorting
    bool still = false;        // at rest where it was drawn before
    bool seeThrough = false;   // may be cut away where it hides the see-through spot
    bool clearedNearEye = false;  // else may be cut away within the spot's clearing
    bool small = false;        // drawn coarse in the scene pass
    // The fog and local lights that can reach it, and the see-through cut (ScenePrograms features).
    unsigned reach = 0;
    // The node whose cells this is one of, drawn together with its other cells; null for a whole item.
    const Node* cellsOf() const { return part >= 0 ? node : nullptr; }
    const GpuMesh& shadowMesh() const { return coarse ? *coarse : *mesh; }
    const GpuMesh& sceneMesh() const { return small && coarse ? *coarse : *mesh; }
    size_t shadowTriangles() const { return coarse ? coarseTriangles : triangles; }
    size_t sceneTriangles() const { return small && coarse ? coarseTriangles : triangles; }
    const GpuMesh::Range& rangeIn(const GpuMesh& m) const {
      const GpuMesh::Element& e = m.elements[element];
      return part < 0 ? e : e.parts[static_cast<size_t>(part)];
    }
  };
  // A cascade's box as last drawn, and its still casters' depth kept while the slice of the
  // view stays inside and those casters stay the same.
  struct KeptCascade {
    Cascade box;
    std::uint64_t stillCasters = 0;
    glm::vec3 lightTravel{0.0f};
    bool backFaces = false;
    bool valid = false;
    // Where the live layer has moving casters over the still ones; all of it when stale.
    TexelTiles moverTiles;
    bool liveStale = true;
  };
  struct LightItem {
    const Light* light = nullptr;
    glm::vec3 position{0.0f};
    glm::vec3 direction{0.0f, 0.0f, -1.0f};  // the way it shines
  };
  struct View {
    Camera camera;
    glm::mat4 world{1.0f};
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    glm::vec3 position{0.0f};
    float aspect = 1.0f;
  };

  // What a node's subtree takes from those above it.
  struct Inherited {
    glm::mat4 world{1.0f};
    float opacity = 1.0f;
    bool casts = true;
    bool seeThrough = false;
    bool clearedNearEye = false;
  };
  void collect(const Node& node, const Inherited& parent, const glm::mat3& cameraRotation);
  void drawShadows(const LightItem& sun, const View& view);
  static bool inCascade(const DrawItem& item, const Cascade& cascade);
  // Draws the casters, grouped (so reordered) into one draw per mesh element and faces, the cells
  // of a wide mesh into one per node and element.
  void drawCasters(std::vector<const DrawItem*>& casters, const Cascade& cascade, bool forcesBackFaces);
  std::uint64_t stillCastersKey() const;
  void setSceneUniforms(ShaderProgram& program, const Scene& scene, const View& view);
  // What the frame's sun and sky compile into the scene programs, what a material adds, and the
  // fog and local lights an item is near enough to have and the cut it may stand in: the rest
  // have none of their code.
  unsigned sceneFeatures(const Scene& scene);
  unsigned materialFeatures(const Material& material);
  unsigned reachFeatures(const DrawItem& item, const Scene& scene) const;
  // The scene program for an item drawn with this many at once in this frame, given the frame's
  // uniforms on its first use.
  ShaderProgram& programFor(const DrawItem& item, size_t instances);
  // Draws a pass's items, those of one mesh element and one look (their colours aside) together:
  // all of them in the opaque pass, neighbours in the sorted transparent one.
  void drawPass(std::vector<const DrawItem*>& list, bool transparent);
  // Draws the list's items [first, end): instances of one element, or cells of one node.
  void drawRun(const std::vector<const DrawItem*>& list, size_t first, size_t end, bool transparent);
  // One call for the cells [first, end) of one node's element, in the bound vertex array of `mesh`.
  void drawCells(const std::vector<const DrawItem*>& list, size_t first, size_t end, const GpuMesh& mesh);
  void drawSky(const Scene& scene, const View& view);

  // Makes the scene's target, with fewer samples (down to none) where the device cannot.
  const Framebuffer& sceneTarget(int width, int height);

  int sampleCount;
  bool edgeFilter = false;
  bool software;  // drawing on the CPU
  std::unique_ptr<ShaderProgram> shadowProgram, presentProgram;
  FullScreenTriangle presentTriangle;
  ScenePrograms scenePrograms;
  const ShaderProgram* inUse = nullptr;  // of the scene programs, during the scene pass
  // The frame being drawn, for the scene programs' uniforms.
  const Scene* frameScene = nullptr;
  const View* frameView = nullptr;
  unsigned frameFeatures = 0;
  std::optional<SeeThroughCut> seeThroughCut;
  size_t unflushedTriangles = 0;  // of the scene pass, since it was last handed over
  MeshCache meshes;
  TextureCache textures{true};
  SkyLight skyLight;
  SkyDome skyDome;
  ShadowMaps shadowMaps;
  PostProcess post;
  OverlayCompositor overlayCompositor;
  Framebuffer multisampled, resolved, final;
  Framebuffer composited;  // the post effects' result at the scene's size, when that is smaller

  std::vector<DrawItem> items;
  std::vector<const DrawItem*> opaque, transparent;  // this frame's passes, in drawing order
  std::vector<LightItem> lights;
  std::vector<Cascade> cascades;
  std::vector<KeptCascade> kept;
  // This frame's moving casters: all of them, those large enough for the far cascades, and
  // those in the cascade being drawn.
  std::vector<const DrawItem*> movers, farMovers, casting;
  std::vector<size_t> runEnds;  // of the list being drawn, one run per instanced draw
  std::vector<Instance> instanceData;
  std::vector<GLsizei> cellCounts;  // of the cells drawn in one call
  std::vector<const void*> cellOffsets;
  InstanceBuffer instanceBuffer;
  // Where each node with geometry was last drawn, and for how many frames it has not moved.
  struct Placement {
    glm::mat4 world{1.0f};
    int unchangedFrames = 0;
    bool moved = false;
    std::uint64_t seen = 0;  // frame number
  };
  static constexpr int restFrames = 120;
  std::unordered_map<const Node*, Placement> placements;  // forgotten some frames after last seen
  std::uint64_t frameNumber = 0;
  bool sunShadows = false;
  FrameStats frameStats;
  RenderScale viewScale;  // of the 3D view
  std::optional<std::chrono::steady_clock::time_point> lastFrame;
};

}  // namespace eng
