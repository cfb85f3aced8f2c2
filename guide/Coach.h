#pragma once
// The guide while its tutorial, help and reactions are not built: it only runs a story
// scene's done action (the scene ends as soon as it is advanced) and reacts to nothing.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/Weapon.h"
#include "core/WorldID.h"
#include "guide/Rozi.h"
#include "hud/Cue.h"

struct InputFrame;
class Game;
class Portal;

class Coach {
public:
  enum class Scene { intro, ending };

  explicit Coach(Game&) {}

  void play(Scene s, std::function<void()> done);
  void finishScene();
  void update(float, const InputFrame&) {}
  void updateScene(float) { finishScene(); }
  void arrived(std::optional<WorldID>, bool) {}
  void fell() {}
  void rescued() {}
  void completed() {}
  void weapon(Weapon) {}
  void weaponHelp(Weapon, const std::string&, bool) {}
  void friendNear(const std::string&) {}
  void portalNear(const Portal&) {}

  std::optional<Scene> scene;
  std::optional<Cue> cue;
  bool carrying = false;
  Rozi rozi;

private:
  std::function<void()> done;
};
