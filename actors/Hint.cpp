/*
 * Tests the player against an upright cylinder and passes the hint on while inside.
 */
#include "actors/Hint.h"

#include <cmath>

#include "actors/ActorServices.h"
#include "base/Math.h"
#include "player/Player.h"
#include "base/VoicePrio.h"

Hint::Hint(glm::vec3 p, float radius, std::string hintText, std::optional<std::string> voiceID,
           std::optional<Cue> hintCue)
    : pos(p), r(radius), text(std::move(hintText)), voice(std::move(voiceID)), cue(std::move(hintCue)) {}

void Hint::update(float, ActorServices& game) {
  const glm::vec3 d = game.hero().pos - pos;
  // Both limits are exclusive: exactly r away, or 4 units above or below, is already outside.
  if (!(math::horizontalLength(d) < r && std::abs(d.y) < 4.0f)) return;
  game.requestHint(text, cue);
  if (voice) game.say(*voice, VoicePrio::normal, 90.0f);
}
