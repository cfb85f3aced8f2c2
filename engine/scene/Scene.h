#pragma once
#include <glm/glm.hpp>
#include <memory>
#include <optional>

#include "engine/draw/Image.h"
#include "engine/scene/Node.h"
#include "engine/scene/SeeThrough.h"

namespace eng {

// The 3D world: a node tree with its sky, image-based light and fog.
class Scene {
public:
  std::shared_ptr<Node> root = Node::make();

  std::shared_ptr<const Image> background;            // drawn behind everything (sky)
  glm::vec4 backgroundColor{0.0f, 0.0f, 0.0f, 1.0f};  // when there is no image
  std::shared_ptr<const Image> lightingEnvironment;   // image-based light
  float lightingEnvironmentIntensity = 1.0f;

  // Linear fog between the distances, shaped by the exponent; an end of 0 means no fog.
  float fogStartDistance = 0.0f;
  float fogEndDistance = 0.0f;
  float fogDensityExponent = 1.0f;
  glm::vec4 fogColor{1.0f};  // sRGB

  // Set for each frame where something must stay in sight through the scenery; none by default.
  std::optional<SeeThroughSpot> seeThroughSpot;

  // Once per frame, before drawing: runs every node's actions by dt on the scene's clock, then
  // turns billboards towards the point of view (when given).
  void update(float dt, const Node* pointOfView = nullptr);
};

}  // namespace eng
