// One 120 Hz step of 48 projectiles (pellets and drops) flying over a level of 2,025 colliders
// past 30 targets that let them through; and the auto-aim search over those targets.

#include <benchmark/benchmark.h>
#include <glm/gtc/matrix_transform.hpp>

#include "collision/CollisionWorld.h"
#include "core/Game.h"
#include "actors/Projectile.h"
#include "worlds/Level.h"

namespace {

// A target that stays put and can be aimed at on every call. Being struck changes nothing in it,
// so the targets are the same on every step.
class Post final : public Actor, public Target {
public:
  explicit Post(glm::vec3 at) : at(at) {}
  glm::vec3 aim() const override { return at; }
  float aimRadius() const override { return 0.5f; }
  bool aimable() const override { return true; }
  bool struck(Blow, glm::vec3, ActorServices&) override { return false; }
  glm::vec3 at;
};

// The level is given the game's own collision world; the boxes go straight into that world, the
// targets into the level.
std::unique_ptr<Game> field() {
  auto game = std::make_unique<Game>(
      Services{std::make_shared<NoSound>(), std::make_shared<NoVoice>(), std::make_shared<SystemRandom>(1u), nullptr});
  game->level = std::make_shared<Level>(WorldID::prueba, game->world, SaveData{});
  for (int i = 0; i < 45; ++i)
    for (int j = 0; j < 45; ++j) {
      const glm::vec3 at(-44.0f + 2.0f * i, -0.5f, -44.0f + 2.0f * j);
      game->world->add(
          std::make_shared<Collider>(Collider::Shape::box({1.0f, 0.5f, 1.0f}), glm::translate(glm::mat4(1.0f), at)));
    }
  // Five depths, z 10 to 14: i = 7 stands at (-8, 1, 12).
  for (int i = 0; i < 30; ++i)
    game->level->add(std::make_shared<Post>(glm::vec3(-15.0f + i, 1.0f, 10.0f + (i % 5))), {});
  return game;
}

void projectileStep(benchmark::State& state) {
  auto game = field();
  std::vector<std::shared_ptr<Projectile>> flying;
  for (int i = 0; i < 48; ++i) {
    // 24 of each kind, starting between x -12 and 11.5, within the targets' span.
    const auto kind = i % 2 ? Projectile::Kind::clay : Projectile::Kind::water;
    flying.push_back(std::make_shared<Projectile>(kind, glm::vec3(-12.0f + 0.5f * i, 3.0f, 0.0f),
                                                  glm::vec3(0.0f, 0.0f, 4.0f), 0xFF7A2F));
  }
  const float dt = 1.0f / 120.0f;
  for (auto _ : state) {
    // One pass updates all 48, so the reported time is for the lot.
    for (auto& p : flying) {
      p->update(dt, *game);
      // Kept in the air and alive, so every step does the full work.
      p->p.y = 3.0f;
      p->v.y = 0.0f;
      p->life = 1.0f;
      // The last targets stand at z 14, so the wrap at 16 comes after their rows.
      if (p->p.z > 16.0f) p->p.z = 0.0f;
      p->dead = false;
    }
  }
  state.counters["projectiles"] = static_cast<double>(flying.size());
}
BENCHMARK(projectileStep);

void aimSearch(benchmark::State& state) {
  auto game = field();
  // The farthest target, at (14, 1, 14), is about 19.8 from the first point, just under the 20
  // given; i = 15 stands straight along the direction, 10 away.
  for (auto _ : state) benchmark::DoNotOptimize(game->aimTarget({0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, 20.0f));
}
BENCHMARK(aimSearch);

}  // namespace
