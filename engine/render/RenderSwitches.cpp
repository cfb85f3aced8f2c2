/*
 * Reads the environment anew on each call; a variable that exists turns its feature off whatever
 * its value, so "0" does too.
 */
#include "engine/render/RenderSwitches.h"

#include <cstdlib>

namespace eng {

RenderSwitches RenderSwitches::fromEnvironment() {
    const auto present = [](const char* name) { return std::getenv(name) != nullptr; };
    RenderSwitches s;
    s.multisampling = !present("RODERA_ZEDIDU");
    s.ambientOcclusion = !present("DOVIDU_NOSSAO");
    s.shadows = !present("DOVIDU_NOSHADOW");
    s.hdr = !present("DOVIDU_NOHDR");
    return s;
}

}  // namespace eng
