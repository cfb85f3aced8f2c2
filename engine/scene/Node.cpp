/*
 * Keeps a scene tree whose nodes carry a placement, optional geometry and running actions. Parents
 * share ownership of their children, while the link back up does not own. Changes of placement or
 * parent call markDirty(), and worldTransform() rebuilds stale matrices on demand, parent first.
 * Removing an action while runActions() is stepping only flags it, and the step sweeps at its end.
 * Nodes must be owned by a shared_ptr, since detaching and stepping call shared_from_this().
 */
#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include "engine/scene/Action.h"
#include "engine/scene/Bounds.h"
#include "engine/scene/Geometry.h"

namespace eng {

glm::quat eulerToQuat(glm::vec3 a) {
  const glm::quat qy = glm::angleAxis(a.y, glm::vec3(0.0f, 1.0f, 0.0f));
  const glm::quat qx = glm::angleAxis(a.x, glm::vec3(1.0f, 0.0f, 0.0f));
  const glm::quat qz = glm::angleAxis(a.z, glm::vec3(0.0f, 0.0f, 1.0f));
  return qy * qx * qz;
}

glm::vec3 quatToEuler(glm::quat q) {
  // M = Ry·Rx·Rz; m[col][row].
  const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  // The third column's y is -sin(x); rounding can push it just past 1, where asin gives NaN.
  const float sx = std::clamp(-m[2][1], -1.0f, 1.0f);
  const float x = std::asin(sx);
  // Beyond about 89.7° of pitch, cos(x) is too small for both atan2 calls. At +90° pitch, yaw 30°
  // with roll 10° comes back as yaw 20° and roll 0.
  if (std::abs(sx) < 0.99999f) {
    return {x, std::atan2(m[2][0], m[2][2]), std::atan2(m[0][1], m[1][1])};
  }
  // Pitch at ±90°: yaw and roll turn about the same axis; keep it all in yaw.
  return {x, std::atan2(-m[0][2], m[0][0]), 0.0f};
}

struct Node::RunningAction {
  std::string key;
  std::shared_ptr<const Action> action;
  std::unique_ptr<Action::Run> run;
  bool removed = false;  // dropped while the actions were running
};

std::shared_ptr<Node> Node::make() { return std::shared_ptr<Node>(new Node()); }

std::shared_ptr<Node> Node::make(std::shared_ptr<Geometry> geometry) {
  auto n = make();
  n->geometry = std::move(geometry);
  return n;
}

// Children held elsewhere outlive this node, so they become roots and must recompute their world
// matrices.
Node::~Node() {
  for (auto& c : children_) {
    c->parentRaw_ = nullptr;
    c->parent_.reset();
    c->markDirty();
  }
}

void Node::addChild(std::shared_ptr<Node> child) { insertChild(std::move(child), children_.size()); }

void Node::insertChild(std::shared_ptr<Node> child, std::size_t index) {
  if (!child || child.get() == this) return;
  for (const Node* p = this; p; p = p->parentRaw_) {
    if (p == child.get()) return;  // would make a cycle
  }
  child->removeFromParent();
  // Clamped after the detach, which may have shortened this same list: moving A in [A, B, C] to
  // index 3 becomes index 2 and gives [B, C, A].
  index = std::min(index, children_.size());
  child->parent_ = weak_from_this();
  child->parentRaw_ = this;
  children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(index), child);
  child->markDirty();
}

void Node::removeFromParent() {
  Node* p = parentRaw_;
  if (!p) return;
  auto self = shared_from_this();  // keep alive while detaching
  auto it = std::find_if(p->children_.begin(), p->children_.end(), [this](const auto& c) { return c.get() == this; });
  parentRaw_ = nullptr;
  parent_.reset();
  if (it != p->children_.end()) p->children_.erase(it);
  markDirty();
}

void Node::removeAllChildren() {
  auto old = std::move(children_);
  children_.clear();
  for (auto& c : old) {
    c->parentRaw_ = nullptr;
    c->parent_.reset();
    c->markDirty();
  }
}

// Searches breadth first, so the match nearest this node wins, and at equal depth the first in
// child order. The node itself is not tested.
std::shared_ptr<Node> Node::childNamed(const std::string& wanted, bool recursively) const {
  for (const auto& c : children_) {
    if (c->name == wanted) return c;
  }
  if (!recursively) return nullptr;
  std::deque<const Node*> queue;
  for (const auto& c : children_) queue.push_back(c.get());
  while (!queue.empty()) {
    const Node* n = queue.front();
    queue.pop_front();
    for (const auto& c : n->children_) {
      if (c->name == wanted) return c;
      queue.push_back(c.get());
    }
  }
  return nullptr;
}

// Stopping early works because worldTransform() cleans a parent before its child, so no clean node
// sits below a dirty one.
void Node::markDirty() {
  // A dirty node's subtree is dirty already: only clean nodes need the walk.
  if (worldDirty_) return;
  worldDirty_ = true;
  for (auto& c : children_) c->markDirty();
}

void Node::setPosition(glm::vec3 p) {
  position_ = p;
  markDirty();
}

void Node::setEulerAngles(glm::vec3 angles) {
  euler_ = angles;
  orientation_ = eulerToQuat(angles);
  markDirty();
}

// A zero or non-finite quaternion becomes the identity. The Euler angles are derived again here,
// so pitch ends within ±90°, whereas setEulerAngles() stores the angles as given.
void Node::setOrientation(glm::quat q) {
  const float len = glm::length(q);
  orientation_ = len > 0.0f && std::isfinite(len) ? q / len : glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
  euler_ = quatToEuler(orientation_);
  markDirty();
}

