#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class Action;
struct Bounds;
struct Camera;
struct Geometry;
struct Light;

// One node of the scene tree. Local transform = translate(position) · rotation · scale ·
// inverse(pivot); rotation from Euler angles (x pitch, y yaw, z roll) is Ry · Rx · Rz.
class Node : public std::enable_shared_from_this<Node> {
public:
  static std::shared_ptr<Node> make();
  static std::shared_ptr<Node> make(std::shared_ptr<Geometry> geometry);
  ~Node();
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;

  std::string name;

  // Drawing settings (plain fields: they do not move anything).
  float opacity = 1.0f;     // multiplies down the subtree
  bool hidden = false;      // the subtree is not drawn
  bool castsShadow = true;  // for the subtree
  int renderingOrder = 0;   // larger draws later
  bool billboard = false;   // constraint: +z faces the point of view on every axis
  bool seeThrough = false;  // for the subtree: scenery cut away where it hides the scene's see-through spot
  bool clearedNearEye = false;  // for the subtree: cut away only within the spot's clearing
  std::shared_ptr<Geometry> geometry;
  std::shared_ptr<Light> light;
  std::shared_ptr<Camera> camera;

  // Tree. Adding a node that has a parent detaches it first.
  void addChild(std::shared_ptr<Node> child);
  void insertChild(std::shared_ptr<Node> child, std::size_t index);
  void removeFromParent();
  void removeAllChildren();
  const std::vector<std::shared_ptr<Node>>& children() const { return children_; }
  std::shared_ptr<Node> parent() const { return parent_.lock(); }
  Node* parentNode() const { return parentRaw_; }
  // First node of that name in the subtree below (breadth first), or null.
  std::shared_ptr<Node> childNamed(const std::string& name, bool recursively = true) const;

  // Transform.
  glm::vec3 position() const { return position_; }
  void setPosition(glm::vec3 p);
  glm::vec3 eulerAngles() const { return euler_; }
  void setEulerAngles(glm::vec3 angles);
  void setEulerX(float a) { setEulerAngles({a, euler_.y, euler_.z}); }
  void setEulerY(float a) { setEulerAngles({euler_.x, a, euler_.z}); }
  void setEulerZ(float a) { setEulerAngles({euler_.x, euler_.y, a}); }
  glm::quat orientation() const { return orientation_; }
  // Replaces the Euler angles; they read back as an equivalent triple.
  void setOrientation(glm::quat q);
  glm::vec3 scale() const { return scale_; }
  void setScale(glm::vec3 s);
  void setScale(float s) { setScale(glm::vec3(s)); }
  const glm::mat4& pivot() const { return pivot_; }
  void setPivot(const glm::mat4& pivot);

  glm::mat4 transform() const;  // local, in the parent's space
  const glm::mat4& worldTransform() const;
  glm::vec3 worldPosition() const { return glm::vec3(worldTransform()[3]); }
  glm::quat worldOrientation() const;
  // Turns the node so its local front (-z) points at a world point; the up vector is used
  // unless it is parallel to the view direction, then another axis is.
  void lookAt(glm::vec3 worldTarget, glm::vec3 worldUp = {0.0f, 1.0f, 0.0f},
              glm::vec3 localFront = {0.0f, 0.0f, -1.0f});

  // Product of the opacities from the root down to this node.
  float worldOpacity() const;
  // Hidden itself or below a hidden node.
  bool hiddenInTree() const;

  // Box of the geometry and the subtree, in this node's geometry space (before its pivot).
  Bounds boundingBox() const;
  Bounds worldBoundingBox() const;

  // Actions. A non-empty key replaces a running action of the same key.
  void runAction(std::shared_ptr<const Action> action, const std::string& key = {});
  void removeAction(const std::string& key);
  void removeAllActions();
  bool hasActions() const;
  bool hasAction(const std::string& key) const;
  // Advances this node's own actions by dt seconds (Scene::update does the whole tree).
  void runActions(float dt);

private:
  Node() = default;
  void markDirty();

  std::vector<std::shared_ptr<Node>> children_;
  std::weak_ptr<Node> parent_;
  Node* parentRaw_ = nullptr;

  glm::vec3 position_{0.0f};
  glm::vec3 euler_{0.0f};
  glm::quat orientation_{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 scale_{1.0f};
  glm::mat4 pivot_{1.0f};
  glm::mat4 inversePivot_{1.0f};
  bool hasPivot_ = false;

  mutable glm::mat4 world_{1.0f};
  mutable bool worldDirty_ = true;

  struct RunningAction;  // holds an action's run state, which only Node.cpp sees
  void compactActions();
  bool runningActions_ = false;
  std::vector<RunningAction> actions_;
};

// Rotation of Euler angles (x pitch, y yaw, z roll) as Ry · Rx · Rz.
glm::quat eulerToQuat(glm::vec3 angles);
// A triple that eulerToQuat turns back into q.
glm::vec3 quatToEuler(glm::quat q);

}  // namespace eng
