#pragma once
// A small fixture world for scenario tests: a headless Game with recorded sound and voice, a
// fixed random source, an empty level and helpers to add boxes and to run steps or whole frames.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "collision/CollisionWorld.h"
#include "core/Game.h"
#include "base/Input.h"
#include "player/Player.h"
#include "base/Services.h"
#include "worlds/Level.h"

namespace play {

class RecordingSound final : public SoundOut {
public:
  void play(Sfx effect, float volume) override { played.emplace_back(effect, volume); }
  int count(Sfx effect) const {
    int n = 0;
    for (const auto& p : played) n += p.first == effect;
    return n;
  }
  std::vector<std::pair<Sfx, float>> played;
};

// Records what the game asks of the controllers; `pad` is the current controller, and every
// controller is described as `described`.
class RecordingPads final : public PadOut {
public:
  void buzz(Buzz pattern) override { buzzes.push_back(pattern); }
  void setVibration(bool on) override { vibration = on; }
  void setLight(bool on) override { light = on; }
  void setLightColor(std::uint32_t color) override { lightColor = color; }
  void applyLight() override { shown.push_back(light ? lightColor : 0x000000u); }
  std::optional<eng::PadId> current() const override { return pad; }
  PadInfo info(eng::PadId) const override { return described; }
  void watch(std::function<void(eng::PadId)> c, std::function<void(bool)> d) override {
    connected = std::move(c);
    disconnected = std::move(d);
  }
  std::vector<Buzz> buzzes;
  bool vibration = true;
  bool light = true;
  std::uint32_t lightColor = 0;
  std::vector<std::uint32_t> shown;  // the light bars' colour at each applyLight()
  std::optional<eng::PadId> pad;
  PadInfo described;
  std::function<void(eng::PadId)> connected;
  std::function<void(bool)> disconnected;
};

// Takes every line and runs no cooldown or queue of its own: tests read what each request asked
// for, and a cooldown that keeps a line to one shows as the cooldown passed.
class RecordingVoice final : public VoiceOut {
public:
  struct Request {
    std::string id;
    VoicePrio prio;
    float cooldown;
  };
  bool say(const std::string& id, VoicePrio prio, float cooldown) override {
    said.push_back(id);
    requests.push_back({id, prio, cooldown});
    return true;
  }
  // `id` was asked for, every time with this priority and cooldown.
  bool askedAs(const std::string& id, VoicePrio prio, float cooldown) const {
    bool asked = false;
    for (const auto& r : requests) {
      if (r.id != id) continue;
      if (r.prio != prio || r.cooldown != cooldown) return false;
      asked = true;
    }
    return asked;
  }
  std::vector<std::string> said;  // the ids of `requests`, for tests that clear and compare them
  std::vector<Request> requests;
};

// Gives the draws of a list in turn, then the middle of every range.
class ScriptedRandom final : public RandomSource {
public:
  std::vector<float> fractions;
  std::size_t next = 0;
  float uniform(float lo, float hi) override {
    const float f = next < fractions.size() ? fractions[next++] : 0.5f;
    return lo + (hi - lo) * f;
  }
};

constexpr float step120 = 1.0f / 120.0f;

class PlayWorld {
public:
  PlayWorld()
      : sound(std::make_shared<RecordingSound>()),
        voice(std::make_shared<RecordingVoice>()),
        random(std::make_shared<ScriptedRandom>()),
        game(Services{sound, voice, random, nullptr}),
        player(*game.player) {
    game.level = std::make_shared<Level>(WorldID::prueba, game.world, SaveData{});
    game.enter(Game::State::playing);
  }

  std::shared_ptr<Collider> box(glm::vec3 center, glm::vec3 half, SurfaceKind surface = SurfaceKind::normal,
                                const glm::mat4& turn = glm::mat4(1.0f)) {
    auto c = std::make_shared<Collider>(Collider::Shape::box(half), glm::translate(glm::mat4(1.0f), center) * turn);
    c->surface = surface;
    game.world->add(c);
    return c;
  }

  // A flat floor whose top is at y = 0.
  std::shared_ptr<Collider> floor(float half = 40.0f) { return box({0.0f, -1.0f, 0.0f}, {half, 1.0f, half}); }

  void add(std::shared_ptr<Actor> actor, std::vector<std::shared_ptr<Collider>> colliders = {}) {
    game.level->add(std::move(actor), colliders);
  }

  void step(const InputFrame& frame = {}, float dt = step120) { game.play(dt, frame); }
  void steps(int n, const InputFrame& frame = {}) {
    for (int i = 0; i < n; ++i) step(frame);
  }

  // Stands the player on whatever is below p and lets it settle.
  void stand(glm::vec3 p) {
    player.place(p, 0.0f);
    steps(4);
  }

  // Rendered frames at the given rate, split into sub-steps as the frame clock does: the first
  // sub-step sees the whole frame, the others only what is held.
  void frames(double hz, double seconds, const std::function<InputFrame(double t)>& input,
              const std::function<void()>& afterFrame = {}) {
    const double dt = 1.0 / hz;
    const int n = static_cast<int>(seconds * hz + 0.5);
    for (int i = 0; i < n; ++i) {
      const InputFrame frame = input(static_cast<double>(i) * dt);
      const int subs = Game::subSteps(dt);
      const float sub = static_cast<float>(dt / subs);
      game.play(sub, frame);
      const InputFrame held = frame.heldOnly();
      for (int s = 1; s < subs; ++s) game.play(sub, held);
      if (afterFrame) afterFrame();
    }
  }

  std::shared_ptr<RecordingSound> sound;
  std::shared_ptr<RecordingVoice> voice;
  std::shared_ptr<ScriptedRandom> random;
  Game game;
  Player& player;
};

inline InputFrame pressJump() {
  InputFrame f;
  f.jumpPressed = true;
  f.jumpHeld = true;
  return f;
}

inline InputFrame holdJump() {
  InputFrame f;
  f.jumpHeld = true;
  return f;
}

// The left stick held that way.
inline InputFrame moving(glm::vec2 stick) {
  InputFrame f;
  f.move = stick;
  return f;
}

inline InputFrame forward() { return moving({0.0f, 1.0f}); }

}  // namespace play
