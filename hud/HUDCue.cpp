// The hint box and the button cue: both fade towards their target each frame and are rebuilt
// only when what they show changes.

#include <algorithm>
#include <cmath>

#include "base/Geo.h"
#include "base/Math.h"
#include "hud/Glyphs.h"
#include "hud/HUD.h"
#include "hud/HUDNodes.h"
#include "hud/Outlines.h"

using eng::OverlayAction;
using eng::OverlayColor;
using eng::OverlayNode;

namespace {

float eased(float value, float target, float rate, float dt) { return value + (target - value) * math::ease(rate, dt); }

struct Item {
  OverlayNode::Ptr node;
  double width;
};

// A coin turning on its axis.
OverlayNode::Ptr turningCoin() {
  auto coin = HUDNodes::inked(Outlines::circle({0, 0}, 32), OverlayColor(0xFFC12E), 4);
  coin->addChild(HUDNodes::inked(Geo::starPath(5, 17, 7.5), OverlayColor(0xFFF1A8), 0));
  coin->run(OverlayAction::repeatForever(OverlayAction::sequence(
      {OverlayAction::scaleXTo(0.2, 0.35), OverlayAction::scaleXTo(1, 0.35), OverlayAction::wait(0.6)})));
  return coin;
}

}  // namespace

void HUD::setHint(const std::optional<std::string>& text, float dt) {
  float target = 0.0f;
  if (text) {
    target = 1.0f;
    if (text != hint.text) {
      hint.text = text;
      hint.label->setText(styled(*text, 26, OverlayColor(white), 0));
      const eng::OverlayRect around = hint.label->frame().outset(26, 16);
      hint.box->setPath(Outlines::rounded(around.origin, around.size, 20));
      placeHint();
    }
  }
  hint.alpha = eased(hint.alpha, target, 10.0f, dt);
  hint.node->alpha = hint.alpha;
  if (!text && hint.alpha < 0.02f) hint.text.reset();
}

void HUD::setCue(const std::optional<Cue>& wanted, VoiceStyle style, float dt) {
  float target = 0.0f, rate = 6.0f;
  if (wanted) {
    std::string key = wanted->icon.value_or("");
    key += '|';
    key += wanted->button ? rawValue(*wanted->button) : "-";
    key += wanted->hold ? "|true|" : "|false|";
    key += rawValue(style);
    if (key != cue.key) {
      cue.key = std::move(key);
      buildCue(*wanted, style);
    }
    target = 1.0f;
    rate = 12.0f;
  }
  cue.alpha = eased(cue.alpha, target, rate, dt);
  // The About panel's card ends above the cue's lower edge: the cue stays off while it shows.
  cue.node->alpha = about.shown() ? 0.0f : cue.alpha;
  if (!wanted && cue.alpha < 0.02f) cue.key.clear();
}

void HUD::buildCue(const Cue& shown, VoiceStyle style) {
  cue.node->removeAllChildren();
  std::vector<Item> items;
  if (shown.icon) {
    if (*shown.icon == "coin") {
      items.push_back({turningCoin(), 84});
    } else {
      auto l = HUDNodes::centredLabel();
      l->setText(styled(*shown.icon, 68, OverlayColor(white), 0));
      items.push_back({l, std::max(84.0, l->accumulatedFrame().width())});
    }
  }
  if (shown.button) {
    const Cue::Button b = *shown.button;
    double glyphSize = 74;
    if (style != VoiceStyle::teclado) {
      auto picture = Glyphs::pad(b, style, 190);
      const double width = std::max(picture->accumulatedFrame().width() + 10, 200.0);
      items.push_back({picture, width});
      glyphSize = 70;
    }
    auto holder = OverlayNode::make();
    auto glyph = Glyphs::button(b, style, glyphSize);
    holder->addChild(glyph);
    if (shown.hold) {
      holder->addChild(Glyphs::holdRing(0.68 * glyphSize));
      glyph->run(OverlayAction::repeatForever(OverlayAction::sequence(
          {OverlayAction::scaleTo(0.88, 0.15), OverlayAction::wait(1.05), OverlayAction::scaleTo(1, 0.25)})));
    } else {
      glyph->run(OverlayAction::repeatForever(OverlayAction::sequence(
          {OverlayAction::scaleTo(0.85, 0.12), OverlayAction::scaleTo(1.05, 0.18), OverlayAction::wait(0.7)})));
    }
    double factor = 1.5;
    if (b == Cue::Button::jump && style == VoiceStyle::teclado)
      factor = 2.8;
    else if (b == Cue::Button::switchWeapon)
      factor = 2.3;
    // A key group (the arrows, W A S D) or a wide key's outline runs past a single key's place.
    items.push_back({holder, std::max(factor * glyphSize, holder->accumulatedFrame().width())});
  }

  double content = 0, tallest = 0;
  for (const Item& item : items) {
    content += item.width;
    tallest = std::max(tallest, item.node->accumulatedFrame().height());
  }
  if (!items.empty()) content += 18.0 * static_cast<double>(items.size() - 1);
  const double height = std::max(tallest + 30, 140.0);

  auto panel = eng::ShapeNode::make(Outlines::rounded({-content / 2 - 22, -height / 2}, {content + 44, height}, 30));
  panel->setFill(OverlayColor(ink, 0.9));
  panel->setStroke(OverlayColor(white, 0.3));
  panel->setLineWidth(3);
  cue.node->addChild(panel);

  cue.tall = height;
  placeCue();

  double x = -content / 2;
  for (const Item& item : items) {
    item.node->position = {x + item.width / 2, 0};
    cue.node->addChild(item.node);
    x += item.width + 18;
  }
  const double fit = cueScale();
  cue.node->setScale(0.6 * fit);
  cue.node->run(OverlayAction::scaleTo(fit, 0.22).easedOut(), "pop");
}

// The cue stands between the hint box and the doll: a panel taller than the room there (a
// controller picture) is shown smaller, so that it never covers the doll.
double HUD::cueScale() const { return std::min(cue.tall, cueRoom) / cue.tall; }

void HUD::placeCue() {
  const double shown = cue.tall * cueScale();
  cue.node->position = {scene->size().x / 2, std::max(shown / 2 + 150, 196.0)};
}

// The hint box keeps clear of the weapon discs: when it would reach them it moves left.
void HUD::placeHint() {
  hint.node->position = {HUDNodes::leftOf(*weapons.node, scene->size().x / 2, hint.box->frame()), 86};
}
