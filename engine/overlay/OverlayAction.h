#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace eng {

class OverlayNode;

// An animation of an overlay node, driven by the frame time. Actions are immutable recipes that
// many nodes may share; running one makes its own state, which picks up the node's values at the
// moment the action starts.
class OverlayAction {
public:
  using Block = std::function<void(OverlayNode& node, double elapsed)>;

  static OverlayAction scaleTo(double scale, double duration);
  static OverlayAction scaleXTo(double xScale, double duration);
  static OverlayAction fadeIn(double duration);
  static OverlayAction fadeOut(double duration);
  static OverlayAction fadeAlphaTo(double alpha, double duration);
  static OverlayAction wait(double duration);
  static OverlayAction sequence(std::vector<OverlayAction> steps);
  static OverlayAction repeatForever(OverlayAction body);
  // Calls the block every frame with the time since the action started, at most the duration.
  static OverlayAction custom(double duration, Block block);

  // The same action with ease-out timing: fast at first, slowing to a stop.
  OverlayAction easedOut() const;

  // Running state of one action on one node.
  class Run {
  public:
    virtual ~Run() = default;
    // Advances by dt; once finished answers the part of dt it did not use.
    virtual std::optional<double> step(OverlayNode& node, double dt) = 0;
  };
  std::unique_ptr<Run> start() const;

  struct Spec;

private:
  explicit OverlayAction(std::shared_ptr<const Spec> spec) : spec_(std::move(spec)) {}
  std::shared_ptr<const Spec> spec_;
};

}  // namespace eng
