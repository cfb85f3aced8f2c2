#pragma once
#include "engine/render/GL.h"

namespace eng {

// An offscreen target of one colour attachment and optionally a depth attachment. Multisampled
// targets use renderbuffers (resolved by blitting); single-sampled ones textures that later
// passes sample.
class Framebuffer {
public:
  struct Setup {
    int width = 0;
    int height = 0;
    GLenum colorFormat = GL_RGBA8;  // 0: no colour attachment
    bool depth = false;
    int samples = 1;
    GLenum filter = GL_LINEAR;
  };

  Framebuffer() = default;
  ~Framebuffer();
  Framebuffer(const Framebuffer&) = delete;
  Framebuffer& operator=(const Framebuffer&) = delete;

  // Re-creates the attachments only when the setup changed; false when the device cannot make
  // them (too large, too many samples).
  bool ensure(const Setup& setup);
  void bind() const;

  GLuint fbo() const { return id; }
  GLuint colorTexture() const { return color; }
  GLuint depthTexture() const { return depthTex; }
  int width() const { return current.width; }
  int height() const { return current.height; }

private:
  void release();

  Setup current;
  GLuint id = 0;
  GLuint color = 0;     // texture, or renderbuffer when multisampled
  GLuint depthTex = 0;  // texture, or renderbuffer when multisampled
  bool multisampled = false;
  bool complete = false;
};

}  // namespace eng
