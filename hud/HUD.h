#pragma once
// The flat layer over the 3D view: counters, hearts, weapon box, message, notice, banner, timer,
// fade, the hint box and cue, and the screens over play (title, pause menu, controller screen,
// About), each a class of its own that the game shows and hides. The game calls its setters once
// a frame on the loop's thread; each costs a comparison when nothing changed. The scene's size is
// set by the window loop on the same thread between frames, so a layout never runs inside a setter.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/NoticeQueue.h"
#include "base/Weapon.h"
#include "engine/overlay/LabelNode.h"
#include "engine/overlay/ShapeNode.h"
#include "engine/overlay/SpriteNode.h"
#include "engine/overlay/StyledText.h"
#include "base/VoiceStyle.h"
#include "hud/AboutPanel.h"
#include "hud/ControlScreen.h"
#include "base/Cue.h"
#include "hud/HUDScene.h"
#include "hud/PauseScreen.h"
#include "hud/TitleScreen.h"

class HUD {
public:
  // Outline colour of every HUD text, icon and disc.
  static constexpr std::uint32_t ink = 0x2B1A3D;
  // The headings' and the chosen lines' gold, and the texts' white.
  static constexpr std::uint32_t gold = 0xFFC12E;
  static constexpr std::uint32_t white = 0xFFFFFF;

  HUD();
  ~HUD();
  HUD(const HUD&) = delete;
  HUD& operator=(const HUD&) = delete;

  // The one text style: the rounded heavy face in a colour, outlined in ink by a stroke width
  // in percent of the size (negative: filled and outlined; 0: no outline).
  static eng::StyledText styled(const std::string& text, double size, eng::OverlayColor color, double stroke);
  // The game's name with each letter in the logo's colours.
  static eng::StyledText lettered(const std::string& letters, double size, double stroke);

  void layout();
  void popMessage(const std::string& text, std::uint32_t color);
  // A longer-lived, smaller line on a dark plate of its own as the scene behind it may be any
  // colour: what went wrong outside play. Drawn over every screen, seven seconds each (its last
  // half second fading: time for a parent to read a sentence through), one after
  // another in the order they came through `notices` (the same words as the ones shown or
  // waiting are not queued again). Over play it stands on the message's line: a message of play
  // takes it down for its own time, and it comes back after the message; a waiting one waits for
  // the message too, while a new one takes the message down.
  void popNotice(const std::string& text);
  // Per frame: notices that others put in `notices` come up.
  void showNotices();
  // The words of the game's last picture, as it ends: up at once in the notice's place over
  // whatever is shown, the message taken down, for as long as the window stays.
  void showLast(const std::string& words);
  // How long a notice stays whole before it fades.
  static constexpr double noticeHold = 6.5;
  // The one queue of notices; the game hands in its save's, so that both go through one.
  std::shared_ptr<NoticeQueue> notices = std::make_shared<NoticeQueue>();
  // Per frame: whether notices stand beside the workshop's panel (it is up), on the side it leaves
  // free. Title, pause menu, controller screen and About are known to the HUD itself.
  void noticesBesideWorkshop(bool shown);
  void showBanner(const std::string& title, const std::string& subtitle);
  // Takes the banner down at once, for the menus that leave play.
  void hideBanner();
  // Takes the message down at once, for the screens that leave play; a notice waiting for it
  // comes up.
  void hideMessage();
  void setStats(std::int64_t coins, const std::string& friends, int hearts);
  void setWeapons(const std::vector<Weapon>& owned, Weapon current, VoiceStyle style);
  void setStars(int count, int of);
  void setTimer(std::optional<float> seconds);
  void setFade(double alpha);
  void showPlay(bool show);
  // Per frame: the hint text and the button cue, none when there is nothing to tell.
  void setHint(const std::optional<std::string>& text, float dt);
  void setCue(const std::optional<Cue>& cue, VoiceStyle style, float dt);
  // Shows or hides the title with the prompt of a family; the in-game layer the other way.
  void showTitle(bool show, VoiceStyle style);
  // Per frame: the family of the device in use, which the screens' prompts and help name; they
  // change only when it does.
  void setStyle(VoiceStyle style);

