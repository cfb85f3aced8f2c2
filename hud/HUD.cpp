/*
 * Keeps the display over the game: counters, weapons, banner, timer, message and a queue of
 * notices, with the title, pause, control and about screens in the same scene. The counter, weapon
 * and timer setters compare with what was last shown and touch their nodes only on a change. A
 * message and a notice share one line during play, and their timed actions end in atEnd(), which
 * lets the next waiting notice start. spotNow() derives the notice's place from the open screens,
 * and layout() places the nodes from the scene's size, first in the constructor and then at each
 * resize.
 */
#include "hud/HUD.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "base/Geo.h"
#include "hud/Glyphs.h"
#include "hud/HUDNodes.h"
#include "hud/Outlines.h"
#include "hud/TextPlate.h"

using eng::LabelAlignH;
using eng::LabelAlignV;
using eng::LabelNode;
using eng::OverlayAction;
using eng::OverlayColor;
using eng::OverlayNode;
using eng::ShapeNode;
using HUDNodes::centredLabel;
using HUDNodes::decimal;
using HUDNodes::inked;
using Outlines::circle;

namespace {

constexpr std::uint32_t heartRed = 0xFF3D5A;
constexpr std::uint32_t timerBlue = 0x8FD3FF;
constexpr int heartCount = 3;
// The notice's text size, and how far its plate reaches beyond its text.
constexpr double noticeSize = 30;
constexpr double noticeMarginX = 26, noticeMarginY = 12;

eng::OverlayNode::Ptr weaponDisc(Weapon w, double radius, double alpha, double line, double iconSize) {
  auto disc = inked(circle({0, 0}, radius), OverlayColor(color(w), alpha), line);
  auto glyph = centredLabel();
  glyph->setText(HUD::styled(std::string(icon(w)), iconSize, OverlayColor(HUD::white), 0));
  disc->addChild(glyph);
  return disc;
}

}  // namespace

eng::StyledText HUD::styled(const std::string& text, double size, OverlayColor color, double stroke) {
  return eng::TextRun{text, size, color, stroke, OverlayColor(ink)};
}

HUD::HUD() {
  scene = std::make_shared<HUDScene>(glm::dvec2(1280, 800));

  // Counters, hearts and weapons hang from this node, so showPlay() and showTitle() hide them
  // together; the banner, hint, message and timer are children of the scene and do not follow it.
  play = OverlayNode::make();
  counters.coinIcon = inked(circle({0, 0}, 17), OverlayColor(gold), 3.5);
  counters.coinIcon->addChild(inked(Geo::starPath(5, 9, 4), OverlayColor(0xFFF1A8), 0));
  counters.starIcon = inked(Geo::starPath(5, 19, 8.5), OverlayColor(gold), 3.5);
  counters.coinLabel = centredLabel(LabelAlignH::left);
  counters.friendLabel = centredLabel(LabelAlignH::left);
  counters.starLabel = centredLabel(LabelAlignH::left);
  counters.friendIcon = OverlayNode::make();
  counters.friendIcon->addChild(inked(circle({0, 0}, 17), OverlayColor(0xFF7A2F), 3.5));
  for (const double x : {-6.0, 6.0}) {
    auto eye = inked(Outlines::ellipse({0, 0}, 8, 11), OverlayColor(white), 0);
    eye->position = {x, 3};
    auto pupil = inked(circle({0, 0}, 2.6), OverlayColor(ink), 0);
    pupil->position = {0, -1};
    eye->addChild(pupil);
    counters.friendIcon->addChild(eye);
  }
  for (auto& n : std::initializer_list<OverlayNode::Ptr>{counters.coinIcon, counters.starIcon, counters.coinLabel,
                                                         counters.friendLabel, counters.starLabel, counters.friendIcon})
    play->addChild(n);
  for (int i = 0; i < heartCount; ++i) {
    counters.hearts.push_back(centredLabel());
    play->addChild(counters.hearts.back());
  }

  banner.node = OverlayNode::make();
  banner.title = centredLabel();
  banner.sub = centredLabel();
  banner.sub->position = {0, -46};
  banner.node->addChild(banner.title);
  banner.node->addChild(banner.sub);
  banner.node->alpha = 0;

  hint.node = OverlayNode::make();
  hint.box = ShapeNode::make();
  hint.box->setFill(OverlayColor(ink, 0.86));
  hint.box->setStroke(OverlayColor(white, 0.25));
  hint.box->setLineWidth(2);
  hint.label = centredLabel();
  hint.label->setMaxWidth(760);
  hint.node->addChild(hint.box);
  hint.node->addChild(hint.label);
  hint.node->alpha = 0;

  cue.node = OverlayNode::make();
  cue.node->alpha = 0;
  message = centredLabel();
  message->alpha = 0;
  notice = LabelNode::make();
  notice->alpha = 0;
  // Over every screen and over the travel fade.
  notice->zPosition = 110;
  noticePlate = TextPlate::under(*notice);
  timer.label = centredLabel();

  play->addChild(weapons.node);

  fade = HUDNodes::backdrop(OverlayColor(0x000000));
  fade->alpha = 0;
  fade->zPosition = 100;

  for (auto& n :
       std::initializer_list<OverlayNode::Ptr>{play, banner.node, hint.node, cue.node, message, notice, timer.label,
                                               title.root, pause.root, control.root, about.root, fade})
    scene->addChild(n);

  scene->onResize = [this] { layout(); };
  layout();
}

