/*
 * Trades one byte each way over a Unix stream socket, so that a later start can bring a running
 * game's window forward. The constructor binds the socket and starts a worker thread, which
 * accepts peers one at a time and checks their request byte. The raising and the answer are posted
 * to the main queue, so the answer proves that the queue still runs. ask() is the other end and
 * keeps connecting and waiting within one deadline.
 */
#include "core/SaveHandOver.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <utility>

#include "engine/app/MainQueue.h"

namespace {

constexpr char request = 'r';
constexpr char answer = 'k';

std::optional<sockaddr_un> addressOf(const std::filesystem::path& socket) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const std::string& name = socket.native();
  // The path needs room for its terminating null: with the 108 bytes of Linux, 107 characters fit
  // and 108 are refused.
  if (name.size() >= sizeof address.sun_path) return std::nullopt;
  std::memcpy(address.sun_path, name.c_str(), name.size() + 1);
  return address;
}

// One byte from the socket before the deadline; none on its end, an error or the deadline.
std::optional<char> byteBefore(int fd, std::chrono::steady_clock::time_point deadline) {
  for (;;) {
    // Worked out anew on each pass, so an interrupted poll does not lengthen the wait; less than a
    // millisecond left rounds to 0 and ends it.
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return std::nullopt;
    pollfd p{fd, POLLIN, 0};
    const int ready = poll(&p, 1, static_cast<int>(left.count()));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) return std::nullopt;
    char c = 0;
    const ssize_t n = recv(fd, &c, 1, 0);
    if (n < 0 && errno == EINTR) continue;
    if (n != 1) return std::nullopt;
    return c;
  }
}

}  // namespace

SaveHandOver::SaveHandOver(std::filesystem::path socket, std::function<void()> raiseWindow)
    : path(std::move(socket)), raise(std::move(raiseWindow)) {
  const auto address = addressOf(path);
  if (!address) return;
  listener = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (listener < 0) return;
  // bind fails on a name that already exists, even when nobody listens there.
  unlink(path.c_str());
  if (bind(listener, reinterpret_cast<const sockaddr*>(&*address), sizeof *address) != 0 || listen(listener, 8) != 0) {
    close(listener);
    listener = -1;
    return;
  }
  worker = std::thread([this] { serve(); });
}

SaveHandOver::~SaveHandOver() {
  if (listener < 0) return;
  // Wakes the worker's accept.
  shutdown(listener, SHUT_RDWR);
  // Joined before the close, so the worker never accepts on a closed descriptor number.
  worker.join();
  close(listener);
  unlink(path.c_str());
}

void SaveHandOver::serve() {
  for (;;) {
    const int peer = accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
    if (peer < 0) {
      if (errno == EINTR || errno == ECONNABORTED) continue;
      return;
    }
    // A start that asks sends its byte at once; one that does not is dropped after a moment.
    if (byteBefore(peer, std::chrono::steady_clock::now() + std::chrono::seconds(2)) != request) {
      close(peer);
      continue;
    }
    // The task owns peer from here on and closes it; raise is copied so that the task does not
    // need this object.
    eng::MainQueue::shared().post([raise = raise, peer] {
      raise();
      send(peer, &answer, 1, MSG_NOSIGNAL);
      close(peer);
    });
  }
}

bool SaveHandOver::ask(const std::filesystem::path& socket, std::chrono::milliseconds patience) {
  const auto address = addressOf(socket);
  if (!address) return false;
  const auto deadline = std::chrono::steady_clock::now() + patience;
  while (std::chrono::steady_clock::now() < deadline) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    if (connect(fd, reinterpret_cast<const sockaddr*>(&*address), sizeof *address) == 0) {
      const bool answered = send(fd, &request, 1, MSG_NOSIGNAL) == 1 && byteBefore(fd, deadline) == answer;
      close(fd);
      return answered;
    }
    close(fd);
    // The game that holds the save may not listen yet.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}
