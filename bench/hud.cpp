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

}  // namespace
