#pragma once
// The guide's one voice: recorded lines asked for by id, one spoken at a time with up to three
// waiting. A line runs on the player's own clock for the duration its index gives, heard or
// not, so the guide behaves the same without clips, without sound or muted. Clips are read on
// the "dovidu.voz" worker; a load that a newer line or a stop overtook is dropped.

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "base/Services.h"
#include "engine/audio/SerialQueue.h"
#include "sound/Audio.h"
#include "base/VoiceStyle.h"

class Voice final : public VoiceOut {
public:
  using Style = VoiceStyle;
  using Prio = VoicePrio;

  struct Line {
    std::filesystem::path file;
    float duration = 0.0f;
    // Loudness 0..1, twenty values per second of the line.
    std::vector<float> env;
  };
  struct Playing {
    std::string id;  // as asked for: a family keeps its ".*"
    Prio prio;
    float t = 0.0f;
    Line line;
  };
  struct Queued {
    std::string id;
    Prio prio;
  };

  static constexpr std::size_t queueLimit = 3;
  // An index larger than this is not read: no lines (ours is some 16 kB).
  static constexpr std::size_t largestIndex = 1 << 20;
  static constexpr float pause = 0.35f;

  // The game's voice, made on first use; the voice folder is searched from the running program.
  static std::shared_ptr<Voice> shared();
  // A player reading the index of `folder` (none: no voice folder) and speaking on `audio`.
  Voice(std::optional<std::filesystem::path> folder, Audio& audio);
  ~Voice() override;

  // The voice folder: the first that holds an index of "Voz" in the installed data folder, then
  // "Voz/audio" beside the executable and in the five folders above it (Recursos::find).
  static std::optional<std::filesystem::path> findDirectory(const std::filesystem::path& program);
  // The index's lines by id; unparsable lines and ids holding "/" or ".." are skipped, a later id
  // replaces an earlier one. A duration is at most `eng::longestClip`, what a clip can sound.
  static std::map<std::string, Line> parseIndex(std::string_view text, const std::filesystem::path& folder);

  // True when the line started or was queued.
  // `cooldown` in seconds, 0 for none.
  bool say(const std::string& id, Prio prio, float cooldown) override;
  void stop() override;
  void update(float dt) override;
  bool idle() const override { return !playing && queue.empty(); }
  float level() const override { return loudness; }
  bool quietBut(const std::string& id) const override { return !playing || playing->id == id; }
  std::optional<std::string> speaking() const override { return playing ? std::optional(playing->id) : std::nullopt; }
  bool queueEmpty() const override { return queue.empty(); }
  bool hasLine(const std::string& id) override { return resolve(id, false).has_value(); }
  void setStyle(Style s) override { style = s; }
  void setMuted(bool m) override { muted = m; }

  // The indexed id a request plays: a family's member (picked at random, never the last pick
  // twice, when `pick`), else the current button family's variant, the plain line, or another
  // family's variant.
  std::optional<std::string> resolve(const std::string& id, bool pick);

  const std::optional<Playing>& current() const { return playing; }
  const std::vector<Queued>& waiting() const { return queue; }
  const std::map<std::string, Line>& index() const { return lines; }
  const std::optional<std::filesystem::path>& directory() const { return folder; }
  double time() const { return clock; }
  // The clip loader's queue (tests hold it to order a load against a stop).
  eng::SerialQueue& loadQueue() { return *loader; }

  Style style = Style::ps;
  bool muted = false;

  // How long the end of the game waits for a clip being read; a read that blocks (a pipe, a
  // stalled disk) is left to run out with the process.
  static constexpr std::chrono::seconds readLimit{2};

private:
  // Shared with the loader: bumped by every start and every stop; `reading` while a clip whose
  // turn was current when it began is being read.
  struct Turns {
    std::mutex lock;
    std::condition_variable readDone;
    long turn = 0;
    bool reading = false;
    long bump() {
      std::lock_guard<std::mutex> hold(lock);
      return ++turn;
    }
    long now() {
      std::lock_guard<std::mutex> hold(lock);
      return turn;
    }
    // False when the turn is over: the clip is not read at all.
    bool beginRead(long t) {
      std::lock_guard<std::mutex> hold(lock);
      reading = turn == t;
      return reading;
    }
    void endRead() {
      {
        std::lock_guard<std::mutex> hold(lock);
        reading = false;
      }
      readDone.notify_all();
    }
  };

  void start(const std::string& id, Prio prio);
  static void load(const std::filesystem::path& file, const std::weak_ptr<Turns>& weak, long turn, Audio& audio);

  Audio& audio;
  std::optional<std::filesystem::path> folder;
  std::map<std::string, Line> lines;
  std::optional<Playing> playing;
  std::vector<Queued> queue;
  std::map<std::string, double> lastSaid;
  std::map<std::string, std::string> lastPick;
  double clock = 0.0;
  float gap = 0.0f;
  float loudness = 0.0f;
  std::shared_ptr<Turns> turns = std::make_shared<Turns>();
  std::mt19937 random{std::random_device{}()};
  // Last: finishes its running load before anything above goes, unless that load outlasts
  // `readLimit`; then it is released, never joined.
  std::unique_ptr<eng::SerialQueue> loader = std::make_unique<eng::SerialQueue>("dovidu.voz");
};
