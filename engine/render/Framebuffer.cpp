#include "engine/render/Framebuffer.h"

namespace eng {

Framebuffer::~Framebuffer() { release(); }

void Framebuffer::release() {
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

void Framebuffer::ensure(const Spec& spec) {
    if (id && spec.width == current.width && spec.height == current.height && spec.colorFormat == current.colorFormat &&
        spec.depth == current.depth && spec.samples == current.samples && spec.filter == current.filter)
        return;
    release();
    current = spec;
    multisampled = spec.samples > 1;
    glGenFramebuffers(1, &id);
    glBindFramebuffer(GL_FRAMEBUFFER, id);
    if (multisampled) {
        if (spec.colorFormat) {
            glGenRenderbuffers(1, &color);
            glBindRenderbuffer(GL_RENDERBUFFER, color);
            glRenderbufferStorageMultisample(GL_RENDERBUFFER, spec.samples, spec.colorFormat, spec.width, spec.height);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
        }
        if (spec.depth) {
            glGenRenderbuffers(1, &depthTex);
            glBindRenderbuffer(GL_RENDERBUFFER, depthTex);
            glRenderbufferStorageMultisample(GL_RENDERBUFFER, spec.samples, GL_DEPTH_COMPONENT32F, spec.width, spec.height);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthTex);
        }
    } else {
        if (spec.colorFormat) {
            glGenTextures(1, &color);
            glBindTexture(GL_TEXTURE_2D, color);
            const bool isFloat = spec.colorFormat == GL_RGBA16F || spec.colorFormat == GL_R11F_G11F_B10F;
            const GLenum format = spec.colorFormat == GL_R8                ? GL_RED
                                  : spec.colorFormat == GL_R11F_G11F_B10F ? GL_RGB
                                                                          : GL_RGBA;
            glTexImage2D(GL_TEXTURE_2D, 0, spec.colorFormat, spec.width, spec.height, 0, format,
                         isFloat ? GL_FLOAT : GL_UNSIGNED_BYTE, nullptr);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, spec.filter);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, spec.filter);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
            glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color, 0);
        } else {
            glDrawBuffer(GL_NONE);
            glReadBuffer(GL_NONE);
        }
        if (spec.depth) {
            glGenTextures(1, &depthTex);
            glBindTexture(GL_TEXTURE_2D, depthTex);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT32F, spec.width, spec.height, 0, GL_DEPTH_COMPONENT, GL_FLOAT,
                         nullptr);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
            glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depthTex, 0);
        }
    }
}

void Framebuffer::bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, id);
    glViewport(0, 0, current.width, current.height);
}

}  // namespace eng
