#pragma once
// The controller screen: the controller's picture (lit where a button is pressed), its name, link
// and battery, the pairing help on request, and its menu with the chosen line marked. It follows
// the controller each frame and is rebuilt only when what it shows changed. Up and down step
// through the menu; confirming chooses a line, the pause key leaves.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/overlay/LabelNode.h"
#include "engine/overlay/SpriteNode.h"
#include "hud/MenuStep.h"
#include "base/PadInfo.h"
#include "hud/PadView.h"

struct InputFrame;

class ControlScreen {
public:
  ControlScreen();

  // Shows the menu's lines; they are set again when a choice changes them.
  void show(const std::vector<std::string>& lines);
  void setLines(const std::vector<std::string>& lines);
  // Hides it, and takes its word below the menu down.
  void hide();
  bool shown() const { return !root->hidden; }
  // A new size builds it again at the next frame.
  void layout(glm::dvec2 size);
  // Per frame while shown: the controller in use (none without one) and its live state.
  void follow(const std::optional<PadInfo>& info, const std::optional<LivePad>& pad);
  void select(int line) { cursor.index = line; }
  int selected() const { return cursor.index; }
  // The pairing help, with the picture's pairing buttons lit, instead of the live picture.
  void setPairing(bool on) { pairing_ = on; }
  bool pairing() const { return pairing_; }
  MenuStep take(const InputFrame& f);
  // A short word below the menu, for a few seconds.
  void popNotice(const std::string& text);

  eng::OverlayNode::Ptr root = eng::OverlayNode::make();  // hidden until shown
  std::shared_ptr<eng::SpriteNode> backdrop;
  std::shared_ptr<eng::LabelNode> notice;
  std::shared_ptr<PadView> tester;  // the picture fed the live controller; none while the pairing help shows
  std::string shownKey;             // what the screen was last built from; empty: build it at the next frame

private:
  std::string keyOf(const std::optional<PadInfo>& info) const;
  void build(const std::optional<PadInfo>& info);

  std::vector<std::string> lines;
  MenuCursor cursor;
  bool pairing_ = false;
  glm::dvec2 size{1280, 800};
};
