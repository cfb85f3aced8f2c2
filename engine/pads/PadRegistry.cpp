/*
 * Keeps a list of open SDL controllers in step with SDL's device events and answers questions
 * about them by id. handle() sorts events into Impl's added(), removed() and used(); the members
 * that take an id look it up with find() on each call, so an unknown id gives an empty or false
 * result or does nothing. One mutex guards the list, the last-used id, the observers and the sysfs
 * root. Impl's find() and readPower() expect it held, while added(), removed(), used() and
 * notify() take it themselves and must be called without it.
 */
#include "engine/pads/PadRegistry.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <mutex>
#include <utility>

namespace eng {

namespace {

// A stick pushed this far (of SDL's 32767) counts as using the controller.
constexpr int stickUse = 16384;
constexpr auto powerMaxAge = std::chrono::seconds(30);

// Types not listed, among them SDL's unknown type, become other.
PadKind kindOf(SDL_GameControllerType type) {
  switch (type) {
    case SDL_CONTROLLER_TYPE_PS5: return PadKind::dualSense;
    case SDL_CONTROLLER_TYPE_PS4: return PadKind::dualShock4;
    case SDL_CONTROLLER_TYPE_XBOX360: return PadKind::xbox360;
    case SDL_CONTROLLER_TYPE_XBOXONE: return PadKind::xboxOne;
    case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_PRO: return PadKind::switchPro;
    default: return PadKind::other;
  }
}

const char* categoryOf(PadKind kind) {
  switch (kind) {
    case PadKind::dualSense: return "DualSense";
    case PadKind::dualShock4: return "DualShock 4";
    case PadKind::xbox360: return "Xbox 360";
    case PadKind::xboxOne: return "Xbox One";
    case PadKind::switchPro: return "Switch Pro Controller";
    case PadKind::other: break;
  }
  return "Gamepad";
}

// Indexed by PadButton, so the order must follow that enum entry for entry. A missing last entry
// would become 0, which is SDL's A button and not INVALID.
constexpr std::array<SDL_GameControllerButton, padButtonCount> sdlButtons = {
    SDL_CONTROLLER_BUTTON_A,
    SDL_CONTROLLER_BUTTON_B,
    SDL_CONTROLLER_BUTTON_X,
    SDL_CONTROLLER_BUTTON_Y,
    SDL_CONTROLLER_BUTTON_LEFTSHOULDER,
    SDL_CONTROLLER_BUTTON_RIGHTSHOULDER,
    SDL_CONTROLLER_BUTTON_INVALID,  // left trigger: an axis
    SDL_CONTROLLER_BUTTON_INVALID,  // right trigger: an axis
    SDL_CONTROLLER_BUTTON_DPAD_UP,
    SDL_CONTROLLER_BUTTON_DPAD_DOWN,
    SDL_CONTROLLER_BUTTON_DPAD_LEFT,
    SDL_CONTROLLER_BUTTON_DPAD_RIGHT,
    SDL_CONTROLLER_BUTTON_LEFTSTICK,
    SDL_CONTROLLER_BUTTON_RIGHTSTICK,
    SDL_CONTROLLER_BUTTON_START,
    SDL_CONTROLLER_BUTTON_BACK,
    SDL_CONTROLLER_BUTTON_GUIDE,
    SDL_CONTROLLER_BUTTON_TOUCHPAD,
};

// SDL's range is lopsided, -32768 to 32767: -32768 / 32767 falls just below -1, so the lower end
// is cut off there.
float stickAxis(SDL_GameController* gc, SDL_GameControllerAxis axis) {
  return std::max(-1.0f, static_cast<float>(SDL_GameControllerGetAxis(gc, axis)) / 32767.0f);
}

float triggerAxis(SDL_GameController* gc, SDL_GameControllerAxis axis) {
  return std::clamp(static_cast<float>(SDL_GameControllerGetAxis(gc, axis)) / 32767.0f, 0.0f, 1.0f);
}

// SDL's coarse levels, for controllers whose HID device shows no battery.
std::optional<float> sdlLevel(SDL_GameController* gc) {
  // Wired and unknown land in the default: SDL knows no level there, so none is made up.
  switch (SDL_JoystickCurrentPowerLevel(SDL_GameControllerGetJoystick(gc))) {
    case SDL_JOYSTICK_POWER_EMPTY: return 0.05f;
    case SDL_JOYSTICK_POWER_LOW: return 0.2f;
    case SDL_JOYSTICK_POWER_MEDIUM: return 0.7f;
    case SDL_JOYSTICK_POWER_FULL: return 1.0f;
    default: return std::nullopt;
  }
}

}  // namespace

struct PadRegistry::Impl {
  struct Pad {
    PadId id;
    SDL_GameController* gc;
    PadPower power;
    std::chrono::steady_clock::time_point powerRead;
  };

