#include "guide/Coach.h"

void Coach::play(Scene s, std::function<void()> action) {
  scene = s;
  done = std::move(action);
}

void Coach::finishScene() {
  if (!scene) return;
  scene.reset();
  // The action may start another scene.
  auto action = std::move(done);
  done = nullptr;
  if (action) action();
}
