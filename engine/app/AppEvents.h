#pragma once
#include <string>

#include <glm/glm.hpp>

#include "engine/draw/Image.h"
#include "engine/overlay/DrawList.h"
#include "engine/scene/Scene.h"

namespace eng {

// Keys are named by their USB HID keyboard usage (position on the keyboard, not the letter it
// types): 4 is A, 30 is the 1 of the number row, 225 and 229 the two Shift keys.
namespace KeyUsage {
constexpr int a = 4, f = 9, h = 11, m = 16, q = 20;
constexpr int f11 = 68;
constexpr int leftShift = 225, rightShift = 229;
}  // namespace KeyUsage

struct KeyEvent {
  int usage = 0;
  bool repeat = false;
};

// What the delegate hands the app to draw in one frame; every pointer may be null.
struct FrameContent {
  const Scene* scene = nullptr;
  const Node* pointOfView = nullptr;
  const OverlayDrawList* overlay = nullptr;
  bool showsStatistics = false;
};

// The application's side of the loop. Everything is called on the main thread, between frames
// or inside frame().
class AppDelegate {
public:
  virtual ~AppDelegate() = default;
  // Once per frame with the renderer's time in seconds (monotonic); fills what to draw.
  virtual void frame(double time, FrameContent& content) = 0;
  // A key pressed without Ctrl (keys pressed with Ctrl go to the app's shortcuts only).
  virtual void keyDown(const KeyEvent&) {}
  // Every key release, also of keys pressed with Ctrl.
  virtual void keyUp(int /*usage*/) {}
  // Text that the keyboard layout or the input method made (composed and dead-key letters
  // included), while the app wants text; it comes on its own, apart from the keys pressed.
  virtual void textTyped(const std::string& /*text*/) {}
  // A left click in view points, origin bottom left.
  virtual void leftClick(glm::dvec2 /*point*/) {}
  // Motion with the right or another non-left button held, in points (y grows downwards).
  virtual void drag(glm::vec2 /*delta*/) {}
  // Vertical scroll; precise for trackpad-style fractional deltas, else wheel notches.
  virtual void scrolled(double /*deltaY*/, bool /*precise*/) {}
  // The window lost the keyboard focus.
  virtual void focusLost() {}
  // The app is ending (last window closed, quit shortcut, terminate()): last chance to save.
  virtual void willTerminate() {}
};

}  // namespace eng
