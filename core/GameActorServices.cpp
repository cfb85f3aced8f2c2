// The game's small services for actors: what they may ask of the save, the overlay, the camera,
// the voice and the level without holding them.

#include "core/CameraRig.h"
#include "core/Game.h"
#include "core/Player.h"
#include "guide/Coach.h"
#include "hud/HUD.h"
#include "worlds/Level.h"

bool Game::isRescued(const std::string& id) const { return save.rescued.contains(id); }

int Game::rescuedCount() const { return static_cast<int>(save.rescued.size()); }

void Game::setCheckpoint(glm::vec3 at) { checkpoint = at; }

void Game::bouncePlayer() { player->launch(player->jumpHeld ? 14.0f : 10.5f); }

void Game::popMessage(const std::string& text, std::uint32_t color) { hud->popMessage(text, color); }

void Game::showChallengeTime(std::optional<float> seconds) { challengeTime = seconds; }

void Game::shakeCamera(float seconds) { cam->shakeT = std::max(cam->shakeT, seconds); }

void Game::stopVoice() { services.voice->stop(); }

void Game::friendNear(const std::string& id) { coach().friendNear(id); }

void Game::portalNear(const Portal& portal) { coach().portalNear(portal); }

void Game::spawn(std::shared_ptr<Actor> actor) { spawned.push_back(std::move(actor)); }

const std::vector<std::shared_ptr<Actor>>& Game::levelActors() const { return level->actors; }

void Game::addToLevel(std::shared_ptr<eng::Node> node) { level->root->addChild(std::move(node)); }

float Game::killHeight() const { return level->killY; }

Player& Game::hero() { return *player; }

const CollisionWorld& Game::collisions() const { return *world; }

Bits& Game::particles() { return *bits; }

RandomSource& Game::random() { return *services.random; }
