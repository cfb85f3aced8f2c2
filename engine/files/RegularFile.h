#pragma once
// Files at paths that anyone may have put anything at. Only a regular file counts, opened without
// blocking: a pipe, a device or a folder there is refused at once, never waited on. A read stops at
// a size cap, so a huge (or sparse) file is never read whole.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace eng {

// The bytes of the regular file at the path (or at the end of its symbolic links); none when it is
// missing, unreadable, no regular file or larger than `cap` bytes (then at most `cap` bytes and one
// chunk are ever read). `failed`, when given, tells a file that is there from one that is not: it
// is set when something at the path could not be opened or read.
std::optional<std::string> readRegularFile(const std::filesystem::path& path, std::size_t cap, bool* failed = nullptr);

// A descriptor for writing the regular file at the path, emptied, or made (mode 0666 less the
// umask) when nothing stands there; -1 with errno set otherwise (ELOOP for a symbolic link, which
// is never written through, EISDIR for a folder, ENXIO or EINVAL for a pipe or a device).
int createRegularFile(const std::filesystem::path& path);

}  // namespace eng
