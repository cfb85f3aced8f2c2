/*
 * Collects raw events under a lock and turns them into one InputFrame per poll(). Held keys live
 * in down and stay until released; pressed, clicks, text and mouse movement pile up and are
 * emptied by the next poll(). That call then applies the script, maps the keys, and merges the
 * controller on top. usingPad remembers which device acted last, for padStyle().
 */
#include "base/Input.h"

#include <glm/geometric.hpp>
#include <unicode/uchar.h>
#include <unicode/utf8.h>

namespace {

// Names only take letters, digits and spaces; anything else typed is dropped whole.
bool typeable(const std::string& text) {
  if (text.empty()) return false;
  const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
  const int32_t length = static_cast<int32_t>(text.size());
  int32_t i = 0;
  while (i < length) {
    UChar32 c;
    // Steps i over a whole UTF-8 character and gives a negative c for malformed bytes.
    U8_NEXT(bytes, i, length, c);
    if (c < 0) return false;
    if (c != 0x20 && !u_isalpha(c) && !u_isdigit(c)) return false;
  }
  return true;
}

// Beyond the limit the stick is passed on unscaled: a length of 0.19 gives 0, while 0.25 stays
// 0.25.
glm::vec2 deadZone(glm::vec2 stick) { return glm::length(stick) < 0.2f ? glm::vec2(0.0f) : stick; }

}  // namespace

Input::Input(std::shared_ptr<PadSource> pads) : pads(std::move(pads)) {}

void Input::keyDown(std::uint16_t code, bool isRepeat) {
  std::lock_guard guard(lock);
  // Repeats are ignored, or holding a key would fire its press action again and again.
  if (!isRepeat) {
    down.insert(code);
    pressed.insert(code);
  } else if (code == Key::erase) {
    pressed.insert(code);  // holding Delete keeps erasing
  }
}

void Input::textTyped(const std::string& text) {
  if (!typeable(text)) return;
  std::lock_guard guard(lock);
  typedText += text;
}

void Input::keyUp(std::uint16_t code) {
  std::lock_guard guard(lock);
  // pressed is left alone, so a key tapped and released between two polls still counts as a press.
  down.erase(code);
}

void Input::shiftChanged(std::uint16_t code, bool on) {
  std::lock_guard guard(lock);
  if (on) {
    down.insert(code);
    pressed.insert(code);
  } else {
    down.erase(code);
  }
}

void Input::click(glm::dvec2 point) {
  std::lock_guard guard(lock);
  clickPoints.push_back(point);
}

void Input::drag(glm::vec2 delta) {
  std::lock_guard guard(lock);
  mouse += delta;
}

void Input::scrolled(double deltaY, bool precise) {
  const double amount = deltaY * (precise ? 0.06 : 1.0);
  std::lock_guard guard(lock);
  scroll += static_cast<float>(amount);
}

void Input::focusLost() {
  std::lock_guard guard(lock);
  // The releases may go to another window, so held keys would otherwise stick. Presses already
  // recorded still reach the next poll().
  down.clear();
}

void Input::padConnected() { usingPad.store(true); }

void Input::padDisconnected(bool anyLeft) {
  if (!anyLeft) usingPad.store(false);
}

// Fires on the change from up to down. An unknown name starts as up, so a button already held at
// its first check fires once. Each name needs its own button and one call per reading, since the
// call stores the new state.
bool Input::edge(bool now, const std::string& name) {
  bool& before = prevPad[name];
  const bool fired = now && !before;
  before = now;
  return fired;
}

