#include "engine/draw/SvgImage.h"

#include <librsvg/rsvg.h>

#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>

#include "engine/draw/Canvas.h"
#include "engine/files/RegularFile.h"

namespace eng {

namespace {

Image draw(RsvgHandle* handle, int width, int height) {
  Canvas canvas(width, height);
  if (canvas.ok()) {
    const RsvgRectangle viewport{0.0, 0.0, static_cast<double>(width), static_cast<double>(height)};
    GError* error = nullptr;
    if (!rsvg_handle_render_document(handle, canvas.cairo(), &viewport, &error) && error) g_error_free(error);
  }
  return canvas.image();
}

// What a drawing hands back to the caller waiting for it; either may go first.
struct Drawing {
  std::mutex lock;
  std::condition_variable done;
  bool finished = false;
  Image image;
};

}  // namespace

std::unique_ptr<SvgImage> SvgImage::load(const std::string& path) {
  const auto bytes = readRegularFile(path, largestFile);
  if (!bytes) return nullptr;
  // From memory, with no base file: the picture reaches no other file (a pipe would block).
  GError* error = nullptr;
  RsvgHandle* handle = rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(bytes->data()), bytes->size(), &error);
  if (!handle) {
    if (error) g_error_free(error);
    return nullptr;
  }
  std::unique_ptr<SvgImage> svg(new SvgImage());
  svg->handle_ = handle;
  gdouble w = 0.0, h = 0.0;
  if (!rsvg_handle_get_intrinsic_size_in_pixels(handle, &w, &h)) {
    gboolean hasW, hasH, hasViewBox;
    RsvgLength lw, lh;
    RsvgRectangle viewBox;
    rsvg_handle_get_intrinsic_dimensions(handle, &hasW, &lw, &hasH, &lh, &hasViewBox, &viewBox);
    if (hasViewBox) {
      w = viewBox.width;
      h = viewBox.height;
    }
  }
  svg->size_ = {w, h};
  return svg;
}

SvgImage::~SvgImage() {
  if (handle_) g_object_unref(static_cast<RsvgHandle*>(handle_));
}

// librsvg cannot be stopped once it draws, so the drawing runs on a thread of its own holding its
// own reference to the picture: a caller that stops waiting leaves it to finish there.
Image SvgImage::render(int width, int height, std::chrono::milliseconds limit) const {
  if (overran()) return {};
  auto drawing = std::make_shared<Drawing>();
  auto* handle = static_cast<RsvgHandle*>(g_object_ref(handle_));
  std::thread drawer;
  try {
    drawer = std::thread([drawing, handle, width, height] {
      Image image = draw(handle, width, height);
      g_object_unref(handle);
      {
        std::lock_guard<std::mutex> hold(drawing->lock);
        drawing->image = std::move(image);
        drawing->finished = true;
      }
      drawing->done.notify_all();
    });
  } catch (const std::system_error&) {
    g_object_unref(handle);
    return {};
  }
  std::unique_lock<std::mutex> hold(drawing->lock);
  if (!drawing->done.wait_for(hold, limit, [&] { return drawing->finished; })) {
    hold.unlock();
    drawer.detach();
    overran_.store(true);
    return {};
  }
  hold.unlock();
  drawer.join();
  return std::move(drawing->image);
}

}  // namespace eng
