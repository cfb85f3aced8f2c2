#pragma once
// A round gate on a disc that leads to another world. Unlocked, it shows a glowing swirl with a
// white star and walking in starts the travel; locked, it is grey with a padlock, pushes the
// player back out with a thud and explains what opens it. A hub portal opens by itself once
// enough friends are rescued. A sign names the target, with a star when it was completed.

#include <cstdint>
#include <optional>
#include <string>

#include <glm/vec3.hpp>

#include "actors/Actor.h"
#include "base/WorldID.h"

class Portal : public Actor {
public:
  // With lockedHint set the portal never opens by itself; required below 1 never opens by count.
  Portal(glm::vec3 pos, WorldID target, std::string title, std::uint32_t color, int required, bool unlocked,
         bool completed, float yaw, float scale, std::optional<std::string> lockText,
         std::optional<std::string> lockedHint, std::optional<std::string> progress);

  void update(float dt, ActorServices& game) override;
  // Unlocks and rebuilds, with sound, confetti and a message.
  void open(ActorServices& game);

  WorldID target;
  int required;
  std::string title;
  bool unlocked;
  std::shared_ptr<eng::Node> swirl = eng::Node::make();
  std::uint32_t color;
  bool completed;
  std::optional<std::string> lockText;
  std::optional<std::string> progress;
  glm::vec3 pos;
  float t = 0.0f;
  bool entered = false;
  float bump = 0.0f;
  float size;
  std::optional<std::string> lockedHint;

private:
  // Adds the model of the current state; removes nothing.
  void build();
};
