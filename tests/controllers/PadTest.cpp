/*
 * Exercises Pads against virtual controllers, a fake clock and a fake sysfs tree: names and
 * styles, light bars, rumble patterns, connection callbacks, battery and link. Connecting or
 * detaching a VirtualPad takes effect in Pads once pump() has run, so the tests pump after each
 * change. Rumble is played by a worker, so waitIdle() comes before the recorded rumbles are read.
 * The pad registry is shared by the whole process, which is why the fixture puts its sysfs root
 * back.
 */
#include "controllers/Pads.h"
#include "tests/pads/FakeSysfs.h"
#include "tests/pads/VirtualPad.h"

#include <gtest/gtest.h>

#include <cmath>
#include <future>
#include <memory>

using testpad::FakeClock;
using testpad::pump;
using testpad::VirtualPad;

namespace {

class PadsTest : public ::testing::Test {
protected:
  // The constructor body runs after the members are built, so the fake tree's root already exists
  // here. The destructor body likewise runs before they are destroyed, so the registry stops
  // pointing at the tree while it still stands.
  PadsTest() { eng::PadRegistry::shared().setSysRoot(sys.root.string()); }
  ~PadsTest() override { eng::PadRegistry::shared().setSysRoot("/sys"); }

  testpad::FakeSysfs sys;
  testpad::RegistryFixture fixture;
  // Belongs to the fixture so that it outlives each Pads and VirtualPad a test builds as a local
  // and hands it to.
  FakeClock clock;
};

TEST_F(PadsTest, InfoGivesFamilyAndNameByVendorAndProduct) {
  Pads pads(clock, false);
  struct Case {
    std::uint16_t vendor, product;
    const char* sdlName;
    const char* name;
    VoiceStyle style;
  };
  const Case cases[] = {
      {testpad::sonyVendor, testpad::dualSenseProduct, "DualSense Wireless Controller", "DualSense", VoiceStyle::ps},
      {testpad::sonyVendor, testpad::dualShock4Product, "Wireless Controller", "DualShock 4", VoiceStyle::ps},
      {testpad::microsoftVendor, testpad::xboxSeriesProduct, "Xbox Series X Controller", "Xbox One", VoiceStyle::xbox},
      {0x1234, 0x5678, "Mando Patito", "Mando Patito", VoiceStyle::xbox},
  };
  for (const auto& c : cases) {
    VirtualPad pad(c.vendor, c.product, c.sdlName);
    pump();
    Pads::Info info = pads.info(pad.id);
    EXPECT_EQ(info.name, c.name);
    EXPECT_EQ(info.style, c.style) << c.name;
    pad.detach();
    // Lets the registry see this pad leave before the next case connects its own.
    pump();
  }
  // A controller that is gone has no name left to give.
  EXPECT_EQ(pads.info(12345).name, "Joystick");
}

TEST_F(PadsTest, ConnectSetsPlayerOneAndLightsBeforeTheCallbackAndDisconnectCallsBack) {
  Pads pads(clock, false);
  pads.lightColor = 0x33AA77;
  std::vector<std::string> calls;
  VirtualPad* watched = nullptr;
  pads.onConnect = [&](eng::PadId id) {
    calls.push_back("connect");
    // Guards the dereferences below: a callback that came before watched was set would stop here
    // instead of reading through null.
    ASSERT_TRUE(watched);
    EXPECT_EQ(id, watched->id);
    // Checked inside the callback, not after pump(), because the order is the point: player index
    // and light must already be set when onConnect runs.
    EXPECT_EQ(watched->playerIndex(), 0);
    EXPECT_EQ(watched->led(), 0x33AA77u);
  };
  pads.onDisconnect = [&] { calls.push_back("disconnect"); };

  VirtualPad first(testpad::sonyVendor, testpad::dualSenseProduct, "DualSense");
  watched = &first;
  pump();
  first.detach();
  pump();
  EXPECT_EQ(calls, (std::vector<std::string>{"connect", "disconnect"}));
}

TEST_F(PadsTest, LightBarsShowTheColourOrBlackWhenTheLightIsOff) {
  Pads pads(clock, false);
  pads.lightColor = 0xFF7A2F;
  VirtualPad first(testpad::sonyVendor, testpad::dualSenseProduct, "DualSense");
  pump();
  EXPECT_EQ(first.led(), 0xFF7A2Fu);

  pads.lightColor = 0x010203;  // a dark colour is still the colour
  // Changing lightColor or light alone repaints nothing here; the new values are shown by
  // applyLight() or by the next connection.
  pads.applyLight();
  EXPECT_EQ(first.led(), 0x010203u);

  pads.lightColor = 0x4466FF;
  pads.light = false;
  VirtualPad second(testpad::sonyVendor, testpad::dualShock4Product, "DualShock");
  pump();  // connecting repaints every light bar
  EXPECT_EQ(first.led(), 0x000000u);
  EXPECT_EQ(second.led(), 0x000000u);

  pads.light = true;
  pads.applyLight();
  EXPECT_EQ(first.led(), 0x4466FFu);
  EXPECT_EQ(second.led(), 0x4466FFu);
}

// One command the motors should receive; low and high are strengths from 0 to 1, and a step with
// both at 0 is the stop.
struct Expected {
  double time;  // from the pattern's start
  float low, high;
};

TEST_F(PadsTest, EachPatternReachesTheMotorsAsItsTimeline) {
  Pads pads(clock, false);
  VirtualPad pad(testpad::sonyVendor, testpad::dualSenseProduct, "DualSense");
  // Gives the pad the same clock as Pads, so the times of its recorded rumbles can be compared
  // with start.
  pad.clock = &clock;
  pump();
  const double pulse = eng::transientPulse;
  struct Case {
    Pads::Buzz buzz;
    const char* name;
    std::vector<Expected> steps;
  };
  const std::vector<Case> cases = {
      {Pads::Buzz::tap, "tap", {{0.0, 0.18f, 0.27f}, {pulse, 0, 0}}},
      {Pads::Buzz::bump, "bump", {{0.0, 0.42f, 0.18f}, {0.08, 0, 0}}},
      {Pads::Buzz::hit, "hit", {{0.0, 0.8f, 0.2f}, {0.22, 0, 0}}},
      {Pads::Buzz::long_, "long", {{0.0, 0.42f, 0.28f}, {0.6, 0, 0}, {0.65, 0.2f, 0.8f}, {0.65 + pulse, 0, 0}}},
      {Pads::Buzz::party,
       "party",
       {{0.0, 0.12f, 0.48f},
        {pulse, 0, 0},
        {0.12, 0.14f, 0.56f},
        {0.12 + pulse, 0, 0},
        {0.24, 0.09f, 0.81f},
        {0.24 + pulse, 0, 0}}},
  };
  // The pad keeps the rumbles of all cases in one growing list; seen marks where this case's
  // begin. After tap's two entries, bump is read from index 2.
  std::size_t seen = 0;
  for (const auto& c : cases) {
    double start = clock.now();
    pads.buzz(c.buzz);
    pads.waitIdle();
    auto rumbles = pad.rumbles();
    // ASSERT, since the loop below indexes rumbles by the expected count.
    ASSERT_EQ(rumbles.size() - seen, c.steps.size()) << c.name;
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
      const auto& got = rumbles[seen + i];
      const auto& want = c.steps[i];
      EXPECT_NEAR(got.time - start, want.time, 1e-9) << c.name << " step " << i;
      // SDL takes motor strength as 16 bits: 0.42 * 65535 = 27524.7, rounded to 27525. The
      // tolerance of 1 allows for truncating instead of rounding.
      EXPECT_NEAR(got.low, std::lround(want.low * 65535.0f), 1.0) << c.name << " step " << i;
      EXPECT_NEAR(got.high, std::lround(want.high * 65535.0f), 1.0) << c.name << " step " << i;
    }
    seen = rumbles.size();
    // Moves the fake time on between cases, so each pattern starts at a nonzero time and only
    // times relative to start can match.
    clock.time = clock.time + 1.0;
  }
}

