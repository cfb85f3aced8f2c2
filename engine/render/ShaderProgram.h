#pragma once
#include <glm/glm.hpp>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/render/GL.h"

namespace eng {

// A linked vertex + fragment program. Compile or link failures are fatal programming errors: the
// sources are compiled in, so the message is printed and the process aborts.
class ShaderProgram {
public:
  ShaderProgram(std::string_view vertex, std::string_view fragment, std::string_view defines = {});
  ~ShaderProgram();
  ShaderProgram(const ShaderProgram&) = delete;
  ShaderProgram& operator=(const ShaderProgram&) = delete;

  void use() const { glUseProgram(program); }
  GLint location(const char* name);

  void set(const char* name, int v) { glUniform1i(location(name), v); }
  void set(const char* name, float v) { glUniform1f(location(name), v); }
  void set(const char* name, glm::vec2 v) { glUniform2fv(location(name), 1, &v[0]); }
  void set(const char* name, glm::vec3 v) { glUniform3fv(location(name), 1, &v[0]); }
  void set(const char* name, glm::vec4 v) { glUniform4fv(location(name), 1, &v[0]); }
  void set(const char* name, const glm::mat3& m) { glUniformMatrix3fv(location(name), 1, GL_FALSE, &m[0][0]); }
  void set(const char* name, const glm::mat4& m) { glUniformMatrix4fv(location(name), 1, GL_FALSE, &m[0][0]); }

private:
  // Looked up by the caller's literal without making a string each time.
  struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
  };
  GLuint program = 0;
  std::unordered_map<std::string, GLint, NameHash, std::equal_to<>> locations;
};

}  // namespace eng