  mutable std::mutex lock;
  bool started = false;
  std::vector<Pad> pads;  // in connection order
  std::optional<PadId> lastUsed;
  std::vector<std::pair<int, Observer>> observers;
  int nextToken = 1;
  std::string sysRoot = "/sys";

  Pad* find(PadId id) {
    auto it = std::find_if(pads.begin(), pads.end(), [id](const Pad& p) { return p.id == id; });
    return it == pads.end() ? nullptr : &*it;
  }

  void readPower(Pad& pad) {
    const char* path = SDL_GameControllerPath(pad.gc);
    pad.power = readPadPower(sysRoot, path ? path : "", SDL_GameControllerGetVendor(pad.gc),
                             SDL_GameControllerGetProduct(pad.gc));
    // SDL only fills in a missing level; charge and bus stay as readPadPower() gave them.
    if (!pad.power.level) pad.power.level = sdlLevel(pad.gc);
    // Stamped even when no level was found, so a controller without a battery is not read again on
    // every call.
    pad.powerRead = std::chrono::steady_clock::now();
  }

  void notify(PadId id, bool connected) {
    // Observers run from a copy and without the lock: the mutex is not recursive, so an observer
    // that calls back into the registry would otherwise deadlock.
    std::vector<Observer> calls;
    {
      std::lock_guard guard(lock);
      for (auto& [token, observer] : observers) calls.push_back(observer);
    }
    for (auto& observer : calls) observer(id, connected);
  }

  // SDL's added event carries a device index, good for opening, while the removed event carries
  // the instance id that serves as PadId.
  void added(int deviceIndex) {
    SDL_GameController* gc = SDL_GameControllerOpen(deviceIndex);
    if (!gc) return;
    PadId id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(gc));
    {
      std::lock_guard guard(lock);
      if (find(id)) {  // already open: SDL_GameControllerOpen only added a reference
        SDL_GameControllerClose(gc);
        return;
      }
      // Stored first, so that readPower() fills the stored entry; the battery has been read by the
      // time observers hear of the controller.
      pads.push_back(Pad{id, gc, {}, {}});
      readPower(pads.back());
    }
    notify(id, true);
  }

  void removed(PadId id) {
    {
      std::lock_guard guard(lock);
      Pad* pad = find(id);
      // Removal of a controller that was not opened here, or that stop() already closed, ends
      // without a call to the observers.
      if (!pad) return;
      // Closed under the lock, so no other member can be using the handle at that moment.
      SDL_GameControllerClose(pad->gc);
      // Vector storage is contiguous, so the pointer's distance from data() is the index.
      pads.erase(pads.begin() + (pad - pads.data()));
      if (lastUsed == id) lastUsed.reset();
    }
    notify(id, false);
  }

  void used(PadId id) {
    std::lock_guard guard(lock);
    // A late event of a controller already removed must not make it current.
    if (find(id)) lastUsed = id;
  }
};

PadRegistry& PadRegistry::shared() {
  static PadRegistry registry;
  return registry;
}

