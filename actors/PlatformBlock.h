#pragma once
// The clay block both moving platforms are made of, and its collider that follows the node.

#include <cstdint>
#include <memory>
#include <optional>

#include <glm/vec3.hpp>

namespace eng {
class Node;
}

class Collider;

// Body and optional top slab under the node.
void buildPlatformBlock(eng::Node& node, glm::vec3 size, std::uint32_t color, std::optional<std::uint32_t> top);
// A dynamic box of the block's size, first at `at`, following the node.
std::shared_ptr<Collider> platformCollider(const std::shared_ptr<eng::Node>& node, glm::vec3 size, glm::vec3 at);
