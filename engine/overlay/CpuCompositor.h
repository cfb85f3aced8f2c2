#pragma once
#include "engine/draw/Image.h"
#include "engine/overlay/DrawList.h"

namespace eng {

// Blends an overlay's quads, back to front, over a picture of the whole view at a number of
// pixels per point, in sRGB with premultiplied alpha and bilinear sampling. It serves headless
// checks and pictures made without a GPU.
void compositeOverlay(const OverlayDrawList& list, Image& target, double pixelScale);

}  // namespace eng