// The scene is shared and can outlive this object, and its callback holds this, so the callback
// has to go first.
HUD::~HUD() { scene->onResize = nullptr; }

void HUD::layout() {
  const glm::dvec2 size = scene->size();
  const double w = size.x, h = size.y;
  counters.coinIcon->position = {46, h - 44};
  counters.coinLabel->position = {72, h - 44};
  counters.friendIcon->position = {46, h - 92};
  counters.friendLabel->position = {72, h - 92};
  counters.starIcon->position = {46, h - 140};
  counters.starLabel->position = {72, h - 140};
  const auto n = static_cast<double>(counters.hearts.size());
  // Counted back from the right edge: in a view 1280 wide three hearts stand at 1134, 1184 and
  // 1234.
  for (std::size_t i = 0; i < counters.hearts.size(); ++i)
    counters.hearts[i]->position = {w - 46 - 50 * (n - 1 - static_cast<double>(i)), h - 46};
  weapons.node->position = {w - 100, 82};
  banner.node->position = {w / 2, h - 120};
  placeHint();
  placeCue();
  message->position = {w / 2, 0.64 * h};
  placeNotice();
  timer.label->position = {w / 2, h - 52};
  fade->size = size;
  title.layout(size);
  pause.layout(size);
  control.layout(size);
  about.layout(size);
}

void HUD::popMessage(const std::string& text, std::uint32_t color) {
  message->setText(styled(text, 56, OverlayColor(color), -7));
  // A notice on the message's line steps aside for the message and comes back whole after it.
  if (spotNow() == NoticeSpot::play && noticeUp()) {
    // Clearing the notice's actions also drops the atEnd() that would have called over(), so
    // putBack() settles the queue instead.
    notices->putBack();
    notice->removeAllActions();
    notice->alpha = 0;
  }
  message->removeAllActions();
  message->setScale(0.3);
  message->alpha = 1;
  message->run(OverlayAction::sequence({OverlayAction::scaleTo(1, 0.28).easedOut(), OverlayAction::wait(1.4),
                                        OverlayAction::fadeOut(0.4),
                                        OverlayAction::custom(0, [this](OverlayNode& node, double) { atEnd(node); })}));
}

// Where the notice or the message is done, the line is free for the next waiting notice.
void HUD::atEnd(OverlayNode& node) {
  // This is called from the last step of the node's own sequence, which may still count as a
  // running action. Without clearing it, noticeUp() or the message check in nextNotice() could
  // find the line busy and the queue would stop.
  node.removeAllActions();
  if (&node == notice.get()) notices->over();
  nextNotice();
}

bool HUD::noticeUp() const { return notice->alpha > 0 || notice->hasActions(); }

void HUD::popNotice(const std::string& text) {
  notices->push(text);
  showNotices();
}

void HUD::showNotices() {
  if (notices->added() != noticesSeen) newNotices();
}

void HUD::newNotices() {
  // Marked as seen even when a notice is up: the new one then waits in the queue, and atEnd()
  // brings it on when its turn comes.
  noticesSeen = notices->added();
  if (noticeUp()) return;
  // What it says comes before a message of play.
  message->removeAllActions();
  message->alpha = 0;
  nextNotice();
}

void HUD::nextNotice() {
  if (noticeUp()) return;
  // Where the screen now shown is play (a pause just closed), a message there goes first.
  if (spotNow() == NoticeSpot::play && (message->alpha > 0 || message->hasActions())) return;
  auto words = notices->next();
  if (!words) return;
  shownNotice = std::move(*words);
  placeNotice();
  notice->alpha = 1;
  notice->run(OverlayAction::sequence({OverlayAction::wait(noticeHold), OverlayAction::fadeOut(0.5),
                                       OverlayAction::custom(0, [this](OverlayNode& node, double) { atEnd(node); })}));
}

// No action is started to end it, so noticeUp() stays true and nextNotice() does not replace it;
// the words remain until something else takes them down.
void HUD::showLast(const std::string& words) {
  message->removeAllActions();
  message->alpha = 0;
  notice->removeAllActions();
  shownNotice = words;
  placeNotice();
  notice->alpha = 1;
}

