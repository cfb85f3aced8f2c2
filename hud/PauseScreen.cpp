/*
 * Keeps the pause menu's nodes and moves its highlight. The constructor builds the fixed nodes
 * hidden; show() supplies the lines, and layout() places everything for a view size it remembers
 * for labels made later. take() reads one frame of input and reports the result as a MenuStep,
 * leaving it to the caller to hide the menu or act on the choice.
 */
#include "hud/PauseScreen.h"

#include "base/Input.h"
#include "hud/HUD.h"
#include "hud/HUDNodes.h"

using eng::OverlayColor;

// The weapon box is not added to root; it is kept so that placeHelp() can measure against it.
PauseScreen::PauseScreen(eng::OverlayNode::Ptr weaponBox) : weapons(std::move(weaponBox)) {
  root->hidden = true;
  backdrop = HUDNodes::backdrop(OverlayColor(0x000000, 0.5));
  root->addChild(backdrop);
  heading = HUDNodes::centredLabel();
  heading->name = "ptitle";
  heading->setText(HUD::styled("PAUSA", 70, OverlayColor(HUD::gold), -7));
  root->addChild(heading);
  help = HUDNodes::centredLabel();
  help->setMaxWidth(900);
  root->addChild(help);
}

const std::string& PauseScreen::helpText(VoiceStyle style) {
  static const std::string ps =
      "Moverse: stick izquierdo · Saltar: ✕ (mantené para planear) · Girar: □\n"
      "Arma: △ · Cambiar de arma: L1 / R1 · Cámara: stick derecho · Pausa: OPTIONS";
  static const std::string xbox =
      "Moverse: stick izquierdo · Saltar: A (mantené para planear) · Girar: X\n"
      "Arma: Y · Cambiar de arma: LB / RB · Cámara: stick derecho · Pausa: MENU";
  static const std::string keys =
      "Moverse: W A S D · Saltar: ESPACIO (mantené para planear) · Girar: J, Shift o clic\n"
      "Arma: K · Cambiar de arma: TAB o 1 a 5 · Cámara: Q/E o flechas\n"
      "Pantalla completa: F11 · Acerca de Dovidu: F1";
  return style == VoiceStyle::ps ? ps : style == VoiceStyle::xbox ? xbox : keys;
}

void PauseScreen::show(const std::vector<std::string>& shownLines) {
  root->hidden = false;
  lines = shownLines;
  if (items.size() != lines.size()) {
    for (auto& old : items) old->removeFromParent();
    items.clear();
    for (std::size_t i = 0; i < lines.size(); ++i) {
      items.push_back(HUDNodes::centredLabel());
      root->addChild(items.back());
    }
    // New labels have no place yet, so the last known view size is applied again.
    layout(size);
  }
  mark();
  // The weapon discs may have changed since the help was placed.
  placeHelp();
}

void PauseScreen::layout(glm::dvec2 viewSize) {
  size = viewSize;
  const double w = size.x, h = size.y;
  backdrop->size = size;
  heading->position = {w / 2, 0.72 * h};
  // Lines go downward 64 apart as y falls: in a view 800 high the first is at 432 and the second
  // at 368.
  for (std::size_t i = 0; i < items.size(); ++i) items[i]->position = {w / 2, 0.54 * h - 64.0 * static_cast<double>(i)};
  placeHelp();
}

void PauseScreen::select(int line) {
  cursor.index = line;
  mark();
}

void PauseScreen::mark() {
  // Both lengths are checked because select() can call this before show() has filled either list.
  for (std::size_t i = 0; i < items.size() && i < lines.size(); ++i) {
    if (static_cast<int>(i) == cursor.index)
      items[i]->setText(HUD::styled("▶ " + lines[i] + " ◀", 44, OverlayColor(HUD::gold), -6));
    else
      items[i]->setText(HUD::styled(lines[i], 38, OverlayColor(HUD::white), -6));
  }
}

MenuStep PauseScreen::take(const InputFrame& f) {
  MenuStep step;
  step.moves = cursor.step(f, static_cast<int>(lines.size()));
  if (step.moves > 0) mark();
  // The cursor has already moved, so a confirm in the same frame takes the new line. Leaving comes
  // first: with both pressed, nothing is chosen.
  if (f.pausePressed || f.backPressed)
    step.left = true;
  else if (f.confirmPressed)
    step.chosen = cursor.index;
  return step;
}

void PauseScreen::setStyle(VoiceStyle style) {
  // helpStyle starts empty, so the first call goes through. Text given straight to setHelp() does
  // not touch it and stays until the family changes.
  if (helpStyle == style) return;
  helpStyle = style;
  setHelp(helpText(style));
}

void PauseScreen::setHelp(const std::string& text) {
  help->setText(HUD::styled(text, 22, OverlayColor(HUD::white, 0.9), 0));
  // The place depends on the text's bounds, so it is worked out after the text is set.
  placeHelp();
}

void PauseScreen::placeHelp() {
  help->position = {HUDNodes::leftOf(*weapons, size.x / 2, help->contentBounds()), 0.13 * size.y};
}
