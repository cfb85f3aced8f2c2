#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "core/App.h"
#include "core/BluetoothSettings.h"
#include "core/CameraRig.h"
#include "core/Game.h"
#include "core/LaunchOptions.h"
#include "core/PadReader.h"
#include "core/SceneLook.h"
#include "core/WorldCheck.h"
#include "engine/app/MainQueue.h"
#include "engine/pads/PadRegistry.h"
#include "engine/render/RenderSwitches.h"
#include "engine/scene/Scene.h"
#include "guide/AudioOut.h"
#include "guide/Voice.h"
#include "hud/HUD.h"

int main(int argc, char** argv) {
    settleSignals();
    const std::vector<std::string> args(argv, argv + argc);
    const LaunchOptions options = LaunchOptions::parse(args);
    // As other command-line programs do: these print and end, before anything starts.
    if (options.help) {
        std::fputs(LaunchOptions::helpText, stdout);
        return 0;
    }
    if (options.version) {
        std::printf("Dovidu %s\n", DOVIDU_VERSION);
        return 0;
    }
    // The checker needs no window, sound or controller: it runs before any of them starts.
    if (options.check) return runWorldCheck() == 0 ? 0 : 1;

    App app(options, args, eng::RenderSwitches::fromEnvironment().multisampling ? 4 : 1);
    if (!app.ok()) {
        std::printf("no se pudo abrir la ventana: %s\n", app.error().c_str());
        return 1;
    }

    auto pads = std::make_shared<PadReader>(eng::PadRegistry::shared());
    Game game(Services{std::make_shared<AudioOut>(), Voice::shared(), std::make_shared<SystemRandom>(), pads});
    pads->watch(game.input);
    // Shots and quitting wait for the main queue, after the frame has been drawn and shown.
    game.host.shoot = [&app](const std::string& path, bool last) {
        eng::MainQueue::shared().post([&app, path, last] { app.takeShot(path, last); });
    };
    game.host.quit = [&app] { eng::MainQueue::shared().post([&app] { app.engine().terminate(); }); };
    game.host.bluetoothSettings = [] { eng::MainQueue::shared().post([] { openBluetoothSettings(); }); };
    app.fitOverlay(*game.hud->scene);
    game.start(options);
    SceneLook::applySwitches(eng::RenderSwitches::fromEnvironment(), *game.cam->camera, *game.sun->light);

    app.setInput(game.input);
    app.onFrame = [&](double time, eng::FrameContent& content) {
        app.fitOverlay(*game.hud->scene);
        game.renderer(time);
        content.scene = game.scene.get();
        content.pointOfView = game.cam->node.get();
        content.overlay = &game.hud->scene->drawList();
        content.showsStatistics = options.stats;
    };
    // Controller events and this save both run on the loop's thread between two frames.
    app.onTerminate = [&game] { game.writeSave(); };
    return app.run();
}
