/*
 * Builds an OpenGL framebuffer for a given setup and keeps it until a different one is asked for.
 * ensure() compares, releases and rebuilds, and stores its verdict in complete; bind() then makes
 * the target current with a matching viewport. The GL calls, those of the destructor included,
 * need the context to be current.
 */
#include "engine/render/Framebuffer.h"

namespace eng {

Framebuffer::~Framebuffer() { release(); }

void Framebuffer::release() {
  // The names are renderbuffers or textures depending on how they were made, so multisampled must
  // still describe the old objects here; ensure() changes it only after release().
  if (multisampled) {
    if (color) glDeleteRenderbuffers(1, &color);
    if (depthTex) glDeleteRenderbuffers(1, &depthTex);
  } else {
    if (color) glDeleteTextures(1, &color);
    if (depthTex) glDeleteTextures(1, &depthTex);
  }
  if (id) glDeleteFramebuffers(1, &id);
  id = color = depthTex = 0;
}

bool Framebuffer::ensure(const Setup& setup) {
  // The stored result is returned even when it was false, so a setup the device refuses is not
  // rebuilt on each call.
  if (id && setup.width == current.width && setup.height == current.height &&
      setup.colorFormat == current.colorFormat && setup.depth == current.depth && setup.samples == current.samples &&
      setup.filter == current.filter)
    return complete;
  release();
  current = setup;
  multisampled = setup.samples > 1;
  glGenFramebuffers(1, &id);
  glBindFramebuffer(GL_FRAMEBUFFER, id);
  if (multisampled) {
    if (setup.colorFormat) {
      glGenRenderbuffers(1, &color);
      glBindRenderbuffer(GL_RENDERBUFFER, color);
      glRenderbufferStorageMultisample(GL_RENDERBUFFER, setup.samples, setup.colorFormat, setup.width, setup.height);
      glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
    }
    if (setup.depth) {
      glGenRenderbuffers(1, &depthTex);
      glBindRenderbuffer(GL_RENDERBUFFER, depthTex);
      glRenderbufferStorageMultisample(GL_RENDERBUFFER, setup.samples, GL_DEPTH_COMPONENT32F, setup.width,
                                       setup.height);
      glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthTex);
    }
  } else {
    if (setup.colorFormat) {
      glGenTextures(1, &color);
      glBindTexture(GL_TEXTURE_2D, color);
      const bool isFloat = setup.colorFormat == GL_RGBA16F || setup.colorFormat == GL_R11F_G11F_B10F;
      // No pixels are passed, but OpenGL still wants a format and type that suit the internal
      // format: GL_R8 goes with GL_RED and bytes, GL_R11F_G11F_B10F with GL_RGB and floats.
      const GLenum format = setup.colorFormat == GL_R8               ? GL_RED
                            : setup.colorFormat == GL_R11F_G11F_B10F ? GL_RGB
                                                                     : GL_RGBA;
      glTexImage2D(GL_TEXTURE_2D, 0, setup.colorFormat, setup.width, setup.height, 0, format,
                   isFloat ? GL_FLOAT : GL_UNSIGNED_BYTE, nullptr);
      // OpenGL's default minifying filter needs mipmaps, and only level 0 exists here.
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, setup.filter);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, setup.filter);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
      glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color, 0);
    } else {
      // With no colour attachment, the draw and read buffers are turned off, or desktop OpenGL may
      // report the framebuffer as incomplete.
      glDrawBuffer(GL_NONE);
      glReadBuffer(GL_NONE);
    }
    if (setup.depth) {
      glGenTextures(1, &depthTex);
      glBindTexture(GL_TEXTURE_2D, depthTex);
      glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT32F, setup.width, setup.height, 0, GL_DEPTH_COMPONENT, GL_FLOAT,
                   nullptr);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
      glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depthTex, 0);
    }
  }
  complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  return complete;
}

void Framebuffer::bind() const {
  glBindFramebuffer(GL_FRAMEBUFFER, id);
  // ensure() leaves the viewport alone, so this call is what fits drawing to the target's size.
  glViewport(0, 0, current.width, current.height);
}

}  // namespace eng
