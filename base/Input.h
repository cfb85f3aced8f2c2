#pragma once
// The one place where keyboard, mouse, scripted keys and the game controller become the game's
// abstract input. The app loop records raw events (each recording takes `lock` for its change
// only); once per sub-step of a rendered frame the game calls poll(), which takes what was
// recorded and gives one InputFrame. Everything downstream reads only InputFrames.

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "base/InputScript.h"
#include "base/VoiceStyle.h"

// One frame of the game's input.
struct InputFrame {
  glm::vec2 move{0.0f};      // length at most 1
  glm::vec2 camRate{0.0f};   // radians per second (yaw, pitch)
  glm::vec2 camDelta{0.0f};  // radians from the mouse drag
  float zoom = 0.0f;
  bool jumpHeld = false;
  bool jumpPressed = false;
  bool attackPressed = false;
  bool weaponPressed = false;
  bool weaponHeld = false;
  int switchWeapon = 0;
  std::optional<int> pickWeapon;  // 0-4
  bool pausePressed = false;
  bool confirmPressed = false;
  bool backPressed = false;
  bool upPressed = false;
  bool downPressed = false;
  bool leftPressed = false;
  bool rightPressed = false;
  // Like the four directions above, without W, A, S and D, so typing a name moves no focus.
  bool navUp = false;
  bool navDown = false;
  bool navLeft = false;
  bool navRight = false;
  bool returnPressed = false;
  bool aboutPressed = false;  // F1
  bool padPressed = false;    // any button of the controller
  bool anyPressed = false;
  std::string typed;
  bool erase = false;
  std::vector<glm::dvec2> clicks;  // view coordinates

  // The held controls only, as later sub-steps of a frame see live input: each press counts once.
  InputFrame heldOnly() const {
    InputFrame f;
    f.move = move;
    f.camRate = camRate;
    f.jumpHeld = jumpHeld;
    f.weaponHeld = weaponHeld;
    return f;
  }
};

// What Input reads of a game controller with the extended gamepad profile; sticks have y up.
struct PadReading {
  glm::vec2 leftStick{0.0f};
  glm::vec2 rightStick{0.0f};
  glm::vec2 dpad{0.0f};  // each axis -1, 0 or 1
  bool a = false, b = false, x = false, y = false, menu = false;
  bool leftTrigger = false, rightTrigger = false;  // past the press threshold
  bool leftShoulder = false, rightShoulder = false;
  bool playStation = false;  // a DualSense or DualShock controller
};

// The controller side Input reads: the current controller, else the first connected one.
class PadSource {
public:
  virtual ~PadSource() = default;
  // None when no controller is connected or it has no extended gamepad profile.
  virtual std::optional<PadReading> read() = 0;
};

class Input {
public:
  // Virtual key codes.
  struct Key {
    static constexpr std::uint16_t a = 0, s = 1, d = 2, f = 3, q = 12, w = 13, e = 14, r = 15;
    static constexpr std::uint16_t one = 18, two = 19, three = 20, four = 21, five = 23;
    static constexpr std::uint16_t p = 35, returnKey = 36, l = 37, j = 38, k = 40, tab = 48;
    static constexpr std::uint16_t space = 49, erase = 51, escape = 53, leftShift = 56, rightShift = 60;
    static constexpr std::uint16_t keypadEnter = 76, f1 = 122, left = 123, right = 124, down = 125, up = 126;
    static constexpr std::uint16_t digits[5] = {one, two, three, four, five};
  };

  // Without a pad source the game runs on keyboard and mouse alone.
  explicit Input(std::shared_ptr<PadSource> pads = nullptr);

  // Recording, from the app loop.
  void keyDown(std::uint16_t code, bool isRepeat);
  void keyUp(std::uint16_t code);
  // Text from the keyboard layout or the input method, whatever key made it; only letters,
  // digits and spaces are kept.
  void textTyped(const std::string& text);
  // Only for the two Shift keys (56, 60).
  void shiftChanged(std::uint16_t code, bool on);
  void click(glm::dvec2 point);
  // A drag with the right or middle button; a left drag records nothing beyond its click.
  void drag(glm::vec2 delta);
  // precise: trackpad-style deltas.
  void scrolled(double deltaY, bool precise);
  // The application lost the focus: nothing stays held.
  void focusLost();

  // Controller presence, from the pad registry's observers.
  void padConnected();
  void padDisconnected(bool anyLeft);

  // Once per sub-step of a rendered frame: the first takes the presses, clicks and text recorded
  // since the last frame, the others see what is still held and the script at their own time.
  InputFrame poll(double dt);

  // The button family to show and speak.
  VoiceStyle padStyle();
  // The family shown whatever is connected (the pad switch's), none to follow the last input.
  std::optional<VoiceStyle> forcedStyle;

  // Scripted keys count exactly like real ones from the next poll on.
  void setScript(std::optional<InputScript> s) { script = std::move(s); }
  bool usingGamepad() const { return usingPad.load(); }
  // Whether the game takes typed text now (a name being typed); the app turns the keyboard's
  // text on and off to match.
  void wantText(bool wanted) { textWanted.store(wanted); }
  bool wantsText() const { return textWanted.load(); }

  std::mutex lock;

private:
  bool edge(bool now, const std::string& name);

  // Guarded by lock.
  std::set<std::uint16_t> down;
  std::set<std::uint16_t> pressed;
  std::vector<glm::dvec2> clickPoints;
  std::string typedText;
  glm::vec2 mouse{0.0f};
  float scroll = 0.0f;

  // Touched only by poll.
  std::map<std::string, bool> prevPad;
  std::optional<InputScript> script;
  double time = 0.0;

  std::atomic<bool> usingPad{false};
  std::atomic<bool> textWanted{false};
  std::shared_ptr<PadSource> pads;
};