void HUD::noticesBesideWorkshop(bool shown) {
  besideWorkshop = shown;
  // spotNow() looks at the other screens too, so this call also moves the notice when the pause or
  // the title has opened or closed since it was placed, even if the flag is unchanged.
  if (spotNow() != noticeSpot) placeNotice();
}

// The first match wins: the workshop before the screens, then the control screen unless the about
// panel is open as well, which sends the notice to the top.
HUD::NoticeSpot HUD::spotNow() const {
  if (besideWorkshop) return NoticeSpot::workshop;
  if (control.shown() && !about.shown()) return NoticeSpot::control;
  const bool screen = title.shown() || pause.shown() || about.shown();
  return screen ? NoticeSpot::top : NoticeSpot::play;
}

void HUD::placeNotice() {
  const glm::dvec2 size = scene->size();
  noticeSpot = spotNow();
  double width = noticeWidth;
  switch (noticeSpot) {
    case NoticeSpot::play:
      notice->setAlignment(LabelAlignH::center, LabelAlignV::bottom);
      // Positions are for the text; the margin is added so that the plate, which reaches 12
      // further, ends at the wanted line. Bottom alignment lets a longer notice grow upwards from
      // there, top alignment downwards.
      notice->position = {size.x / 2, noticeFloor * size.y + noticeMarginY};
      break;
    case NoticeSpot::top:
      width = std::min(width, size.x - 2 * noticeCorners);
      notice->setAlignment(LabelAlignH::center, LabelAlignV::top);
      notice->position = {size.x / 2, size.y - noticeTop - noticeMarginY};
      break;
    case NoticeSpot::workshop:
      // The column left of the panel, which starts at 0.48 of the width.
      width = 0.44 * size.x - 2 * noticeMarginX;
      notice->setAlignment(LabelAlignH::center, LabelAlignV::top);
      notice->position = {0.235 * size.x, size.y - noticeBelowWorkshopTitle - noticeMarginY};
      break;
    case NoticeSpot::control:
      // The menu's column, from 0.6 of the width to the edge.
      width = std::min(width, 0.4 * size.x - 2 * noticeMarginX - 16);
      notice->setAlignment(LabelAlignH::center, LabelAlignV::bottom);
      notice->position = {0.8 * size.x, noticeAboveFooter + noticeMarginY};
      break;
  }
  notice->setMaxWidth(width);
  if (!shownNotice.empty())
    TextPlate::write(*notice, *noticePlate, shownNotice, noticeSize, scene->pixelScale(),
                     {noticeMarginX, noticeMarginY}, 20);
}

void HUD::hideBanner() {
  if (banner.node->alpha == 0 && !banner.node->hasActions()) return;
  banner.node->removeAllActions();
  banner.node->alpha = 0;
}

void HUD::hideMessage() {
  if (message->alpha == 0 && !message->hasActions()) return;
  message->removeAllActions();
  message->alpha = 0;
  // Clearing the actions also dropped the atEnd() that would have let the next notice in, so it is
  // asked for here. With no message up the early return is enough, as no message was holding the
  // line.
  nextNotice();
}

void HUD::showBanner(const std::string& titleText, const std::string& subtitle) {
  banner.title->setText(styled(titleText, 58, OverlayColor(gold), -7));
  banner.sub->setText(styled(subtitle, 28, OverlayColor(white), -6));
  banner.node->removeAllActions();
  banner.node->alpha = 0;
  banner.node->run(
      OverlayAction::sequence({OverlayAction::fadeIn(0.4), OverlayAction::wait(2.8), OverlayAction::fadeOut(0.6)}));
}

void HUD::setStats(std::int64_t coins, const std::string& friends, int heartsLeft) {
  if (coins != lastCoins) {
    lastCoins = coins;
    counters.coinLabel->setText(styled(decimal(coins), 38, OverlayColor(white), -6));
    counters.coinIcon->removeAllActions();
    counters.coinIcon->setScale(1.25);
    counters.coinIcon->run(OverlayAction::scaleTo(1, 0.15));
  }
  if (friends != lastFriends) {
    lastFriends = friends;
    counters.friendLabel->setText(styled(friends, 34, OverlayColor(white), -6));
  }
  if (heartsLeft != lastHearts) {
    lastHearts = heartsLeft;
    for (std::size_t i = 0; i < counters.hearts.size(); ++i) {
      // Two hearts left fill the first two and grey the third; zero or less greys them all, and
      // more than heartCount fills them all.
      const bool full = static_cast<int>(i) < heartsLeft;
      counters.hearts[i]->setText(styled("♥", 48, full ? OverlayColor(heartRed) : OverlayColor(0x6B6478, 0.6), -6));
    }
  }
}

