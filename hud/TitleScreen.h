#pragma once
// The title: the game's name in the logo's colours, its line, and a prompt in the buttons of the
// device in use. Any press after a short wait starts the game.

#include <optional>

#include <glm/vec2.hpp>

#include "engine/overlay/LabelNode.h"
#include "engine/overlay/SpriteNode.h"
#include "base/VoiceStyle.h"

struct InputFrame;

class TitleScreen {
public:
  TitleScreen();

  // Shows it with the prompt of that family, or hides it.
  void show(VoiceStyle style);
  void hide() { root->hidden = true; }
  bool shown() const { return !root->hidden; }
  void layout(glm::dvec2 size);
  // The prompt names the buttons of that family; rebuilt only when the family changes.
  void setStyle(VoiceStyle style);
  // One step of input while the title is up: true when a press starts the game, which it does
  // not in its first moments, so that a key still held from the start does not skip it.
  bool take(float dt, const InputFrame& f);
  // Seconds the title has been taking input: the camera orbits by it.
  float time() const { return t; }

  eng::OverlayNode::Ptr root = eng::OverlayNode::make();  // hidden until shown
  std::shared_ptr<eng::SpriteNode> backdrop;
  std::shared_ptr<eng::LabelNode> logo;
  std::shared_ptr<eng::LabelNode> sub;
  std::shared_ptr<eng::LabelNode> prompt;
  eng::OverlayNode::Ptr promptButton;  // the jump button of the family, pressed once a second

private:
  float t = 0.0f;
  std::optional<VoiceStyle> followed;  // the family setStyle last gave
};
