#pragma once
// Fixture for the weapon tests: the play world on a floor with the player standing at the
// origin facing +z, its save in a fresh temporary folder, and a target actor that records the
// blows it receives.

#include <vector>

#include "actors/Actor.h"
#include "base/Input.h"
#include "tests/core/PlayWorld.h"
#include "tests/game/GameRun.h"

namespace weapons {

using namespace play;

struct Received {
  Blow blow;
  glm::vec3 from;
};

class Dummy final : public Actor, public Target {
public:
  explicit Dummy(glm::vec3 at, float radius = 0.5f, bool takes = true) : at(at), radius(radius), takes(takes) {}
  glm::vec3 aim() const override { return at; }
  float aimRadius() const override { return radius; }
  bool aimable() const override { return canAim; }
  bool struck(Blow blow, glm::vec3 from, ActorServices&) override {
    blows.push_back({blow, from});
    return takes;
  }

  glm::vec3 at;
  float radius;
  bool takes;
  bool canAim = true;
  std::vector<Received> blows;
};

class WeaponWorld : public PlayWorld {
public:
  WeaponWorld() : folder(gamerun::freshFolder()) {
    gamerun::saveIn(game, folder);
    floor();
    stand({0.0f, 0.0f, 0.0f});
    sound->played.clear();
  }
  ~WeaponWorld() { std::filesystem::remove_all(folder); }
  SaveData onDisk() const { return gamerun::savedAt(folder / "partida.json"); }

  std::shared_ptr<Dummy> dummy(glm::vec3 at, float radius = 0.5f, bool takes = true) {
    auto d = std::make_shared<Dummy>(at, radius, takes);
    add(d);
    return d;
  }

  void arm(std::vector<Weapon> owned, Weapon current) {
    player.gear.owned = std::move(owned);
    player.gear.current = current;
  }

  template <class T>
  std::vector<std::shared_ptr<T>> actorsOf() const {
    std::vector<std::shared_ptr<T>> found;
    for (const auto& a : game.level->actors)
      if (auto t = std::dynamic_pointer_cast<T>(a)) found.push_back(t);
    return found;
  }

  std::filesystem::path folder;
};

inline InputFrame pressWeapon() {
  InputFrame f;
  f.weaponPressed = true;
  f.weaponHeld = true;
  return f;
}

inline InputFrame holdWeapon() {
  InputFrame f;
  f.weaponHeld = true;
  return f;
}

}  // namespace weapons
