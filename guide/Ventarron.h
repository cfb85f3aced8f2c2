#pragma once
// The wind of the story scenes: a big puffy grey-blue cloud with a face. Gloomy, he frowns and
// puffs his round mouth with every breath; as he cheers up the breath fades, his brows rise and
// a smile takes the mouth's place. The coach places him and sets how happy he is.

#include <memory>

#include "engine/scene/Node.h"

class Ventarron {
public:
  Ventarron();

  // His own clock, the breath, the brows and the mouth.
  void update(float dt);

  std::shared_ptr<eng::Node> node = eng::Node::make();
  std::shared_ptr<eng::Node> puff = eng::Node::make();
  std::shared_ptr<eng::Node> browL = eng::Node::make();
  std::shared_ptr<eng::Node> browR = eng::Node::make();
  std::shared_ptr<eng::Node> mouth = eng::Node::make();
  std::shared_ptr<eng::Node> smile = eng::Node::make();
  float t = 0.0f;
  float happy = 0.0f;  // 0 gloomy .. 1 cheerful
};
