/*
 * Turns a script text into timed key segments and replays them onto the live key sets. The
 * constructor cuts the text at ";" and hands each piece to segment, which reads two times and a
 * list of key names. At each poll, apply gathers the keys of the running segments and compares
 * them with active, the set left by the previous call, to tell a new press from a hold.
 */
#include "base/InputScript.h"

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

#include "base/NumberText.h"

namespace {

// Names to virtual key codes.
constexpr std::array<std::pair<std::string_view, std::uint16_t>, 23> keyNames{{
    {"w", 13},   {"a", 0},     {"s", 1},      {"d", 2},       {"space", 49}, {"j", 38},     {"k", 40},   {"f", 3},
    {"q", 12},   {"e", 14},    {"left", 123}, {"right", 124}, {"up", 126},   {"down", 125}, {"esc", 53}, {"ret", 36},
    {"tab", 48}, {"back", 51}, {"1", 18},     {"2", 19},      {"3", 20},     {"4", 21},     {"5", 23},
}};

std::optional<std::uint16_t> keyCode(std::string_view name) {
  const auto it = std::find_if(keyNames.begin(), keyNames.end(), [&](const auto& e) { return e.first == name; });
  if (it == keyNames.end()) return std::nullopt;
  return it->second;
}

// The pieces of a time range, empty ones dropped. A "-" joins two times unless it is the sign
// of one: at its start or after its exponent mark ("-5-1" is -5 to 1, "1e-3-2" is 0.001 to 2).
std::vector<std::string_view> timePieces(std::string_view range) {
  std::vector<std::string_view> pieces;
  std::size_t start = 0;
  for (std::size_t i = 0; i < range.size(); ++i) {
    const bool sign = i == start || range[i - 1] == 'e' || range[i - 1] == 'E';
    if (range[i] != '-' || sign) continue;
    pieces.push_back(range.substr(start, i - start));
    start = i + 1;
  }
  pieces.push_back(range.substr(start));
  std::erase_if(pieces, [](std::string_view p) { return p.empty(); });
  return pieces;
}

std::optional<InputScript::Seg> segment(std::string_view text) {
  const auto parts = splitDroppingEmpty(text, ':');
  if (parts.size() != 2) return std::nullopt;
  std::vector<double> times;
  // Pieces that are no number are skipped before the count is checked, so "0.5-x-2" still reads as
  // 0.5 to 2, while "0.5" alone gives no segment.
  for (auto piece : timePieces(parts[0]))
    if (auto t = parseDouble(piece)) times.push_back(*t);
  if (times.size() != 2) return std::nullopt;
  InputScript::Seg seg{times[0], times[1], {}};
  for (auto name : splitDroppingEmpty(parts[1], ','))
    if (auto code = keyCode(name)) seg.keys.push_back(*code);
  return seg;
}

}  // namespace

InputScript::InputScript(std::string_view text) {
  for (auto piece : splitDroppingEmpty(text, ';'))
    if (auto seg = segment(piece)) segs.push_back(std::move(*seg));
}

void InputScript::apply(double t, std::set<std::uint16_t>& down, std::set<std::uint16_t>& pressed) {
  std::set<std::uint16_t> now;
  // The set merges segments that overlap or touch: with "0-1:w;1-2:w", w is still in active at t =
  // 1 and is not pressed again.
  for (const auto& seg : segs)
    if (seg.t0 <= t && t < seg.t1) now.insert(seg.keys.begin(), seg.keys.end());
  down.insert(now.begin(), now.end());
  for (auto key : now)
    if (!active.count(key)) pressed.insert(key);
  // Replaced only after the comparison above; done earlier, no key would ever count as new.
  active = std::move(now);
}
