/*
 * Polls the registry for the current controller on each read and copies its state into a
 * PadReading, so no controller state is kept between calls. Connection events take the other path:
 * watch registers one observer, which passes them on to an Input held weakly. The token ties that
 * observer to this object's lifetime.
 */
#include "controllers/PadReader.h"

#include "engine/pads/PadRegistry.h"

PadReader::PadReader(eng::PadRegistry& registry) : registry(registry) {}

PadReader::~PadReader() {
  // The token stays -1 until watch is called, so a reader that never watched has nothing to
  // remove.
  if (token >= 0) registry.removeObserver(token);
}

std::optional<PadReading> PadReader::read() {
  const std::optional<eng::PadId> id = registry.current();
  if (!id) return std::nullopt;
  const std::optional<eng::PadState> s = registry.state(*id);
  if (!s) return std::nullopt;
  using B = eng::PadButton;
  PadReading r;
  r.leftStick = s->leftStick;
  r.rightStick = s->rightStick;
  // Opposite directions held together cancel out: right and left give 1 - 1 = 0.
  r.dpad = glm::vec2((s->pressed(B::dpadRight) ? 1.0f : 0.0f) - (s->pressed(B::dpadLeft) ? 1.0f : 0.0f),
                     (s->pressed(B::dpadUp) ? 1.0f : 0.0f) - (s->pressed(B::dpadDown) ? 1.0f : 0.0f));
  r.a = s->pressed(B::a);
  r.b = s->pressed(B::b);
  r.x = s->pressed(B::x);
  r.y = s->pressed(B::y);
  r.menu = s->pressed(B::menu);
  r.leftTrigger = s->pressed(B::leftTrigger);
  r.rightTrigger = s->pressed(B::rightTrigger);
  r.leftShoulder = s->pressed(B::leftShoulder);
  r.rightShoulder = s->pressed(B::rightShoulder);
  const std::optional<eng::PadKind> kind = registry.kind(*id);
  r.playStation = kind && eng::isPlayStation(*kind);
  return r;
}

void PadReader::watch(const std::shared_ptr<Input>& input) {
  // Watching again replaces the earlier observer, so an event is not delivered twice.
  if (token >= 0) registry.removeObserver(token);
  token = registry.addObserver([this, weak = std::weak_ptr<Input>(input)](eng::PadId, bool connected) {
    const auto in = weak.lock();
    if (!in) return;
    if (connected)
      in->padConnected();
    else
      in->padDisconnected(!registry.connected().empty());
  });
}
