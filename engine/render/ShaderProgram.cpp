/*
 * Builds a linked GL program from two GLSL bodies and caches its uniform locations by name. The
 * constructor puts both bodies through the same compile step with the same defines, fixes the
 * attribute slots, links, and then drops the shader objects. A failure prints the driver's log and
 * aborts, so no half-built program is ever returned.
 */
#include "engine/render/ShaderProgram.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace eng {
namespace {

GLuint compile(GLenum kind, std::string_view defines, std::string_view body) {
  // GLSL wants the version line ahead of other code, so the bodies must not carry their own; the
  // defines come next so that the body's conditionals see them.
  const std::string source = std::string("#version 330 core\n") + std::string(defines) + "\n" + std::string(body);
  const char* text = source.c_str();
  GLuint shader = glCreateShader(kind);
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // The extra zeroed byte keeps the text terminated even when the driver reports a length of 0.
    std::vector<char> log(static_cast<size_t>(length) + 1);
    glGetShaderInfoLog(shader, length, nullptr, log.data());
    std::fprintf(stderr, "shader compile failed:\n%s\n", log.data());
    std::abort();
  }
  return shader;
}

}  // namespace

ShaderProgram::ShaderProgram(std::string_view vertex, std::string_view fragment, std::string_view defines) {
  GLuint vs = compile(GL_VERTEX_SHADER, defines, vertex);
  GLuint fs = compile(GL_FRAGMENT_SHADER, defines, fragment);
  program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  // Bindings take effect at the next link, so these must stay before glLinkProgram.
  glBindAttribLocation(program, 0, "aPosition");
  glBindAttribLocation(program, 1, "aNormal");
  glBindAttribLocation(program, 2, "aUV");
  glBindAttribLocation(program, 3, "aColor");
  glLinkProgram(program);
  // Still attached, so GL only marks them here and frees them with the program.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) {
    GLint length = 0;
    glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> log(static_cast<size_t>(length) + 1);
    glGetProgramInfoLog(program, length, nullptr, log.data());
    std::fprintf(stderr, "shader link failed:\n%s\n", log.data());
    std::abort();
  }
}

ShaderProgram::~ShaderProgram() { glDeleteProgram(program); }

GLint ShaderProgram::location(const char* name) {
  auto it = locations.find(std::string_view(name));
  if (it != locations.end()) return it->second;
  // An inactive name gives -1, which is cached too; glUniform calls ignore that location.
  GLint loc = glGetUniformLocation(program, name);
  locations.emplace(name, loc);
  return loc;
}

}  // namespace eng
