// The two story scenes, radio plays over the living hub: the voice says the scene's lines one
// after another while the camera circles the island, the fairy hovers beside the camera and the
// wind takes part: in the intro he blows across the island, in the ending he drifts closer and
// smiles while confetti falls. Pause or the last line ends the scene and runs its done action.

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "base/Math.h"
#include "base/Services.h"
#include "actors/Bits.h"
#include "save/Save.h"
#include "guide/Coach.h"
#include "guide/GuideServices.h"

namespace {

bool playingAny(const std::optional<std::string>& id, std::initializer_list<const char*> ids) {
  return id && std::find(ids.begin(), ids.end(), *id) != ids.end();
}

}  // namespace

void Coach::play(Scene s, std::function<void()> done) {
  scene = s;
  sceneT = 0.0f;
  sceneEnd = std::move(done);
  g.voice().stop();
  if (s == Scene::intro) {
    sceneLines = {"intro.1", "intro.2", "intro.3"};
    if (!g.progress().look) sceneLines.push_back("intro.4");
  } else {
    sceneLines = {"fin.1", "fin.2", "fin.3", "fin.4", "fin.5", "fin.despues"};
  }
  ventarron.happy = 0.0f;
  ventarron.node->setPosition(s == Scene::intro ? glm::vec3(-34.0f, 10.0f, -24.0f) : glm::vec3(0.0f, 9.0f, -80.0f));
  ventarron.node->setScale(1.1f);
  g.addToScene(ventarron.node);
}

void Coach::updateScene(float dt) {
  if (!scene) return;
  sceneT += dt;
  VoiceOut& voice = g.voice();
  if (!sceneLines.empty() && voice.queueEmpty()) {
    const std::string id = sceneLines.front();
    sceneLines.erase(sceneLines.begin());
    g.say(id, VoicePrio::story, 0.0f);
  }

  const float a = 0.018f * sceneT - 0.25f;
  const glm::vec3 eye(24.0f * std::sin(a), 11.5f, 24.0f * std::cos(a) - 6.0f);
  g.aimCamera(eye, {0.0f, 3.5f, -6.0f});
  const glm::vec3 f = glm::normalize(glm::vec3(-24.0f * std::sin(a), -8.0f, -24.0f * std::cos(a)));
  const glm::vec3 right = glm::normalize(glm::cross(f, glm::vec3(0.0f, 1.0f, 0.0f)));
  rozi.mode = Rozi::Mode::stay(eye + 6.0f * f + 1.7f * right + glm::vec3(0.0f, -0.7f, 0.0f));

  ventarron.update(dt);
  glm::vec3 p = ventarron.node->position();
  const std::optional<std::string> saying = voice.speaking();
  if (*scene == Scene::intro) {
    ventarron.node->setEulerY(-0.5f);
    const bool blowing = playingAny(saying, {"intro.2"});
    // Once on his way he keeps flying after the line.
    if (blowing || p.x > -34.0f) p.x = std::min(p.x + 4.5f * dt, 70.0f);
    blowT -= dt;
    if (blowing && blowT <= 0.0f) {
      blowT = 0.08f;
      g.bits().burst({p.x, p.y - 0.6f, p.z + 3.4f}, 0xF4F7FF, false, 0.0f, 2, 2.5f, 0.5f, 0.35f, 1.2f, 0.0f, false);
    }
  } else {
    if (playingAny(saying, {"fin.2", "fin.3", "fin.4", "fin.5", "fin.despues"}))
      p.z += (-30.0f - p.z) * math::ease(0.8f, dt);
    if (playingAny(saying, {"fin.3", "fin.4", "fin.5", "fin.despues"}))
      ventarron.happy += (1.0f - ventarron.happy) * math::ease(1.5f, dt);
    confettiT -= dt;
    if (confettiT <= 0.0f) {
      confettiT = 0.9f;
      RandomSource& random = g.random();
      const float x = random.uniform(-10.0f, 10.0f);
      const float y = random.uniform(6.0f, 12.0f);
      const float z = random.uniform(-16.0f, 4.0f);
      g.bits().confetti({x, y, z});
    }
  }
  ventarron.node->setPosition(p);

  if (sceneLines.empty() && voice.idle()) finishScene();
}

void Coach::finishScene() {
  scene.reset();
  ventarron.node->removeFromParent();
  // The action may start another scene.
  std::function<void()> end = std::move(sceneEnd);
  sceneEnd = nullptr;
  if (end) end();
}
