/*
 * Runs a timed coin hunt started by touching a watch on a pedestal. Idle invites the player and
 * waits for the touch, start() resets the counters and spawns the coins, and run() counts down
 * until collected reaches the number of spots or time is out. A win ends in a state that update()
 * never leaves, while a loss goes back to idle for another try. Each coin carries a link to its
 * challenge.
 */
#include "actors/Challenge.h"

#include <cmath>

#include "actors/Coin.h"
#include "actors/Friend.h"
#include "actors/ActorServices.h"
#include "actors/Bits.h"
#include "base/Clay.h"
#include "base/Geo.h"
#include "base/Math.h"
#include "player/Player.h"
#include "engine/scene/Geometry.h"
#include "engine/scene/Primitives.h"
#include "base/Sfx.h"
#include "base/VoicePrio.h"
#include "base/Cue.h"

std::shared_ptr<Challenge> Challenge::make(glm::vec3 pos, std::vector<glm::vec3> spots, float time,
                                           std::string friendID, glm::vec3 friendSpot) {
  // The constructor is private, so make_shared can't reach it. The object must be held by a shared
  // pointer, since start() calls shared_from_this().
  return std::shared_ptr<Challenge>(new Challenge(pos, std::move(spots), time, std::move(friendID), friendSpot));
}

Challenge::Challenge(glm::vec3 p, std::vector<glm::vec3> s, float time, std::string id, glm::vec3 spot)
    : pos(p), spots(std::move(s)), limit(time), friendID(std::move(id)), friendSpot(spot) {
  node->setPosition(p);
  auto pedestal = eng::Node::make(eng::makeCylinder(0.75f, 0.6f, 40));
  pedestal->geometry->setMaterial(Clay::mat(0x4DA3FF, 0.6f, 1.0f, 0.0f));
  pedestal->setPosition({0.0f, 0.3f, 0.0f});
  node->addChild(pedestal);

  watch->setPosition({0.0f, 1.6f, 0.0f});
  node->addChild(watch);
  auto add = [&](std::shared_ptr<eng::Geometry> g, std::shared_ptr<eng::Material> m, glm::vec3 at, bool faceZ) {
    g->setMaterial(std::move(m));
    auto n = eng::Node::make(std::move(g));
    n->setPosition(at);
    // Cylinders and tori are built around the y axis; this quarter turn makes the watch face look
    // along z.
    if (faceZ) n->setEulerAngles({math::pi / 2.0f, 0.0f, 0.0f});
    watch->addChild(n);
  };
  const auto ink = Clay::mat(0x1B1B2F, 0.62f, 1.0f, 0.0f);
  add(eng::makeCylinder(0.6f, 0.22f, 40), Clay::mat(0xFFFFFF, 0.4f, 0.4f, 0.0f), glm::vec3(0.0f), true);
  add(eng::makeTorus(0.62f, 0.09f, 48, 16), Clay::mat(0x2F6FDB, 0.4f, 1.0f, 0.0f), glm::vec3(0.0f), true);
  add(Geo::box({0.06f, 0.4f, 0.05f}, 0.02f), ink, {0.0f, 0.16f, 0.13f}, false);
  add(Geo::box({0.3f, 0.06f, 0.05f}, 0.02f), ink, {0.12f, 0.0f, 0.13f}, false);
  add(eng::makeCylinder(0.12f, 0.2f, 40), Clay::mat(0x2F6FDB, 0.62f, 1.0f, 0.0f), {0.0f, 0.72f, 0.0f}, false);
}

void Challenge::update(float dt, ActorServices& game) {
  t += dt;
  watch->setEulerY(0.6f * std::sin(1.5f * t));
  glm::vec3 w = watch->position();
  w.y = 1.6f + 0.08f * std::sin(2.2f * t);
  watch->setPosition(w);

  const glm::vec3 d = game.hero().pos - pos;
  const float h = math::horizontalLength(d);
  // After a loss the player must move more than 2.5 away before a touch counts. Someone still
  // standing 1 away when time runs out therefore doesn't restart it at once.
  if (h > 2.5f) armed = true;
  switch (state) {
    case State::idle:
      if (h < 5.0f) {
        game.requestHint("Desafío: juntá las " + std::to_string(spots.size()) + " monedas azules\nen " +
                             std::to_string(static_cast<int>(limit)) + " segundos. ¡Tocá el reloj!",
                         Cue{"⏱️", std::nullopt, false});
        game.say("desafio.ver", VoicePrio::normal, 90.0f);
      }
      if (h < 1.4f && armed && std::abs(d.y) < 2.5f) start(game);
      break;
    case State::running: run(dt, game); break;
    case State::won: break;
  }
}

void Challenge::run(float dt, ActorServices& game) {
  remaining -= dt;
  game.showChallengeTime(remaining);
  if (remaining < 5.0f) game.say("desafio.apurate", VoicePrio::normal, 30.0f);
  // Tested before the time limit, so the last coin wins even in the step where remaining reaches
  // zero. With no spots, 0 >= 0 wins on the first running step.
  if (collected >= static_cast<int>(spots.size())) {
    state = State::won;
    game.showChallengeTime(std::nullopt);
    game.popMessage("¡Desafío superado!", 0x4DA3FF);
    game.sound(Sfx::goal, 1.0f);
    game.say("desafio.bien", VoicePrio::high, 0.0f);
    // A friend who is already rescued isn't spawned a second time.
    if (!game.isRescued(friendID)) {
      game.spawn(std::make_shared<Friend>(friendSpot, friendID, false));
      game.bits().confetti(friendSpot + glm::vec3(0.0f, 1.0f, 0.0f));
    }
  } else if (remaining <= 0.0f) {
    state = State::idle;
    armed = false;
    game.showChallengeTime(std::nullopt);
    // Marks the round's coins as finished, so leftovers don't stay for the next try; flagging one
    // twice does no harm.
    for (const auto& c : coins) c->dead = true;
    coins.clear();
    game.popMessage("¡Casi! Probá otra vez", 0xFF8C42);
    game.sound(Sfx::fail, 1.0f);
    game.say("desafio.casi", VoicePrio::high, 0.0f);
  }
}

void Challenge::start(ActorServices& game) {
  state = State::running;
  remaining = limit;
  collected = 0;
  coins.clear();
  // The base class hands out a pointer to Actor; the cast is sound because this object is a
  // Challenge.
  const auto self = std::static_pointer_cast<Challenge>(shared_from_this());
  for (const glm::vec3& spot : spots) {
    auto c = std::make_shared<Coin>(spot, true, std::nullopt, game.random());
    c->challenge = self;
    coins.push_back(c);
  }
  // Spawning follows in its own loop, once every coin has its link and is listed in coins.
  for (const auto& c : coins) game.spawn(c);
  // Cuts off the invitation first, so the starting line doesn't wait behind it.
  game.stopVoice();
  game.say("desafio.ya", VoicePrio::high, 0.0f);
  game.sound(Sfx::checkpoint, 1.0f);
  game.popMessage("¡Ya!", 0x4DA3FF);
}
