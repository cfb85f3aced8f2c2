#pragma once
// A controller that is always connected and reads as the test sets it.

#include <optional>

#include "base/Input.h"

class OnePad final : public PadSource {
public:
  std::optional<PadReading> read() override { return pad; }
  PadReading pad;
};
