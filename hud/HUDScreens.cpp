// The menu layers: the title, the pause menu and the controller screen.

#include <algorithm>
#include <array>
#include <cmath>

#include "hud/Glyphs.h"
#include "hud/HUD.h"
#include "hud/HUDNodes.h"
#include "hud/PadArt.h"
#include "hud/PadTester.h"

using eng::OverlayAction;
using eng::OverlayColor;
using eng::OverlayNode;
using HUDNodes::centredLabel;

namespace {

constexpr std::uint32_t gold = 0xFFC12E;
constexpr std::uint32_t white = 0xFFFFFF;
// Six colours for the six letters of the logo word; `lettered` starts again at the first for a
// longer one.
constexpr std::array<std::uint32_t, 6> logoColors{0xFF7A2F, 0xFFC12E, 0x4CC9F0, 0xF72585, 0x80ED99, 0xB388EB};

// One round lasts 0.12 + 0.18 + 0.7 = 1 second. The node rests at 1.05 through the wait, so the
// next dip starts from there.
OverlayAction pressOnceASecond() {
  return OverlayAction::repeatForever(OverlayAction::sequence(
      {OverlayAction::scaleTo(0.85, 0.12), OverlayAction::scaleTo(1.05, 0.18), OverlayAction::wait(0.7)}));
}

const char* prompt(VoiceStyle style) {
  switch (style) {
    case VoiceStyle::ps: return "Apretá ✕ para jugar";
    case VoiceStyle::xbox: return "Apretá A para jugar";
    case VoiceStyle::teclado: break;
  }
  return "Apretá ESPACIO para jugar";
}

const char* linkText(PadLink link) {
  switch (link) {
    case PadLink::cable: return "🔌 Por cable";
    case PadLink::bluetooth: return "📶 Por Bluetooth";
    case PadLink::unknown: break;
  }
  return "Conectado";
}

// Joins what `buildControl` draws from the screen into one string, so that `showControl` can tell
// by one comparison whether to rebuild. Whatever new `ControlScreen` value gets drawn must be
// added here too, or its change will not show.
std::string controlKey(const HUD::ControlScreen& screen) {
  const auto& info = screen.info;
  std::string key = info ? info->name : "-";
  key += '|';
  key += info ? linkText(info->link) : "-";
  key += '|';
  // A level of 0.5 gives 50; -100 stands for no reading, which a level from 0 to 1 cannot give.
  key += HUDNodes::decimal(info && info->battery ? static_cast<int>(*info->battery * 100.0f) : -100);
  key += info && info->charging ? "|true|" : "|false|";
  for (const auto& item : screen.items) {
    key += item;
    // The line break keeps the items apart: without it "ab", "c" and "a", "bc" would give the same
    // key.
    key += '\n';
  }
  key += '|';
  key += HUDNodes::decimal(screen.selected);
  key += screen.bluetooth ? "|true|" : "|false|";
  key += info ? rawValue(info->style) : "-";
  return key;
}

std::string statusLine(const PadInfo& info) {
  std::string line = info.name + "   " + linkText(info.link);
  if (info.battery) {
    const float level = *info.battery;
    line += "   ";
    // The low battery sign needs a level under 0.15 and no charger; at 0.1 while charging the full
    // one stays.
    line += level < 0.15f && !info.charging ? "🪫" : "🔋";
    line += " " + HUDNodes::decimal(static_cast<int>(std::lround(level * 100.0f))) + " %";
    if (info.charging) line += " ⚡";
  }
  return line;
}

}  // namespace

eng::StyledText HUD::lettered(const std::string& letters, double size, double stroke) {
  eng::StyledText word;
  // Cuts byte by byte, so the letters must be plain ASCII: an accented letter in UTF-8 would be
  // split in two.
  for (std::size_t i = 0; i < letters.size(); ++i)
    word += styled(letters.substr(i, 1), size, OverlayColor(logoColors[i % logoColors.size()]), stroke);
  return word;
}