TEST_F(PadsTest, NothingRumblesWithVibrationOffOrWhenHidden) {
  Pads quiet(clock, false);
  quiet.vibration = false;
  // The second constructor argument is what makes this one hidden; its vibration is left alone, so
  // the two objects test separate reasons for silence.
  Pads hidden(clock, true);
  VirtualPad pad(testpad::sonyVendor, testpad::dualSenseProduct, "DualSense");
  pump();
  for (auto buzz : {Pads::Buzz::tap, Pads::Buzz::hit, Pads::Buzz::party}) {
    quiet.buzz(buzz);
    hidden.buzz(buzz);
  }
  quiet.waitIdle();
  hidden.waitIdle();
  EXPECT_TRUE(pad.rumbles().empty());

  // Hidden controllers are not the player's, but their light bars still show the colour.
  EXPECT_FALSE(hidden.current());
  // Switching vibration off does not give up the controller: it is still the current one.
  EXPECT_EQ(quiet.current(), pad.id);
  hidden.lightColor = 0x00FF00;
  hidden.applyLight();
  EXPECT_EQ(pad.led(), 0x00FF00u);
}

// As the game's service: a disconnect says whether a controller is left, and empty functions
// stop the calls.
TEST_F(PadsTest, WatchingTellsConnectionsAndWhetherAnyControllerIsLeft) {
  Pads pads(clock, false);
  std::vector<eng::PadId> connected;
  std::vector<bool> anyLeft;
  pads.watch([&](eng::PadId id) { connected.push_back(id); }, [&](bool left) { anyLeft.push_back(left); });
  auto first = std::make_unique<VirtualPad>(testpad::sonyVendor, testpad::dualSenseProduct, "DualSense");
  auto second = std::make_unique<VirtualPad>(testpad::microsoftVendor, testpad::xboxSeriesProduct, "Xbox");
  pump();
  EXPECT_EQ(connected, (std::vector<eng::PadId>{first->id, second->id}));
  first->detach();
  pump();
  second->detach();
  pump();
  // When the first pad left, the second was still connected, hence true; when the second left,
  // none was, hence false.
  EXPECT_EQ(anyLeft, (std::vector<bool>{true, false}));

  pads.watch(nullptr, nullptr);
  VirtualPad third(testpad::sonyVendor, testpad::dualSenseProduct, "DualSense");
  pump();
  third.detach();
  pump();
  EXPECT_EQ(connected.size(), 2u);
  EXPECT_EQ(anyLeft.size(), 2u);
}

