#pragma once
// The game as the guide sees it: what it reads of the child, the progress, the world and the
// camera, and the few things it may do to them (the carry's hold on the child, the checkpoint, the
// tutorial kept in the save, the story scenes' camera). The game implements it; a test can stand
// the guide in a stub of a few lines.

#include <memory>
#include <string>

#include <glm/vec3.hpp>

namespace eng {
class Node;
}

enum class Sfx;
enum class VoicePrio;
struct LaunchOptions;
struct SaveData;
class Bits;
class CollisionWorld;
class Level;
class Player;
class RandomSource;
class VoiceOut;

class GuideServices {
public:
  virtual ~GuideServices() = default;

  // Reads.
  virtual const LaunchOptions& options() const = 0;
  virtual const Player& hero() const = 0;
  virtual const SaveData& progress() const = 0;
  virtual const Level& currentLevel() const = 0;
  virtual const CollisionWorld& collisions() const = 0;
  virtual float cameraYaw() const = 0;
  // A timed challenge is counting down.
  virtual bool challengeRunning() const = 0;

  // The voice, the sound and the sparkles.
  virtual VoiceOut& voice() = 0;
  // With "--log" a line the voice takes is traced.
  virtual bool say(const std::string& id, VoicePrio prio, float cooldown) = 0;
  virtual void sound(Sfx effect, float volume) = 0;
  virtual Bits& bits() = 0;
  // The system's random source, for cosmetic scatter.
  virtual RandomSource& random() = 0;

  // Progress: where the child comes back after a fall, and the hub tutorial done for good.
  virtual void setCheckpoint(glm::vec3 at) = 0;
  virtual void tutorialDone() = 0;

  // The carry: the child lifted out of play, held still and unhurt (and moved, on the way), and set
  // down standing at `at` with a moment's invulnerability.
  virtual void liftPlayer() = 0;
  virtual void holdPlayer() = 0;
  virtual void carryPlayer(glm::vec3 at) = 0;
  virtual void setPlayerDown(glm::vec3 at) = 0;

  // The story scenes: the camera looking from eye at a point, and a node shown in the scene.
  virtual void aimCamera(glm::vec3 eye, glm::vec3 at) = 0;
  virtual void addToScene(std::shared_ptr<eng::Node> node) = 0;
};
