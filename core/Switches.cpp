/*
 * Turns environment variables into a Switches value. read does all the parsing through the lookup
 * it is given, and fromEnvironment is the same path with std::getenv as the lookup.
 */
#include "core/Switches.h"

#include <cstdlib>

#include "base/NumberText.h"
#include "engine/render/RenderScale.h"

Switches Switches::read(const Lookup& variable) {
  const auto present = [&](const char* name) { return variable(name) != nullptr; };
  Switches s;
  s.render.multisampling = !present("RODERA_ZEDIDU");
  s.render.ambientOcclusion = !present("DOVIDU_NOSSAO");
  s.render.shadows = !present("DOVIDU_NOSHADOW");
  s.render.hdr = !present("DOVIDU_NOHDR");
  if (const char* scale = variable("DOVIDU_ESCALA")) s.render.scale = eng::RenderScale::parse(scale);
  s.clay = !present("DOVIDU_NOCLAY");
  s.mergeScenery = !present("DOVIDU_NOFLAT");
  s.roziLight = !present("DOVIDU_NOLUMILIGHT");
  s.pads = !present("DOVIDU_SINPAD");
  if (const char* style = variable("DOVIDU_PAD")) s.padStyle = fromRaw<VoiceStyle>(style);
  // DOVIDU_CUADROS=50 gives 0.02 s a frame. A rate that does not parse, zero or a negative one
  // leaves frameTime unset.
  if (const char* rate = variable("DOVIDU_CUADROS")) {
    const std::optional<double> perSecond = parseDouble(rate);
    if (perSecond && *perSecond > 0.0) s.frameTime = 1.0 / *perSecond;
  }
  return s;
}

Switches Switches::fromEnvironment() {
  return read([](const char* name) -> const char* { return std::getenv(name); });
}