PadRegistry::PadRegistry() : impl(std::make_unique<Impl>()) {}

// SDL may be gone by the time statics are destroyed; stop() is the app's to call.
PadRegistry::~PadRegistry() = default;

bool PadRegistry::start() {
  std::lock_guard guard(impl->lock);
  // A repeated start() must not initialise again: SDL counts the starts of a subsystem, and stop()
  // quits it only once.
  if (impl->started) return true;
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) return false;
  impl->started = true;
  return true;
}

void PadRegistry::stop() {
  std::lock_guard guard(impl->lock);
  if (!impl->started) return;
  // Handles have to be closed while the subsystem still runs. Observers are not told, and they
  // stay registered for a later start().
  for (auto& pad : impl->pads) SDL_GameControllerClose(pad.gc);
  impl->pads.clear();
  impl->lastUsed.reset();
  SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  impl->started = false;
}

void PadRegistry::handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED: impl->added(event.cdevice.which); break;
    case SDL_CONTROLLERDEVICEREMOVED: impl->removed(event.cdevice.which); break;
    case SDL_CONTROLLERBUTTONDOWN: impl->used(event.cbutton.which); break;
    case SDL_CONTROLLERAXISMOTION:
      // The axis is not checked, so a trigger pulled half way counts too. A value of 16383 is
      // ignored and 16384 counts, which keeps the drift of a resting stick from changing the
      // current controller.
      if (event.caxis.value >= stickUse || event.caxis.value <= -stickUse) impl->used(event.caxis.which);
      break;
    default: break;
  }
}

std::vector<PadId> PadRegistry::connected() const {
  std::lock_guard guard(impl->lock);
  std::vector<PadId> ids;
  for (auto& pad : impl->pads) ids.push_back(pad.id);
  return ids;
}

bool PadRegistry::isConnected(PadId id) const {
  std::lock_guard guard(impl->lock);
  return impl->find(id) != nullptr;
}

std::optional<PadId> PadRegistry::current() const {
  std::lock_guard guard(impl->lock);
  // removed() and stop() clear lastUsed, so an id found here still belongs to an open controller.
  if (impl->lastUsed) return impl->lastUsed;
  if (impl->pads.empty()) return std::nullopt;
  return impl->pads.front().id;
}

std::optional<PadState> PadRegistry::state(PadId id) const {
  std::lock_guard guard(impl->lock);
  auto* pad = impl->find(id);
  if (!pad) return std::nullopt;
  SDL_GameController* gc = pad->gc;
  PadState s;
  for (std::size_t i = 0; i < padButtonCount; ++i) {
    SDL_GameControllerButton b = sdlButtons[i];
    // Triggers have no SDL button; their entries are filled from the axes below.
    if (b == SDL_CONTROLLER_BUTTON_INVALID) continue;
    s.present[i] = SDL_GameControllerHasButton(gc, b) == SDL_TRUE;
    s.down[i] = SDL_GameControllerGetButton(gc, b) != 0;
  }
  // SDL's y axes grow downwards.
  s.leftStick = {stickAxis(gc, SDL_CONTROLLER_AXIS_LEFTX), -stickAxis(gc, SDL_CONTROLLER_AXIS_LEFTY)};
  s.rightStick = {stickAxis(gc, SDL_CONTROLLER_AXIS_RIGHTX), -stickAxis(gc, SDL_CONTROLLER_AXIS_RIGHTY)};
  s.leftTrigger = triggerAxis(gc, SDL_CONTROLLER_AXIS_TRIGGERLEFT);
  s.rightTrigger = triggerAxis(gc, SDL_CONTROLLER_AXIS_TRIGGERRIGHT);
  auto lt = static_cast<std::size_t>(PadButton::leftTrigger);
  auto rt = static_cast<std::size_t>(PadButton::rightTrigger);
  s.present[lt] = SDL_GameControllerHasAxis(gc, SDL_CONTROLLER_AXIS_TRIGGERLEFT) == SDL_TRUE;
  s.present[rt] = SDL_GameControllerHasAxis(gc, SDL_CONTROLLER_AXIS_TRIGGERRIGHT) == SDL_TRUE;
  // Strictly above half: a raw 16383 gives 0.49998 and is up, 16384 gives 0.50002 and is down.
  s.down[lt] = s.leftTrigger > PadState::triggerPress;
  s.down[rt] = s.rightTrigger > PadState::triggerPress;
  return s;
}

