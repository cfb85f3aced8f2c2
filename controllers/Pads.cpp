/*
 * Sits between the game and the shared controller registry: registry events come in through one
 * observer, and rumble, light and descriptions go out for the controllers it reports. The settings
 * are atomics consulted at each call, so a changed light or colour shows only at the next
 * applyLight. Rumble patterns are built here as event lists and handed to the player.
 */
#include "controllers/Pads.h"

#include <utility>

namespace {

eng::HapticEvent hit(double time, float intensity, float sharpness) { return {false, time, 0.0, intensity, sharpness}; }

eng::HapticEvent hum(double time, double duration, float intensity, float sharpness) {
  return {true, time, duration, intensity, sharpness};
}

}  // namespace

Pads& Pads::shared() {
  static Pads pads(eng::RumbleClock::steady(), false);
  return pads;
}

Pads::Pads(eng::RumbleClock& clock, bool hides) : hides(hides), player(clock) {
  observer = eng::PadRegistry::shared().addObserver([this](eng::PadId pad, bool isConnected) {
    if (isConnected) {
      connected(pad);
    } else {
      disconnected(pad);
    }
  });
}

Pads::~Pads() { eng::PadRegistry::shared().removeObserver(observer); }

void Pads::connected(eng::PadId pad) {
  eng::PadRegistry::shared().setPlayerIndex(pad, 0);
  // Repaints every connected controller, not just the new one, before the game's handler runs.
  applyLight();
  if (onConnect) onConnect(pad);
}

void Pads::disconnected(eng::PadId pad) {
  player.forget(pad);
  if (onDisconnect) onDisconnect();
}

void Pads::watch(std::function<void(eng::PadId)> connect, std::function<void(bool anyLeft)> disconnect) {
  onConnect = std::move(connect);
  // Cleared first, so an empty disconnect leaves no earlier handler behind; wrapping an empty
  // function would throw when called.
  onDisconnect = nullptr;
  if (disconnect)
    onDisconnect = [disconnect = std::move(disconnect)] {
      disconnect(eng::PadRegistry::shared().current().has_value());
    };
}

void Pads::buzz(Buzz pattern) {
  if (!vibration || hides) return;
  auto& registry = eng::PadRegistry::shared();
  auto pad = registry.current();
  if (!pad || !registry.hasRumble(*pad)) return;
  player.play(*pad, events(pattern));
}

void Pads::waitIdle() { player.waitIdle(); }

void Pads::applyLight() {
  auto& registry = eng::PadRegistry::shared();
  // The colour is read once, so all controllers get the same one in a pass even if another thread
  // changes it meanwhile.
  std::uint32_t colour = light ? lightColor.load() : 0x000000u;
  for (eng::PadId pad : registry.connected()) registry.setLight(pad, colour);
}

std::optional<eng::PadId> Pads::current() const {
  if (hides) return std::nullopt;
  return eng::PadRegistry::shared().current();
}

Pads::Link Pads::link(eng::PadId pad) {
  switch (eng::PadRegistry::shared().power(pad).bus) {
    case eng::PadBus::bluetooth: return Link::bluetooth;
    case eng::PadBus::usb: return Link::cable;
    case eng::PadBus::unknown: break;
  }
  return Link::unknown;
}

Pads::Info Pads::info(eng::PadId pad) const {
  auto& registry = eng::PadRegistry::shared();
  Info info;
  auto description = registry.describe(pad);
  if (description) {
    info.style = eng::isPlayStation(description->kind) ? VoiceStyle::ps : VoiceStyle::xbox;
    info.name = description->category;
    // A missing or generic category gives way to the vendor name, and an empty vendor name to the
    // fallback below.
    if (info.name.empty() || info.name == "Gamepad") info.name = description->vendorName;
  }
  if (info.name.empty()) info.name = "Joystick";

  eng::PadPower power = registry.power(pad);
  info.link = link(pad);
  // Without a battery level the charge state is ignored too, and the link stays as the bus gave
  // it.
  if (!power.level) return info;
  info.battery = power.level;
  info.charging = power.charge == eng::PadCharge::charging || power.charge == eng::PadCharge::full;
  // With the bus unknown, the charge state decides: discharging means Bluetooth, while charging or
  // full means a cable.
  if (info.link == Link::unknown) {
    if (power.charge == eng::PadCharge::discharging) info.link = Link::bluetooth;
    if (info.charging) info.link = Link::cable;
  }
  return info;
}

std::vector<eng::HapticEvent> Pads::events(Buzz pattern) {
  switch (pattern) {
    case Buzz::tap: return {hit(0.0, 0.45f, 0.6f)};
    case Buzz::bump: return {hum(0.0, 0.08, 0.6f, 0.3f)};
    case Buzz::hit: return {hum(0.0, 0.22, 1.0f, 0.2f)};
    // The hum ends at 0.6 and the hit follows at 0.65, leaving a short gap that sets it apart.
    case Buzz::long_: return {hum(0.0, 0.6, 0.7f, 0.4f), hit(0.65, 1.0f, 0.8f)};
    case Buzz::party: return {hit(0.0, 0.6f, 0.8f), hit(0.12, 0.7f, 0.8f), hit(0.24, 0.9f, 0.9f)};
  }
  return {};
}
