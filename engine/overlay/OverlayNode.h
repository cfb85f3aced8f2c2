#pragma once
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/overlay/OverlayAction.h"
#include "engine/overlay/OverlayRect.h"

namespace eng {

class OverlayCanvas;

// Where a node's own points land in the view: view = local * scale + offset, at an opacity.
struct OverlayPlacement {
  glm::dvec2 scale{1.0};
  glm::dvec2 offset{0.0};
  double alpha = 1.0;
};

// A container node of the 2D overlay. Points, origin bottom left, y up. Its z position is relative
// to the parent's; equal z draws in tree order, children above their parent. Opacity multiplies
// down the subtree; a hidden node hides its subtree.
class OverlayNode : public std::enable_shared_from_this<OverlayNode> {
public:
  using Ptr = std::shared_ptr<OverlayNode>;

  static std::shared_ptr<OverlayNode> make() { return std::make_shared<OverlayNode>(); }
  OverlayNode() = default;
  OverlayNode(const OverlayNode&) = delete;
  OverlayNode& operator=(const OverlayNode&) = delete;
  virtual ~OverlayNode() = default;

  std::string name;
  glm::dvec2 position{0.0};
  double zPosition = 0.0;
  double alpha = 1.0;
  bool hidden = false;
  double xScale = 1.0;
  double yScale = 1.0;
  void setScale(double s) {
    xScale = s;
    yScale = s;
  }

  // Adding a node that has a parent takes it from there first.
  void addChild(Ptr child);
  void removeFromParent();
  void removeAllChildren();
  const std::vector<Ptr>& children() const { return children_; }
  Ptr parent() const { return parent_.lock(); }
  Ptr childNamed(std::string_view childName) const;

  // The node's own content in its parent's coordinates (null for a plain container).
  OverlayRect frame() const;
  // The content of the node and its whole subtree, hidden or transparent parts included, in the
  // parent's coordinates.
  OverlayRect accumulatedFrame() const;
  // The node's own content in its own coordinates.
  virtual OverlayRect contentBounds() const { return OverlayRect::none(); }

  // Running an action under a key first removes the action running under that key.
  void run(const OverlayAction& action, std::string key = {});
  bool hasAction(std::string_view key) const;
  bool hasActions() const;
  void removeAction(std::string_view key);
  void removeAllActions();

  // One frame of every action of the subtree.
  void advanceActions(double dt);
  // Adds what the subtree shows to the canvas, under the parent's placement and z.
  void draw(OverlayCanvas& canvas, const OverlayPlacement& parent, double parentZ);

protected:
  // Adds the node's own content under its placement; containers show nothing.
  virtual void drawContent(OverlayCanvas&, const OverlayPlacement&) {}

private:
  struct Running {
    std::string key;
    std::unique_ptr<OverlayAction::Run> run;
    bool removed = false;
  };
  void eraseRemoved();

  std::vector<Ptr> children_;
  std::weak_ptr<OverlayNode> parent_;
  std::vector<Running> actions_;
  bool advancing_ = false;
};

}  // namespace eng
