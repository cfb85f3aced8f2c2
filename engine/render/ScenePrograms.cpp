/*
 * Turns a set of feature bits into preprocessor defines and compiles the one scene shader pair
 * with them, keeping each result under exactly those bits. The first request for a combination
 * pays for the compile, and later ones get the kept entry back.
 */
#include "engine/render/ScenePrograms.h"

#include <string>

#include "engine/render/SceneShaders.h"

namespace eng {
namespace {

// Bits 65, lit and fog, give the two limits followed by LIT and FOG.
std::string defines(unsigned features) {
  // The limits are written whatever the features, since the fragment shader sizes its uniform
  // arrays by them even when no light or cascade is used.
  std::string text = "#define MAX_LIGHTS " + std::to_string(maxLocalLights) + "\n#define MAX_CASCADES " +
                     std::to_string(maxShadowCascades) + "\n";
  static constexpr struct {
    unsigned feature;
    const char* name;
  } names[] = {
      {ScenePrograms::lit, "LIT"},
      {ScenePrograms::textured, "TEXTURED"},
      {ScenePrograms::clay, "CLAY"},
      {ScenePrograms::sun, "SUN"},
      {ScenePrograms::sunShadow, "SUN_SHADOW"},
      {ScenePrograms::environment, "ENVIRONMENT"},
      {ScenePrograms::fog, "FOG"},
      {ScenePrograms::localLights, "LOCAL_LIGHTS"},
      {ScenePrograms::instanced, "INSTANCED"},
      {ScenePrograms::seeThrough, "SEE_THROUGH"},
  };
  for (const auto& n : names)
    if (features & n.feature) text += std::string("#define ") + n.name + "\n";
  return text;
}

}  // namespace

ScenePrograms::Program& ScenePrograms::with(unsigned features) {
  // References into an unordered_map survive its rehashing, so one returned earlier stays good
  // when another combination is added.
  Program& p = programs[features];
  // The entry is in the map before the compile: if that throws, the program stays null and the
  // next call tries again.
  if (!p.program) p.program = std::make_unique<ShaderProgram>(sceneVertex, sceneFragment, defines(features));
  return p;
}

}  // namespace eng
