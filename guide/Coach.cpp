/*
 * Drives the hub tutorial one step at a time. start speaks a step's line, shows its cue and takes
 * baselines; updateTutorial, run by update while a step is set, measures the child against them
 * and calls succeed, and the next step starts once the voice falls idle. The portal step has no
 * success test: arrived ends it through finishTutorial when a world other than the hub is shown.
 * The cue, the lead and their timers are shared with the hub and route code.
 */
#include "guide/Coach.h"

#include <cmath>
#include <iostream>

#include "base/Math.h"
#include "base/Services.h"
#include "actors/Bits.h"
#include "base/LaunchOptions.h"
#include "player/Player.h"
#include "save/Save.h"
#include "guide/GuideServices.h"
#include "worlds/Level.h"

namespace {

struct StepInfo {
  const char* line;
  std::optional<Cue> cue;
  // The mark the fairy leads to at the start; none: she follows.
  std::optional<Mark> mark;
};

const StepInfo& info(Coach::Step s) {
  using B = Cue::Button;
  // Indexed by the step's enum value, so the rows must stay in the order of Coach::Step.
  static const StepInfo table[] = {
      {"tuto.caminar", Cue{"🚶", B::move, false}, Mark::tutoCaminar},
      {"tuto.saltar", Cue{"⬆️", B::jump, false}, std::nullopt},
      {"tuto.girar", Cue{"🌀", B::spin, false}, std::nullopt},
      {"tuto.planear", Cue{"🥞", B::jump, true}, std::nullopt},
      {"tuto.camara", Cue{"👀", B::camera, false}, std::nullopt},
      {"tuto.monedas", Cue{"coin", std::nullopt, false}, Mark::tutoMonedas},
      {"tuto.portales", std::nullopt, std::nullopt},
  };
  return table[static_cast<int>(s)];
}

}  // namespace

Coach::Coach(GuideServices& services, bool roziLit) : rozi(roziLit), g(services) {}

std::optional<Coach::Step> Coach::stepFrom(std::int64_t raw) {
  if (raw < 0 || raw > static_cast<std::int64_t>(Step::portal)) return std::nullopt;
  return static_cast<Step>(raw);
}

void Coach::log(const std::string& text) const {
  if (g.options().log) std::cout << "rozi: " << text << std::endl;
}

void Coach::guide(const Level::Stop& stop) {
  rozi.mode = Rozi::Mode::guide(stop.p);
  // update counts this down and then sends her back to following, unless a tutorial step is
  // running.
  guideT = 7.0f;
  if (g.voice().idle()) g.say("seguime.*", VoicePrio::chatter, 0.0f);
}

bool Coach::near(const Level::Stop& stop, float extra) const {
  const glm::vec3 d = g.hero().pos - stop.p;
  return std::hypot(d.x, d.z) < stop.r + extra && std::abs(d.y) < 6.0f;
}

void Coach::start(Step s) {
  log("tutorial: " + std::string(rawValue(s)));
  step = s;
  stepT = 0.0f;
  reminders = 0;
  stepDone = false;
  camTurn = 0.0f;
  // Baselines: turning, gliding and coins count from here, so what the child did in an earlier
  // step earns nothing.
  lastYaw = g.cameraYaw();
  glideT = 0.0f;
  coinsAtStart = g.progress().coins;

  const StepInfo& i = info(s);
  stepLine = i.line;
  g.say(stepLine, VoicePrio::story, 0.0f);
  cue = i.cue;
  // Long enough that update's countdown does not take the cue away mid-step; succeed clears it.
  cueT = 600.0f;

  if (s == Step::portal) {
    g.say("tuto.pausa", VoicePrio::story, 0.0f);
    guideHub();
    return;
  }
  if (!i.mark) {
    rozi.mode = Rozi::Mode::follow();
    return;
  }
  const auto& marks = g.currentLevel().marks;
  const auto mark = marks.find(*i.mark);
  glm::vec3 to = g.hero().pos;
  if (mark != marks.end())
    to = mark->second;
  else if (s == Step::walk)
    to += glm::vec3(-4.0f, 0.0f, -4.0f);
  rozi.mode = Rozi::Mode::guide(to);
}

bool Coach::voiceFree() const { return g.voice().quietBut(stepLine); }

void Coach::updateTutorial(float dt, const InputFrame&) {
  const Player& player = g.hero();
  stepT += dt;
  // The upward speed tells a jump from walking off an edge, which also ends grounded.
  const bool tookOff = wasGrounded && !player.grounded && player.vel.y > 3.0f;
  wasGrounded = player.grounded;
  if (player.hovering) glideT += dt;

  const float yaw = g.cameraYaw();
  constexpr float pi = math::shortPi;
  // Wraps the turn into -pi..pi, so crossing the seam counts as small: from 3.1 to -3.1 adds about
  // 0.08, not 6.2. Turns either way add up.
  float d = std::fmod(yaw - lastYaw + pi, 2.0f * pi);
  if (d < 0.0f) d += 2.0f * pi;
  camTurn += std::abs(d - pi);
  lastYaw = yaw;

  if (stepT > 0.6f && !stepDone && voiceFree()) {
    switch (*step) {
      case Step::walk: {
        const auto& marks = g.currentLevel().marks;
        const auto mark = marks.find(Mark::tutoCaminar);
        if (mark != marks.end() && std::hypot(player.pos.x - mark->second.x, player.pos.z - mark->second.z) < 2.4f)
          succeed("bien.*");
        break;
      }
      case Step::jump:
        if (tookOff) succeed("tuto.alto");
        break;
      case Step::spin:
        if (player.spinTime > 0.0f) succeed("tuto.girar.para");
        break;
      case Step::glide:
        if (glideT > 0.45f) succeed("bien.*");
        break;
      case Step::camera:
        if (camTurn > 1.4f) succeed("bien.*");
        break;
      case Step::coins:
        if (g.progress().coins - coinsAtStart >= 3) succeed("bien.*");
        break;
      case Step::portal: break;
    }
  }

  VoiceOut& voice = g.voice();
  // The praise must finish before the next step speaks.
  if (stepDone) {
    if (!voice.idle()) return;
    if (const auto next = stepFrom(static_cast<std::int64_t>(*step) + 1)) start(*next);
    return;
  }
  // stepT keeps running across reminders, so they fall due after 14, 26, 38 and 50 seconds, then
  // stop.
  if (*step == Step::portal || stepT <= 14.0f + 12.0f * static_cast<float>(reminders) || reminders >= 4 ||
      !voice.idle())
    return;
  ++reminders;
  std::string id = stepLine;
  if (voice.hasLine(stepLine + ".otra")) id = stepLine + ".otra";
  g.say(id, VoicePrio::high, 0.0f);
  if (*step == Step::walk || *step == Step::coins) g.bits().sparkle(rozi.pos, sparkle);
}

void Coach::succeed(const std::string& line) {
  stepDone = true;
  cue.reset();
  g.say(line, VoicePrio::story, 0.0f);
  g.bits().sparkle(rozi.pos, sparkle);
  g.sound(Sfx::heart, 0.6f);
}

void Coach::finishTutorial() {
  step.reset();
  cue.reset();
  g.tutorialDone();
}