  // The counters in the upper left and the hearts in the upper right.
  struct Counters {
    std::shared_ptr<eng::ShapeNode> coinIcon;
    std::shared_ptr<eng::LabelNode> coinLabel;
    eng::OverlayNode::Ptr friendIcon;
    std::shared_ptr<eng::LabelNode> friendLabel;
    std::shared_ptr<eng::ShapeNode> starIcon;
    std::shared_ptr<eng::LabelNode> starLabel;
    std::vector<std::shared_ptr<eng::LabelNode>> hearts;
  };
  // The world's name and line on arrival.
  struct Banner {
    eng::OverlayNode::Ptr node;
    std::shared_ptr<eng::LabelNode> title;
    std::shared_ptr<eng::LabelNode> sub;
  };
  struct HintBox {
    eng::OverlayNode::Ptr node;
    std::shared_ptr<eng::ShapeNode> box;
    std::shared_ptr<eng::LabelNode> label;
    float alpha = 0.0f;
    std::optional<std::string> text;  // shown, or fading out
  };
  struct CueBox {
    eng::OverlayNode::Ptr node;
    std::string key;  // what it was built from; empty when none shows
    float alpha = 0.0f;
    double tall = 140.0;
  };
  struct Timer {
    std::shared_ptr<eng::LabelNode> label;
    int shown = -1;  // the whole seconds shown, -1 for none
  };
  struct WeaponBox {
    eng::OverlayNode::Ptr node = eng::OverlayNode::make();
    std::string key;  // what it was built from
  };

  std::shared_ptr<HUDScene> scene;
  eng::OverlayNode::Ptr play;  // the in-game layer: counters, hearts and weapons
  Counters counters;
  Banner banner;
  HintBox hint;
  CueBox cue;
  std::shared_ptr<eng::LabelNode> message;
  std::shared_ptr<eng::LabelNode> notice;
  std::shared_ptr<eng::ShapeNode> noticePlate;  // a child of notice, beneath its text
  Timer timer;
  std::shared_ptr<eng::SpriteNode> fade;
  WeaponBox weapons;
  TitleScreen title;
  PauseScreen pause{weapons.node};  // its help keeps clear of the weapon discs
  ControlScreen control;
  AboutPanel about;

private:
  // Points between the hint box and the doll at the normal camera distance: the cue's height at most.
  static constexpr double cueRoom = 140.0;
  // The widest a notice's line runs before it wraps: within the narrowest window.
  static constexpr double noticeWidth = 1000.0;
  // The share of the height where the notice's plate stands in play, just above the doll's head
  // at the normal camera distance; a second line rises towards the banner.
  static constexpr double noticeFloor = 0.6;
  // Over the other screens it hangs from the top, below the challenge timer's line and clear of
  // the counters and hearts in the corners; beside the workshop's panel it hangs below the
  // workshop's title.
  static constexpr double noticeTop = 90.0;
  static constexpr double noticeCorners = 200.0;
  static constexpr double noticeBelowWorkshopTitle = 110.0;
  // On the controller screen, whose heading holds the top, it stands in the corner below the menu,
  // just above the footer.
  static constexpr double noticeAboveFooter = 48.0;
  // Where the notice stands: over play, hanging from the top of a screen, beside the workshop,
  // below the controller screen's menu.
  enum class NoticeSpot { play, top, workshop, control };
  NoticeSpot noticeSpot = NoticeSpot::play;
  bool besideWorkshop = false;
  std::string shownNotice;      // the words of the notice up, or last up
  std::size_t noticesSeen = 0;  // how many notices had come when the last new one was shown
  std::int64_t lastCoins = -1;
  std::string lastFriends;
  int lastHearts = -1;
  int lastStars = -1;

  bool noticeUp() const;
  NoticeSpot spotNow() const;
  // Puts the notice where the screen now shown leaves room, its text wrapped to that room.
  void placeNotice();
  // The next waiting notice comes up, where the line is free.
  void nextNotice();
  // New notices came: one comes up at once unless one is up, taking a message down.
  void newNotices();
  void atEnd(eng::OverlayNode& node);
  double cueScale() const;
  void placeCue();
  void placeHint();
  void buildWeapons(const std::vector<Weapon>& owned, Weapon current, VoiceStyle style, bool pop);
  void buildCue(const Cue& cue, VoiceStyle style);
  std::string weaponKey_;  // reused so that an unchanged box costs no allocation
};
