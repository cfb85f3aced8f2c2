/*
 * Streams per-instance data into one GL buffer and aims the bound vertex array's attributes 4 to
 * 12 at a chosen run of it; upload must come before bind, which reads whatever store was filled
 * last.
 */
#include "engine/render/InstanceBuffer.h"

#include <cstdint>

namespace eng {

InstanceBuffer::~InstanceBuffer() {
  if (buffer) glDeleteBuffers(1, &buffer);
}

void InstanceBuffer::upload(const std::vector<Instance>& instances) {
  // The buffer name is made on first use, so constructing the object makes no GL call.
  if (!buffer) glGenBuffers(1, &buffer);
  glBindBuffer(GL_ARRAY_BUFFER, buffer);
  // A fresh store each pass, so no draw still reading the last one holds this up.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * sizeof(Instance)), instances.data(),
               GL_STREAM_DRAW);
}

void InstanceBuffer::bind(std::size_t first) const {
  glBindBuffer(GL_ARRAY_BUFFER, buffer);
  const std::uintptr_t base = first * sizeof(Instance);
  const auto attribute = [base](GLuint index, GLint size, std::size_t offset) {
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, sizeof(Instance),
                          reinterpret_cast<const void*>(base + offset));
    glVertexAttribDivisor(index, 1);
  };
  // A matrix attribute takes one location per column: model fills 4 to 7, normalMatrix 8 to 10.
  // Column 2 of model is location 6, 32 bytes in.
  for (GLuint column = 0; column < 4; ++column)
    attribute(4 + column, 4, offsetof(Instance, model) + column * sizeof(glm::vec4));
  for (GLuint column = 0; column < 3; ++column)
    attribute(8 + column, 3, offsetof(Instance, normalMatrix) + column * sizeof(glm::vec3));
  attribute(11, 4, offsetof(Instance, diffuse));
  attribute(12, 1, offsetof(Instance, alpha));
}

}  // namespace eng