void Node::setScale(glm::vec3 s) {
  scale_ = s;
  markDirty();
}

void Node::setPivot(const glm::mat4& pivot) {
  pivot_ = pivot;
  hasPivot_ = pivot != glm::mat4(1.0f);
  inversePivot_ = hasPivot_ ? glm::inverse(pivot) : glm::mat4(1.0f);
  markDirty();
}

// Applies inverse pivot, scale, rotation, then translation, so the pivot's origin lands on the
// position. With a pivot moved to (1, 0, 0) and position (5, 0, 0), the local point (1, 0, 0)
// lands on (5, 0, 0).
glm::mat4 Node::transform() const {
  glm::mat4 m = glm::mat4_cast(orientation_);
  m[0] *= scale_.x;
  m[1] *= scale_.y;
  m[2] *= scale_.z;
  m[3] = glm::vec4(position_, 1.0f);
  if (hasPivot_) m = m * inversePivot_;
  return m;
}

const glm::mat4& Node::worldTransform() const {
  if (worldDirty_) {
    world_ = parentRaw_ ? parentRaw_->worldTransform() * transform() : transform();
    worldDirty_ = false;
  }
  return world_;
}

// Scale is divided out of each column first, since quat_cast expects a pure rotation; a zero
// column is left as it is.
static glm::quat rotationOf(const glm::mat4& m) {
  glm::mat3 r(m);
  for (int i = 0; i < 3; ++i) {
    const float len = glm::length(r[i]);
    if (len > 0.0f) r[i] /= len;
  }
  return glm::normalize(glm::quat_cast(r));
}

glm::quat Node::worldOrientation() const { return rotationOf(worldTransform()); }

void Node::lookAt(glm::vec3 worldTarget, glm::vec3 worldUp, glm::vec3 localFront) {
  const glm::vec3 from = worldPosition();
  glm::vec3 dir = worldTarget - from;
  if (glm::length(dir) < 1e-6f) return;
  dir = glm::normalize(dir);
  const glm::vec3 back = -dir;
  glm::vec3 right = glm::cross(worldUp, back);
  if (glm::length(right) < 1e-5f) {
    // Up is parallel to the view: take whichever axis lies farthest from it.
    const glm::vec3 alt = std::abs(dir.y) < 0.9f ? glm::vec3(0.0f, 1.0f, 0.0f) : glm::vec3(0.0f, 0.0f, -1.0f);
    // Looking straight down with up +y, this takes -z and gives right +x and up -z.
    right = glm::cross(alt, back);
  }
  right = glm::normalize(right);
  const glm::vec3 up = glm::cross(back, right);
  const glm::quat facing = glm::quat_cast(glm::mat3(right, up, back));  // maps -z onto dir
  // Then turn the chosen local front onto -z first.
  const glm::quat frontToMinusZ = glm::rotation(glm::normalize(localFront), glm::vec3(0.0f, 0.0f, -1.0f));
  glm::quat world = facing * frontToMinusZ;
  const glm::quat parentRot = parentRaw_ ? rotationOf(parentRaw_->worldTransform()) : glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
  setOrientation(glm::inverse(parentRot) * world);
}

float Node::worldOpacity() const {
  float o = 1.0f;
  for (const Node* n = this; n; n = n->parentRaw_) o *= n->opacity;
  return o;
}

bool Node::hiddenInTree() const {
  for (const Node* n = this; n; n = n->parentRaw_) {
    if (n->hidden) return true;
  }
  return false;
}

// The box is in this node's own space: its own transform is left out, and each child's is applied
// by its parent.
Bounds Node::boundingBox() const {
  Bounds b;
  if (geometry) b.add(geometry->bounds());
  for (const auto& c : children_) b.add(c->boundingBox().transformed(c->transform()));
  return b;
}

Bounds Node::worldBoundingBox() const { return boundingBox().transformed(worldTransform()); }

// A key replaces the running action of that name, while actions without a key run side by side.
void Node::runAction(std::shared_ptr<const Action> action, const std::string& key) {
  if (!action) return;
  if (!key.empty()) removeAction(key);
  actions_.push_back(RunningAction{key, action, action->start()});
}

void Node::removeAction(const std::string& key) {
  for (auto& a : actions_) {
    if (a.key == key) a.removed = true;
  }
  if (!runningActions_) compactActions();
}

void Node::removeAllActions() {
  for (auto& a : actions_) a.removed = true;
  if (!runningActions_) compactActions();
}

bool Node::hasActions() const {
  return std::any_of(actions_.begin(), actions_.end(), [](const auto& a) { return !a.removed; });
}

bool Node::hasAction(const std::string& key) const {
  return std::any_of(actions_.begin(), actions_.end(), [&](const auto& a) { return !a.removed && a.key == key; });
}

void Node::compactActions() {
  std::erase_if(actions_, [](const RunningAction& a) { return a.removed; });
}

void Node::runActions(float dt) {
  if (actions_.empty() || runningActions_) return;
  auto self = shared_from_this();  // an action may drop the last other reference
  runningActions_ = true;
  // Actions started during this step begin on the next one.
  const std::size_t count = actions_.size();
  // Nothing is erased while the flag is set, so indices below count stay valid even as actions are
  // appended.
  for (std::size_t i = 0; i < count; ++i) {
    if (actions_[i].removed) continue;
    Action::Run* run = actions_[i].run.get();
    // A result of zero or more ends the action; a negative one keeps it running.
    if (run->advance(*this, dt) >= 0.0f) actions_[i].removed = true;
  }
  runningActions_ = false;
  compactActions();
}

}  // namespace eng
