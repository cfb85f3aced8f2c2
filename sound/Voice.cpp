/*
 * Speaks recorded lines and keeps their timing. A request is resolved to an indexed line, then
 * started, queued or refused; starting records the line and hands its clip to the loader, while
 * update advances the clock, follows the loudness envelope, ends the line and starts the next one
 * waiting. The loader reports nothing back, so a clip that fails to load changes no timing. Every
 * start and stop raises a shared turn number, by which a load finds out that it has been
 * overtaken.
 */
#include "sound/Voice.h"

#include "base/Math.h"
#include "engine/audio/ClipDecoder.h"
#include "engine/files/RegularFile.h"
#include "base/Recursos.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace fs = std::filesystem;

namespace {

constexpr const char* indexName = "indice.txt";

void ease(float& x, float target, float rate, float dt) { x += (target - x) * math::ease(rate, dt); }

}  // namespace

std::shared_ptr<Voice> Voice::shared() {
  static const std::shared_ptr<Voice> voice =
      std::make_shared<Voice>(findDirectory(Recursos::program()), Audio::shared());
  return voice;
}

std::optional<fs::path> Voice::findDirectory(const fs::path& program) {
  const auto index = Recursos::find(std::string("Voz/") + indexName, std::string("Voz/audio/") + indexName, program);
  if (!index) return std::nullopt;
  return index->parent_path();
}

Voice::Voice(std::optional<fs::path> dir, Audio& a) : audio(a), folder(std::move(dir)) {
  if (!folder) {
    std::printf("voz: no encontré Voz/audio; Rozi va a estar callada\n");
    return;
  }
  // If the index can't be read, lines stays empty and every request is refused as missing.
  if (const auto text = eng::readRegularFile(*folder / indexName, largestIndex)) lines = parseIndex(*text, *folder);
}

// A load still running drops its clip; one whose read blocks past the limit keeps the worker.
Voice::~Voice() {
  turns->bump();
  std::unique_lock<std::mutex> hold(turns->lock);
  // Releasing the queue skips its destructor, which would wait for the blocked read. The load
  // holds its own shared pointer to the turns, so they outlive this object.
  if (!turns->readDone.wait_for(hold, readLimit, [&] { return !turns->reading; })) (void)loader.release();
}

std::optional<std::string> Voice::resolve(const std::string& id, bool pick) {
  if (id.size() >= 2 && id.ends_with(".*")) {
    // The prefix keeps its dot: "hola.*" looks for "hola.". The map is sorted, so a family's
    // members lie side by side. Ids with "@" are style variants and don't count.
    const std::string prefix = id.substr(0, id.size() - 1);
    std::vector<std::string> members;
    for (auto it = lines.lower_bound(prefix); it != lines.end() && it->first.starts_with(prefix); ++it)
      if (it->first.find('@') == std::string::npos) members.push_back(it->first);
    if (members.empty()) return std::nullopt;
    if (!pick) return members.front();
    // The last pick is removed only when another member remains, so the draw below always has
    // something to choose from.
    if (members.size() > 1)
      if (const auto last = lastPick.find(id); last != lastPick.end()) std::erase(members, last->second);
    std::uniform_int_distribution<std::size_t> draw(0, members.size() - 1);
    const std::string chosen = members[draw(random)];
    lastPick[id] = chosen;
    return chosen;
  }
  if (const std::string own = id + "@" + std::string(rawValue(style)); lines.contains(own)) return own;
  if (lines.contains(id)) return id;
  const std::string variant = id + "@";
  if (const auto it = lines.lower_bound(variant); it != lines.end() && it->first.starts_with(variant)) return it->first;
  return std::nullopt;
}

