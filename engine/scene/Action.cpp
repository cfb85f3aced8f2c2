/*
 * Builds Action descriptions and turns them into runs that change a Node step by step. The
 * factories fill in a fresh Action and hand it out as const; later variants are copies. start()
 * picks the run class by kind, and composites start their children with them, so progress lives in
 * the run and one Action can drive several nodes. Time flows down through advance(), and the
 * seconds a finished run did not need come back up, to be spent on the next run in the same step.
 */
#include "engine/scene/Action.h"

#include <algorithm>
#include <limits>

#include "engine/scene/Node.h"

namespace eng {

namespace {

float eased(Timing timing, float f) {
  f = std::clamp(f, 0.0f, 1.0f);
  // Slow at both ends: f = 0.25 gives 0.0625 * 2.5 = 0.156, and 0.5 stays 0.5.
  if (timing == Timing::easeInEaseOut) return f * f * (3.0f - 2.0f * f);
  return f;
}

// A timed action: applies the change of its eased progress each step.
class TimedRun : public Action::Run {
public:
  TimedRun(float duration, Timing timing) : duration_(duration), timing_(timing) {}
  float advance(Node& node, float dt) override {
    // The start is put off to the first step, so an action late in a sequence reads the node as
    // the earlier ones left it.
    if (!started_) {
      started_ = true;
      begin(node);
    }
    const float before = progress_;
    elapsed_ += dt;
    // A zero duration jumps straight to the end and avoids dividing by zero.
    progress_ = duration_ > 0.0f ? eased(timing_, elapsed_ / duration_) : 1.0f;
    apply(node, before, progress_);
    // With a duration of 1, 0.75 elapsed and dt = 0.5, this returns 0.25. Ending exactly on time
    // returns 0, which still counts as finished; only a negative value means running.
    return elapsed_ >= duration_ ? elapsed_ - duration_ : -1.0f;
  }

