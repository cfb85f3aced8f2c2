#pragma once
// The small clay models of the weapons, for the doll's hand and the pickups' pedestals. A model
// points along its local +z: the way the weapon faces in the hand and the way shots leave it.

#include <memory>

#include "base/Weapon.h"
#include "engine/scene/Node.h"

namespace Arsenal {

// A new node with the weapon's parts at scale s (positive); the spin has none.
std::shared_ptr<eng::Node> model(Weapon weapon, float s);

}  // namespace Arsenal
