#pragma once
#include <cstdint>
#include <memory>
#include <string>

namespace eng {
struct Image;
struct Material;
}  // namespace eng

// The one maker of the clay look: shared physically based materials with the "clay" surface
// hook, and plain unlit ones.
namespace Clay {

// The shared clay material for these four values; the same values give the same object.
std::shared_ptr<eng::Material> mat(std::uint32_t color, float rough, float bump, float glow);
// Whether clay materials made from now on take the surface hook (false: plain shading). Set once
// at start from the clay switch, before the first material; a key keeps what it was made with.
void useSurfaceHook(bool use);
// A new unlit material on every call: the image, or else the colour; see-through below alpha 1.
std::shared_ptr<eng::Material> unlit(std::uint32_t color, double alpha, std::shared_ptr<const eng::Image> image);
// The cache key of mat(): "color/rough/bump/glow".
std::string key(std::uint32_t color, float rough, float bump, float glow);

// Name of the surface hook the renderer implements and of its one argument.
inline constexpr const char* surfaceHook = "clay";
inline constexpr const char* bumpValue = "clayBump";

}  // namespace Clay
