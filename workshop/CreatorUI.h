#pragma once
// The workshop's panel on the overlay: title and help (on a dark plate of its own, as the pale
// room behind it would swallow it) on the left, and on the right a dark
// rounded panel with the name box, the part chips, the paint swatches, the seven style rows and
// the two buttons. It draws a Creator's state and says what lies under a click; it never
// changes the Creator. Texts are remade only when what they show changes.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>

#include "workshop/WorkshopControls.h"
#include "engine/overlay/LabelNode.h"
#include "engine/overlay/OverlayRect.h"
#include "engine/overlay/OverlayScene.h"
#include "engine/overlay/ShapeNode.h"

class Creator;

class CreatorUI {
public:
  struct Chip {
    std::shared_ptr<eng::ShapeNode> bg, dot;
    std::shared_ptr<eng::LabelNode> label;
  };
  struct StyleRow {
    std::shared_ptr<eng::ShapeNode> bg;
    std::shared_ptr<eng::LabelNode> label, value, prev, next;
  };
  struct Button {
    std::shared_ptr<eng::ShapeNode> bg;
    std::shared_ptr<eng::LabelNode> label;
  };

  explicit CreatorUI(std::shared_ptr<eng::OverlayScene> scene);

  // Brings the panel up to date, laying it out first when the scene's size or pixel density changed.
  void refresh(const Creator& creator);
  // The control under a point of the overlay, or none.
  std::optional<WorkshopAction> action(glm::dvec2 at) const;

  eng::OverlayNode::Ptr root = eng::OverlayNode::make();
  std::shared_ptr<eng::OverlayScene> scene;
  std::shared_ptr<eng::LabelNode> title, help;
  std::shared_ptr<eng::ShapeNode> helpPlate;  // a child of help, beneath its text
  std::shared_ptr<eng::ShapeNode> panel, focus;
  std::shared_ptr<eng::LabelNode> nameTitle;
  std::shared_ptr<eng::ShapeNode> nameBox;
  std::shared_ptr<eng::LabelNode> nameText, dice, partsTitle;
  std::vector<Chip> chips;
  std::vector<std::shared_ptr<eng::ShapeNode>> swatches;
  std::shared_ptr<eng::ShapeNode> ring;
  std::vector<StyleRow> rows;
  std::vector<Button> buttons;
  // Click targets in test order, and the area of each row; both rebuilt by every layout.
  std::vector<std::pair<eng::OverlayRect, WorkshopAction>> hits;
  std::map<WorkshopRow, eng::OverlayRect> rowRects;
  glm::dvec2 lastSize{0.0};
  double lastPixels = 0.0;  // the scene's pixels per point at the last layout
  double u = 1.0;
  int cursorT = 0;
  std::string lastName = std::string(1, '\0');  // equals no name, so the first refresh draws it
  std::vector<std::string> lastValues;
  // The controller's help instead of the keyboard's; set by the game before every step.
  bool gamepad = false;

private:
  void layout();
  void stateKey(const Creator& creator);
  void drawTexts(const Creator& creator);

  std::vector<std::string> key_;  // reused every refresh
};
