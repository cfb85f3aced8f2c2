#pragma once
// The soft round shadow under the player and the flyers: a square of the blob image lying flat,
// lit by nothing, writing no depth and casting no shadow. Its owner places it on the ground.

#include <memory>

namespace eng {
class Node;
}

std::shared_ptr<eng::Node> makeBlobShadow(float size, float transparency);
