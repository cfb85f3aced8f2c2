// The input split at NUL bytes: a HID device's name, its battery's capacity and status texts.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/pads/PadPower.h"

// Feeds three texts cut from the input to eng::parseHidName and eng::batteryOfTexts, and traps
// when an id exceeds 16 bits, a level leaves 0 to 1, or a charge comes without a level.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view rest(reinterpret_cast<const char*>(data), size);
  std::vector<std::string_view> texts;
  // Two cuts at most: a third NUL stays inside the last text, and missing texts are empty.
  while (texts.size() < 2) {
    const auto nul = rest.find('\0');
    texts.push_back(rest.substr(0, nul));
    rest = nul == std::string_view::npos ? std::string_view() : rest.substr(nul + 1);
  }
  texts.push_back(rest);
  if (const auto name = eng::parseHidName(texts[0]))
    if (name->bus > 0xFFFF || name->vendor > 0xFFFF || name->product > 0xFFFF) __builtin_trap();
  const eng::PadPower power = eng::batteryOfTexts(texts[1], texts[2]);
  if (power.level && !(*power.level >= 0.0f && *power.level <= 1.0f)) __builtin_trap();
  if (!power.level && power.charge != eng::PadCharge::unknown) __builtin_trap();
  if (power.bus != eng::PadBus::unknown) __builtin_trap();
  return 0;
}
