/*
 * Turns shared, unchanging action descriptions into running state. The factories fill a Spec,
 * start picks the Run class for its kind, and step is then fed the frame time. A step answers
 * nothing while it needs more time, and otherwise the time it left over. Sequences and repeats
 * pass that remainder on to whatever comes next, so a chain does not drift by part of a frame at
 * each join. A Run shares ownership of its Spec and so may outlive the action it came from.
 */
#include "engine/overlay/OverlayAction.h"

#include <algorithm>

#include "engine/overlay/OverlayNode.h"

namespace eng {

// Which fields count depends on the kind: target serves the scales and fades, block only custom,
// and steps only sequence and repeat. Once wrapped in an action a Spec is held as const, since
// several runs may read it at once.
struct OverlayAction::Spec {
  enum class Kind { scale, scaleX, fade, wait, custom, sequence, repeat } kind = Kind::wait;
  double duration = 0.0;
  double target = 0.0;
  bool easeOut = false;
  Block block;
  std::vector<OverlayAction> steps;  // the sequence, or the one body of a repeat
};

namespace {

using Spec = OverlayAction::Spec;
using Kind = Spec::Kind;

class TimedRun final : public OverlayAction::Run {
public:
  explicit TimedRun(std::shared_ptr<const Spec> spec) : spec_(std::move(spec)) {}

  std::optional<double> step(OverlayNode& node, double dt) override {
    const Spec& s = *spec_;
    // Start values are read on the first step, not on construction, so changes made to the node
    // between starting the action and its first frame are picked up.
    if (!started_) {
      started_ = true;
      fromX_ = node.xScale;
      fromY_ = node.yScale;
      fromAlpha_ = node.alpha;
    }
    elapsed_ += dt;
    // A zero duration jumps straight to the end value and avoids dividing by zero.
    const double t = s.duration > 0.0 ? std::min(elapsed_ / s.duration, 1.0) : 1.0;
    // The eased curve starts at twice the even speed and ends at speed zero. Halfway through, k is
    // 0.5 * 1.5 = 0.75, so a scale going from 1 to 2 already stands at 1.75.
    const double k = s.easeOut ? t * (2.0 - t) : t;
    switch (s.kind) {
      case Kind::scale:
        node.xScale = fromX_ + (s.target - fromX_) * k;
        node.yScale = fromY_ + (s.target - fromY_) * k;
        break;
      case Kind::scaleX: node.xScale = fromX_ + (s.target - fromX_) * k; break;
      case Kind::fade: node.alpha = fromAlpha_ + (s.target - fromAlpha_) * k; break;
      // The block gets plain elapsed time, not the eased fraction, and its last call gets exactly
      // the duration.
      case Kind::custom: s.block(node, std::min(elapsed_, s.duration)); break;
      default: break;
    }
    if (elapsed_ < s.duration) return std::nullopt;
    // Two steps of 0.2 against a duration of 0.3 leave about 0.1 for the next action.
    return elapsed_ - s.duration;
  }

private:
  std::shared_ptr<const Spec> spec_;
  bool started_ = false;
  double elapsed_ = 0.0;
  double fromX_ = 1.0, fromY_ = 1.0, fromAlpha_ = 1.0;
};

class SequenceRun final : public OverlayAction::Run {
public:
  explicit SequenceRun(std::shared_ptr<const Spec> spec) : spec_(std::move(spec)) {}

  // One frame may finish several steps. With steps of 0.1 and 0.3 and a dt of 0.25, the first
  // hands back 0.15 and the second starts at once with that. An empty sequence finishes
  // immediately and returns the whole dt.
  std::optional<double> step(OverlayNode& node, double dt) override {
    double left = dt;
    while (index_ < spec_->steps.size()) {
      if (!current_) current_ = spec_->steps[index_].start();
      const auto rest = current_->step(node, left);
      if (!rest) return std::nullopt;
      left = *rest;
      current_.reset();
      ++index_;
    }
    return left;
  }

private:
  std::shared_ptr<const Spec> spec_;
  std::size_t index_ = 0;
  std::unique_ptr<OverlayAction::Run> current_;
};

class RepeatRun final : public OverlayAction::Run {
public:
  explicit RepeatRun(std::shared_ptr<const Spec> spec) : spec_(std::move(spec)) {}

  // Never reports an end, so it runs until it is removed. A body of 0.1 with a dt of 0.25
  // completes twice and is 0.05 into its third pass when the frame ends. Each pass is a new Run,
  // so it reads the node's values afresh.
  std::optional<double> step(OverlayNode& node, double dt) override {
    double left = dt;
    for (;;) {
      if (!current_) current_ = spec_->steps.front().start();
      const auto rest = current_->step(node, left);
      if (!rest) return std::nullopt;
      current_.reset();
      // A body that takes no time would loop for ever within one frame: go on next frame.
      if (*rest >= left) return std::nullopt;
      left = *rest;
    }
  }

private:
  std::shared_ptr<const Spec> spec_;
  std::unique_ptr<OverlayAction::Run> current_;
};

// Negative durations become zero, so such an action finishes on its first step.
std::shared_ptr<Spec> timed(Kind kind, double target, double duration) {
  auto s = std::make_shared<Spec>();
  s->kind = kind;
  s->target = target;
  s->duration = std::max(duration, 0.0);
  return s;
}

}  // namespace

OverlayAction OverlayAction::scaleTo(double scale, double duration) {
  return OverlayAction(timed(Kind::scale, scale, duration));
}
OverlayAction OverlayAction::scaleXTo(double xScale, double duration) {
  return OverlayAction(timed(Kind::scaleX, xScale, duration));
}
OverlayAction OverlayAction::fadeIn(double duration) { return fadeAlphaTo(1.0, duration); }
OverlayAction OverlayAction::fadeOut(double duration) { return fadeAlphaTo(0.0, duration); }
OverlayAction OverlayAction::fadeAlphaTo(double alpha, double duration) {
  return OverlayAction(timed(Kind::fade, alpha, duration));
}
OverlayAction OverlayAction::wait(double duration) { return OverlayAction(timed(Kind::wait, 0.0, duration)); }

OverlayAction OverlayAction::custom(double duration, Block block) {
  auto s = timed(Kind::custom, 0.0, duration);
  s->block = std::move(block);
  return OverlayAction(std::move(s));
}

OverlayAction OverlayAction::sequence(std::vector<OverlayAction> steps) {
  auto s = std::make_shared<Spec>();
  s->kind = Kind::sequence;
  s->steps = std::move(steps);
  return OverlayAction(std::move(s));
}

OverlayAction OverlayAction::repeatForever(OverlayAction body) {
  auto s = std::make_shared<Spec>();
  s->kind = Kind::repeat;
  s->steps.push_back(std::move(body));
  return OverlayAction(std::move(s));
}

OverlayAction OverlayAction::easedOut() const {
  // Works on a copy, because the original Spec may be shared with other actions and with runs in
  // progress.
  auto s = std::make_shared<Spec>(*spec_);
  s->easeOut = true;
  return OverlayAction(std::move(s));
}

std::unique_ptr<OverlayAction::Run> OverlayAction::start() const {
  switch (spec_->kind) {
    case Kind::sequence: return std::make_unique<SequenceRun>(spec_);
    case Kind::repeat: return std::make_unique<RepeatRun>(spec_);
    default: return std::make_unique<TimedRun>(spec_);
  }
}

}  // namespace eng
