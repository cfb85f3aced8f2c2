#pragma once
// The voice-line player while the recorded lines are not wired in: silent, but it keeps the
// timeline of a real player (cooldowns, what speaks, what waits), so that whatever waits for the
// voice to fall idle waits as it would. Each line takes a fixed time.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/Services.h"

class Voice final : public VoiceOut {
public:
  using Prio = VoicePrio;
  using Style = VoiceStyle;

  // How long a silent line lasts.
  static constexpr float lineSeconds = 2.0f;

  bool say(const std::string& id, VoicePrio prio, float cooldown) override;
  void stop() override;
  void update(float dt) override;
  bool idle() const override { return !speaking && queue.empty(); }
  float level() const override { return 0.0f; }
  void setStyle(VoiceStyle s) override { style = s; }
  void setMuted(bool m) override { muted = m; }

  bool muted = false;
  VoiceStyle style = VoiceStyle::teclado;

private:
  struct Line {
    std::string id;
    VoicePrio prio;
  };
  void start(const Line& line);

  double clock = 0.0;
  std::map<std::string, double> lastSaid;
  std::optional<Line> speaking;
  float left = 0.0f;
  std::vector<Line> queue;
};
