#pragma once
// A second start on a save that a running game holds hands over to that game: the running game
// listens on the save's socket (save/SaveLock.h, the first of its places that takes one) and,
// asked, brings its window to the front; the second start then ends without a window of its own.

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

class SaveHandOver {
public:
  // Listens at the first of the places that takes a socket (taking the place of a dead game's
  // one, never anything else found there: the caller holds the save's lock). A request of this
  // user's runs `raise` on the main queue, and is answered once the game still plays (`playsOn`,
  // asked on the main queue) `moment` later; it is closed unanswered as soon as the game is
  // ending. Each start that connects is served on its own, a silent one dropped after a moment.
  // A quit under way that the frame did not see yet (a signal another thread is still handling)
  // shows within the moment.
  SaveHandOver(const std::vector<std::filesystem::path>& places, std::function<void()> raise,
               std::function<bool()> playsOn, std::chrono::milliseconds moment = std::chrono::milliseconds(250));
  // Stops answering at once: the requests not yet answered are closed unanswered, so that their
  // starts ask for the save again; the socket is removed.
  ~SaveHandOver();
  SaveHandOver(const SaveHandOver&) = delete;
  SaveHandOver& operator=(const SaveHandOver&) = delete;

  // Where it listens; none when no place took a socket.
  const std::optional<std::filesystem::path>& socket() const { return path; }

  // Asks the game of this user listening at the first of the places where one listens to come to
  // the front; true once it answered before the deadline. False at once where none listens, and
  // as soon as the game closes the connection unanswered (it is ending).
  static bool ask(const std::vector<std::filesystem::path>& places, std::chrono::steady_clock::time_point deadline);

private:
  struct Requests;
  void serve();
  static void answerWhenStillPlaying(std::shared_ptr<Requests> requests, std::function<bool()> playsOn, int peer,
                                     std::chrono::steady_clock::time_point due);

  std::optional<std::filesystem::path> path;
  std::pair<dev_t, ino_t> bound{};  // the socket's own entry there
  int folder = -1;                  // the folder it stands in
  std::function<void()> raise;
  std::function<bool()> playsOn;
  std::chrono::milliseconds moment;
  int listener = -1;
  int wake[2] = {-1, -1};  // written to end the worker
  std::shared_ptr<Requests> requests;
  std::thread worker;
};
