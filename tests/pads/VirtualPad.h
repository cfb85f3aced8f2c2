#pragma once
// SDL virtual controllers for tests: no hardware and no video subsystem needed.

#include "engine/pads/PadRegistry.h"
#include "engine/pads/RumblePlayer.h"

#include <SDL.h>

#include <atomic>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace testpad {

inline constexpr std::uint16_t sonyVendor = 0x054C;
inline constexpr std::uint16_t dualSenseProduct = 0x0CE6;
inline constexpr std::uint16_t dualShock4Product = 0x09CC;
inline constexpr std::uint16_t microsoftVendor = 0x045E;
inline constexpr std::uint16_t xboxSeriesProduct = 0x0B12;

// Hands every queued SDL event to the registry, as the app loop does.
inline void pump(eng::PadRegistry& registry = eng::PadRegistry::shared()) {
  SDL_PumpEvents();
  SDL_Event event;
  while (SDL_PollEvent(&event)) registry.handle(event);
}

struct Rumble {
  double time;
  std::uint16_t low, high;
  bool operator==(const Rumble&) const = default;
};

// A fake clock: waiting jumps to the time at once. onWait, when set, runs once at the next wait,
// on the worker, before the jump.
class FakeClock final : public eng::RumbleClock {
public:
  std::atomic<double> time{100.0};
  std::function<void(double)> onWait;

  double now() override { return time; }
  void waitUntil(std::unique_lock<std::mutex>& lock, std::condition_variable&, double until) override {
    if (auto hook = std::exchange(onWait, nullptr)) {
      lock.unlock();
      hook(until);
      lock.lock();
    }
    if (time < until) time = until;
  }
};

// Buttons and axes in SDL's own order; triggers read their axis over its full range.
inline constexpr const char* standardMapping =
    "a:b0,b:b1,x:b2,y:b3,back:b4,guide:b5,start:b6,leftstick:b7,rightstick:b8,leftshoulder:b9,"
    "rightshoulder:b10,dpup:b11,dpdown:b12,dpleft:b13,dpright:b14,misc1:b15,paddle1:b16,paddle2:b17,"
    "paddle3:b18,paddle4:b19,touchpad:b20,leftx:a0,lefty:a1,rightx:a2,righty:a3,lefttrigger:a4,righttrigger:a5,";

class VirtualPad {
public:
  VirtualPad(std::uint16_t vendor, std::uint16_t product, const char* name, bool motors = true, bool led = true) {
    SDL_VirtualJoystickDesc desc;
    SDL_zero(desc);
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.vendor_id = vendor;
    desc.product_id = product;
    desc.name = name;
    desc.userdata = this;
    if (motors) desc.Rumble = &VirtualPad::onRumble;
    if (led) desc.SetLED = &VirtualPad::onLED;
    desc.SetPlayerIndex = &VirtualPad::onPlayerIndex;
    int index = SDL_JoystickAttachVirtualEx(&desc);
    if (index < 0) return;
    id = SDL_JoystickGetDeviceInstanceID(index);
    // SDL's database would map some ids its own way; tests press buttons by their SDL numbers.
    char guid[33];
    SDL_JoystickGetGUIDString(SDL_JoystickGetDeviceGUID(index), guid, sizeof guid);
    SDL_GameControllerAddMapping((std::string(guid) + "," + name + "," + standardMapping).c_str());
  }
  ~VirtualPad() { detach(); }
  VirtualPad(const VirtualPad&) = delete;
  VirtualPad& operator=(const VirtualPad&) = delete;

  void detach() {
    if (id < 0) return;
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
      if (SDL_JoystickGetDeviceInstanceID(i) == id) {
        SDL_JoystickDetachVirtual(i);
        break;
      }
    }
    id = -1;
  }

  // Sets the joystick's raw state; the controller sees it after the next pump().
  void button(SDL_GameControllerButton b, bool down) { SDL_JoystickSetVirtualButton(joystick(), b, down ? 1 : 0); }
  void axis(SDL_GameControllerAxis a, std::int16_t value) { SDL_JoystickSetVirtualAxis(joystick(), a, value); }

  std::vector<Rumble> rumbles() {
    std::lock_guard guard(lock);
    return rumbleLog;
  }
  std::optional<std::uint32_t> led() {
    std::lock_guard guard(lock);
    return lastLed;
  }

  std::optional<int> playerIndex() {
    std::lock_guard guard(lock);
    return lastPlayerIndex;
  }

  eng::PadId id = -1;
  eng::RumbleClock* clock = nullptr;  // timestamps the rumbles

private:
  SDL_Joystick* joystick() { return SDL_JoystickFromInstanceID(id); }

  static int SDLCALL onRumble(void* self, Uint16 low, Uint16 high) {
    auto* pad = static_cast<VirtualPad*>(self);
    std::lock_guard guard(pad->lock);
    pad->rumbleLog.push_back({pad->clock ? pad->clock->now() : 0.0, low, high});
    return 0;
  }
  static int SDLCALL onLED(void* self, Uint8 r, Uint8 g, Uint8 b) {
    auto* pad = static_cast<VirtualPad*>(self);
    std::lock_guard guard(pad->lock);
    pad->lastLed = (std::uint32_t(r) << 16) | (std::uint32_t(g) << 8) | b;
    return 0;
  }

  static void SDLCALL onPlayerIndex(void* self, int index) {
    auto* pad = static_cast<VirtualPad*>(self);
    std::lock_guard guard(pad->lock);
    pad->lastPlayerIndex = index;
  }

  std::mutex lock;
  std::vector<Rumble> rumbleLog;
  std::optional<int> lastPlayerIndex;
  std::optional<std::uint32_t> lastLed;
};

// Starts the shared registry for one test and stops it after, so each test begins empty.
class RegistryFixture {
public:
  RegistryFixture() {
    eng::PadRegistry::shared().start();
    pump();
  }
  ~RegistryFixture() { eng::PadRegistry::shared().stop(); }
};

}  // namespace testpad
