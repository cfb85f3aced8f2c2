#pragma once
// The flat layer over the 3D view: counters, hearts, weapon box, message, notice, banner, timer,
// fade, and the containers of the hint box, cue, title, pause menu and controller screen. The
// game calls its setters once a frame on the loop's thread; each costs a comparison when nothing
// changed. The scene's size is set by the window loop on the same thread between frames, so a
// layout never runs inside a setter.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/NoticeQueue.h"
#include "core/Weapon.h"
#include "engine/overlay/LabelNode.h"
#include "engine/overlay/ShapeNode.h"
#include "engine/overlay/SpriteNode.h"
#include "engine/overlay/StyledText.h"
#include "guide/VoiceStyle.h"
#include "hud/AboutPanel.h"
#include "hud/Cue.h"
#include "hud/HUDScene.h"
#include "hud/PadInfo.h"
#include "hud/PadView.h"

class HUD {
public:
  // Outline colour of every HUD text, icon and disc.
  static constexpr std::uint32_t ink = 0x2B1A3D;

  HUD();
  ~HUD();
  HUD(const HUD&) = delete;
  HUD& operator=(const HUD&) = delete;

  // What the controller screen shows, made by the game every frame of its control state.
  struct ControlScreen {
    std::optional<PadInfo> info;  // none without a controller
    std::vector<std::string> items;
    int selected = 0;
    bool bluetooth = false;  // the pairing help, with the picture's pairing buttons lit
  };

  // The one text style: the rounded heavy face in a colour, outlined in ink by a stroke width
  // in percent of the size (negative: filled and outlined; 0: no outline).
  static eng::StyledText styled(const std::string& text, double size, eng::OverlayColor color, double stroke);
  // The game's name with each letter in the logo's colours.
  static eng::StyledText lettered(const std::string& letters, double size, double stroke);

  void layout();
  void popMessage(const std::string& text, std::uint32_t color);
  // A longer-lived, smaller line on a dark plate of its own as the scene behind it may be any
  // colour: what went wrong outside play. Drawn over every screen, five seconds each, one after
  // another in the order they came through `notices` (the same words as the ones shown or
  // waiting are not queued again). Over play it stands on the message's line: a message of play
  // takes it down for its own time, and it comes back after the message; a waiting one waits for
  // the message too, while a new one takes the message down.
  void popNotice(const std::string& text);
  // Per frame: notices that others put in `notices` come up.
  void showNotices();
  // The one queue of notices; the game hands in its save's, so that both go through one.
  std::shared_ptr<NoticeQueue> notices = std::make_shared<NoticeQueue>();
  // Per frame: whether the workshop's panel is up, so that a notice keeps to the side it leaves
  // free. Title, pause menu, controller screen and About are known to the HUD itself.
  void showWorkshop(bool shown);
  void showBanner(const std::string& title, const std::string& subtitle);
  // Takes the banner down at once, for the menus that leave play.
  void hideBanner();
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
  // Per frame: the pause menu's lines (none hides it), the selected one and a help text.
  void showPause(const std::optional<std::vector<std::string>>& items, int selected, const std::string& help);
  // Per frame: the controller screen (none hides it); the live picture follows the controller.
  void showControl(const std::optional<ControlScreen>& screen, const std::optional<LivePad>& pad);
  // A short word on the controller screen, below its menu, for a few seconds; leaving the
  // screen takes it down.
  void popControlNotice(const std::string& text);

  std::shared_ptr<HUDScene> scene;
  eng::OverlayNode::Ptr play;
  std::shared_ptr<eng::ShapeNode> coinIcon;
  std::shared_ptr<eng::LabelNode> coinLabel;
  eng::OverlayNode::Ptr friendIcon;
  std::shared_ptr<eng::LabelNode> friendLabel;
  std::shared_ptr<eng::ShapeNode> starIcon;
  std::shared_ptr<eng::LabelNode> starLabel;
  int lastStars = -1;
  std::vector<std::shared_ptr<eng::LabelNode>> hearts;
  eng::OverlayNode::Ptr banner;
  std::shared_ptr<eng::LabelNode> bannerTitle;
  std::shared_ptr<eng::LabelNode> bannerSub;
  eng::OverlayNode::Ptr hintNode;
  std::shared_ptr<eng::ShapeNode> hintBox;
  std::shared_ptr<eng::LabelNode> hintLabel;
  std::shared_ptr<eng::LabelNode> message;
  std::shared_ptr<eng::LabelNode> notice;
  std::shared_ptr<eng::ShapeNode> noticePlate;  // a child of notice, beneath its text
  std::shared_ptr<eng::LabelNode> timerLabel;
  std::shared_ptr<eng::SpriteNode> fade;
  eng::OverlayNode::Ptr title;
  std::shared_ptr<eng::SpriteNode> titleBG;
  eng::OverlayNode::Ptr pause;
  std::shared_ptr<eng::SpriteNode> pauseBG;
  std::vector<std::shared_ptr<eng::LabelNode>> pauseItems;
  std::shared_ptr<eng::LabelNode> pauseHelp;
  eng::OverlayNode::Ptr weaponBox;
  std::string lastWeapons;
  eng::OverlayNode::Ptr control;
  std::shared_ptr<eng::SpriteNode> controlBG;
  std::shared_ptr<eng::LabelNode> controlNotice;
  AboutPanel about;
  std::shared_ptr<PadView> tester;  // the picture fed the live controller; none while the pairing help shows
  std::string lastControl;
  eng::OverlayNode::Ptr cueNode;
  std::string lastCue;
  float cueAlpha = 0.0f;
  double cueTall = 140.0;
  std::int64_t lastCoins = -1;
  std::string lastFriends;
  int lastHearts = -1;
  int lastTimer = -1;
  std::optional<std::string> lastHint;
  float hintAlpha = 0.0f;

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
  bool workshopShown = false;
  std::string shownNotice;      // the words of the notice up, or last up
  std::size_t noticesSeen = 0;  // how many notices had come when the last new one was shown
  // Points kept between the hint box or the pause help and the weapon discs.
  static constexpr double weaponGap = 12.0;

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
  void placePauseHelp();
  // Where content of that box (in its own coordinates) stands: at x, or further left where it
  // would reach the weapon discs.
  double leftOfWeapons(double x, const eng::OverlayRect& box) const;
  void buildWeapons(const std::vector<Weapon>& owned, Weapon current, VoiceStyle style, bool pop);
  void buildCue(const Cue& cue, VoiceStyle style);
  void buildTitle();
  void layoutScreens();
  void buildControl(const ControlScreen& screen);
  std::string weaponKey_;  // reused so that an unchanged box costs no allocation
};
