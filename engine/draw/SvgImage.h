#pragma once
#include <glm/glm.hpp>
#include <atomic>
#include <chrono>
#include <cstddef>
#include <memory>
#include <string>

#include "engine/draw/Image.h"

namespace eng {

// An SVG picture read once and rastered by librsvg at any size. What a picture may cost is
// bounded: its file's size, and the time its drawing may keep the caller waiting.
class SvgImage {
public:
  // A picture file larger than this is not read (a drawing of ours is a few kilobytes).
  static constexpr std::size_t largestFile = 256 * 1024;
  // How long a drawing may keep its caller waiting.
  static constexpr std::chrono::milliseconds drawLimit{1000};

  // Null when the file is missing, no regular file, larger than `largestFile` or not a readable
  // SVG. References to other files are not followed.
  static std::unique_ptr<SvgImage> load(const std::string& path);
  ~SvgImage();
  SvgImage(const SvgImage&) = delete;
  SvgImage& operator=(const SvgImage&) = delete;

  // The picture's own size in pixels (its viewBox when it gives no width and height).
  glm::dvec2 size() const { return size_; }
  // The picture fitted into width × height, aspect kept and centred, drawn on a thread of its
  // own. Empty when the drawing takes longer than `limit`: it then runs out there and is dropped,
  // and the picture is never drawn again (`overran`).
  Image render(int width, int height, std::chrono::milliseconds limit = drawLimit) const;
  bool overran() const { return overran_.load(); }

private:
  SvgImage() = default;
  void* handle_ = nullptr;  // RsvgHandle
  glm::dvec2 size_{0.0};
  mutable std::atomic<bool> overran_{false};
};

}  // namespace eng
