#pragma once
// The pause menu: its heading, its lines with the chosen one marked, and the controls' help of
// the device in use below, kept clear of the weapon discs that show through its backdrop. Up and
// down step through the lines; confirming chooses one, the pause key or back leaves.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/overlay/LabelNode.h"
#include "engine/overlay/SpriteNode.h"
#include "base/VoiceStyle.h"
#include "hud/MenuStep.h"

struct InputFrame;

class PauseScreen {
public:
  // The weapon discs it keeps its help clear of.
  explicit PauseScreen(eng::OverlayNode::Ptr weapons);

  // Shows the lines, the highlight where it was; lines of another count are made anew.
  void show(const std::vector<std::string>& lines);
  void hide() { root->hidden = true; }
  bool shown() const { return !root->hidden; }
  void layout(glm::dvec2 size);
  void select(int line);
  int selected() const { return cursor.index; }
  MenuStep take(const InputFrame& f);
  // The help names the controls of that family; set again only when the family changes.
  void setStyle(VoiceStyle style);
  void setHelp(const std::string& text);
  // Where the help stands: centred, or further left where it would reach the weapon discs.
  void placeHelp();
  static const std::string& helpText(VoiceStyle style);

  eng::OverlayNode::Ptr root = eng::OverlayNode::make();  // hidden until shown
  std::shared_ptr<eng::SpriteNode> backdrop;
  std::shared_ptr<eng::LabelNode> heading;
  std::vector<std::shared_ptr<eng::LabelNode>> items;
  std::shared_ptr<eng::LabelNode> help;

private:
  void mark();

  eng::OverlayNode::Ptr weapons;
  std::vector<std::string> lines;
  MenuCursor cursor;
  glm::dvec2 size{1280, 800};
  std::optional<VoiceStyle> helpStyle;
};