TEST_F(PadsTest, AControllerWithoutMotorsIsSkipped) {
  Pads pads(clock, false);
  // With ids no family claims and no motors, buzz() must still finish, so that waitIdle() returns,
  // without recording a rumble.
  VirtualPad pad(0x1234, 0x5678, "Sin motores", /*motors=*/false);
  pump();
  pads.buzz(Pads::Buzz::hit);
  pads.waitIdle();
  EXPECT_TRUE(pad.rumbles().empty());
}

TEST_F(PadsTest, ADisconnectDuringAPatternIsHarmless) {
  Pads pads(clock, false);
  int disconnects = 0;
  pads.onDisconnect = [&] { ++disconnects; };
  auto pad = std::make_unique<VirtualPad>(testpad::sonyVendor, testpad::dualSenseProduct, "DualSense");
  pad->clock = &clock;
  pump();

  // The hook owns what it waits on: the disconnect drops the pattern while the worker is still in
  // the hook, so waitIdle may return, and the test end, before the hook does.
  auto waiting = std::make_shared<std::promise<void>>(), unplugged = std::make_shared<std::promise<void>>();
  std::future<void> played = waiting->get_future();
  // Holds the worker inside its first wait until the pad is unplugged. It can serve one wait only,
  // as a second set_value on the same promise would throw.
  clock.onWait = [waiting, plugged = unplugged->get_future().share()](double) {
    waiting->set_value();
    plugged.wait();
  };
  pads.buzz(Pads::Buzz::party);
  played.wait();  // the first tap has played
  auto before = pad->rumbles();
  pad->detach();
  pump();
  // Released only after pump() has delivered the disconnect; any earlier and the worker could play
  // the next step on a pad that still counts as connected.
  unplugged->set_value();
  pads.waitIdle();

  // Just the start of the first tap: the worker was held before its stop, and the detached pad
  // must record nothing more, neither that stop nor the other two taps.
  EXPECT_EQ(before.size(), 1u);
  EXPECT_EQ(pad->rumbles().size(), before.size());
  EXPECT_EQ(disconnects, 1);
  EXPECT_FALSE(pads.current());
  pads.buzz(Pads::Buzz::tap);  // nothing to play on
  pads.waitIdle();
}

