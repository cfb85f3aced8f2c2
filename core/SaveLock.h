#pragma once
// One game per save: a lock file and a hand-over socket for each save, named by the save's real
// path, in a folder of this user's own that no one else may write ($XDG_RUNTIME_DIR/dovidu, else
// /tmp/dovidu-UID). Nothing is made beside the save, so whatever stands there cannot spoil it.

#include <filesystem>
#include <optional>
#include <string>

namespace SaveLock {

struct Place {
  std::filesystem::path lock;    // the file a game holds `flock` on while it may write the save
  std::filesystem::path socket;  // where the holder listens for later starts
};

// The save's path, absolute, with every symbolic link along it followed, also links to what does
// not exist yet; the same before and after the save's folders are made.
std::filesystem::path realPath(const std::filesystem::path& save);

// Where the lock and socket of the save at that real path are, the folder made first; none, with
// errno set, when no folder of ours can be had.
std::optional<Place> place(const std::filesystem::path& real);

// The lock file at the path open for reading and writing, made where it is missing; anything else
// standing there (a link, an empty folder, another user's file) is taken away first. -1 with errno
// set when there is none to be had.
int open(const std::filesystem::path& lock);

}  // namespace SaveLock
