#pragma once
#include <chrono>
#include <memory>
#include <string>

#include "engine/draw/Image.h"
#include "engine/overlay/DrawList.h"
#include "engine/render/FrameStats.h"

namespace eng {

// The statistics line in the view's top left corner. The text is laid out again only twice a
// second, so reading it does not cost a raster every frame.
class StatsOverlay {
public:
    // Appends the line's quad to a list whose size is already set.
    void add(const FrameStats& stats, OverlayDrawList& list);

private:
    std::shared_ptr<const Image> image;
    std::chrono::steady_clock::time_point drawn;
};

}  // namespace eng
