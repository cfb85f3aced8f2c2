#pragma once
// Finds the program's resource files: first in the installed data folder of the installation the
// program belongs to, then beside the program or in one of the five folders above it (the build
// folder).

#include <filesystem>
#include <optional>
#include <string_view>

namespace Recursos {

// The running program's own file, as the system tells it (never the command line).
std::filesystem::path program();
// The first existing file: `inData` in the data folder ("share/dovidu" beside the real folder of
// `program`), then `beside` in that folder and in the five folders above it.
std::optional<std::filesystem::path> find(std::string_view inData, std::string_view beside,
                                          const std::filesystem::path& program);
// The file at the relative path, in both places, for the running program.
std::optional<std::filesystem::path> url(std::string_view relative);
// The same search from a given program file (symbolic links resolved).
std::optional<std::filesystem::path> url(std::string_view relative, const std::filesystem::path& program);

}  // namespace Recursos
