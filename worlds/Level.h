#pragma once
// One loaded world: its scene roots, the game's collision world, a copy of the progress, the
// start point and heading, kill height, gravity scale, length, live actors, friend ids, the hub's
// arrival points, its own seeded generator, and the guide's route, marks and side paths.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "base/RNG.h"
#include "save/Save.h"
#include "base/WorldID.h"
#include "engine/scene/Node.h"
#include "worlds/Mark.h"
#include "worlds/StopKind.h"
#include "worlds/Theme.h"

class Actor;
class Collider;
class CollisionWorld;
struct Deco;
struct Far;
struct Terrain;
class RandomSource;
enum class SurfaceKind;

class Level {
public:
  struct Stop {
    glm::vec3 p{0.0f};
    StopKind kind = StopKind::inicio;
    float r = 0.0f;
  };

  // Without a random source of its own the level draws from the system's.
  Level(WorldID id, std::shared_ptr<CollisionWorld> world, SaveData save,
        std::shared_ptr<RandomSource> random = nullptr);

  // The actor joins the list, its node goes under root and its colliders are registered as its
  // own; unless it is a figure with no colliders, its node is drawn see-through.
  void add(std::shared_ptr<Actor> actor, const std::vector<std::shared_ptr<Collider>>& colliders);
  // Merges the static scenery into one node under root, or puts it there whole.
  void finish(bool mergeScenery = true);

  // Building blocks. Islands, blocks and pillars are static scenery and return their registered
  // collider; an absent colour takes the theme's grass, dirt or rock.
  std::shared_ptr<Collider> island(glm::vec3 p, float r, std::optional<std::uint32_t> grass = {},
                                   std::optional<std::uint32_t> dirt = {}, float depth = 3.0f,
                                   SurfaceKind surface = {});
  std::shared_ptr<Collider> block(glm::vec3 p, glm::vec3 size, std::optional<std::uint32_t> color = {},
                                  std::optional<std::uint32_t> top = {}, glm::vec3 rot = glm::vec3(0.0f),
                                  SurfaceKind surface = {});
  std::shared_ptr<Collider> pillar(glm::vec3 p, float r, float h, std::optional<std::uint32_t> color = {},
                                   std::optional<std::uint32_t> cap = {});
  // A gift crate in one of five colours, drawn from rng.
  void crate(glm::vec3 p);
  // One gold coin waiting at p.
  void coin(glm::vec3 p);
  void coinLine(glm::vec3 a, glm::vec3 b, int n);
  void coinRing(glm::vec3 m, float r, int n);
  void coinArc(glm::vec3 a, glm::vec3 b, float height, int n);
  void friendAt(glm::vec3 p, int n);  // `friend` is a keyword
  // Registers the id of a friend whose actor someone else makes.
  std::string friendID(int n);

  // Scenery models: clay props standing on p under staticRoot; the solid ones register their
  // colliders. rock, starfish and a flower without a colour draw once from rng.
  void tree(glm::vec3 p, float s, std::optional<std::uint32_t> leaves, bool solid);
  void pine(glm::vec3 p, float s, bool snow);
  void palm(glm::vec3 p, float s, float lean);
  void bush(glm::vec3 p, float s, std::uint32_t color);
  void rock(glm::vec3 p, float s, std::optional<std::uint32_t> color, bool solid);
  void mushroom(glm::vec3 p, float s);
  void starfish(glm::vec3 p, std::uint32_t color);
  void snowman(glm::vec3 p);
  void flower(glm::vec3 p, std::optional<std::uint32_t> color = {});
  void umbrella(glm::vec3 p, std::uint32_t color);
  void crystal(glm::vec3 p, float s);
  // One decoration of a biome's kind standing on at, varied by its own seed from at and s.
  void deco(const Deco& kind, glm::vec3 at, float s);
  // Distant scenery of the kinds listed, along a world of that length; only clouds draw from rng.
  void backdrop(std::span<const Far> far, float length);
  // A grassy island whose top face is at p, with trees (or palms) and no collider of its own.
  void farIsland(glm::vec3 p, float r, int trees, bool palm);
  // A drifting clay cloud, shaped by one draw from rng.
  void cloud(glm::vec3 p, float scale, float speed, float span);
  // The height field as one painted mesh under root (step 0 < step <= 116) and a terrain collider.
  void terrain(std::shared_ptr<const Terrain> t, float step,
               const std::function<std::uint32_t(glm::vec3, glm::vec3)>& paint);

  WorldID id;
  Theme theme;
  std::shared_ptr<eng::Node> root = eng::Node::make();
  std::shared_ptr<eng::Node> staticRoot = eng::Node::make();
  std::shared_ptr<CollisionWorld> world;
  SaveData save;
  glm::vec3 spawn{0.0f};
  float spawnYaw = 0.0f;
  float killY = -8.0f;
  float gravity = 1.0f;
  float length = 130.0f;
  std::vector<std::shared_ptr<Actor>> actors;
  std::vector<std::string> friendIDs;
  std::map<WorldID, glm::vec3> arrivals;
  RNG rng;
  std::vector<Stop> route;
  std::map<Mark, glm::vec3> marks;
  std::map<std::string, std::vector<Stop>> paths;
  // Cosmetic scatter only (the coins' turning phase); the layout draws from rng.
  std::shared_ptr<RandomSource> random;
};