// Makes the nodes without places. `layoutScreens` and `showTitle` find them by these names, and
// the prompt has no words until `showTitle` knows the family.
void HUD::buildTitle() {
  auto logo = centredLabel();
  logo->name = "logo";
  logo->setText(lettered("DOVIDU", 150, -7));
  auto sub = centredLabel();
  sub->name = "sub";
  sub->setText(styled("Mundos de Doviduina", 40, OverlayColor(white), -6));
  auto promptLabel = centredLabel();
  promptLabel->name = "prompt";
  promptLabel->run(OverlayAction::repeatForever(
      OverlayAction::sequence({OverlayAction::fadeAlphaTo(0.35, 0.7), OverlayAction::fadeAlphaTo(1, 0.7)})));
  for (auto& n : {logo, sub, promptLabel}) title->addChild(n);
}

// The logo, sub, prompt and ptitle nodes must exist by now, as they are used unchecked. With y up
// and a height of 800, the logo stands at 496, the sub at 396 and the prompt at 160.
void HUD::layoutScreens() {
  const double w = scene->size().x, h = scene->size().y;
  title->childNamed("logo")->position = {w / 2, 0.62 * h};
  title->childNamed("sub")->position = {w / 2, 0.62 * h - 100};
  title->childNamed("prompt")->position = {w / 2, 0.2 * h};
  // Checked, unlike the others, because the button is made by `showTitle` and may not be there
  // yet.
  if (auto button = title->childNamed("promptButton")) button->position = {w / 2, 0.2 * h - 70};
  pause->childNamed("ptitle")->position = {w / 2, 0.72 * h};
  for (std::size_t i = 0; i < pauseItems.size(); ++i)
    pauseItems[i]->position = {w / 2, 0.54 * h - 64.0 * static_cast<double>(i)};
  placePauseHelp();
}

// The pause help keeps clear of the weapon discs, which show through the backdrop: when it would
// reach them it moves left.
void HUD::placePauseHelp() {
  pauseHelp->position = {leftOfWeapons(scene->size().x / 2, pauseHelp->contentBounds()), 0.13 * scene->size().y};
}

void HUD::showTitle(bool show, VoiceStyle style) {
  title->hidden = !show;
  play->hidden = show;
  if (!show) return;
  auto promptLabel = std::static_pointer_cast<eng::LabelNode>(title->childNamed("prompt"));
  promptLabel->setText(styled(prompt(style), 34, OverlayColor(white), -6));
  // The glyph depends on the family, so the old one goes first; otherwise two would lie over each
  // other under the same name.
  if (auto old = title->childNamed("promptButton")) old->removeFromParent();
  auto button = Glyphs::button(Cue::Button::jump, style, 64);
  button->name = "promptButton";
  // The same 70 points below the prompt as in `layoutScreens`, since no layout runs here.
  button->position = promptLabel->position - glm::dvec2(0, 70);
  button->run(pressOnceASecond());
  title->addChild(button);
}

void HUD::showPause(const std::optional<std::vector<std::string>>& items, int selected, const std::string& help) {
  if (!items) {
    pause->hidden = true;
    return;
  }
  pause->hidden = false;
  // A change in the number of lines makes new labels, and these need `layout` to get their places.
  // With the same number the labels stay and just take new words below.
  if (pauseItems.size() != items->size()) {
    for (auto& old : pauseItems) old->removeFromParent();
    pauseItems.clear();
    for (std::size_t i = 0; i < items->size(); ++i) {
      pauseItems.push_back(centredLabel());
      pause->addChild(pauseItems.back());
    }
    layout();
  }
  for (std::size_t i = 0; i < items->size(); ++i) {
    const std::string& item = (*items)[i];
    // A `selected` outside the list leaves every line plain.
    if (static_cast<int>(i) == selected)
      pauseItems[i]->setText(styled("▶ " + item + " ◀", 44, OverlayColor(gold), -6));
    else
      pauseItems[i]->setText(styled(item, 38, OverlayColor(white), -6));
  }
  // The words go in before the placing, which measures the help's box.
  pauseHelp->setText(styled(help, 22, OverlayColor(white, 0.9), 0));
  placePauseHelp();
}

void HUD::showControl(const std::optional<ControlScreen>& screen, const std::optional<LivePad>& pad) {
  if (!screen) {
    control->hidden = true;
    tester.reset();
    // A real key holds at least its bars, so the empty one matches none and the next showing
    // rebuilds the screen, its tester included.
    lastControl.clear();
    controlNotice->removeAllActions();
    controlNotice->alpha = 0;
    return;
  }
  control->hidden = false;
  std::string key = controlKey(*screen);
  if (key != lastControl) {
    lastControl = std::move(key);
    buildControl(*screen);
  }
  // There is no tester while the pairing help is up, so live input then leaves the picture alone.
  if (tester) tester->update(pad);
}

