#pragma once
// One game per save: the game that may write a save holds a lock on one byte of the save's
// folder, the folder itself opened, the byte chosen by the save's file name (an open file
// description's read lock, which a directory can hold). That lock is on the folder's inode, so
// every game that can write the save meets it, whatever the path it took (links, bind mounts), its
// environment or its user, and there is nothing at a path that could be taken away or replaced;
// games on other saves in that folder hold other bytes. A game takes its byte under `flock` on the
// folder, held only for that look and take, so that two starts never both take it. The temporary
// files a write makes in that folder are locked each on its own, which never meets either lock.
//
// Later starts find the holder through a socket beside the save, found through the save's folder
// as the lock is, whatever the environment (save/SaveHandOver.h).

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace SaveLock {

// The save's path, absolute, with every symbolic link along it followed, also links to what does
// not exist yet; the same before and after the save's folders are made.
std::filesystem::path realPath(const std::filesystem::path& save);

// The folder the save at that real path is in, made first where it is missing, open for its
// locks; -1 with errno set when it cannot be had (the error of making it, where it was missing).
int openFolder(const std::filesystem::path& real);

// Takes the lock of the save named so in that open folder for as long as it stays open.
enum class Taken { yes, otherGame, failed };
Taken take(int folder, const std::string& name);

// Whether the open folder is still the one at the real save path's folder: not taken away or
// replaced by another since it was opened.
bool isFolderOf(int folder, const std::filesystem::path& real);

// Where the game that holds the save at that real path listens for later starts, in the order it
// tries them and a later start asks them: beside the save, "." with the save's name (cut short
// where the whole would pass the folder's limit) and ".dovidu-llamada", which every start meets
// through the save's folder, whatever its environment; then, for a folder that takes no socket
// (one the game may not write in, a disk without them), privateSocket().
std::vector<std::filesystem::path> sockets(const std::filesystem::path& real);

// A name made of the save folder's device and inode and the file's name, in $XDG_RUNTIME_DIR when
// it is this user's own and no one else's to enter (mode 0700), else in /tmp/dovidu-UID made so.
// None, with errno set, when the save's folder is not there or no such private folder can be had.
std::optional<std::filesystem::path> privateSocket(const std::filesystem::path& real);

}  // namespace SaveLock
