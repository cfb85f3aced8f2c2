#include "hud/AboutPanel.h"

#include "hud/HUD.h"
#include "hud/HUDNodes.h"
#include "hud/Outlines.h"

using eng::OverlayColor;

namespace {

// Any controller button closes the panel; the line names the one that goes back elsewhere.
const char* closingText(VoiceStyle style) {
  switch (style) {
    case VoiceStyle::ps: return "○ para volver";
    case VoiceStyle::xbox: return "B para volver";
    case VoiceStyle::teclado: break;
  }
  return "Esc para volver";
}

}  // namespace

AboutPanel::AboutPanel() {
  root->hidden = true;
  root->zPosition = 90;  // over every screen, under the travel fade
  dim = eng::SpriteNode::make(OverlayColor(0x000000, 0.45), {1, 1});
  dim->anchor = {0, 0};
  root->addChild(dim);

  board = HUDNodes::inked(Outlines::roundedAround({0, 0}, {880, 390}, 36), OverlayColor(0x1B1030, 0.94), 4);
  card->addChild(board);

  name = HUDNodes::centredLabel();
  name->setText(HUD::lettered("Dovidu", 110, 0));
  name->position = {0, 100};
  version = HUDNodes::centredLabel();
  version->setText(HUD::styled(versionLine(), 28, OverlayColor(0xFFC12E), 0));
  version->position = {0, 10};
  about = HUDNodes::centredLabel();
  about->setText(
      HUD::styled("Un juego de plataformas para chicos, con muñecos de plastilina", 26, OverlayColor(0xFFFFFF), 0));
  about->position = {0, -60};
  closing = HUDNodes::centredLabel();
  closing->position = {0, -130};
  setStyle(VoiceStyle::teclado);
  for (auto& n : {name, version, about, closing}) card->addChild(n);
  root->addChild(card);
}

void AboutPanel::layout(glm::dvec2 size) {
  dim->size = size;
  card->position = size / 2.0;
}

void AboutPanel::setStyle(VoiceStyle style) {
  // Asked every frame: the text is only styled again when the family changes.
  if (closingStyle == style) return;
  closingStyle = style;
  closing->setText(HUD::styled(closingText(style), 24, OverlayColor(0xFFFFFF, 0.8), 0));
}

const std::string& AboutPanel::versionLine() {
  static const std::string line = std::string("Versión ") + DOVIDU_VERSION;
  return line;
}