bool Voice::say(const std::string& id, Prio prio, float cooldown) {
  const auto said = lastSaid.find(id);
  if (cooldown > 0.0f && said != lastSaid.end() && clock - said->second < static_cast<double>(cooldown)) return false;
  if (!resolve(id, false)) {
    // Recording a missing line in lastSaid as well means it is reported only once.
    if (said == lastSaid.end()) std::printf("voz: falta la frase %s\n", id.c_str());
    lastSaid[id] = clock;
    return false;
  }
  if (playing) {
    const bool waits = std::any_of(queue.begin(), queue.end(), [&](const Queued& q) { return q.id == id; });
    if (playing->id == id || waits) return false;
    // While a line plays, only high priority or above may wait; lesser requests are refused, not
    // delayed.
    if (prio < Prio::high) return false;
    // A full queue gives up all its entries of lower priority than the new one. If none is lower,
    // the new one is refused.
    if (queue.size() >= queueLimit) std::erase_if(queue, [&](const Queued& q) { return q.prio < prio; });
    if (queue.size() >= queueLimit) return false;
    queue.push_back({id, prio});
    lastSaid[id] = clock;
    return true;
  }
  start(id, prio);
  return true;
}

void Voice::start(const std::string& id, Prio prio) {
  const auto chosen = resolve(id, true);
  if (!chosen) return;
  const auto line = lines.find(*chosen);
  if (line == lines.end()) return;
  lastSaid[id] = clock;
  playing = Playing{id, prio, 0.0f, line->second};
  // The turn is raised even when muted, so an earlier clip still loading is dropped.
  const long turn = turns->bump();
  if (muted) return;
  std::weak_ptr<Turns> weak = turns;
  Audio& out = audio;
  loader->async([file = line->second.file, weak, turn, &out] { load(file, weak, turn, out); });
}

void Voice::load(const fs::path& file, const std::weak_ptr<Turns>& weak, long turn, Audio& audio) {
  const auto turns = weak.lock();
  if (!turns || !turns->beginRead(turn)) return;
  auto clip = eng::readClip(file.string());
  turns->endRead();
  // Asked again because the read may have been slow and a newer line or a stop may have come
  // meanwhile.
  if (turns->now() != turn) return;
  if (!clip) {
    std::printf("voz: no pude leer %s\n", file.filename().string().c_str());
    return;
  }
  if (audio.muted.load() || !audio.running()) return;
  const auto converted = Audio::convert(std::make_shared<const eng::PcmBuffer>(std::move(*clip)), Audio::voiceFormat);
  if (!converted) return;
  // Prepared before the stop, so a clip that can't be prepared returns without stopping what is
  // sounding.
  const auto sound = audio.voice.prepare(*converted, eng::Schedule::interrupts);
  if (!sound) return;
  audio.voice.stop();
  audio.voice.schedule(*sound, eng::Schedule::interrupts);
  audio.voice.play();
}

void Voice::stop() {
  playing.reset();
  queue.clear();
  turns->bump();
  audio.voice.stop();
}

void Voice::update(float dt) {
  clock += static_cast<double>(dt);
  if (playing) {
    playing->t += dt;
    // The envelope has twenty values a second: 0.53 s reads entry 10. Beyond its end the loudness
    // sinks to zero.
    const auto i = static_cast<long>(std::floor(playing->t * 20.0f));
    const auto& env = playing->line.env;
    if (i >= 0 && i < static_cast<long>(env.size()))
      ease(loudness, env[static_cast<std::size_t>(i)], 25.0f, dt);
    else
      ease(loudness, 0.0f, 10.0f, dt);
    if (playing->t >= playing->line.duration) {
      playing.reset();
      gap = pause;
    }
  } else {
    ease(loudness, 0.0f, 10.0f, dt);
    gap -= dt;
    if (gap <= 0.0f && !queue.empty()) {
      // Copied, because erasing the entry would leave a reference to it invalid.
      const Queued next = queue.front();
      queue.erase(queue.begin());
      start(next.id, next.prio);
    }
  }
  // Music drops quickly to 0.35 of its level under speech and comes back more slowly.
  ease(audio.musicLevel, playing ? 0.35f : 1.0f, playing ? 12.0f : 3.0f, dt);
  audio.music.setVolume(audio.musicLevel * 0.3f);
}