std::optional<PadDescription> PadRegistry::describe(PadId id) const {
  std::lock_guard guard(impl->lock);
  auto* pad = impl->find(id);
  if (!pad) return std::nullopt;
  PadDescription d;
  d.kind = kindOf(SDL_GameControllerGetType(pad->gc));
  d.category = categoryOf(d.kind);
  const char* name = SDL_GameControllerName(pad->gc);
  // SDL may return null for the name, from which a std::string must not be built.
  d.vendorName = name ? name : "";
  d.vendor = SDL_GameControllerGetVendor(pad->gc);
  d.product = SDL_GameControllerGetProduct(pad->gc);
  return d;
}

std::optional<PadKind> PadRegistry::kind(PadId id) const {
  std::lock_guard guard(impl->lock);
  auto* pad = impl->find(id);
  if (!pad) return std::nullopt;
  return kindOf(SDL_GameControllerGetType(pad->gc));
}

PadPower PadRegistry::power(PadId id) {
  std::lock_guard guard(impl->lock);
  auto* pad = impl->find(id);
  if (!pad) return {};
  // Refreshed only when somebody asks. The reading happens under the lock, so other members wait
  // for it.
  if (std::chrono::steady_clock::now() - pad->powerRead >= powerMaxAge) impl->readPower(*pad);
  return pad->power;
}

bool PadRegistry::hasRumble(PadId id) const {
  std::lock_guard guard(impl->lock);
  auto* pad = impl->find(id);
  return pad && SDL_GameControllerHasRumble(pad->gc) == SDL_TRUE;
}

bool PadRegistry::rumble(PadId id, std::uint16_t low, std::uint16_t high, std::uint32_t ms) {
  std::lock_guard guard(impl->lock);
  auto* pad = impl->find(id);
  // The lock is held across the SDL call, so handle() cannot close the controller in the middle of
  // it. SDL reports success as 0.
  return pad && SDL_GameControllerRumble(pad->gc, low, high, ms) == 0;
}

bool PadRegistry::setLight(PadId id, std::uint32_t rgb) {
  std::lock_guard guard(impl->lock);
  auto* pad = impl->find(id);
  if (!pad || SDL_GameControllerHasLED(pad->gc) != SDL_TRUE) return false;
  // For example, 0xFF8000 gives red 255, green 128 and blue 0.
  return SDL_GameControllerSetLED(pad->gc, (rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF) == 0;
}

void PadRegistry::setPlayerIndex(PadId id, int index) {
  std::lock_guard guard(impl->lock);
  if (auto* pad = impl->find(id)) SDL_GameControllerSetPlayerIndex(pad->gc, index);
}

int PadRegistry::addObserver(Observer observer) {
  std::lock_guard guard(impl->lock);
  // Tokens count up from 1 and are not reused, so a stale token removes nothing.
  int token = impl->nextToken++;
  impl->observers.emplace_back(token, std::move(observer));
  return token;
}

void PadRegistry::removeObserver(int token) {
  std::lock_guard guard(impl->lock);
  std::erase_if(impl->observers, [token](const auto& entry) { return entry.first == token; });
}

void PadRegistry::setSysRoot(std::string root) {
  std::lock_guard guard(impl->lock);
  // Readings already cached stay in use until they are 30 seconds old.
  impl->sysRoot = std::move(root);
}

}  // namespace eng
