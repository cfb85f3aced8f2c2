#pragma once
// One game per save: the game that may write a save holds `flock` on the save's folder, the
// folder itself opened. That lock is on the folder's inode, so every game that can write the
// save meets it, whatever the path it took (links, bind mounts), its environment or its user, and
// there is nothing at a path that could be taken away or replaced. The temporary files a write
// makes in that folder are locked each on its own, which never meets it. Saves in one folder
// share the lock: one game at a time writes any of them.
//
// Later starts find the holder through a socket named by the save's folder and file name in this
// user's own private folder (save/SaveHandOver.h).

#include <filesystem>
#include <optional>

namespace SaveLock {

// The save's path, absolute, with every symbolic link along it followed, also links to what does
// not exist yet; the same before and after the save's folders are made.
std::filesystem::path realPath(const std::filesystem::path& save);

// The folder the save at that real path is in, made first where it is missing, open for `flock`;
// -1 with errno set when it cannot be had.
int openFolder(const std::filesystem::path& real);

// Whether the open folder is still the one at the real save path's folder: not taken away or
// replaced by another since it was opened.
bool isFolderOf(int folder, const std::filesystem::path& real);

// Where the game that holds the save at that real path listens for later starts: a name made of
// the save folder's device and inode and the file's name, in $XDG_RUNTIME_DIR when it is this
// user's own and no one else's to enter (mode 0700), else in /tmp/dovidu-UID made so. None, with
// errno set, when the save's folder is not there or no such private folder can be had.
std::optional<std::filesystem::path> socket(const std::filesystem::path& real);

}  // namespace SaveLock
