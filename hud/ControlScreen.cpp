/*
 * Builds the controller screen and keeps it up to date. Each frame follow() folds what the screen
 * shows into one text key; when that differs from shownKey, build() replaces the old nodes, and
 * live presses then go to the picture alone, through tester. layout() and hide() empty shownKey to
 * force a rebuild, while setLines(), select() and setPairing() only change state that the next key
 * picks up. take() moves the menu cursor over the same lines.
 */
#include "hud/ControlScreen.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "base/Input.h"
#include "hud/HUD.h"
#include "hud/HUDNodes.h"
#include "hud/PadArt.h"
#include "hud/PadTester.h"

using eng::OverlayAction;
using eng::OverlayColor;
using eng::OverlayNode;
using HUDNodes::centredLabel;

namespace {

const char* linkText(PadLink link) {
  // In the links' order: cable, Bluetooth, unknown.
  static constexpr std::array<const char*, 3> texts{"🔌 Por cable", "📶 Por Bluetooth", "Conectado"};
  return texts[static_cast<std::size_t>(link)];
}

std::string statusLine(const PadInfo& info) {
  std::string line = info.name + "   " + linkText(info.link);
  // Without a known battery level the line ends at the link. A level of 0.12 off the charger gives
  // the empty battery and 12 %; the same level while charging gives the usual battery and the
  // bolt.
  if (info.battery) {
    const float level = *info.battery;
    line += "   ";
    line += level < 0.15f && !info.charging ? "🪫" : "🔋";
    line += " " + HUDNodes::decimal(static_cast<int>(std::lround(level * 100.0f))) + " %";
    if (info.charging) line += " ⚡";
  }
  return line;
}

}  // namespace

ControlScreen::ControlScreen() {
  root->hidden = true;
  root->zPosition = 50;
  backdrop = HUDNodes::backdrop(OverlayColor(0x1B1030, 0.93));
  root->addChild(backdrop);
  // Not added to root here: build() attaches it, so a notice popped before the first build appears
  // with it.
  notice = centredLabel(eng::LabelAlignH::left);
  notice->alpha = 0;
}

void ControlScreen::show(const std::vector<std::string>& shownLines) {
  root->hidden = false;
  setLines(shownLines);
}

void ControlScreen::setLines(const std::vector<std::string>& shownLines) { lines = shownLines; }

void ControlScreen::hide() {
  root->hidden = true;
  tester.reset();
  // The picture is dropped, so the key must go too; otherwise the next follow() with unchanged
  // content would build nothing and leave tester empty.
  shownKey.clear();
  notice->removeAllActions();
  notice->alpha = 0;
}

void ControlScreen::layout(glm::dvec2 viewSize) {
  size = viewSize;
  backdrop->size = size;
  // The size is not part of the key, so only clearing it makes the next follow() place everything
  // anew.
  shownKey.clear();
}

void ControlScreen::follow(const std::optional<PadInfo>& info, const std::optional<LivePad>& pad) {
  std::string key = keyOf(info);
  if (key != shownKey) {
    shownKey = std::move(key);
    build(info);
  }
  if (tester) tester->update(pad);
}

MenuStep ControlScreen::take(const InputFrame& f) {
  MenuStep step;
  step.moves = cursor.step(f, static_cast<int>(lines.size()));
  // Leaving wins when both keys are pressed in one frame; chosen is read after the cursor has
  // stepped.
  if (f.pausePressed)
    step.left = true;
  else if (f.confirmPressed)
    step.chosen = cursor.index;
  return step;
}

void ControlScreen::popNotice(const std::string& text) {
  notice->setText(HUD::styled(text, 24, OverlayColor(0xFFB3C6), 0));
  notice->removeAllActions();
  notice->alpha = 1;
  notice->run(OverlayAction::sequence({OverlayAction::wait(3.5), OverlayAction::fadeOut(0.5)}));
}

std::string ControlScreen::keyOf(const std::optional<PadInfo>& info) const {
  std::string key = info ? info->name : "-";
  key += '|';
  key += info ? linkText(info->link) : "-";
  key += '|';
  // Whole percents keep tiny battery changes from rebuilding the screen: 0.873 and 0.879 both give
  // 87. The -100 marks an unknown level, apart from a real 0.
  key += HUDNodes::decimal(info && info->battery ? static_cast<int>(*info->battery * 100.0f) : -100);
  key += info && info->charging ? "|true|" : "|false|";
  for (const auto& item : lines) {
    key += item;
    key += '\n';
  }
  key += '|';
  key += HUDNodes::decimal(cursor.index);
  key += pairing_ ? "|true|" : "|false|";
  key += info ? rawValue(info->style) : "-";
  return key;
}