void HUD::popControlNotice(const std::string& text) {
  controlNotice->setText(styled(text, 24, OverlayColor(0xFFB3C6), 0));
  // Stops an earlier notice's fade, which would otherwise go on dimming the new words; the four
  // seconds start afresh.
  controlNotice->removeAllActions();
  controlNotice->alpha = 1;
  controlNotice->run(OverlayAction::sequence({OverlayAction::wait(3.5), OverlayAction::fadeOut(0.5)}));
}

void HUD::buildControl(const ControlScreen& screen) {
  const double w = scene->size().x, h = scene->size().y;
  // Walks a copy of the list, since removing a child changes the original.
  for (auto child : std::vector<OverlayNode::Ptr>(control->children()))
    if (child != controlBG) child->removeFromParent();

  auto heading = centredLabel();
  heading->setText(styled("🎮 CONTROL", 60, OverlayColor(gold), -7));
  heading->position = {w / 2, 0.9 * h};
  control->addChild(heading);

  const auto& info = screen.info;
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
  control->addChild(picture);
  tester = picture;

  // The status line stands 30 points under the picture's lower edge, whichever picture was chosen.
  const double y = fraction * h - picture->bottom() - 30;
  auto line = centredLabel();
  line->position = {0.32 * w, y};
  if (!info) {
    picture->alpha = 0.35;
    line->setText(styled("No hay ningún joystick conectado", 32, OverlayColor(0xFFB3C6), 0));
  } else {
    line->setText(styled(statusLine(*info), 30, OverlayColor(white), 0));
  }
  control->addChild(line);

  if (screen.bluetooth || !info) {
    picture->light({"home", "create"});
    // Dropping the tester keeps `showControl` from updating the picture, so the two buttons lit
    // above stay lit. The picture itself remains as a child of `control`.
    tester.reset();
    const char* pairing = info && info->style == VoiceStyle::xbox ? "el de emparejar (arriba)" : "Create";
    const std::string text =
        std::string("🔌  Por cable: enchufalo a la compu con un cable USB-C, y listo.\n\n") +
        "📶  Por Bluetooth: desenchufalo y mantené apretados el botón PS y el botón " + pairing + " " +
        "hasta que la luz titile. Después, en la compu: Configuración → Bluetooth → el joystick → Conectar.\n" +
        "Si ya se conectó alguna vez, alcanza con apretar el botón PS.";
    auto helpText = centredLabel();
    // Centred at 0.32 of the width, the text reaches 0.6 at most, short of the menu's column at
    // 0.64.
    helpText->setMaxWidth(0.56 * w);
    helpText->setText(styled(text, 20, OverlayColor(white, 0.92), 0));
    // Centred 92 below the line above it, or lower when its lines would reach that line.
    const double below = line->frame().minY() - 8 - helpText->frame().height() / 2;
    // With y up the smaller value is the lower place: for y = 300, a line bottom at 285 and a help
    // 160 tall, 285 - 8 - 80 = 197 wins over 208.
    helpText->position = {0.32 * w, std::min(y - 92, below)};
    control->addChild(helpText);
  }

  for (std::size_t i = 0; i < screen.items.size(); ++i) {
    auto item = centredLabel(eng::LabelAlignH::left);
    if (static_cast<int>(i) == screen.selected)
      item->setText(styled("▶ " + screen.items[i], 32, OverlayColor(gold), -5));
    else
      item->setText(styled(screen.items[i], 28, OverlayColor(white), -5));
    item->position = {0.64 * w, 0.7 * h - 60.0 * static_cast<double>(i)};
    control->addChild(item);
  }
  // Below the last line, within the menu's column; it lives on through the rebuilds.
  controlNotice->setMaxWidth(0.33 * w);
  // With three items and a height of 800 the last line is at 440 and the notice at 360.
  controlNotice->position = {0.64 * w, 0.7 * h - 60.0 * static_cast<double>(screen.items.size()) - 20};
  control->addChild(controlNotice);

  auto footer = centredLabel();
  footer->setText(styled("Cada botón que se aprieta se ilumina en la pantalla  ·  Para volver: OPTIONS o ESC", 20,
                         OverlayColor(white, 0.8), 0));
  footer->position = {w / 2, 22};
  control->addChild(footer);
}
