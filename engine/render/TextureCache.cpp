#include "engine/render/TextureCache.h"

#include "engine/render/MipLevel.h"

namespace eng {

TextureCache::~TextureCache() {
  for (auto& [key, entry] : entries) glDeleteTextures(1, &entry.texture);
}

GLuint TextureCache::texture(const std::shared_ptr<const Image>& image) {
  if (!image || image->empty()) return 0;
  auto it = entries.find(image.get());
  // A freed image's address may come back for a new one: only a live weak pointer to this very
  // object counts as a hit.
  if (it != entries.end() && it->second.image.lock() == image) return it->second.texture;
  if (it != entries.end()) {
    glDeleteTextures(1, &it->second.texture);
    entries.erase(it);
  }
  GLuint tex = 0;
  glGenTextures(1, &tex);
  glBindTexture(GL_TEXTURE_2D, tex);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  const GLint format = decode ? GL_SRGB8_ALPHA8 : GL_RGBA8;
  glTexImage2D(GL_TEXTURE_2D, 0, format, image->width, image->height, 0, GL_RGBA, GL_UNSIGNED_BYTE, image->rgba.data());
  // Mipmaps made here, not by glGenerateMipmap: a software rasteriser compiles a program for
  // that per format and size class, a tenth of a second each, on the first frame.
  const Image* above = image.get();
  Image level;
  for (int i = 1; above->width > 1 || above->height > 1; ++i) {
    level = halvedLevel(*above, decode);
    glTexImage2D(GL_TEXTURE_2D, i, format, level.width, level.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, level.rgba.data());
    above = &level;
  }
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  entries.emplace(image.get(), Entry{image, tex});
  return tex;
}

void TextureCache::sweep() {
  for (auto it = entries.begin(); it != entries.end();) {
    if (it->second.image.expired()) {
      glDeleteTextures(1, &it->second.texture);
      it = entries.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace eng
