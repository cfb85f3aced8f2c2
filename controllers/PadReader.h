#pragma once
// Input's view of the controller registry: the current controller as a PadReading, and the
// registry's connect and disconnect events turned into Input's presence flag.

#include "base/Input.h"

namespace eng {
class PadRegistry;
}

class PadReader final : public PadSource {
public:
  explicit PadReader(eng::PadRegistry& registry);
  ~PadReader() override;
  PadReader(const PadReader&) = delete;
  PadReader& operator=(const PadReader&) = delete;

  std::optional<PadReading> read() override;
  // Connecting makes the input count as the controller's; the last disconnect ends that.
  void watch(const std::shared_ptr<Input>& input);

private:
  eng::PadRegistry& registry;
  int token = -1;
};
