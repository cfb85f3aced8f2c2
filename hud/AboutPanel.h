#pragma once
// "Acerca de Dovidu": a panel over the game with its name, its version, one line of what it is
// and how to close it. This desktop has no application menu, so a key opens it; the game decides
// when.

#include <optional>
#include <string>

#include <glm/vec2.hpp>

#include "engine/overlay/LabelNode.h"
#include "engine/overlay/ShapeNode.h"
#include "engine/overlay/SpriteNode.h"
#include "base/VoiceStyle.h"

class AboutPanel {
public:
  AboutPanel();

  void show(bool on) { root->hidden = !on; }
  bool shown() const { return !root->hidden; }
  // Centres the card in a view of that size and dims the whole view behind it.
  void layout(glm::dvec2 size);
  // The closing line names the key or the controller's button of that family.
  void setStyle(VoiceStyle style);

  static const std::string& versionLine();

  eng::OverlayNode::Ptr root = eng::OverlayNode::make();  // hidden until shown
  std::shared_ptr<eng::SpriteNode> dim;
  eng::OverlayNode::Ptr card = eng::OverlayNode::make();  // laid out for the 1280 x 800 view
  std::shared_ptr<eng::ShapeNode> board;
  std::shared_ptr<eng::LabelNode> name;
  std::shared_ptr<eng::LabelNode> version;
  std::shared_ptr<eng::LabelNode> about;
  std::shared_ptr<eng::LabelNode> closing;

private:
  std::optional<VoiceStyle> closingStyle;  // the family the closing line names
};
