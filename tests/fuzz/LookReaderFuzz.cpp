// Any JSON value read as a look; what it reads must write out and read back the same.
#include <cstddef>
#include <cstdint>

#include <nlohmann/json.hpp>

#include "doll/Look.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto value = nlohmann::json::parse(data, data + size, nullptr, false);
  if (value.is_discarded()) return -1;  // not JSON: keep it out of the corpus
  const auto look = DollLook::decode(value);
  if (look.has_value() != value.is_object()) __builtin_trap();
  if (look && !(DollLook::decode(look->encode()) == look)) __builtin_trap();
  return 0;
}
