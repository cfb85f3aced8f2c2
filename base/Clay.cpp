/*
 * Makes materials and shares the clay ones through a cache keyed by text. mat() turns its four
 * values into a key, then looks up or builds the material under one lock; unlit() bypasses the
 * cache. Cached materials are held until the program ends.
 */
#include "base/Clay.h"

#include <atomic>
#include <charconv>
#include <mutex>
#include <unordered_map>

#include "engine/scene/Color.h"
#include "engine/scene/Material.h"

namespace Clay {

namespace {

// Shortest text that reads back as the same float, always with a fraction part ("1.0").
void appendFloat(std::string& out, float v) {
  char buf[32];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
  std::string s(buf, ec == std::errc() ? end : buf);
  // The letter n catches "inf" and "nan", and e an exponent such as "1e+10"; only bare integers
  // like "1" gain ".0".
  if (s.find_first_of(".eEn") == std::string::npos) s += ".0";
  out += s;
}

std::mutex& cacheLock() {
  static std::mutex lock;
  return lock;
}

// Hold cacheLock() while using the returned map.
std::unordered_map<std::string, std::shared_ptr<eng::Material>>& cache() {
  static std::unordered_map<std::string, std::shared_ptr<eng::Material>> materials;
  return materials;
}

std::atomic<bool> hooked{true};

}  // namespace

void useSurfaceHook(bool use) { hooked = use; }

// For example, 0xFFFFFF with 0.3, 0.2 and 0 gives "16777215/0.3/0.2/0.0". The surface hook setting
// is not part of the key.
std::string key(std::uint32_t color, float rough, float bump, float glow) {
  std::string k = std::to_string(color);
  for (float v : {rough, bump, glow}) {
    k += '/';
    appendFloat(k, v);
  }
  return k;
}

std::shared_ptr<eng::Material> mat(std::uint32_t color, float rough, float bump, float glow) {
  const std::string k = key(color, rough, bump, glow);
  // Held through the insertion, so two threads asking for the same new key cannot build two
  // materials.
  std::lock_guard guard(cacheLock());
  auto& materials = cache();
  if (auto it = materials.find(k); it != materials.end()) return it->second;
  auto m = eng::Material::make();
  m->lightingModel = eng::LightingModel::physicallyBased;
  m->diffuse = eng::srgb(color);
  m->roughness = rough;
  if (glow > 0.0f) {
    m->emission = glm::vec3(eng::srgb(color));
    m->emissionIntensity = glow;
  }
  if (hooked) m->surfaceHook = surfaceHook;
  m->values[bumpValue] = bump;
  materials.emplace(k, m);
  return m;
}

std::shared_ptr<eng::Material> unlit(std::uint32_t color, double alpha, std::shared_ptr<const eng::Image> image) {
  auto m = eng::Material::make();
  m->lightingModel = eng::LightingModel::constant;
  // With an image given, color is ignored.
  if (image)
    m->diffuseImage = std::move(image);
  else
    m->diffuse = eng::srgb(color);
  m->transparency = static_cast<float>(alpha);
  // See-through surfaces write no depth, so they do not block what is drawn behind them later.
  m->writesToDepthBuffer = alpha >= 1.0;
  return m;
}

}  // namespace Clay