TEST_F(PadsTest, BatteryAndLinkComeFromTheControllersHidDevice) {
  Pads pads(clock, false);
  struct Case {
    const char* hidName;
    std::optional<testpad::FakeSysfs::Battery> battery;
    // Pads::link is asked for this one; Pads::Info carries the combined answer below. With bus
    // 0006 and a discharging battery they differ: unknown against bluetooth.
    Pads::Link bus;   // the link of the HID bus alone
    Pads::Link link;  // with the battery's say when the bus tells nothing
    std::optional<float> level;
    // True for "Full" as well as "Charging", even over Bluetooth, and false when there is no
    // battery entry.
    bool charging;
  };
  using Battery = testpad::FakeSysfs::Battery;
  const auto bt = Pads::Link::bluetooth, cable = Pads::Link::cable, unknown = Pads::Link::unknown;
  const Case cases[] = {
      {"0005:054C:0CE6.0001", Battery{"14", "Discharging"}, bt, bt, 0.14f, false},
      {"0003:054C:0CE6.0001", Battery{"15", "Charging"}, cable, cable, 0.15f, true},
      {"0005:054C:0CE6.0001", Battery{"100", "Full"}, bt, bt, 1.0f, true},
      {"0003:054C:0CE6.0001", std::nullopt, cable, cable, std::nullopt, false},
      // A bus that is neither USB nor Bluetooth.
      {"0006:054C:0CE6.0001", Battery{"60", "Discharging"}, unknown, bt, 0.6f, false},
      {"0006:054C:0CE6.0001", Battery{"60", "Charging"}, unknown, cable, 0.6f, true},
      {"0006:054C:0CE6.0001", Battery{"60", "Full"}, unknown, cable, 0.6f, true},
      {"0006:054C:0CE6.0001", Battery{"60", "Unknown"}, unknown, unknown, 0.6f, false},
      {"0006:054C:0CE6.0001", std::nullopt, unknown, unknown, std::nullopt, false},
  };
  // One controller per case, the only HID device with the DualSense ids in a fresh tree.
  for (const auto& c : cases) {
    // Built anew for each case, since several cases reuse a HID name and an entry left over from
    // the last one would give the wrong battery.
    testpad::FakeSysfs tree;
    tree.addHid(c.hidName, 4, c.battery);
    // Set before the pad connects, so this case's tree is in place by the time the registry first
    // sees the controller.
    eng::PadRegistry::shared().setSysRoot(tree.root.string());
    VirtualPad pad(testpad::sonyVendor, testpad::dualSenseProduct, "DualSense");
    pump();
    Pads::Info info = pads.info(pad.id);
    std::string label = std::string(c.hidName) + " " + (c.battery ? c.battery->status : "sin batería");
    EXPECT_EQ(Pads::link(pad.id), c.bus) << label;
    EXPECT_EQ(info.link, c.link) << label;
    EXPECT_EQ(info.battery, c.level) << label;
    EXPECT_EQ(info.charging, c.charging) << label;
    pad.detach();
    pump();
  }
}

}  // namespace
