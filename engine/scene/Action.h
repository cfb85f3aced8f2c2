#pragma once
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

namespace eng {

class Node;

enum class Timing { linear, easeInEaseOut };

// A description of an animation; immutable and shareable. Node::runAction starts a run of it,
// which the scene's clock advances (Scene::update).
class Action {
public:
  enum class Kind { moveBy, rotateBy, scaleTo, fadeTo, wait, run, sequence, repeatForever };

  static std::shared_ptr<const Action> moveBy(glm::vec3 delta, float duration);
  // Adds to the Euler angles.
  static std::shared_ptr<const Action> rotateBy(glm::vec3 angles, float duration);
  static std::shared_ptr<const Action> scaleTo(float scale, float duration);
  static std::shared_ptr<const Action> fadeOpacityTo(float opacity, float duration);
  static std::shared_ptr<const Action> wait(float duration);
  // Runs once, instantly.
  static std::shared_ptr<const Action> run(std::function<void(Node&)> fn);
  static std::shared_ptr<const Action> sequence(std::vector<std::shared_ptr<const Action>> actions);
  static std::shared_ptr<const Action> repeatForever(std::shared_ptr<const Action> action);

  // The same action with another timing; timing shapes the progress of move, rotate, scale
  // and fade actions (composites pass it to nothing).
  std::shared_ptr<const Action> withTiming(Timing timing) const;
  // Moves and rotations go back by the same amount (sequences in reverse order); absolute
  // actions (scale to, fade to) and functions come back unchanged.
  std::shared_ptr<const Action> reversed() const;

  Kind kind() const { return kind_; }
  float duration() const;  // infinity for repeatForever
  Timing timing() const { return timing_; }

  // Internal: the state of one run on a node.
  class Run;
  std::unique_ptr<Run> start() const;

  Action(Kind kind, float duration) : kind_(kind), duration_(duration) {}

private:
  Kind kind_;
  float duration_ = 0.0f;
  Timing timing_ = Timing::linear;
  glm::vec3 vec_{0.0f};
  float value_ = 0.0f;
  std::function<void(Node&)> fn_;
  std::vector<std::shared_ptr<const Action>> children_;
};

class Action::Run {
public:
  virtual ~Run() = default;
  // Advances by dt seconds; returns the seconds left over once finished, or a negative value
  // while still running.
  virtual float advance(Node& node, float dt) = 0;
  // Back to the start, for another round of a repeat (no allocation).
  virtual void reset() = 0;
};

}  // namespace eng
