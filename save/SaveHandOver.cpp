#include "save/SaveHandOver.h"

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/app/MainQueue.h"

namespace {

constexpr char request = 'r';
constexpr char answer = 'k';
// How long a start that connected may take to send its request: it sends it at once.
constexpr auto requestPatience = std::chrono::seconds(1);
// Starts connected at once whose requests are awaited, and requests awaiting the main queue; a
// flood beyond drops the oldest silent one, and further requests unanswered.
constexpr std::size_t mostWaiting = 32;
constexpr std::size_t mostAsked = 16;

// The socket's address. A path too long for one is reached through this process's descriptor of
// its folder (/proc/self/fd/N/name), which stays open as long as the address: unlike a name
// relative to the working folder, that is safe beside other threads.
class Address {
public:
  explicit Address(const std::filesystem::path& socket) {
    address.sun_family = AF_UNIX;
    std::string name = socket.native();
    if (name.size() >= sizeof address.sun_path) {
      folder = open(socket.parent_path().c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
      if (folder < 0) return;
      name = "/proc/self/fd/" + std::to_string(folder) + "/" + socket.filename().native();
      if (name.size() >= sizeof address.sun_path) return;
    }
    std::memcpy(address.sun_path, name.c_str(), name.size() + 1);
    usable = true;
  }
  ~Address() {
    if (folder >= 0) close(folder);
  }
  Address(const Address&) = delete;
  Address& operator=(const Address&) = delete;

  bool ok() const { return usable; }
  const sockaddr* get() const { return reinterpret_cast<const sockaddr*>(&address); }
  static constexpr socklen_t size = sizeof(sockaddr_un);

private:
  sockaddr_un address{};
  int folder = -1;
  bool usable = false;
};

// The other end is a process of this user.
bool isOurs(int fd) {
  ucred peer{};
  socklen_t size = sizeof peer;
  return getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.uid == geteuid();
}

int millisecondsUntil(std::chrono::steady_clock::time_point deadline) {
  const auto left =
      std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
  return static_cast<int>(std::clamp<long long>(left, 0, 60'000));
}

// One byte from the socket before the deadline; none on its end, an error or the deadline.
std::optional<char> byteBefore(int fd, std::chrono::steady_clock::time_point deadline) {
  for (;;) {
    const int left = millisecondsUntil(deadline);
    if (left <= 0) return std::nullopt;
    pollfd p{fd, POLLIN, 0};
    const int ready = poll(&p, 1, left);
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) return std::nullopt;
    char c = 0;
    const ssize_t n = recv(fd, &c, 1, MSG_DONTWAIT);
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (n != 1) return std::nullopt;
    return c;
  }
}

}  // namespace

// The requests handed to the main queue and not yet answered; the main queue's jobs and the end
// of the hand-over, both on the main thread, and the worker share them.
struct SaveHandOver::Requests {
  std::mutex guard;
  bool stopped = false;
  std::set<int> asked;
};

// On the main queue, once each frame until the moment has passed: the answer, or the request
// closed unanswered as soon as the game is ending. Nothing once the hand-over has stopped.
void SaveHandOver::answerWhenStillPlaying(std::shared_ptr<Requests> requests, std::function<bool()> playsOn, int peer,
                                          std::chrono::steady_clock::time_point due) {
  eng::MainQueue::shared().post([requests, playsOn, peer, due] {
    const std::lock_guard<std::mutex> hold(requests->guard);
    if (requests->stopped || !requests->asked.contains(peer)) return;
    const bool plays = playsOn();
    if (plays && std::chrono::steady_clock::now() < due) {
      answerWhenStillPlaying(requests, playsOn, peer, due);
      return;
    }
    if (plays) send(peer, &answer, 1, MSG_NOSIGNAL);
    requests->asked.erase(peer);
    close(peer);
  });
}

SaveHandOver::SaveHandOver(const std::vector<std::filesystem::path>& places, std::function<void()> raiseWindow,
                           std::function<bool()> stillPlays, std::chrono::milliseconds stillPlaying)
    : raise(std::move(raiseWindow)),
      playsOn(std::move(stillPlays)),
      moment(stillPlaying),
      requests(std::make_shared<Requests>()) {
  if (pipe2(wake, O_CLOEXEC) != 0) return;
  for (const std::filesystem::path& place : places) {
    const Address address(place);
    if (!address.ok()) continue;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) return;
    // Only a dead game's socket is taken over; anything else there is someone's own.
    struct stat found {};
    if (lstat(place.c_str(), &found) == 0 && S_ISSOCK(found.st_mode)) unlink(place.c_str());
    if (bind(fd, address.get(), Address::size) == 0 && listen(fd, 16) == 0) {
      listener = fd;
      path = place;
      if (lstat(place.c_str(), &found) == 0) bound = {found.st_dev, found.st_ino};
      // Its folder held, so that the socket is removed where it went with a folder moved in play.
      folder = open(place.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
      break;
    }
    close(fd);
  }
  if (listener < 0) return;
  // Signals are the main thread's: the worker never takes one.
  sigset_t all, before;
  sigfillset(&all);
  pthread_sigmask(SIG_SETMASK, &all, &before);
  worker = std::thread([this] { serve(); });
  pthread_sigmask(SIG_SETMASK, &before, nullptr);
}

SaveHandOver::~SaveHandOver() {
  if (listener >= 0) {
    const char stop = 0;
    while (::write(wake[1], &stop, 1) < 0 && errno == EINTR) {
    }
    worker.join();
    close(listener);
    // Only its own: another game's socket may stand at that name by now.
    struct stat found {};
    const std::string name = path->filename().string();
    const int at = folder >= 0 ? folder : AT_FDCWD;
    const std::string entry = folder >= 0 ? name : path->string();
    if (fstatat(at, entry.c_str(), &found, AT_SYMLINK_NOFOLLOW) == 0 && std::pair{found.st_dev, found.st_ino} == bound)
      unlinkat(at, entry.c_str(), 0);
    const std::lock_guard<std::mutex> hold(requests->guard);
    requests->stopped = true;
    for (const int peer : requests->asked) close(peer);
    requests->asked.clear();
  }
  if (folder >= 0) close(folder);
  for (const int end : wake)
    if (end >= 0) close(end);
}

void SaveHandOver::serve() {
  struct Waiting {
    int fd;
    std::chrono::steady_clock::time_point deadline;
  };
  std::vector<Waiting> waiting;  // oldest first
  std::vector<pollfd> polled;
  for (;;) {
    polled.assign({{wake[0], POLLIN, 0}, {listener, POLLIN, 0}});
    int timeout = -1;
    for (const Waiting& w : waiting) {
      polled.push_back({w.fd, POLLIN, 0});
      timeout = timeout < 0 ? millisecondsUntil(w.deadline) : std::min(timeout, millisecondsUntil(w.deadline));
    }
    if (poll(polled.data(), polled.size(), timeout) < 0 && errno != EINTR) break;
    if (polled[0].revents != 0) break;
    // Each start that has sent its byte, or gone, or let its moment pass, is done with here.
    const auto now = std::chrono::steady_clock::now();
    std::vector<Waiting> still;
    for (std::size_t k = 0; k < waiting.size(); ++k) {
      const Waiting w = waiting[k];
      if (polled[k + 2].revents == 0 && now < w.deadline) {
        still.push_back(w);
        continue;
      }
      char c = 0;
      const bool asks = polled[k + 2].revents != 0 && recv(w.fd, &c, 1, MSG_DONTWAIT) == 1 && c == request;
      const std::lock_guard<std::mutex> hold(requests->guard);
      if (!asks || requests->asked.size() >= mostAsked) {
        close(w.fd);
        continue;
      }
      requests->asked.insert(w.fd);
      eng::MainQueue::shared().post(
          [requests = requests, raise = raise, playsOn = playsOn, moment = moment, peer = w.fd] {
            {
              const std::lock_guard<std::mutex> hold(requests->guard);
              if (requests->stopped || !requests->asked.contains(peer)) return;
              if (playsOn()) raise();
            }
            answerWhenStillPlaying(requests, playsOn, peer, std::chrono::steady_clock::now() + moment);
          });
    }
    waiting = std::move(still);
    if (polled[1].revents == 0) continue;
    for (;;) {
      const int peer = accept4(listener, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
      if (peer < 0) {
        if (errno == EINTR || errno == ECONNABORTED) continue;
        break;
      }
      if (!isOurs(peer)) {
        close(peer);
        continue;
      }
      if (waiting.size() >= mostWaiting) {
        close(waiting.front().fd);
        waiting.erase(waiting.begin());
      }
      waiting.push_back({peer, std::chrono::steady_clock::now() + requestPatience});
    }
  }
  for (const Waiting& w : waiting) close(w.fd);
}

bool SaveHandOver::ask(const std::vector<std::filesystem::path>& places,
                       std::chrono::steady_clock::time_point deadline) {
  for (const std::filesystem::path& place : places) {
    const Address address(place);
    if (!address.ok()) continue;
    // Never waits to connect: a game too busy to take more starts counts as none listening.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) return false;
    const bool reached = connect(fd, address.get(), Address::size) == 0 && isOurs(fd);
    const bool answered = reached && send(fd, &request, 1, MSG_NOSIGNAL) == 1 && byteBefore(fd, deadline) == answer;
    close(fd);
    // A game that was reached and did not answer is ending: no other place holds another.
    if (reached) return answered;
  }
  return false;
}
