#pragma once
// Finds the program's resource files: beside the program or in one of the five folders above it.

#include <filesystem>
#include <optional>
#include <string_view>

namespace Recursos {

// The file at the relative path, searched from the running program's own folder.
std::optional<std::filesystem::path> url(std::string_view relative);
// The same search from a given program file (symbolic links resolved).
std::optional<std::filesystem::path> url(std::string_view relative, const std::filesystem::path& program);

}  // namespace Recursos
