/*
 * Keeps the overlay's tree, runs the actions of its nodes and walks it to draw. Parents own their
 * children, while children refer back weakly, so no ownership cycle forms. Each frame
 * advanceActions steps a node's own actions before its children's, and draw combines placements on
 * the way down. Actions may change the node they run on, so removals during a step are only marked
 * and the entries are erased afterwards.
 */
#include "engine/overlay/OverlayNode.h"

#include <algorithm>

#include "engine/overlay/OverlayCanvas.h"

namespace eng {

void OverlayNode::addChild(Ptr child) {
  if (!child || child.get() == this) return;
  // Leaving the old parent first keeps a node in one child list at a time. The by-value pointer
  // keeps the child alive when that list lets go of it.
  child->removeFromParent();
  child->parent_ = weak_from_this();
  children_.push_back(std::move(child));
}

void OverlayNode::removeFromParent() {
  auto p = parent_.lock();
  parent_.reset();
  if (!p) return;
  auto& list = p->children_;
  const auto it = std::find_if(list.begin(), list.end(), [this](const Ptr& c) { return c.get() == this; });
  // This may release the last reference to this node, so no member may be touched after it.
  if (it != list.end()) list.erase(it);
}

void OverlayNode::removeAllChildren() {
  for (auto& c : children_) c->parent_.reset();
  children_.clear();
}

OverlayNode::Ptr OverlayNode::childNamed(std::string_view childName) const {
  for (const auto& c : children_)
    if (c->name == childName) return c;
  return nullptr;
}

OverlayRect OverlayNode::frame() const { return contentBounds().mapped({xScale, yScale}, position); }

OverlayRect OverlayNode::accumulatedFrame() const {
  OverlayRect local = contentBounds();
  // Children's frames are already in this node's coordinates, so they are united before this
  // node's own scale and position apply.
  for (const auto& c : children_) local = local.united(c->accumulatedFrame());
  return local.mapped({xScale, yScale}, position);
}

void OverlayNode::run(const OverlayAction& action, std::string key) {
  // Actions without a key never replace one another and can run side by side.
  if (!key.empty()) removeAction(key);
  actions_.push_back({std::move(key), action.start(), false});
}

bool OverlayNode::hasAction(std::string_view key) const {
  return std::any_of(actions_.begin(), actions_.end(), [&](const Running& r) { return !r.removed && r.key == key; });
}

bool OverlayNode::hasActions() const {
  return std::any_of(actions_.begin(), actions_.end(), [](const Running& r) { return !r.removed; });
}

void OverlayNode::removeAction(std::string_view key) {
  for (auto& r : actions_)
    if (r.key == key) r.removed = true;
  // Erasing during a step would shift the entries being walked and could free the Run that is
  // executing.
  if (!advancing_) eraseRemoved();
}

void OverlayNode::removeAllActions() {
  for (auto& r : actions_) r.removed = true;
  if (!advancing_) eraseRemoved();
}

void OverlayNode::eraseRemoved() {
  std::erase_if(actions_, [](const Running& r) { return r.removed; });
}

void OverlayNode::advanceActions(double dt) {
  if (!actions_.empty()) {
    // Blocks may start or stop actions of this node: those started now begin next frame.
    const bool outer = advancing_;
    advancing_ = true;
    // New actions are appended beyond this count, and nothing is erased during the loop, so the
    // indices stay valid.
    const std::size_t count = actions_.size();
    for (std::size_t i = 0; i < count; ++i) {
      if (actions_[i].removed) continue;
      // The Run lives on the heap, so this pointer holds even if a block starts an action and the
      // vector reallocates. The entry itself is looked up again after the step for the same
      // reason.
      OverlayAction::Run* r = actions_[i].run.get();
      // Tests whether a remainder was returned, not its value: a remainder of 0 also means
      // finished.
      if (r->step(*this, dt)) actions_[i].removed = true;
    }
    advancing_ = outer;
    if (!advancing_) eraseRemoved();
  }
  // Held by a local so an action that takes a child out of the tree does not free it mid-step.
  for (std::size_t i = 0; i < children_.size(); ++i) {
    const Ptr c = children_[i];
    c->advanceActions(dt);
  }
}

void OverlayNode::draw(OverlayCanvas& canvas, const OverlayPlacement& parent, double parentZ) {
  if (hidden) return;
  OverlayPlacement own;
  own.alpha = parent.alpha * alpha;
  if (own.alpha <= 0.0) return;
  own.scale = parent.scale * glm::dvec2(xScale, yScale);
  // The position is in the parent's points, so only the parent's scale applies: offset 10, scale 2
  // and position 5 give 20.
  own.offset = parent.offset + parent.scale * position;
  const double z = parentZ + zPosition;
  // Set again for every node, because the canvas holds a single current depth that earlier
  // siblings' subtrees have changed.
  canvas.setDepth(z);
  drawContent(canvas, own);
  for (const auto& c : children_) c->draw(canvas, own, z);
}

}  // namespace eng
