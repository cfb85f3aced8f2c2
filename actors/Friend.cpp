/*
 * Runs a friend through waiting and leaving, told apart by the sign of rescuedT. While waiting,
 * update turns and waves the doll and tests the player's distance; the rescue sets rescuedT to 0,
 * and from then on update plays a timed exit and marks the friend dead. The doll's root takes the
 * turning while the node takes the lift and scale.
 */
#include "actors/Friend.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "actors/ActorServices.h"
#include "base/Clay.h"
#include "base/Geo.h"
#include "base/Math.h"
#include "player/Player.h"
#include "doll/Doll.h"
#include "engine/scene/Geometry.h"
#include "engine/scene/Primitives.h"

// The look is read from the member id, since friendID has been moved from by then; id must stay
// declared before doll.
Friend::Friend(glm::vec3 pos, std::string friendID, bool isAlready)
    : id(std::move(friendID)),
      doll(std::make_shared<Doll>(DollLook::friendLook(id), 1.0f)),
      already(isAlready),
      home(pos) {
  node->addChild(doll->root);
  if (already) {
    // The bubble is never attached here, so moving it in update shows nothing.
    node->opacity = 0.35f;
  } else {
    bubble->setPosition({0.0f, 2.55f, 0.0f});
    bubble->billboard = true;
    auto ballGeo = eng::makeSphere(0.28f, 24);
    ballGeo->materials = {Clay::mat(0xFFFFFF, 0.4f, 0.4f, 0.0f)};
    auto ball = eng::Node::make(ballGeo);
    ball->setScale({1.0f, 1.0f, 0.55f});
    bubble->addChild(ball);
    auto mark = clayText("!", 0.42, 0.12, 0xFF3D5A);
    mark->setPosition({0.0f, 0.0f, 0.12f});
    bubble->addChild(mark);
    node->addChild(bubble);
  }
  node->setPosition(pos);
}

void Friend::update(float dt, ActorServices& game) {
  t += dt;
  const Player& player = game.hero();
  if (rescuedT < 0.0f) {
    const glm::vec3 d = player.pos - home;
    const float e = doll->root->eulerAngles().y;
    const float w = math::wrapPi(std::atan2(d.x, d.z) - e);
    doll->root->setEulerY(e + math::ease(5.0f, dt) * w);
    doll->armL->setEulerAngles({0.0f, 0.0f, 2.4f + 0.5f * std::sin(9.0f * t)});
    doll->armR->setEulerAngles({0.0f, 0.0f, -0.3f});
    doll->squash->setScale({1.0f, 1.0f + 0.03f * std::sin(4.0f * t), 1.0f});
    bubble->setPosition({0.0f, 2.55f + 0.08f * std::sin(3.0f * t), 0.0f});
    doll->animateExtras(dt, 0.0f, false, false);
    if (already || locked) return;
    if (math::horizontalLength(d) < 7.0f && std::abs(d.y) < 3.0f) game.friendNear(id);
    // Compares raised points on both. On level ground they differ by 0.38 in height, leaving a
    // reach of about 1.45 along the ground.
    if (!player.hidden &&
        glm::distance(player.pos + glm::vec3(0.0f, 0.42f, 0.0f), home + glm::vec3(0.0f, 0.8f, 0.0f)) < 1.5f) {
      // Leaves the waiting branch for good, so rescue is called once.
      rescuedT = 0.0f;
      bubble->hidden = true;
      game.rescue(id, home);
    }
    return;
  }
  const float r = rescuedT + dt;
  rescuedT = r;
  // A half sine makes a hop 1.6 high in 0.6 s, then a stays at pi and adds nothing. At 0.8 s the
  // friend is 1.4 up at half size.
  const float a = r <= 0.6f ? math::pi * r / 0.6f : math::pi;
  const float lift = r <= 0.6f ? 0.0f : 7.0f * (r - 0.6f);
  const float s = r <= 0.6f ? 1.0f : std::max(1.0f - 2.5f * (r - 0.6f), 0.01f);
  node->setPosition(home + glm::vec3(0.0f, lift + 1.6f * std::sin(a), 0.0f));
  doll->root->setEulerY(doll->root->eulerAngles().y + 18.0f * dt);
  node->setScale(s);
  if (r > 1.0f) dead = true;
}