InputFrame Input::poll(double dt) {
  std::set<std::uint16_t> held, hit;
  std::vector<glm::dvec2> clicks;
  std::string typed;
  glm::vec2 drag{0.0f};
  float wheel = 0.0f;
  {
    // Copies the held keys but takes the rest, leaving it empty for the next call. The mapping
    // below works on these local copies, so recording is blocked only for this short block.
    std::lock_guard guard(lock);
    held = down;
    hit.swap(pressed);
    clicks.swap(clickPoints);
    typed.swap(typedText);
    drag = mouse;
    mouse = glm::vec2(0.0f);
    wheel = scroll;
    scroll = 0.0f;
  }

  time += dt;
  // Runs after the copy and before the mapping, so scripted keys pass through the same rules as
  // real ones.
  if (script) script->apply(time, held, hit);

  auto isHeld = [&](std::uint16_t k) { return held.count(k) > 0; };
  auto isHit = [&](std::uint16_t k) { return hit.count(k) > 0; };
  auto axis = [](bool plus, bool minus) { return (plus ? 1.0f : 0.0f) - (minus ? 1.0f : 0.0f); };

  InputFrame f;
  // Opposite keys cancel out: A and D together give 0.
  f.move = glm::vec2(axis(isHeld(Key::d), isHeld(Key::a)), axis(isHeld(Key::w), isHeld(Key::s)));
  f.camRate = glm::vec2(axis(isHeld(Key::right) || isHeld(Key::e), isHeld(Key::left) || isHeld(Key::q)) * 2.2f,
                        axis(isHeld(Key::up), isHeld(Key::down)) * 0.9f);
  f.jumpHeld = isHeld(Key::space);
  f.jumpPressed = isHit(Key::space);
  f.attackPressed = isHit(Key::j) || isHit(Key::leftShift) || isHit(Key::rightShift) || !clicks.empty();
  f.weaponPressed = isHit(Key::k) || isHit(Key::f);
  f.weaponHeld = isHeld(Key::k) || isHeld(Key::f);
  f.switchWeapon = (isHit(Key::tab) || isHit(Key::r) || isHit(Key::l)) ? 1 : 0;
  // With several digits hit in one poll, the highest slot wins.
  for (int i = 0; i < 5; ++i)
    if (isHit(Key::digits[i])) f.pickWeapon = i;
  f.pausePressed = isHit(Key::escape) || isHit(Key::p);
  f.confirmPressed = isHit(Key::returnKey) || isHit(Key::keypadEnter) || isHit(Key::space);
  f.backPressed = isHit(Key::escape);
  f.navUp = isHit(Key::up);
  f.navDown = isHit(Key::down);
  f.navLeft = isHit(Key::left);
  f.navRight = isHit(Key::right);
  f.upPressed = f.navUp || isHit(Key::w);
  f.downPressed = f.navDown || isHit(Key::s);
  f.leftPressed = f.navLeft || isHit(Key::a);
  f.rightPressed = f.navRight || isHit(Key::d);
  f.returnPressed = isHit(Key::returnKey) || isHit(Key::keypadEnter);
  f.aboutPressed = isHit(Key::f1);
  f.anyPressed = !hit.empty() || !clicks.empty();

  // Only keys switch back to the keyboard here; clicks and drags do not. A controller action
  // further down can switch it again in the same poll.
  if (!hit.empty() || !held.empty()) usingPad.store(false);

  if (std::optional<PadReading> pad = pads ? pads->read() : std::nullopt) {
    const glm::vec2 leftStick = deadZone(pad->leftStick);
    const glm::vec2 rightStick = deadZone(pad->rightStick);
    // The d-pad replaces the stick while pressed; the two are not added.
    const glm::vec2 padMove = pad->dpad != glm::vec2(0.0f) ? pad->dpad : leftStick;
    f.move += padMove;
    f.camRate += rightStick * glm::vec2(2.6f, 1.1f);

    // Y and the left trigger count as one button: pressing one while the other is held makes no
    // new press.
    const bool weaponButton = pad->y || pad->leftTrigger;
    // Menu steps need a firm push of 0.6, well past the dead zone, so light steering does not move
    // the focus.
    const bool up = pad->dpad.y > 0.0f || pad->leftStick.y > 0.6f;
    const bool dn = pad->dpad.y < 0.0f || pad->leftStick.y < -0.6f;
    const bool lf = pad->dpad.x < 0.0f || pad->leftStick.x < -0.6f;
    const bool rg = pad->dpad.x > 0.0f || pad->leftStick.x > 0.6f;

    // Every edge is taken into a local first. Calling edge() inside the || chains below would skip
    // it whenever the keyboard had already set the flag, leaving a stale state that fires later.
    const bool eA = edge(pad->a, "a");
    const bool eB = edge(pad->b, "b");
    const bool eX = edge(pad->x, "x");
    const bool eY = edge(weaponButton, "y");
    const bool eMenu = edge(pad->menu, "menu");
    const bool eRT = edge(pad->rightTrigger, "rt");
    const bool eL1 = edge(pad->leftShoulder, "l1");
    const bool eR1 = edge(pad->rightShoulder, "r1");
    const bool eUp = edge(up, "up");
    const bool eDn = edge(dn, "dn");
    const bool eLf = edge(lf, "lf");
    const bool eRg = edge(rg, "rg");

    f.jumpHeld = f.jumpHeld || pad->a;
    f.jumpPressed = f.jumpPressed || eA;
    f.attackPressed = f.attackPressed || eX || eB || eRT;
    f.weaponPressed = f.weaponPressed || eY;
    f.weaponHeld = f.weaponHeld || weaponButton;
    // The right shoulder wins over the left, and either one overrides the keyboard's choice.
    if (eR1)
      f.switchWeapon = 1;
    else if (eL1)
      f.switchWeapon = -1;
    f.pausePressed = f.pausePressed || eMenu;
    f.confirmPressed = f.confirmPressed || eA;
    f.backPressed = f.backPressed || eB;
    f.upPressed = f.upPressed || eUp;
    f.downPressed = f.downPressed || eDn;
    f.leftPressed = f.leftPressed || eLf;
    f.rightPressed = f.rightPressed || eRg;
    f.navUp = f.navUp || eUp;
    f.navDown = f.navDown || eDn;
    f.navLeft = f.navLeft || eLf;
    f.navRight = f.navRight || eRg;
    // Direction edges are left out, so moving a stick or the d-pad does not count as pressing a
    // button.
    const bool buttonEdge = eA || eB || eX || eY || eMenu || eRT || eL1 || eR1;
    f.anyPressed = f.anyPressed || buttonEdge;
    f.padPressed = buttonEdge;
    if (buttonEdge || padMove != glm::vec2(0.0f) || rightStick != glm::vec2(0.0f)) usingPad.store(true);
  }

  const float length = glm::length(f.move);
  // Evens out diagonals and summed devices: W with D gives (1, 1), cut to about (0.71, 0.71).
  // Shorter vectors stay as they are, so a half-tilted stick keeps its half speed.
  if (length > 1.0f) f.move /= length;

  f.camDelta = drag * glm::vec2(0.006f, -0.004f);
  f.zoom = wheel * 0.15f;
  f.typed = std::move(typed);
  f.clicks = std::move(clicks);
  // Also true for repeats of a held Delete key, which keyDown() lets through.
  f.erase = isHit(Key::erase);
  return f;
}

// A forced style wins, then the last device used. The controller is read afresh, so one that has
// gone falls back to the keyboard style, and one that is not a PlayStation model shows as xbox.
VoiceStyle Input::padStyle() {
  if (forcedStyle) return *forcedStyle;
  if (!usingPad.load()) return VoiceStyle::teclado;
  const std::optional<PadReading> pad = pads ? pads->read() : std::nullopt;
  if (!pad) return VoiceStyle::teclado;
  return pad->playStation ? VoiceStyle::ps : VoiceStyle::xbox;
}
