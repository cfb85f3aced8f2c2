#pragma once
#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/draw/Image.h"

namespace eng {

enum class LightingModel { physicallyBased, constant };
enum class BlendMode { alpha, additive };
enum class CullMode { back, front };

// How a surface is shaded. Colours are sRGB components in [0, 1] (see srgb()); the renderer
// converts them to linear light. Materials are shared by reference: a change shows on every user.
struct Material {
  LightingModel lightingModel = LightingModel::physicallyBased;
  glm::vec4 diffuse{1.0f};                    // used when diffuseImage is empty
  std::shared_ptr<const Image> diffuseImage;  // premultiplied sRGB texture
  float roughness = 0.5f;
  glm::vec3 emission{0.0f};  // black: no emission
  float emissionIntensity = 1.0f;
  float transparency = 1.0f;  // 1 opaque, 0 invisible
  BlendMode blendMode = BlendMode::alpha;
  bool doubleSided = false;
  CullMode cullMode = CullMode::back;
  bool writesToDepthBuffer = true;
  bool readsFromDepthBuffer = true;
  // A named surface hook the renderer implements in its shaders (e.g. "clay"); empty for none.
  std::string surfaceHook;
  // Float arguments of the hook by name (e.g. "clayBump"); kept even without a hook.
  std::map<std::string, float, std::less<>> values;

  static std::shared_ptr<Material> make() { return std::make_shared<Material>(); }
  // An independent copy, for a caller that changes one property of a shared look.
  std::shared_ptr<Material> copy() const { return std::make_shared<Material>(*this); }

  float value(std::string_view name, float fallback = 0.0f) const {
    auto it = values.find(name);
    return it == values.end() ? fallback : it->second;
  }
};

}  // namespace eng
