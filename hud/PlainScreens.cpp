/*
 * Shows the title, pause and controller screens as stacks of centred labels, and the hint as a
 * single one. The three screen functions first set the layer's visibility, then compare the text
 * they would show with the last one built, and call setLines() when it differs or the layer has no
 * block. The remembered texts belong to the file, not to a HUD.
 */
#include "hud/PlainScreens.h"

#include "hud/HUD.h"

namespace PlainScreens {

namespace {

constexpr std::uint32_t white = 0xFFFFFF, gold = 0xFFC12E;

// The text block a layer shows, replaced when its key changes.
void setLines(const eng::OverlayNode::Ptr& layer, const HUD& hud, const std::vector<std::pair<std::string, std::uint32_t>>& lines,
              double size, double top) {
  // The holder's name is how the old block is found here and how the callers tell that a layer
  // already has one.
  if (auto old = layer->childNamed("plain")) old->removeFromParent();
  auto holder = eng::OverlayNode::make();
  holder->name = "plain";
  const glm::dvec2 s = hud.scene->size();
  for (std::size_t i = 0; i < lines.size(); ++i) {
    auto label = eng::LabelNode::make();
    label->setAlignment(eng::LabelAlignH::center, eng::LabelAlignV::center);
    label->setMaxWidth(0.9 * s.x);
    label->setText(HUD::styled(lines[i].first, i == 0 ? size * 1.6 : size, eng::OverlayColor(lines[i].second), -6));
    // The first line is at the given share of the height and the next ones go down by 1.8 times
    // the size: 72 apart at size 40. The first is drawn 1.6 times larger, here 64.
    label->position = {s.x / 2.0, top * s.y - static_cast<double>(i) * size * 1.8};
    holder->addChild(label);
  }
  layer->addChild(holder);
}

std::string lastTitle, lastPause, lastControl;

}  // namespace

void showTitle(HUD& hud, bool show, VoiceStyle style) {
  hud.title->hidden = !show;
  hud.showPlay(!show);
  if (!show) return;
  const std::string prompt = style == VoiceStyle::ps     ? "Apretá ✕ para jugar"
                             : style == VoiceStyle::xbox ? "Apretá A para jugar"
                                                         : "Apretá ESPACIO para jugar";
  // The child test matters for a layer that has no block yet: the remembered text may match
  // although nothing has been built there.
  if (prompt == lastTitle && hud.title->childNamed("plain")) return;
  lastTitle = prompt;
  setLines(hud.title, hud, {{"DOVIDU", gold}, {"Mundos de Doviduina", white}, {"", white}, {prompt, white}}, 40, 0.66);
}

void showPause(HUD& hud, const std::optional<std::vector<std::string>>& items, int selected, const std::string& help) {
  hud.pause->hidden = !items;
  if (!items) return;
  std::vector<std::pair<std::string, std::uint32_t>> lines{{"PAUSA", gold}};
  std::string key;
  for (std::size_t i = 0; i < items->size(); ++i) {
    const bool on = static_cast<int>(i) == selected;
    lines.push_back({on ? "▶ " + (*items)[i] + " ◀" : (*items)[i], on ? gold : white});
    // The key is made from the marked text, so moving the selection changes it even when the items
    // stay the same.
    key += lines.back().first + "\n";
  }
  lines.push_back({help, white});
  key += help;
  if (key == lastPause && hud.pause->childNamed("plain")) return;
  lastPause = key;
  setLines(hud.pause, hud, lines, 26, 0.7);
}

void showControl(HUD& hud, const std::optional<ControlScreen>& screen) {
  hud.control->hidden = !screen;
  if (!screen) return;
  std::vector<std::pair<std::string, std::uint32_t>> lines{{"🎮 CONTROL", gold},
                                                           {screen->status.value_or("No hay ningún joystick conectado"), white}};
  // The heading is constant and left out of the key; back() is the status line at this point.
  std::string key = lines.back().first + (screen->bluetooth ? "|bt" : "");
  for (std::size_t i = 0; i < screen->items.size(); ++i) {
    const bool on = static_cast<int>(i) == screen->selected;
    lines.push_back({on ? "▶ " + screen->items[i] : screen->items[i], on ? gold : white});
    key += "\n" + lines.back().first;
  }
  if (key == lastControl && hud.control->childNamed("plain")) return;
  lastControl = key;
  setLines(hud.control, hud, lines, 28, 0.85);
}

void setHint(HUD& hud, const std::optional<std::string>& text) {
  // Hiding works through alpha and leaves the text in place, so showing the same hint again needs
  // no new text.
  hud.hintNode->alpha = text ? 1.0 : 0.0;
  if (!text) return;
  // The label's name keeps the text it shows.
  if (hud.hintLabel->name == *text) return;
  // The name has to change together with the text, or the comparison above would skip a needed
  // update.
  hud.hintLabel->name = *text;
  hud.hintLabel->setText(HUD::styled(*text, 24, eng::OverlayColor(white), 0));
}

}  // namespace PlainScreens
