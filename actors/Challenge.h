#pragma once
// A stopwatch on a blue stand. Touching it starts a countdown and lays out blue coins; taking
// them all in time wins, once, and brings out a friend to rescue. Running out of time clears the
// coins, and the stand waits to be touched again once the player has stepped away.

#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "actors/Actor.h"

class Coin;

class Challenge : public Actor {
public:
  enum class State { idle, running, won };

  // Only through make(): its coins keep a weak link back to it.
  static std::shared_ptr<Challenge> make(glm::vec3 pos, std::vector<glm::vec3> spots, float time, std::string friendID,
                                         glm::vec3 friendSpot);

  void update(float dt, ActorServices& game) override;

  glm::vec3 pos;
  std::vector<glm::vec3> spots;
  float limit;
  std::string friendID;
  glm::vec3 friendSpot;
  std::shared_ptr<eng::Node> watch = eng::Node::make();
  State state = State::idle;
  float remaining = 0.0f;
  std::vector<std::shared_ptr<Coin>> coins;
  int collected = 0;  // raised by the game for each of this attempt's coins taken
  float t = 0.0f;
  bool armed = true;

private:
  Challenge(glm::vec3 pos, std::vector<glm::vec3> spots, float time, std::string friendID, glm::vec3 friendSpot);
  void start(ActorServices& game);
  void run(float dt, ActorServices& game);
};