void ControlScreen::build(const std::optional<PadInfo>& info) {
  const double w = size.x, h = size.y;
  // Walks over a copy, because removing a child changes the list being walked.
  for (auto child : std::vector<OverlayNode::Ptr>(root->children()))
    if (child != backdrop) child->removeFromParent();

  auto heading = centredLabel();
  heading->setText(HUD::styled("🎮 CONTROL", 60, OverlayColor(HUD::gold), -7));
  heading->position = {w / 2, 0.9 * h};
  root->addChild(heading);

  std::shared_ptr<PadView> picture;
  double fraction = 0.6;
  // A picture that cannot be drawn (missing, or too costly) leaves the drawn tester.
  if (const double width = std::min(0.42 * w, 500.0);
      (!info || info->style == VoiceStyle::ps) && PadArt::texture(width)) {
    picture = std::make_shared<PadArt>(width, false);
    fraction = 0.58;
  } else {
    picture = std::make_shared<PadTester>(info ? info->style : VoiceStyle::ps, std::min(0.46 * w, 540.0));
  }
  picture->position = {0.32 * w, fraction * h};
  root->addChild(picture);
  tester = picture;

  const double y = fraction * h - picture->bottom() - 30;
  auto line = centredLabel();
  line->position = {0.32 * w, y};
  if (!info) {
    picture->alpha = 0.35;
    line->setText(HUD::styled("No hay ningún joystick conectado", 32, OverlayColor(0xFFB3C6), 0));
  } else {
    line->setText(HUD::styled(statusLine(*info), 30, OverlayColor(HUD::white), 0));
  }
  root->addChild(line);

  if (pairing_ || !info) {
    picture->light({"home", "create"});
    // The pairing buttons must stay lit, so tester is let go and follow() feeds no live presses to
    // this picture.
    tester.reset();
    const char* pairingButton = info && info->style == VoiceStyle::xbox ? "el de emparejar (arriba)" : "Create";
    const std::string text =
        std::string("🔌  Por cable: enchufalo a la compu con un cable USB-C, y listo.\n\n") +
        "📶  Por Bluetooth: desenchufalo y mantené apretados el botón PS y el botón " + pairingButton + " " +
        "hasta que la luz titile. Después, en la compu: Configuración → Bluetooth → el joystick → Conectar.\n" +
        "Si ya se conectó alguna vez, alcanza con apretar el botón PS.";
    auto helpText = centredLabel();
    helpText->setMaxWidth(0.56 * w);
    helpText->setText(HUD::styled(text, 20, OverlayColor(HUD::white, 0.92), 0));
    // Centred 92 below the line above it, or lower when its lines would reach that line.
    const double below = line->frame().minY() - 8 - helpText->frame().height() / 2;
    // y is up, so the smaller value is the lower place. If the line's lower edge is at y - 15, a
    // help text 160 high gives below = y - 103, which wins over y - 92; one 120 high gives y - 83,
    // and y - 92 stands.
    helpText->position = {0.32 * w, std::min(y - 92, below)};
    root->addChild(helpText);
  }

  for (std::size_t i = 0; i < lines.size(); ++i) {
    auto item = centredLabel(eng::LabelAlignH::left);
    if (static_cast<int>(i) == cursor.index)
      item->setText(HUD::styled("▶ " + lines[i], 32, OverlayColor(HUD::gold), -5));
    else
      item->setText(HUD::styled(lines[i], 28, OverlayColor(HUD::white), -5));
    // In a view 800 high the lines stand at 560, 500 and 440, and the notice after three lines at
    // 360.
    item->position = {0.64 * w, 0.7 * h - 60.0 * static_cast<double>(i)};
    root->addChild(item);
  }
  // Below the last line, within the menu's column; it lives on through the rebuilds.
  notice->setMaxWidth(0.33 * w);
  notice->position = {0.64 * w, 0.7 * h - 60.0 * static_cast<double>(lines.size()) - 20};
  root->addChild(notice);

  auto footer = centredLabel();
  footer->setText(HUD::styled("Cada botón que se aprieta se ilumina en la pantalla  ·  Para volver: OPTIONS o ESC", 20,
                              OverlayColor(HUD::white, 0.8), 0));
  footer->position = {w / 2, 22};
  root->addChild(footer);
}
