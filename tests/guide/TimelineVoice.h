#pragma once
// A recording voice with the real player's timeline: every request goes to a muted `Voice`
// whose index holds every line of the game, each lasting the same chosen time, and is logged
// with the voice clock, its priority, its cooldown and whether the voice took it; the moments at
// which lines begin to be spoken are kept too.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "sound/Voice.h"
#include "tests/sound/TestAudio.h"

namespace timeline {

class TimelineVoice final : public VoiceOut {
public:
  struct Said {
    double t;
    std::string id;
    VoicePrio prio;
    float cooldown;
    bool taken;
  };

  // Every line of the recorded index lasts `seconds`.
  explicit TimelineVoice(float seconds = 2.0f)
      : folder(std::filesystem::temp_directory_path() / ("voz-linea-" + std::to_string(std::random_device{}()))) {
    std::filesystem::create_directories(folder);
    std::ifstream recorded(std::filesystem::path(DOVIDU_SOURCE_DIR) / "resources" / "Voz" / "indice.txt");
    std::ofstream index(folder / "indice.txt", std::ios::binary);
    std::string row;
    while (std::getline(recorded, row)) {
      const std::string id = row.substr(0, row.find('\t'));
      if (!id.empty()) index << id << '\t' << seconds << "\t9999\n";
    }
    index.close();
    voice = std::make_unique<Voice>(folder, testAudio());
    voice->muted = true;
  }
  ~TimelineVoice() override {
    voice.reset();
    std::filesystem::remove_all(folder);
  }

  struct Start {
    double t;
    std::string id;
  };

  bool say(const std::string& id, VoicePrio prio, float cooldown) override {
    const bool taken = voice->say(id, prio, cooldown);
    log.push_back({voice->time(), id, prio, cooldown, taken});
    noteStart();
    return taken;
  }
  void stop() override {
    voice->stop();
    noteStart();
  }
  void update(float dt) override {
    voice->update(dt);
    noteStart();
  }
  bool idle() const override { return voice->idle(); }
  float level() const override { return voice->level(); }
  bool quietBut(const std::string& id) const override { return voice->quietBut(id); }
  std::optional<std::string> speaking() const override { return voice->speaking(); }
  bool queueEmpty() const override { return voice->queueEmpty(); }
  bool hasLine(const std::string& id) override { return voice->hasLine(id); }
  void setStyle(VoiceStyle s) override { voice->setStyle(s); }

  // The ids taken, in order.
  std::vector<std::string> taken() const {
    std::vector<std::string> ids;
    for (const Said& s : log)
      if (s.taken) ids.push_back(s.id);
    return ids;
  }
  // The ids taken from `t` on.
  std::vector<std::string> takenSince(double t) const {
    std::vector<std::string> ids;
    for (const Said& s : log)
      if (s.taken && s.t >= t) ids.push_back(s.id);
    return ids;
  }
  // When the voice first took the id.
  std::optional<double> when(const std::string& id) const {
    for (const Said& s : log)
      if (s.taken && s.id == id) return s.t;
    return std::nullopt;
  }
  // When the id last began to be spoken.
  std::optional<double> began(const std::string& id) const {
    for (auto s = starts.rbegin(); s != starts.rend(); ++s)
      if (s->id == id) return s->t;
    return std::nullopt;
  }
  double now() const { return voice->time(); }

  std::filesystem::path folder;
  std::unique_ptr<Voice> voice;
  std::vector<Said> log;
  std::vector<Start> starts;

private:
  void noteStart() {
    const std::optional<std::string> id = voice->speaking();
    if (id != last && id) starts.push_back({voice->time(), *id});
    last = id;
  }
  std::optional<std::string> last;
};

}  // namespace timeline
