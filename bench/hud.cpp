#include <benchmark/benchmark.h>

#include "hud/HUD.h"

namespace {

const std::vector<Weapon> owned{Weapon::giro, Weapon::martillo, Weapon::honda};

void settle(HUD& hud) {
  for (int i = 0; i < 400; ++i) hud.scene->update(1.0 / 60.0);
  hud.scene->drawList();
}

// A frame of the game's setters, the actions and the draw list when nothing changed.
void BM_HudFrameUnchanged(benchmark::State& state) {
  HUD hud;
  const std::string friends = "2/4";
  hud.setStats(27, friends, 3);
  hud.setWeapons(owned, Weapon::martillo, VoiceStyle::ps);
  hud.setStars(3, 30);
  hud.setTimer(12.5f);
  settle(hud);
  for (auto _ : state) {
    hud.setStats(27, friends, 3);
    hud.setWeapons(owned, Weapon::martillo, VoiceStyle::ps);
    hud.setStars(3, 30);
    hud.setTimer(12.5f);
    hud.setFade(0.0);
    hud.scene->update(1.0 / 60.0);
    benchmark::DoNotOptimize(hud.scene->drawList().quads.data());
  }
}
BENCHMARK(BM_HudFrameUnchanged)->Unit(benchmark::kMicrosecond);

// Every widget changes at once and is rasterised again, at the given pixel density.
void BM_HudFullRebuild(benchmark::State& state) {
  HUD hud;
  hud.scene->setPixelScale(static_cast<double>(state.range(0)));
  settle(hud);
  int n = 0;
  for (auto _ : state) {
    ++n;
    hud.setStats(n, std::to_string(n % 5) + "/4", n % 4);
    hud.setWeapons(owned, n % 2 ? Weapon::martillo : Weapon::honda, n % 3 ? VoiceStyle::ps : VoiceStyle::xbox);
    hud.setStars(n, 30);
    hud.setTimer(static_cast<float>(n % 60));
    hud.popMessage(n % 2 ? "¡Muy bien!" : "¡Genial! 🌀", 0x80ED99);
    hud.showBanner(n % 2 ? "Pradera" : "Volcán", n % 2 ? "Rescatá a tus amigos" : "¡Cuidado con la lava!");
    hud.scene->update(1.0 / 60.0);
    benchmark::DoNotOptimize(hud.scene->drawList().quads.data());
  }
}
BENCHMARK(BM_HudFullRebuild)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

PadInfo dualSense(float battery) { return PadInfo{"DualSense", PadLink::cable, battery, false, VoiceStyle::ps}; }

// A frame of the hint and cue setters, the device's family told and the controller screen fed the
// live picture, nothing changed (a tap cue: the hold ring redraws its arc every frame by design).
// The pause menu is up; it is told nothing while nothing changes.
void BM_ScreensFrameUnchanged(benchmark::State& state) {
  HUD hud;
  const std::optional<std::string> hint = "Saltá con ✕ para agarrar las monedas";
  const std::optional<Cue> cue = Cue{std::string("🥞"), Cue::Button::jump, false};
  hud.pause.show({"Seguir", "Control", "Salir"});
  hud.pause.select(1);
  hud.pause.setHelp("Elegí con ✕");
  hud.control.show({"Probar vibración", "Vibración: sí", "Luz del joystick: sí"});
  const std::optional<PadInfo> info = dualSense(0.5f);
  LivePad pad;
  pad.state.present.fill(true);
  pad.state.down[0] = true;
  const std::optional<LivePad> live = pad;
  auto frame = [&] {
    hud.setHint(hint, 1.0f / 60.0f);
    hud.setCue(cue, VoiceStyle::ps, 1.0f / 60.0f);
    hud.setStyle(VoiceStyle::ps);
    hud.control.follow(info, live);
    hud.scene->update(1.0 / 60.0);
    benchmark::DoNotOptimize(hud.scene->drawList().quads.data());
  };
  for (int i = 0; i < 400; ++i) frame();
  for (auto _ : state) frame();
}
BENCHMARK(BM_ScreensFrameUnchanged)->Unit(benchmark::kMicrosecond);

// The controller screen built again (a new battery percent) and rasterised.
void BM_ControlScreenRebuild(benchmark::State& state) {
  HUD hud;
  hud.control.show({"Probar vibración", "Vibración: sí", "Luz del joystick: sí"});
  int n = 0;
  for (auto _ : state) {
    hud.control.follow(dualSense(static_cast<float>(n++ % 100) / 100.0f), std::nullopt);
    benchmark::DoNotOptimize(hud.scene->drawList().quads.data());
  }
}
BENCHMARK(BM_ControlScreenRebuild)->Unit(benchmark::kMicrosecond);

}  // namespace
