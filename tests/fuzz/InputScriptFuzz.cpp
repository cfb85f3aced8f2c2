// The whole input is one script, applied at a few times.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "base/InputScript.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  InputScript script(std::string_view(reinterpret_cast<const char*>(data), size));
  std::set<std::uint16_t> down, pressed;
  for (double t : {-1.0, 0.0, 0.5, 1.0, 2.5, 1e9}) script.apply(t, down, pressed);
  for (const auto& seg : script.segs)
    if (seg.t0 != seg.t0 || seg.t1 != seg.t1) __builtin_trap();  // never NaN
  return 0;
}
