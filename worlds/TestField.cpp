/*
 * Fills one level by hand with weapons, foes, obstacles, a hidden path, a climb to a high island
 * and a guarded cage. Actors that block movement are kept in a local first, because their collider
 * is handed to the level in the same call that adds them. Some actors also hold pointers to
 * others, so those others are made first.
 */
#include "worlds/TestField.h"

#include <array>
#include <memory>

#include "actors/Armored.h"
#include "actors/Cage.h"
#include "actors/CrackedRock.h"
#include "actors/Diana.h"
#include "actors/FireWall.h"
#include "actors/Flame.h"
#include "actors/Flyer.h"
#include "actors/Friend.h"
#include "actors/Ghost.h"
#include "actors/Reveal.h"
#include "actors/Sprout.h"
#include "actors/Walker.h"
#include "base/Math.h"
#include "actors/WeaponPickup.h"
#include "worlds/Level.h"
#include "worlds/Sea.h"

namespace Worlds {

void buildPrueba(Level& level) {
  addSea(level, -6.0f, 0x3FA7E0, 0.25f, 2.2f, 0.0f);
  // One unit above the sea's resting height of -6, which its 0.12 bob never reaches.
  level.killY = -5.0f;
  level.spawn = {0.0f, 0.0f, 8.0f};

  level.island({0.0f, 0.0f, 0.0f}, 18.0f, {}, {}, 3.5f);

  // Every pickup is laid out whatever the player owns, so each weapon can be tried at once.
  constexpr std::array weapons{Weapon::martillo, Weapon::honda, Weapon::agua, Weapon::linterna};
  // Four units apart and centred on x 0: the pickups stand at -6, -2, 2 and 6.
  for (std::size_t i = 0; i < weapons.size(); ++i)
    level.add(std::make_shared<WeaponPickup>(glm::vec3(-6.0f + 4.0f * static_cast<float>(i), 0.0f, 4.0f), weapons[i]),
              {});

  // One foe for each weapon: hammer, slingshot, water jet, flashlight.
  level.add(std::make_shared<Armored>(glm::vec3(-10.0f, 0.0f, -4.0f), glm::vec3(-6.0f, 0.0f, -4.0f),
                                      Armored::Style::beetle, 1.4f),
            {});
  level.add(std::make_shared<Flyer>(glm::vec3(4.0f, 0.0f, -4.0f), glm::vec3(9.0f, 0.0f, -4.0f), Flyer::Style::bee, 4.4f,
                                    2.2f, *level.random),
            {});
  level.add(std::make_shared<Flame>(glm::vec3(-10.0f, 0.0f, -9.0f), glm::vec3(-6.0f, 0.0f, -9.0f), 1.6f, false,
                                    *level.random),
            {});
  level.add(std::make_shared<Ghost>(glm::vec3(7.0f, 0.0f, -11.0f), *level.random), {});

  auto rock = std::make_shared<CrackedRock>(glm::vec3(0.0f, 0.0f, -13.0f), 1.6f, level.theme.rock);
  level.add(rock, {rock->collider});
  auto wall = std::make_shared<FireWall>(glm::vec3(-13.0f, 0.0f, 2.0f), 4.0f, math::pi / 2.0f);
  level.add(wall, {wall->collider});

  level.island({0.0f, 0.0f, -38.0f}, 4.0f, {}, {}, 3.5f);
  // The five blocks run from z -19.5 to -31.5, 3 apart, between the main island and the small one
  // at z -38. They must be added before the colliders are collected below.
  auto path = std::make_shared<Reveal>();
  for (float z : {-19.5f, -22.5f, -25.5f, -28.5f, -31.5f})
    path->addBlock({0.0f, -0.25f, z}, {2.6f, 0.5f, 2.6f}, level.theme.dirt, level.theme.grass);
  level.add(path, path->colliders());
  auto board = std::make_shared<Diana>(glm::vec3(4.0f, 0.0f, -16.0f), 0.0f);
  // The callback holds its own shared pointer, so the path lives as long as the board can call it.
  board->onHit = [path](ActorServices&) { path->show(); };
  level.add(board, {});

  auto sprout = std::make_shared<Sprout>(glm::vec3(12.0f, 0.0f, 6.0f), 6.0f, 0xFF5D8F);
  level.add(sprout, {sprout->collider});
  level.island({12.0f, 6.6f, 11.0f}, 2.5f, {}, {}, 2.0f);
  level.coinRing({12.0f, 7.3f, 11.0f}, 1.5f, 6);

  // The caged friend starts locked in on every load, whatever the progress says.
  auto caged = std::make_shared<Friend>(glm::vec3(12.0f, 0.0f, -5.0f), "prueba-0", false);
  auto guardA =
      std::make_shared<Walker>(glm::vec3(9.0f, 0.0f, -8.0f), glm::vec3(15.0f, 0.0f, -8.0f), Walker::Style::blob, 1.8f);
  auto guardB =
      std::make_shared<Walker>(glm::vec3(9.0f, 0.0f, -2.0f), glm::vec3(15.0f, 0.0f, -2.0f), Walker::Style::blob, 1.8f);
  // Must be the same ID the friend was made with above.
  level.friendIDs.push_back("prueba-0");
  level.add(caged, {});
  level.add(guardA, {});
  level.add(guardB, {});
  // The cage gets the very friend and guards the level holds, not copies, and stands on the
  // friend's spot. The guards walk 3 units to either side of it along z.
  auto cage = std::make_shared<Cage>(glm::vec3(12.0f, 0.0f, -5.0f), caged,
                                     std::vector<std::shared_ptr<Actor>>{guardA, guardB}, false);
  level.add(cage, {cage->collider});
}

}  // namespace Worlds
