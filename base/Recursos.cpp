/*
 * Locates a resource from the real path of the program. The one-argument url takes that path from
 * program(), and both forms of url end in find, which answers none when the path cannot be
 * resolved.
 */
#include "base/Recursos.h"

#include <cstdint>
#include <system_error>

#if defined(__APPLE__)
#include <mach-o/dyld.h>
#endif

namespace Recursos {

namespace fs = std::filesystem;

fs::path program() {
#if defined(__APPLE__)
  char buf[4096];
  std::uint32_t size = sizeof buf;
  if (_NSGetExecutablePath(buf, &size) == 0) return buf;
  return {};
#else
  // A link to the running file; find resolves it before taking its folder.
  return "/proc/self/exe";
#endif
}

std::optional<fs::path> find(std::string_view inData, std::string_view beside, const fs::path& program) {
  std::error_code error;
  const fs::path resolved = fs::canonical(program, error);
  if (error) return std::nullopt;
  fs::path folder = resolved.parent_path();
  // The folder holds no link once resolved, so ".." can be taken lexically.
  const fs::path installed = (folder / DOVIDU_DATA_FROM_BIN / inData).lexically_normal();
  if (fs::is_regular_file(installed, error)) return installed;
  // Level 0 is the program's own folder, so six passes reach five above it: for /a/b/game they try
  // /a/b, /a and /, then stop at the root.
  for (int level = 0; level < 6; ++level) {
    const fs::path candidate = folder / beside;
    if (fs::is_regular_file(candidate, error)) return candidate;
    if (!folder.has_parent_path() || folder.parent_path() == folder) break;
    folder = folder.parent_path();
  }
  return std::nullopt;
}

std::optional<fs::path> url(std::string_view relative) { return url(relative, program()); }

std::optional<fs::path> url(std::string_view relative, const fs::path& program) {
  return find(relative, relative, program);
}

}  // namespace Recursos
