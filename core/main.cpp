#include <cstdio>
#include <string>
#include <vector>

#include "core/App.h"
#include "core/LaunchOptions.h"
#include "core/WorldCheck.h"
#include "engine/render/RenderSwitches.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv, argv + argc);
    const LaunchOptions options = LaunchOptions::parse(args);
    // The checker needs no window, sound or controller: it runs before any of them starts.
    if (options.check) return runWorldCheck() == 0 ? 0 : 1;

    App app(options, args, eng::RenderSwitches::fromEnvironment().multisampling ? 4 : 1);
    if (!app.ok()) {
        std::printf("no se pudo abrir la ventana: %s\n", app.error().c_str());
        return 1;
    }
    return app.run();
}
