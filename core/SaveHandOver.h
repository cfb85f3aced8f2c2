#pragma once
// A second start on a save that a running game holds hands over to that game: the running game
// listens on the save's socket (core/SaveLock.h) and, asked, brings its window to the front; the
// second start then ends without a window of its own.

#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>

class SaveHandOver {
public:
  // Listens at the socket (taking the place of a dead game's one: the caller holds the save's
  // lock). Each request runs `raise` on the main queue and is answered once it ran, so a game
  // whose loop hangs never answers.
  SaveHandOver(std::filesystem::path socket, std::function<void()> raise);
  ~SaveHandOver();
  SaveHandOver(const SaveHandOver&) = delete;
  SaveHandOver& operator=(const SaveHandOver&) = delete;

  // Asks the game listening at the socket to come to the front; true once it answered within
  // the time given (a game still starting is waited for that long, too).
  static bool ask(const std::filesystem::path& socket, std::chrono::milliseconds patience);

private:
  void serve();

  std::filesystem::path path;
  std::function<void()> raise;
  int listener = -1;
  std::thread worker;
};
