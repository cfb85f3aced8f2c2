#pragma once
// The one owner of the save file: main makes it from the launch options and hands it to the game.
// It follows the path's links once, holds the save's lock (save/SaveLock.h), reads the file at
// start, writes it whole at every point of progress, and says what went wrong in a line on
// standard output and in a few words in its notice queue, which the HUD shows.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/NoticeQueue.h"
#include "save/Save.h"

class SaveStore {
public:
  // The save at the path "--save" gave (a relative one from the current folder), else at
  // defaultPath().
  explicit SaveStore(std::optional<std::filesystem::path> given = std::nullopt);
  // Lets go of the save's lock.
  ~SaveStore();
  SaveStore(const SaveStore&) = delete;
  SaveStore& operator=(const SaveStore&) = delete;

  // "Dovidu/partida.json" in the user's data folder: the absolute XDG_DATA_HOME, else the
  // absolute HOME (else the password database's home) with ".local/share".
  static std::filesystem::path defaultPath();
  // The path as given.
  const std::filesystem::path& path() const { return given; }

  // Who may write the save. The first process to read, write or claim a save holds its lock
  // until it lets go or ends. A claim tells nothing and may be made again while another game
  // holds it, until this store has read it; a read or write that another game's lock refuses
  // says so in one line, and this store never writes that save. Where no lock can be had, a line
  // says so once and that it will try again at each write; once one succeeds, a line says so.
  enum class Holder { thisGame, otherGame, nobody };
  Holder claim();
  // Lets the save go for the next game at once; this store writes it no more.
  void release();

  // The file, or the default progress when it is missing, unreadable, no regular file or over a
  // megabyte (never read whole). Claims the save and removes the temporary files that killed
  // writers of this save left beside it. A file there that could not be read, or a path that
  // could not even be looked at, is said at once. From then on only the file this store read or
  // last wrote, with the very content it had then, is ever replaced: any other one found at the
  // path (that one, one that appeared or was written over since, or a link that now leads
  // elsewhere) is moved aside by the write that finds it, and said.
  SaveData read();
  // Replaces the file atomically where the path leads (making its folders), keeping the old file's
  // permission bits plus the owner's read and write. A failure prints one line and leaves the
  // old file whole. Anything at the path that is no regular file is left alone, and a text beyond
  // what read() takes is never written. False as well when this store does not hold the save.
  bool write(const SaveData& save);
  // The write as the game ends. Where it did not save where the path leads, the words for the
  // game's last picture: what became of the progress and what to do. Where the path leads
  // elsewhere now (a folder swapped for a link), the progress goes to the folder this store still
  // holds, wherever that is now, and both the line and the words say exactly where.
  std::optional<std::string> writeLast(const SaveData& save);

  // Once a frame: the save's folder still there and still the one locked. One taken away or
  // renamed is made again and locked at once, so that a later start finds this game; true then
  // (the hand-over's sockets() changed). Where another game took the new folder first, this store
  // writes no more and says so.
  bool keepFolder();

  // Where this game listens for later starts (the first that takes a socket), and a later start
  // asks: the save's places (save/SaveLock.h), then those of a link's place on the way to it.
  std::vector<std::filesystem::path> sockets() const;

  // The error's words in Spanish, for the lines the save says.
  static std::string errorText(int code);

  // What the store said, in a few words for the screen.
  const std::shared_ptr<NoticeQueue> notices = std::make_shared<NoticeQueue>();

private:
  struct State;
  struct Failure;
  void leadBack();
  bool settleLinkSpots();
  bool needsLock() const;
  std::optional<Failure> attempt(const SaveData& save, Holder& holder);
  void sayFailure(const Failure& failure);
  std::filesystem::path given;
  // Where it leads: absolute, every link along it followed (also to what does not exist yet).
  // Found when the store is made, and again at the first claim or read where a killed write's
  // progress was put at a link's place; the save's lock, its hand-over and every write keep to it.
  std::filesystem::path real;
  std::unique_ptr<State> state;
};
