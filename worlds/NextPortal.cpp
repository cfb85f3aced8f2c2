/*
 * Picks where the plaza's portal leads: a next world if there is one, else the hub; a level with
 * neither gets no portal, though its mark is already set.
 */
#include "worlds/NextPortal.h"

#include <memory>

#include "actors/Portal.h"
#include "worlds/Level.h"
#include "worlds/Worlds.h"

namespace Worlds {

void plaza(Level& level, glm::vec3 at, float yaw) {
  level.marks[Mark::plaza] = at;
  constexpr float scale = 0.72f;
  std::shared_ptr<Portal> portal;
  if (const auto to = next(level.id)) {
    const std::string title = theme(*to).name;
    portal = std::make_shared<Portal>(
        at, *to, title, color(*to), 0, level.save.completed.contains(std::string(rawValue(level.id))),
        level.save.completed.contains(std::string(rawValue(*to))), yaw, scale, "★",
        "Llegá a la estrella de este mundo\npara abrir el portal a " + title, std::nullopt);
  } else if (place(level.id)) {
    // The way home does not consult the save: true stands where the other portal passes this
    // world's completion.
    portal = std::make_shared<Portal>(at, WorldID::hub, "Isla Doviduina", 0xFF5D8F, 0, true, false, yaw, scale,
                                      std::nullopt, std::nullopt, std::nullopt);
  } else {
    return;
  }
  level.add(portal, {});
}

}  // namespace Worlds
