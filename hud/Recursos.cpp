/*
 * Finds a resource file by climbing from the running program's folder towards the root. The
 * one-argument url() supplies the program's path and the other does the search.
 */
#include "hud/Recursos.h"

#include <system_error>

#if defined(__APPLE__)
#include <mach-o/dyld.h>
#endif

namespace Recursos {

namespace {

std::filesystem::path runningProgram() {
#if defined(__APPLE__)
    char buf[4096];
    std::uint32_t size = sizeof buf;
    // A path that does not fit the buffer gives an empty path, which canonical() rejects, so url()
    // returns none.
    if (_NSGetExecutablePath(buf, &size) == 0) return buf;
    return {};
#else
    // This is a link; canonical() follows it to the real program.
    return "/proc/self/exe";
#endif
}

}  // namespace

std::optional<std::filesystem::path> url(std::string_view relative) { return url(relative, runningProgram()); }

std::optional<std::filesystem::path> url(std::string_view relative, const std::filesystem::path& program) {
    std::error_code error;
    const std::filesystem::path resolved = std::filesystem::canonical(program, error);
    if (error) return std::nullopt;
    std::filesystem::path folder = resolved.parent_path();
    // Looks in the program's folder and up to five above it. For /a/bin/game that is /a/bin, /a
    // and /, where the root check ends the climb.
    for (int level = 0; level < 6; ++level) {
        const std::filesystem::path candidate = folder / relative;
        if (std::filesystem::is_regular_file(candidate, error)) return candidate;
        if (!folder.has_parent_path() || folder.parent_path() == folder) break;
        folder = folder.parent_path();
    }
    return std::nullopt;
}

}  // namespace Recursos
