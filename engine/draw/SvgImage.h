#pragma once
#include <glm/glm.hpp>
#include <memory>
#include <string>

#include "engine/draw/Image.h"

namespace eng {

// An SVG picture read once and rastered by librsvg at any size.
class SvgImage {
public:
    // Null when the file is missing or not a readable SVG.
    static std::unique_ptr<SvgImage> load(const std::string& path);
    ~SvgImage();
    SvgImage(const SvgImage&) = delete;
    SvgImage& operator=(const SvgImage&) = delete;

    // The picture's own size in pixels (its viewBox when it gives no width and height).
    glm::dvec2 size() const { return size_; }
    // The picture fitted into width × height, aspect kept and centred.
    Image render(int width, int height) const;

private:
    SvgImage() = default;
    void* handle_ = nullptr;  // RsvgHandle
    glm::dvec2 size_{0.0};
};

}  // namespace eng