void HUD::setWeapons(const std::vector<Weapon>& owned, Weapon current, VoiceStyle style) {
  weaponKey_.clear();
  for (std::size_t i = 0; i < owned.size(); ++i) {
    if (i > 0) weaponKey_ += ',';
    weaponKey_ += rawValue(owned[i]);
  }
  weaponKey_ += '|';
  weaponKey_ += rawValue(current);
  weaponKey_ += '|';
  weaponKey_ += rawValue(style);
  if (weaponKey_ == weapons.key) return;

  // The key reads owned|current|style, so the name between two bars can only match the middle
  // field. The disc pops when the weapon in hand changed, but not on the first build, nor when
  // only the owned list or the family did.
  std::string mark = "|";
  mark += rawValue(current);
  mark += '|';
  const bool pop = !weapons.key.empty() && weapons.key.find(mark) == std::string::npos;
  weapons.key = weaponKey_;
  weapons.node->removeAllChildren();
  if (owned.size() >= 2) buildWeapons(owned, current, style, pop);
  placeHint();
  pause.placeHelp();
}

void HUD::buildWeapons(const std::vector<Weapon>& owned, Weapon current, VoiceStyle style, bool pop) {
  auto big = weaponDisc(current, 42, 1.0, 4, 44);
  weapons.node->addChild(big);
  auto name = centredLabel();
  name->setText(styled(std::string(label(current)), 22, OverlayColor(white), -6));
  name->position = {0, -58};
  weapons.node->addChild(name);

  auto use = Glyphs::button(Cue::Button::weapon, style, 34);
  use->position = {38, 34};
  weapons.node->addChild(use);
  auto swap = Glyphs::button(Cue::Button::switchWeapon, style, 30);
  swap->position = {-20, 72};
  weapons.node->addChild(swap);

  // Counts only the discs drawn, so leaving out the current weapon makes no gap: the others stand
  // at -84, -142, -200 and on to the left.
  int k = 0;
  for (const Weapon w : owned) {
    if (w == current) continue;
    auto other = weaponDisc(w, 25, 0.75, 3, 26);
    other->position = {-84.0 - 58.0 * k, -4};
    weapons.node->addChild(other);
    ++k;
  }
  if (pop) {
    big->setScale(1.3);
    big->run(OverlayAction::scaleTo(1, 0.18));
  }
}

void HUD::setStars(int count, int of) {
  if (count == lastStars) return;
  lastStars = count;
  counters.starLabel->setText(styled(decimal(count) + "/" + decimal(of), 34, OverlayColor(white), -6));
}

void HUD::setTimer(std::optional<float> seconds) {
  if (!seconds) {
    // -1 stands for no timer; it cannot clash with a shown time, which is never below 0.
    if (timer.shown != -1) {
      timer.label->setText({});
      timer.shown = -1;
    }
    return;
  }
  // Clamped so that any float, however wild, becomes a whole number safely.
  const float up = std::ceil(std::clamp(*seconds, -1.0e6f, 1.0e6f));
  // Rounding up means 0 appears only once the time is out: 4.2 shows 5 in red, 5.3 shows 6 in
  // blue. A NaN passes through the clamp and becomes 0 here, and -3.2 gives s = -3, which shows 0.
  const int s = std::isnan(up) ? 0 : static_cast<int>(up);
  const int shown = std::max(s, 0);
  if (shown == timer.shown) return;
  timer.shown = shown;
  timer.label->setText(styled("⏱ " + decimal(shown), 52, OverlayColor(s <= 5 ? heartRed : timerBlue), -7));
}

void HUD::setFade(double alpha) { fade->alpha = alpha; }

void HUD::showPlay(bool show) { play->hidden = !show; }

void HUD::showTitle(bool show, VoiceStyle style) {
  // Leaving the title shows play again, even if showPlay(false) was called before.
  play->hidden = show;
  if (show)
    title.show(style);
  else
    title.hide();
}

// The control screen is not told, since it takes its family from the PadInfo given to follow();
// the weapons get theirs through setWeapons().
void HUD::setStyle(VoiceStyle style) {
  title.setStyle(style);
  pause.setStyle(style);
  about.setStyle(style);
}

eng::StyledText HUD::lettered(const std::string& letters, double size, double stroke) {
  static constexpr std::array<std::uint32_t, 6> logoColors{0xFF7A2F, 0xFFC12E, 0x4CC9F0, 0xF72585, 0x80ED99, 0xB388EB};
  eng::StyledText word;
  // Each byte becomes a run of its own, so letters has to be plain ASCII. The six colours repeat:
  // the seventh letter has the colour of the first.
  for (std::size_t i = 0; i < letters.size(); ++i)
    word += styled(letters.substr(i, 1), size, OverlayColor(logoColors[i % logoColors.size()]), stroke);
  return word;
}