  void reset() override {
    elapsed_ = 0.0f;
    progress_ = 0.0f;
    // Makes the next round call begin() again, so it starts from the node's values at that moment.
    started_ = false;
  }

protected:
  virtual void begin(Node&) {}
  virtual void apply(Node& node, float before, float now) = 0;

private:
  float duration_;
  Timing timing_;
  float elapsed_ = 0.0f;
  float progress_ = 0.0f;
  bool started_ = false;
};

class MoveByRun : public TimedRun {
public:
  MoveByRun(glm::vec3 d, float duration, Timing t) : TimedRun(duration, t), delta_(d) {}
  // Adds only this step's share, so other changes to the position are kept. The shares sum to
  // delta_ over a full run, up to rounding.
  void apply(Node& n, float before, float now) override { n.setPosition(n.position() + delta_ * (now - before)); }

private:
  glm::vec3 delta_;
};

class RotateByRun : public TimedRun {
public:
  RotateByRun(glm::vec3 a, float duration, Timing t) : TimedRun(duration, t), angles_(a) {}
  void apply(Node& n, float before, float now) override {
    n.setEulerAngles(n.eulerAngles() + angles_ * (now - before));
  }

private:
  glm::vec3 angles_;
};

// Blends from the scale found at begin() to the target, so each step overwrites whatever else has
// set the scale meanwhile.
class ScaleToRun : public TimedRun {
public:
  ScaleToRun(float s, float duration, Timing t) : TimedRun(duration, t), target_(s) {}
  void begin(Node& n) override { from_ = n.scale(); }
  void apply(Node& n, float, float now) override { n.setScale(from_ + (glm::vec3(target_) - from_) * now); }

private:
  float target_;
  glm::vec3 from_{1.0f};
};

class FadeToRun : public TimedRun {
public:
  FadeToRun(float o, float duration, Timing t) : TimedRun(duration, t), target_(o) {}
  void begin(Node& n) override { from_ = n.opacity; }
  void apply(Node& n, float, float now) override { n.opacity = from_ + (target_ - from_) * now; }

private:
  float target_;
  float from_ = 1.0f;
};

class WaitRun : public TimedRun {
public:
  explicit WaitRun(float duration) : TimedRun(duration, Timing::linear) {}
  void apply(Node&, float, float) override {}
};

class FunctionRun : public Action::Run {
public:
  explicit FunctionRun(const std::function<void(Node&)>& fn) : fn_(fn) {}
  float advance(Node& n, float dt) override {
    if (fn_) fn_(n);
    // Takes no time: the whole step is passed on to whatever follows.
    return dt;
  }
  void reset() override {}

private:
  // Refers to the function inside the Action, so that Action must outlive this run.
  const std::function<void(Node&)>& fn_;
};

// Plays its runs in order, with index_ remembering the current one between steps. An empty
// sequence finishes at once and returns all of dt.
class SequenceRun : public Action::Run {
public:
  explicit SequenceRun(const std::vector<std::shared_ptr<const Action>>& items) {
    runs_.reserve(items.size());
    for (const auto& item : items) runs_.push_back(item->start());
  }
  float advance(Node& n, float dt) override {
    while (index_ < runs_.size()) {
      const float left = runs_[index_]->advance(n, dt);
      if (left < 0.0f) return -1.0f;
      ++index_;
      // The next run gets the rest of this step: after a wait of 0.5 s, a step of 0.75 s gives the
      // following move its first 0.25 s.
      dt = left;
    }
    return dt;
  }
  void reset() override {
    for (auto& r : runs_) r->reset();
    index_ = 0;
  }

private:
  std::vector<std::unique_ptr<Action::Run>> runs_;
  std::size_t index_ = 0;
};

// Restarts one body run whenever it finishes. It reports itself as still running on every path, so
// a sequence does not get past it.
class RepeatForeverRun : public Action::Run {
public:
  explicit RepeatForeverRun(const Action& item) : body_(item.start()), bodyDuration_(item.duration()) {}
  float advance(Node& n, float dt) override {
    // A zero-length body runs once per step instead of spinning.
    for (int guard = 0; guard < 1000; ++guard) {
      const float left = body_->advance(n, dt);
      if (left < 0.0f) return -1.0f;
      body_->reset();
      // The body's duration is tested too, because a body made only of functions hands back all of
      // dt and would otherwise loop until the guard ran out.
      if (left <= 0.0f || bodyDuration_ <= 0.0f) return -1.0f;
      dt = left;
    }
    // After 1000 rounds in one step, the time still left is dropped.
    return -1.0f;
  }
  void reset() override { body_->reset(); }

private:
  std::unique_ptr<Action::Run> body_;
  float bodyDuration_;
};

// Returns a non-const Action so the factories can set its fields before sharing it. Negative
// durations become 0.
std::shared_ptr<Action> makeAction(Action::Kind kind, float duration) {
  return std::make_shared<Action>(kind, std::max(duration, 0.0f));
}

}  // namespace

std::shared_ptr<const Action> Action::moveBy(glm::vec3 delta, float duration) {
  auto a = makeAction(Kind::moveBy, duration);
  a->vec_ = delta;
  return a;
}

std::shared_ptr<const Action> Action::rotateBy(glm::vec3 angles, float duration) {
  auto a = makeAction(Kind::rotateBy, duration);
  a->vec_ = angles;
  return a;
}

std::shared_ptr<const Action> Action::scaleTo(float scale, float duration) {
  auto a = makeAction(Kind::scaleTo, duration);
  a->value_ = scale;
  return a;
}

std::shared_ptr<const Action> Action::fadeOpacityTo(float opacity, float duration) {
  auto a = makeAction(Kind::fadeTo, duration);
  a->value_ = opacity;
  return a;
}

std::shared_ptr<const Action> Action::wait(float duration) { return makeAction(Kind::wait, duration); }

std::shared_ptr<const Action> Action::run(std::function<void(Node&)> fn) {
  auto a = makeAction(Kind::run, 0.0f);
  a->fn_ = std::move(fn);
  return a;
}

std::shared_ptr<const Action> Action::sequence(std::vector<std::shared_ptr<const Action>> actions) {
  // SequenceRun and duration() dereference each child, so nulls must go first.
  std::erase(actions, nullptr);
  auto a = makeAction(Kind::sequence, 0.0f);
  a->children_ = std::move(actions);
  return a;
}

std::shared_ptr<const Action> Action::repeatForever(std::shared_ptr<const Action> action) {
  auto a = makeAction(Kind::repeatForever, 0.0f);
  // A null action leaves no child, which start() turns into a wait of zero length.
  if (action) a->children_.push_back(std::move(action));
  return a;
}

std::shared_ptr<const Action> Action::withTiming(Timing timing) const {
  auto a = std::make_shared<Action>(*this);
  a->timing_ = timing;
  return a;
}

std::shared_ptr<const Action> Action::reversed() const {
  // The copy shares its child pointers with the original. Replacing those pointers below leaves
  // the original's children untouched.
  auto a = std::make_shared<Action>(*this);
  switch (kind_) {
    case Kind::moveBy:
    case Kind::rotateBy: a->vec_ = -vec_; break;
    case Kind::sequence:
      // Both the order and each child are reversed: move by A, then by B becomes move by -B, then
      // by -A.
      std::reverse(a->children_.begin(), a->children_.end());
      for (auto& c : a->children_) c = c->reversed();
      break;
    case Kind::repeatForever:
      for (auto& c : a->children_) c = c->reversed();
      break;
    default: break;
  }
  return a;
}

float Action::duration() const {
  switch (kind_) {
    case Kind::sequence: {
      float d = 0.0f;
      // One endless child makes the whole sum infinite.
      for (const auto& c : children_) d += c->duration();
      return d;
    }
    case Kind::repeatForever: return std::numeric_limits<float>::infinity();
    default: return duration_;
  }
}

std::unique_ptr<Action::Run> Action::start() const {
  switch (kind_) {
    case Kind::moveBy: return std::make_unique<MoveByRun>(vec_, duration_, timing_);
    case Kind::rotateBy: return std::make_unique<RotateByRun>(vec_, duration_, timing_);
    case Kind::scaleTo: return std::make_unique<ScaleToRun>(value_, duration_, timing_);
    case Kind::fadeTo: return std::make_unique<FadeToRun>(value_, duration_, timing_);
    case Kind::wait: return std::make_unique<WaitRun>(duration_);
    case Kind::run: return std::make_unique<FunctionRun>(fn_);
    case Kind::sequence: return std::make_unique<SequenceRun>(children_);
    case Kind::repeatForever:
      if (children_.empty()) return std::make_unique<WaitRun>(0.0f);
      return std::make_unique<RepeatForeverRun>(*children_.front());
  }
  return std::make_unique<WaitRun>(0.0f);
}

}  // namespace eng
