#pragma once
#include <memory>
#include <unordered_map>

#include "engine/draw/Image.h"
#include "engine/render/GL.h"

namespace eng {

// GL textures made once per image object and freed once the image is gone. Images are keyed by
// identity: their owners keep the same object while the content is unchanged.
class TextureCache {
public:
  // decodeSRGB: sampled as linear light (scene materials, the sky); otherwise the stored sRGB
  // values are sampled as they are (the overlay blends in sRGB).
  explicit TextureCache(bool decodeSRGB) : decode(decodeSRGB) {}
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  GLuint texture(const std::shared_ptr<const Image>& image);
  // Frees the textures of images nobody holds any more.
  void sweep();
  size_t size() const { return entries.size(); }

private:
  struct Entry {
    std::weak_ptr<const Image> image;
    GLuint texture = 0;
  };
  bool decode;
  std::unordered_map<const Image*, Entry> entries;
};

}  // namespace eng
