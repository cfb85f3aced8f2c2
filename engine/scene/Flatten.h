#pragma once
#include <memory>

#include "engine/scene/Node.h"

namespace eng {

// A new node with one geometry holding every triangle of the subtree, the node's own transform
// and its descendants' baked in (so the clone draws in place when hung where the node hangs),
// one element per distinct material. Only geometry and placement survive: names, flags,
// opacity, lights, cameras, actions and constraints do not. An empty subtree gives an empty node.
std::shared_ptr<Node> flattenedClone(const Node& root);

}  // namespace eng
