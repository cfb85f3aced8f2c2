#pragma once
#include <cstdint>
#include <memory>

#include "engine/draw/Image.h"

// The images the game draws itself.
namespace Images {

// 128 × 128 soft round shadow: black at alpha 0.85 in the centre, 0.5 at 0.55 of the radius, 0
// at the rim; made once.
const std::shared_ptr<const eng::Image>& blob();
// 512 × 256 vertical gradient: top, horizon band from 0.47 to 0.53, bottom.
std::shared_ptr<const eng::Image> sky(std::uint32_t top, std::uint32_t horizon, std::uint32_t bottom);

}  // namespace Images
