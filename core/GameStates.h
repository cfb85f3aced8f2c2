#pragma once
// The game's states, one unit each: what coming into it sets up (`enter`), its step at every
// sub-step with the input of its moment (`step`), and what going out of it takes down (`leave`).
// `Game::enter` is the one way from one state to another; `enter` and `leave` never change the
// state themselves. Each state is a file of its own, with what its screen's choices do: the title
// (TitleState.cpp), play, the pause menu, the controller screen, the travel's fade, the completed
// world's dance, the workshop and the guide's story scenes.

#include <memory>

#include "core/Game.h"

struct InputFrame;

class GameState {
public:
  explicit GameState(Game& game) : g(game) {}
  virtual ~GameState() = default;
  GameState(const GameState&) = delete;
  GameState& operator=(const GameState&) = delete;

  virtual void enter() {}
  virtual void step(float dt, const InputFrame& frame) = 0;
  virtual void leave() {}

protected:
  // The input of the states in which the player does not steer.
  static const InputFrame still;

  Game& g;
};

// The camera orbits over the world's start until a press starts the game.
class TitleState final : public GameState {
public:
  using GameState::GameState;
  void enter() override;
  void step(float dt, const InputFrame& frame) override;
  void leave() override;

private:
  // Play, or the workshop while the child has no doll of their own.
  void afterIntro();
};

class PlayingState final : public GameState {
public:
  using GameState::GameState;
  void step(float dt, const InputFrame& frame) override;
};

class PausedState final : public GameState {
public:
  using GameState::GameState;
  void enter() override;
  void step(float dt, const InputFrame& frame) override;
  void leave() override;
};

class ControlState final : public GameState {
public:
  using GameState::GameState;
  void enter() override;
  void step(float dt, const InputFrame& frame) override;
  void leave() override;
};

// The fade to the world of `Game::travel`: out, the load at its darkest, in.
class TransitionState final : public GameState {
public:
  using GameState::GameState;
  void enter() override;
  void step(float dt, const InputFrame& frame) override;
  void leave() override;
};

// The completed world's dance, then on to the next world.
class CelebrateState final : public GameState {
public:
  using GameState::GameState;
  void enter() override;
  void step(float dt, const InputFrame& frame) override;
};

class CreatorState final : public GameState {
public:
  using GameState::GameState;
  void enter() override;
  void step(float dt, const InputFrame& frame) override;
  void leave() override;

private:
  // The child is done: the look is kept and play goes on.
  void done();
};

// The guide's scene plays; the pause key skips it.
class StoryState final : public GameState {
public:
  using GameState::GameState;
  void enter() override;
  void step(float dt, const InputFrame& frame) override;
  void leave() override;
};

// The unit of each state, for the game to make one of each.
std::unique_ptr<GameState> makeState(Game& game, Game::State state);
