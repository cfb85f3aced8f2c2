#include "save/SaveStore.h"

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <mutex>
#include <random>
#include <set>
#include <utility>
#include <vector>

#include "save/SaveLock.h"
#include "engine/files/RegularFile.h"

namespace {

// Only an absolute HOME counts, as only an absolute XDG_DATA_HOME does: a relative one would put
// the save wherever the game happened to be started.
std::filesystem::path homeFolder() {
  if (const char* home = std::getenv("HOME"); home && home[0] == '/') return home;
  if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir && pw->pw_dir[0] == '/') return pw->pw_dir;
  return ".";
}

// The user's folder for application data.
std::filesystem::path dataFolder() {
#ifdef __APPLE__
  return homeFolder() / "Library" / "Application Support";
#else
  // Only an absolute XDG_DATA_HOME counts; a relative one is ignored.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/') return xdg;
  return homeFolder() / ".local" / "share";
#endif
}

// A save is a few hundred bytes; anything beyond this counts as damaged.
constexpr std::size_t largestSave = 1 << 20;

// What stands at a path, through its links. `unknown` when the look itself failed (a folder on
// the way without search permission, an I/O error): a save may well be there. A link that leads
// into itself holds nothing.
enum class Place { nothing, file, other, unknown };

Place whatIsAt(const std::filesystem::path& path, int* error = nullptr) {
  struct stat info {};
  if (stat(path.c_str(), &info) == 0) return S_ISREG(info.st_mode) ? Place::file : Place::other;
  const int failure = errno;
  if (error) *error = failure;
  if (failure == ENOENT || failure == ENOTDIR) return Place::nothing;
  return failure == ELOOP && lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode) ? Place::nothing : Place::unknown;
}

// Only a regular file counts: a folder, a pipe or a device at the save path at start is never
// read, moved or replaced, and needs no lock.
bool isOther(const std::filesystem::path& path) { return whatIsAt(path) == Place::other; }

// A line on standard output and its words for the screen.
void tell(NoticeQueue& notices, const std::string& line, std::string words) {
  std::cout << line << std::endl;
  notices.push(std::move(words));
}

// A link's own entry (a link is never followed here): the one found at start is this store's.
struct LinkID {
  dev_t device = 0;
  ino_t inode = 0;
  bool operator==(const LinkID&) const = default;
};

std::optional<LinkID> linkAt(const std::filesystem::path& path) {
  struct stat info {};
  if (lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return std::nullopt;
  return LinkID{info.st_dev, info.st_ino};
}

bool isLink(const std::filesystem::path& path) { return linkAt(path).has_value(); }

// The longest name a file may have in that folder.
std::size_t nameLimit(const std::filesystem::path& folder) {
  const long limit = pathconf(folder.c_str(), _PC_NAME_MAX);
  return limit > 0 ? static_cast<std::size_t>(limit) : NAME_MAX;
}

// The name cut to at most `room` bytes where a character starts.
std::string cutName(std::string name, std::size_t room) {
  if (name.size() > room) {
    std::size_t cut = room;
    while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) --cut;
    name.resize(cut);
  }
  return name;
}

std::filesystem::path folderOf(const std::filesystem::path& path) {
  return path.parent_path().empty() ? "." : path.parent_path();
}

// What is kept aside beside the save: a file that does not read as a save as ".dañada", anything
// else (a whole save, a link, a pipe) as ".aparte".
constexpr std::string_view damagedMark = ".dañada", keptMark = ".aparte";

// Beside the save: its name, cut short where the whole would pass the folder's limit, then the
// mark and from the second on its number.
std::filesystem::path asideName(const std::filesystem::path& path, std::string_view kind, int n) {
  const std::string mark = std::string(kind) + (n > 1 ? "." + std::to_string(n) : std::string());
  const std::size_t limit = nameLimit(folderOf(path));
  return folderOf(path) / (cutName(path.filename().string(), limit > mark.size() ? limit - mark.size() : 0) + mark);
}

// The first name of that kind beside the save that nothing has yet.
std::filesystem::path freeAsideName(const std::filesystem::path& path, std::string_view kind) {
  std::error_code ec;
  std::filesystem::path aside = asideName(path, kind, 1);
  for (int n = 2; std::filesystem::exists(std::filesystem::symlink_status(aside, ec)); ++n)
    aside = asideName(path, kind, n);
  return aside;
}

// Whether that name in the save's folder is one a save is kept aside under, by this version or an
// earlier one.
bool isAsideName(const std::string& entry, const std::filesystem::path& path) {
  const std::string name = path.filename().string();
  for (const std::string_view mark : {damagedMark, keptMark}) {
    const std::size_t at = entry.rfind(mark);
    if (at == std::string::npos || at == 0 || !name.starts_with(entry.substr(0, at))) continue;
    const std::string number = entry.substr(at + mark.size());
    if (number.empty() ||
        (number.size() > 1 && number[0] == '.' && number.find_first_not_of("0123456789", 1) == std::string::npos))
      return true;
  }
  return false;
}

// Our own files beside a save: ".", the save's name, a mark and six letters or digits, a name no
// user or other tool picks. The save's name is cut short (where a character starts) when the
// whole would pass the folder's limit. A temporary file holds a write under way, never anything
// else: "temp" one over this store's own save or nothing, "nueva" one over what is to be kept
// aside, so that a start after a kill knows which is the newer progress. A file "moved off" held
// what a write found at the save's path, until it is kept aside.
constexpr std::string_view ownLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr std::size_t ownLetterCount = 6;
constexpr std::string_view temporaryMark = ".dovidu-temp-", overStrangerMark = ".dovidu-nueva-",
                           movedOffMark = ".dovidu-aparte-";

std::string ownPrefix(const std::filesystem::path& path, std::string_view mark) {
  const std::size_t fixed = 1 + mark.size() + ownLetterCount;
  const std::size_t room = std::max<std::size_t>(nameLimit(folderOf(path)), fixed + 1) - fixed;
  return "." + cutName(path.filename().string(), room) + std::string(mark);
}

bool isOwnName(const std::string& name, const std::string& prefix) {
  return name.size() == prefix.size() + ownLetterCount && name.starts_with(prefix) &&
         name.find_first_not_of(ownLetters, prefix.size()) == std::string::npos;
}

std::string randomName(const std::string& prefix) {
  thread_local std::mt19937 random{std::random_device{}()};
  std::uniform_int_distribution<std::size_t> letter(0, ownLetters.size() - 1);
  std::string name = prefix;
  for (std::size_t k = 0; k < ownLetterCount; ++k) name += ownLetters[letter(random)];
  return name;
}

// The names in the open folder.
std::vector<std::string> namesIn(int dir) {
  std::vector<std::string> names;
  const int copy = dup(dir);
  DIR* list = copy >= 0 ? fdopendir(copy) : nullptr;
  if (!list) {
    if (copy >= 0) close(copy);
    return names;
  }
  rewinddir(list);
  while (const dirent* entry = readdir(list))
    if (std::string_view(entry->d_name) != "." && std::string_view(entry->d_name) != "..")
      names.emplace_back(entry->d_name);
  closedir(list);
  return names;
}

// The entry by that name in the folder, a link there not followed.
std::optional<struct stat> entryAt(int dir, const std::string& name) {
  struct stat info {};
  if (fstatat(dir, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) return std::nullopt;
  return info;
}

// The open file is still the one by that name in the folder (the same device and inode).
bool stillAt(int fd, int dir, const std::string& name) {
  struct stat open {};
  const auto named = entryAt(dir, name);
  return fstat(fd, &open) == 0 && named && open.st_dev == named->st_dev && open.st_ino == named->st_ino;
}

// The bytes of the regular file by that name in the folder, no link followed; none when it is
// anything else, cannot be read or is over the cap.
std::optional<std::string> bytesAt(int dir, const std::string& name) {
  const int fd = openat(dir, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  std::optional<std::string> bytes;
  struct stat info {};
  if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && static_cast<std::size_t>(info.st_size) <= largestSave) {
    std::string read(largestSave + 1, '\0');
    std::size_t got = 0;
    for (ssize_t n; got < read.size() && (n = ::read(fd, read.data() + got, read.size() - got)) != 0;) {
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) break;
      got += static_cast<std::size_t>(n);
    }
    if (got <= largestSave && errno != EIO) bytes = read.substr(0, got);
  }
  close(fd);
  return bytes;
}

// A rename within the folder that never replaces (RENAME_NOREPLACE) or that swaps the two
// (RENAME_EXCHANGE). Where the disk knows neither, a plain rename, after a look for the first.
int moveIn(int dir, const std::string& from, const std::string& to, unsigned flags) {
  if (renameat2(dir, from.c_str(), dir, to.c_str(), flags) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) return -1;
  if (flags == RENAME_NOREPLACE && entryAt(dir, to)) {
    errno = EEXIST;
    return -1;
  }
  return renameat(dir, from.c_str(), dir, to.c_str());
}

// A new temporary file beside the save, open for writing and locked for as long as it is open,
// so that a start never takes it for the leftover of a killed writer. It is made with the usual
// mode under the umask. -1 with errno set when it cannot be made.
int openTemporary(int dir, const std::filesystem::path& path, std::string_view mark, std::string& temp) {
  const std::string prefix = ownPrefix(path, mark);
  for (int attempt = 0; attempt < 100; ++attempt) {
    temp = randomName(prefix);
    const int fd = openat(dir, temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno == EEXIST) continue;
    if (fd < 0) return -1;
    // A start that cleaned up between the creation and the lock removed it: take another name.
    flock(fd, LOCK_EX);
    if (stillAt(fd, dir, temp)) return fd;
    close(fd);
  }
  errno = EEXIST;
  return -1;
}

bool writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

// What this store knows of the file at its save's path, from its read at start on. The file it
// read then, or last wrote, is its own: the same bytes, wherever they came from; anything else
// found there when a write comes was never part of this run's progress (one that could not be
// read or even looked for at start, one that appeared or was written over since, a link or a pipe
// put there, a drive mounted late behind a folder link) and is kept aside, never replaced.
struct Known {
  std::optional<std::string> own;  // the bytes of the save this store read or last wrote
  std::optional<LinkID> ownLink;   // a link into itself or to nothing, found at start
  bool unreadAtStart = false;      // a save that could not be read or looked for was there, or may have been
  bool otherAtStart = false;       // no regular file was there (a folder, a pipe): it is never written
};

struct Held {
  int fd = -1;                 // its folder, locked; -1 while not held
  bool refused = false;        // another game held it when this store read or wrote it
  bool failed = false;         // no lock could be had, which was said: the write that then saves says so
  bool released = false;       // let go for good: this store writes it no more
  bool toldTakenAway = false;  // its folder was said to lead elsewhere, a link that stays
  int lockError = 0;           // why no lock could be had, the last time
};

}  // namespace

struct SaveStore::State {
  std::mutex heldGuard;
  Held held;
  std::mutex knownGuard;
  std::optional<Known> known;  // none until this store reads its save: a write then replaces a good one
  bool failing = false;        // the last write failed, which was said: the next good one says it saved
  bool spotsSettled = false;   // what killed writes left beside links at the save's name was settled
};

namespace {

// The deepest folder of the path that is there: the one that refused a folder made in it.
std::filesystem::path deepestThere(std::filesystem::path folder) {
  std::error_code ec;
  while (folder.has_relative_path() && !std::filesystem::is_directory(folder, ec)) folder = folder.parent_path();
  return folder;
}

// A write that failed, in a few plain words for a parent: what stands in the way and what to do.
// `lead` says what did not happen ("No puedo guardar tu progreso"), `then` what the game does next.
std::string cannotSaveWords(const std::string& lead, int error, const std::string& text,
                            const std::filesystem::path& folder, const std::string& then = "") {
  const std::string help = then + " Pedile ayuda a un grande.";
  switch (error) {
    case EACCES:
    case EPERM: return lead + ": la carpeta " + folder.string() + " no me deja escribir." + help;
    case EROFS: return lead + ": la carpeta " + folder.string() + " está en un disco que no deja escribir." + help;
    case ENOSPC:
    case EDQUOT: return lead + ": el disco de la carpeta " + folder.string() + " está lleno." + help;
    default: return lead + ": " + text + "." + help;
  }
}

// A claim asks again after a refusal and tells nothing; a read or a write that is refused says
// so once, and that refusal is for good, since this store's progress started from an older file.
enum class Asking { claim, use };

// Takes the save's lock in its folder (made first where missing), looking that the folder locked
// is the one at the path. The holder's state is the caller's, under its guard.
SaveStore::Holder lockFolder(const std::filesystem::path& real, Held& held, Asking asking, NoticeQueue& notices) {
  const auto refuse = [&] {
    if (asking == Asking::use && !held.refused) {
      held.refused = true;
      tell(notices, "la partida ya está abierta en otro juego; este no la guardará",
           "La partida está abierta en otro juego: este no la guarda");
    }
    return SaveStore::Holder::otherGame;
  };
  int error = 0;
  for (int attempt = 0; attempt < 3 && error == 0; ++attempt) {
    const int fd = SaveLock::openFolder(real);
    if (fd < 0) {
      error = errno;
      break;
    }
    const SaveLock::Taken taken = SaveLock::take(fd, real.filename().string());
    if (taken != SaveLock::Taken::yes) {
      const int failure = errno;
      close(fd);
      if (taken == SaveLock::Taken::otherGame) return refuse();
      error = failure;
      break;
    }
    // Replaced between opening and locking: lock the new one.
    if (!SaveLock::isFolderOf(fd, real)) {
      close(fd);
      continue;
    }
    held.fd = fd;
    return SaveStore::Holder::thisGame;
  }
  if (error == 0) error = EBUSY;
  held.lockError = error;
  if (!held.failed) {
    held.failed = true;
    tell(notices,
         "no se pudo reservar la partida para este juego (" + SaveStore::errorText(error) +
             "); no la guardará hasta que se pueda, y lo intentará de nuevo en cada guardado",
         cannotSaveWords("Todavía no puedo guardar tu progreso", error, SaveStore::errorText(error),
                         deepestThere(real.parent_path()), " Lo intento de nuevo en cada guardado."));
  }
  return SaveStore::Holder::nobody;
}

// What stands by that name in the save's folder, as a write judges it.
struct Found {
  // A regular file that reads as a save, one that does not, one that may not be opened (its
  // bytes unknown, so it is never called damaged), a link, anything else.
  enum Kind { save, damaged, unreadable, link, other } kind;
  std::optional<std::string> bytes;  // a regular file's
  std::string target;                // a link's
  bool leadsNowhere = false;         // a link to nothing or into itself
};

Found lookAt(int dir, const std::string& name, const struct stat& info) {
  if (S_ISLNK(info.st_mode)) {
    char target[PATH_MAX];
    const ssize_t n = readlinkat(dir, name.c_str(), target, sizeof target);
    struct stat through {};
    return {Found::link, std::nullopt, n > 0 ? std::string(target, static_cast<std::size_t>(n)) : std::string(),
            fstatat(dir, name.c_str(), &through, 0) != 0};
  }
  if (!S_ISREG(info.st_mode)) return {Found::other, std::nullopt, {}};
  auto bytes = bytesAt(dir, name);
  if (!bytes && (errno == EACCES || errno == EPERM)) return {Found::unreadable, std::nullopt, {}};
  const bool whole = bytes && SaveData::readsAsSave(*bytes);
  return {whole ? Found::save : Found::damaged, std::move(bytes), {}};
}

// Whether a write keeps that aside rather than replace it: anything damaged, and anything not
// this store's own once it has read its save.
bool mustKeep(const Found& found, const struct stat& info, const std::optional<Known>& known) {
  if (found.kind == Found::damaged || found.kind == Found::unreadable) return true;
  if (!known) return false;
  if (found.kind == Found::link) return known->ownLink != LinkID{info.st_dev, info.st_ino};
  return found.kind != Found::save || found.bytes != known->own;
}

// Whether the very same is kept aside beside the save already: a stranger rewritten many times
// is kept once.
bool keptAlready(int dir, const std::filesystem::path& path, const Found& found) {
  if (found.kind == Found::other || (found.kind != Found::link && !found.bytes)) return false;
  for (const std::string& name : namesIn(dir)) {
    if (!isAsideName(name, path)) continue;
    const auto info = entryAt(dir, name);
    if (!info || S_ISLNK(info->st_mode) != (found.kind == Found::link)) continue;
    if (found.kind == Found::link
            ? lookAt(dir, name, *info).target == found.target
            : static_cast<std::size_t>(info->st_size) == found.bytes->size() && bytesAt(dir, name) == found.bytes)
      return true;
  }
  return false;
}

// A line on standard output and its words for the screen for what was kept aside, and where: by
// a write, by a start after a write that was killed (what that write found at the path, or moved
// off it), or by a start that found it at the path where a killed write had left none.
enum class When { write, afterAKill, cameAfterAKill };

void tellKept(NoticeQueue& notices, const Found& found, bool unreadAtStart, const std::filesystem::path& aside,
              When when) {
  const std::string where = aside.string();
  if (found.kind == Found::save && when == When::afterAKill)
    tell(notices, "un guardado que no terminó dejó otra partida; quedó aparte en: " + where,
         "Otra partida guardada quedó aparte");
  else if (found.kind == Found::save && when == When::cameAfterAKill)
    tell(notices,
         "después de un guardado que no terminó apareció otra partida en su lugar; quedó aparte en: " + where +
             ", y se siguió con la partida que no se había terminado de guardar",
         "Apareció otra partida guardada: quedó aparte");
  else if (found.kind == Found::link && found.leadsNowhere)
    tell(notices,
         "en el lugar de la partida apareció un enlace que no lleva a ningún archivo; el enlace quedó aparte en: " +
             where + ", y este guarda su partida donde estaba",
         "Apareció un enlace roto en el lugar de la partida: quedó aparte");
  else if (found.kind == Found::link)
    tell(notices,
         "el archivo de la partida ahora lleva a otro, que este juego no leyó; el enlace quedó aparte en: " + where +
             ", y este guarda su partida donde estaba",
         "El archivo de la partida llevaba a otro: quedó aparte");
  else if (found.kind == Found::other)
    tell(notices, "en el lugar de la partida apareció algo que no es un archivo común; quedó aparte en: " + where,
         "Apareció algo en el lugar de la partida: quedó aparte");
  else if (found.kind == Found::unreadable)
    tell(notices, "la partida guardada no se podía abrir (permiso denegado); quedó aparte, sin tocar, en: " + where,
         "La partida guardada no se podía abrir: quedó aparte");
  else if (found.kind == Found::damaged || unreadAtStart)
    tell(notices, "la partida guardada no se podía leer; quedó aparte en: " + where,
         "La partida guardada no se podía leer: quedó aparte");
  else
    tell(notices, "apareció una partida guardada que este juego no leyó al empezar; quedó aparte en: " + where,
         "Apareció otra partida guardada: quedó aparte");
}

// What a write or a start found moved off the save's path, by that name: let go where it is
// this store's own or kept aside already, else kept aside under a name that says what it is,
// and said. False when it could not be moved; it stays where it is then.
bool settle(int dir, const std::filesystem::path& path, const std::string& name, const std::optional<Known>& known,
            NoticeQueue& notices, When when, bool ledNowhere = false) {
  const auto info = entryAt(dir, name);
  if (!info) return true;
  Found found = lookAt(dir, name, *info);
  // A link into itself moved off the path leads to what is put there next.
  found.leadsNowhere |= ledNowhere;
  if (!mustKeep(found, *info, known) || keptAlready(dir, path, found)) return unlinkat(dir, name.c_str(), 0) == 0;
  const std::string_view mark = found.kind == Found::damaged ? damagedMark : keptMark;
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::filesystem::path aside = freeAsideName(path, mark);
    if (moveIn(dir, name, aside.filename().string(), RENAME_NOREPLACE) == 0) {
      tellKept(notices, found, known && known->unreadAtStart, aside, when);
      return true;
    }
    if (errno != EEXIST) return false;
  }
  return false;
}

// A new temporary file in the save's folder with the old file's permission bits, flushed to disk,
// then put at the path: where a stranger stands there, it is first moved off under a name of our
// own, and the new file put in by a rename that never replaces; where this store's own file
// stands there, the two are swapped, so that a rewrite since the look comes out beside it. Then
// what came off the path is kept aside or let go, and the folder flushed. At any kill along the
// way the next start finds every piece under a name that says what it holds (core/SaveStore.h).
// Empty on success, else the error's number. What now stands at the path is this store's own.
std::optional<int> replaceAtomically(int dir, const std::filesystem::path& path, std::string_view bytes,
                                     std::optional<Known>& known, NoticeQueue& notices) {
  // Beyond a file-size limit the write fails with its error instead of ending the process.
  std::signal(SIGXFSZ, SIG_IGN);
  const std::string name = path.filename().string();
  struct stat old {};
  const bool hadFile = fstatat(dir, name.c_str(), &old, 0) == 0 && S_ISREG(old.st_mode);
  std::string temp;
  const auto first = entryAt(dir, name);
  const bool overStranger = first && mustKeep(lookAt(dir, name, *first), *first, known);
  const int fd = openTemporary(dir, path, overStranger ? overStrangerMark : temporaryMark, temp);
  if (fd < 0) return errno;
  // What was found at the path, off it now under these names, those that led nowhere then.
  std::vector<std::string> movedOff;
  std::set<std::string> ledNowhere;
  const auto settleMoved = [&](const std::string& moved) {
    settle(dir, path, moved, known, notices, When::write, ledNowhere.contains(moved));
  };
  const auto fail = [&](int error) {
    unlinkat(dir, temp.c_str(), 0);
    close(fd);
    // Whatever was moved off goes back, or is kept aside where something stands there again.
    for (const std::string& moved : movedOff)
      if (moveIn(dir, moved, name, RENAME_NOREPLACE) != 0) settleMoved(moved);
    return std::optional<int>(error);
  };
  // The owner may always read and write it again, whatever the old file allowed.
  if (hadFile && fchmod(fd, (old.st_mode & 0777) | S_IRUSR | S_IWUSR) != 0) return fail(errno);
  if (!writeAll(fd, bytes) || fsync(fd) != 0) return fail(errno);
  // Renamed while still open, so the temporary file's lock holds until the file is the save.
  bool placed = false;
  for (int attempt = 0; attempt < 100 && !placed; ++attempt) {
    const auto info = entryAt(dir, name);
    if (!info) {
      if (errno != ENOENT) return fail(errno);
      if (moveIn(dir, temp, name, RENAME_NOREPLACE) == 0)
        placed = true;
      else if (errno != EEXIST)
        return fail(errno);
      continue;
    }
    const Found there = lookAt(dir, name, *info);
    if (!mustKeep(there, *info, known)) {
      if (moveIn(dir, temp, name, RENAME_EXCHANGE) != 0) return fail(errno);
      placed = true;
      movedOff.push_back(temp);
    } else {
      const std::string off = randomName(ownPrefix(path, movedOffMark));
      if (moveIn(dir, name, off, RENAME_NOREPLACE) == 0) {
        movedOff.push_back(off);
        if (there.leadsNowhere) ledNowhere.insert(off);
      } else if (errno != ENOENT && errno != EEXIST) {
        return fail(errno);
      }
    }
  }
  if (!placed) return fail(EBUSY);
  for (const std::string& moved : movedOff) settleMoved(moved);
  if (known) {
    known->own = std::string(bytes);
    known->ownLink.reset();
    known->unreadAtStart = false;
  }
  if (close(fd) != 0 || fsync(dir) != 0) return errno;
  return std::nullopt;
}

// At start, what killed writers of this save left beside it. A temporary file no live writer
// holds is a write that never finished; the newest of them (by its time of change) that reads as
// a save is the newest progress. It is put at the path where nothing stands there (a kill after
// what stood there was moved off); where it was written over this store's own save, it replaces
// that save where it is the newer of the two (a kill after it was whole, before the rename), and
// is let go where the save is newer (a kill after the swap, or a save put back since); where it
// was written over what was to be kept aside, or anything but a save stands there, that is moved
// off and kept aside. The other
// temporaries are removed. What was moved off the path and never settled is let go where the save
// there now has the same bytes, else kept aside. Each of those is said. True when a killed write
// was found.
bool settleLeftovers(int dir, const std::filesystem::path& path, NoticeQueue& notices) {
  const std::string temporary = ownPrefix(path, temporaryMark), overStranger = ownPrefix(path, overStrangerMark),
                    movedOff = ownPrefix(path, movedOffMark);
  const std::string name = path.filename().string();
  const auto later = [](const timespec& a, const timespec& b) {
    return std::pair{a.tv_sec, a.tv_nsec} > std::pair{b.tv_sec, b.tv_nsec};
  };
  struct Newest {
    timespec at;
    std::string entry;
  };
  std::optional<Newest> newest;
  std::vector<std::string> stale, leftOff;
  for (const std::string& entry : namesIn(dir)) {
    if (isOwnName(entry, movedOff)) leftOff.push_back(entry);
    if (!isOwnName(entry, temporary) && !isOwnName(entry, overStranger)) continue;
    const int fd = openat(dir, entry.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat info {};
    if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && flock(fd, LOCK_EX | LOCK_NB) == 0 &&
        stillAt(fd, dir, entry)) {
      stale.push_back(entry);
      const auto bytes = bytesAt(dir, entry);
      if (bytes && SaveData::readsAsSave(*bytes) && (!newest || later(info.st_mtim, newest->at)))
        newest = Newest{info.st_mtim, entry};
    }
    close(fd);
  }
  if (stale.empty() && leftOff.empty()) return false;
  const std::string off = randomName(movedOff);
  bool recovered = false, offPath = false, offNowhere = false;
  if (newest) {
    const auto there = entryAt(dir, name);
    offNowhere = there && lookAt(dir, name, *there).leadsNowhere;
    if (!there) {
      recovered = errno == ENOENT && moveIn(dir, newest->entry, name, RENAME_NOREPLACE) == 0;
      if (recovered) std::erase(stale, newest->entry);
    } else if (isOwnName(newest->entry, temporary) && S_ISREG(there->st_mode) &&
               lookAt(dir, name, *there).kind == Found::save) {
      // A write over this store's own save: the newer of the two is the save. Its own older save
      // comes off under the temporary's name, and goes with the other leftovers.
      recovered = later(newest->at, there->st_mtim) && moveIn(dir, newest->entry, name, RENAME_EXCHANGE) == 0;
    } else if (moveIn(dir, name, off, RENAME_NOREPLACE) == 0) {
      offPath = true;
      recovered = moveIn(dir, newest->entry, name, RENAME_NOREPLACE) == 0;
      if (recovered)
        std::erase(stale, newest->entry);
      else if (moveIn(dir, off, name, RENAME_NOREPLACE) == 0)
        offPath = false;  // the newest could not be put in: what stood there goes back
    }
  }
  if (recovered)
    tell(notices, "se recuperó la partida que no se terminó de guardar",
         "Se recuperó la partida que no se terminó de guardar");
  for (const std::string& entry : stale) unlinkat(dir, entry.c_str(), 0);
  Known now;
  now.own = bytesAt(dir, name);
  if (const auto info = entryAt(dir, name); info && S_ISLNK(info->st_mode))
    now.ownLink = LinkID{info->st_dev, info->st_ino};
  // What the killed write had moved off was what it found there; what stood at the path then came
  // after it, as does anything but its own older save over which an ordinary write was killed.
  const bool cameAfter = !leftOff.empty() || (newest && isOwnName(newest->entry, temporary));
  for (const std::string& entry : leftOff) settle(dir, path, entry, now, notices, When::afterAKill);
  if (offPath) settle(dir, path, off, now, notices, cameAfter ? When::cameAfterAKill : When::afterAKill, offNowhere);
  fsync(dir);
  return true;
}

// What the read at start found at the save's path: the file's bytes when it read as a save, and
// in any other case a line that says what this store starts from.
std::optional<std::string> startingFile(const std::filesystem::path& target, Known& start, NoticeQueue& notices) {
  int error = 0;
  const Place found = whatIsAt(target, &error);
  if (found == Place::unknown) {
    start.unreadAtStart = true;
    tell(notices,
         "no se pudo ver si hay una partida guardada (" + SaveStore::errorText(error) +
             "); se empieza de nuevo y, si hay una, quedará aparte al guardar",
         "No se pudo ver la partida guardada: " + SaveStore::errorText(error));
    return std::nullopt;
  }
  // A link there into itself or to nothing holds nothing, but is what this store found: its write
  // replaces it.
  if (found == Place::nothing) start.ownLink = linkAt(target);
  start.otherAtStart = found == Place::other;
  if (found != Place::file) return std::nullopt;
  bool failed = false;
  auto bytes = eng::readRegularFile(target, largestSave, &failed);
  const int readError = errno;
  if (failed) {
    start.unreadAtStart = true;
    tell(notices,
         "no se pudo leer la partida guardada (" + SaveStore::errorText(readError) +
             "); se empieza de nuevo y la guardada quedará aparte al guardar",
         "No se pudo leer la partida guardada: " + SaveStore::errorText(readError));
    return std::nullopt;
  }
  if (!bytes || !SaveData::readsAsSave(*bytes)) {
    tell(notices, "la partida guardada no se puede leer; se empieza de nuevo y quedará aparte al guardar",
         "La partida guardada no se puede leer: se empieza de nuevo");
    return std::nullopt;
  }
  start.own = bytes;
  return bytes;
}

// The first link along the folder's path. There was none when the store was made (it followed
// every link): the path leads elsewhere now.
std::optional<std::filesystem::path> linkAlong(const std::filesystem::path& folder) {
  std::filesystem::path at;
  for (const auto& part : folder)
    if (isLink(at /= part)) return at;
  return std::nullopt;
}

// Where the save's path leads now, as the folder it holds sees it.
enum class FolderNow {
  kept,          // the folder held, or one made again where it was
  ledElsewhere,  // a folder higher up now leads elsewhere
  takenAway,     // the save's folder is a link that could not be moved aside
};

// The save's folder swapped for a link (to another child's folder, say) is taken away as a folder
// removed is: the link is kept aside and the folder made again where it was, never the link's
// target taken for a new home; one that cannot be moved aside (its parent may not be written) is
// the folder taken away as well, and nothing is written or locked through it. A link put higher
// up the path is left alone, since other programs' folders lie behind it too: nothing is written
// through it either. The caller holds the held guard.
FolderNow keepFolderOut(const std::filesystem::path& real, Held& held, NoticeQueue& notices) {
  if (held.fd < 0 || held.released || SaveLock::isFolderOf(held.fd, real)) return FolderNow::kept;
  const auto link = linkAlong(real.parent_path());
  if (!link) return FolderNow::kept;
  if (*link != real.parent_path()) return FolderNow::ledElsewhere;
  const std::filesystem::path aside = freeAsideName(*link, keptMark);
  if (std::rename(link->c_str(), aside.c_str()) != 0) {
    if (!held.toldTakenAway) {
      held.toldTakenAway = true;
      tell(notices,
           "la carpeta de la partida ahora lleva a otra, que este juego no leyó, y no se pudo poner aparte (" +
               SaveStore::errorText(errno) + "); este juego no guarda ahí",
           "La carpeta de la partida lleva a otra: no guardo ahí");
    }
    return FolderNow::takenAway;
  }
  held.toldTakenAway = false;
  std::error_code ec;
  std::filesystem::create_directories(real.parent_path(), ec);
  tell(notices,
       "la carpeta de la partida ahora lleva a otra, que este juego no leyó; el enlace quedó aparte en: " +
           aside.string() + ", y la carpeta se hizo de nuevo donde estaba",
       "La carpeta de la partida llevaba a otra: se hizo de nuevo");
  return FolderNow::kept;
}

// Whether this store may write the save: the first to ask takes the save's lock in its folder and
// keeps it until it lets go or ends, looking before each write that the folder is still the
// save's. The caller holds the held guard.
SaveStore::Holder mayWrite(const std::filesystem::path& real, Held& held, Asking asking, NoticeQueue& notices) {
  if (held.released) return SaveStore::Holder::nobody;
  if (held.refused) return SaveStore::Holder::otherGame;
  if (held.fd >= 0) {
    if (SaveLock::isFolderOf(held.fd, real)) return SaveStore::Holder::thisGame;
    // Its folder taken away or replaced (a drive mounted over it): the lock is taken on the new
    // one, where a save this store did not start from is kept aside before a write.
    close(held.fd);
    held.fd = -1;
  }
  return lockFolder(real, held, asking, notices);
}

// Whether the folder of the save at that path holds files a killed write of it left.
bool hasLeftovers(const std::filesystem::path& path) {
  const int dir = ::open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir < 0) return false;
  bool found = false;
  for (const std::string& entry : namesIn(dir))
    for (const std::string_view mark : {temporaryMark, overStrangerMark, movedOffMark})
      found |= isOwnName(entry, ownPrefix(path, mark));
  close(dir);
  return found;
}

// The places the path's own name stands at on the way to the save, each a link: the path with
// its folders' links followed, then each link's target in turn. A write killed over a link put
// at the save leaves its files beside that link, not beside where the link leads.
std::vector<std::filesystem::path> linkSpots(const std::filesystem::path& given) {
  std::vector<std::filesystem::path> spots;
  std::error_code ec;
  const std::filesystem::path whole = std::filesystem::absolute(given, ec);
  std::filesystem::path at = SaveLock::realPath(whole.parent_path()) / whole.filename();
  for (int hops = 0; hops < 40 && isLink(at); ++hops) {
    spots.push_back(at);
    const std::filesystem::path target = std::filesystem::read_symlink(at, ec);
    if (ec) break;
    const std::filesystem::path next = target.is_absolute() ? target : at.parent_path() / target;
    at = SaveLock::realPath(next.parent_path()) / next.filename();
  }
  return spots;
}

}  // namespace

SaveStore::SaveStore(std::optional<std::filesystem::path> path)
    : given(path ? std::move(*path) : defaultPath()),
      real(SaveLock::realPath(given)),
      state(std::make_unique<State>()) {}

SaveStore::~SaveStore() {
  if (state->held.fd >= 0) close(state->held.fd);
}

std::filesystem::path SaveStore::defaultPath() { return dataFolder() / "Dovidu" / "partida.json"; }

std::string SaveStore::errorText(int code) {
  switch (code) {
    case EACCES:
    case EPERM: return "permiso denegado";
    case ENOSPC: return "no queda espacio en el disco";
    case EDQUOT: return "se acabó el espacio permitido en el disco";
    case EROFS: return "el disco es de solo lectura";
    case EFBIG: return "el archivo es demasiado grande";
    case ENAMETOOLONG: return "el nombre del archivo es demasiado largo";
    case ENOTDIR: return "una parte del camino no es una carpeta";
    case ENOENT: return "no existe la carpeta";
    case EEXIST: return "ya hay otra cosa con ese nombre";
    case EISDIR:
    case ENOTEMPTY: return "hay una carpeta con ese nombre";
    case ELOOP: return "demasiados enlaces en el camino";
    case EIO: return "el disco falló al leer o escribir";
    case EBUSY:
    case ETXTBSY: return "el archivo está en uso";
    case EMFILE:
    case ENFILE: return "hay demasiados archivos abiertos";
    case ENOMEM: return "no queda memoria";
    case EXDEV: return "el archivo está en otro disco";
    case EINVAL: return "el nombre del archivo no sirve";
    case ESTALE:
    case ENODEV:
    case ENXIO:
    case ENOMEDIUM:
    case ENOTCONN:
    case ECONNABORTED:
    case ESHUTDOWN: return "el disco ya no está";
    case ENOLCK: return "el sistema no pudo reservar el archivo";
    case EDEADLK: return "el archivo quedó trabado por otro programa";
    case EAGAIN: return "el sistema está ocupado";
    case EINTR: return "se interrumpió la escritura";
    case EOVERFLOW: return "el archivo es demasiado grande para leerlo";
    case EMLINK: return "la carpeta ya tiene demasiadas cosas";
    case ENOTSUP: return "el disco no permite guardar así";
    case ENOSYS: return "el sistema no sabe hacerlo";
    case ETIMEDOUT: return "el disco tardó demasiado en responder";
    case EUCLEAN:
    case EBADMSG: return "el disco está dañado";
    case EBADF: return "el archivo se cerró antes de tiempo";
    case ECANCELED: return "se canceló la escritura";
    case EREMOTEIO: return "el disco de la red falló";
    default: return "un error del sistema que este juego no conoce (número " + std::to_string(code) + ")";
  }
}

// What a killed write left beside a link at the save's own name is settled under that name's
// lock, in the link's folder; where it put this game's progress there, the save is there now.
// False while another game holds one of them: it is asked again.
bool SaveStore::settleLinkSpots() {
  if (state->spotsSettled) return true;
  bool moved = false;
  for (const std::filesystem::path& spot : linkSpots(given)) {
    if (!hasLeftovers(spot)) continue;
    const int dir = ::open(spot.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) continue;
    const SaveLock::Taken taken = SaveLock::take(dir, spot.filename().string());
    if (taken == SaveLock::Taken::otherGame) {
      close(dir);
      return false;
    }
    if (taken == SaveLock::Taken::yes) {
      const std::lock_guard<std::mutex> holdKnown(state->knownGuard);
      moved |= settleLeftovers(dir, spot, *notices);
    }
    close(dir);
  }
  if (moved) real = SaveLock::realPath(given);
  state->spotsSettled = true;
  return true;
}

// A folder, pipe or device at the path is never written, so it needs no lock, unless a killed
// write left its files beside it: they are settled under it.
bool SaveStore::needsLock() const { return !isOther(real) || hasLeftovers(real); }

SaveStore::Holder SaveStore::claim() {
  const std::lock_guard<std::mutex> hold(state->heldGuard);
  if (!settleLinkSpots()) return Holder::otherGame;
  if (!needsLock()) return Holder::thisGame;
  return mayWrite(real, state->held, Asking::claim, *notices);
}

void SaveStore::release() {
  const std::lock_guard<std::mutex> hold(state->heldGuard);
  if (state->held.fd >= 0) close(state->held.fd);
  state->held.fd = -1;
  state->held.released = true;
}

SaveData SaveStore::read() {
  {
    const std::lock_guard<std::mutex> hold(state->heldGuard);
    settleLinkSpots();
    if (needsLock()) mayWrite(real, state->held, Asking::use, *notices);
    if (state->held.fd >= 0) {
      const std::lock_guard<std::mutex> holdKnown(state->knownGuard);
      settleLeftovers(state->held.fd, real, *notices);
    }
  }
  Known start;
  const auto bytes = startingFile(real, start, *notices);
  {
    const std::lock_guard<std::mutex> hold(state->knownGuard);
    state->known = std::move(start);
  }
  return bytes ? SaveData::fromText(*bytes) : SaveData{};
}

// The path given, a link to the save, leads elsewhere now: that link is moved aside, never written
// through, and a new one leads to the save again. A link put at the save itself is kept aside as
// any other stranger there is, by the write.
void SaveStore::leadBack() {
  if (given == real || !isLink(given) || isLink(real) || SaveLock::realPath(given) == real) return;
  const std::filesystem::path aside = freeAsideName(given, keptMark);
  if (std::rename(given.c_str(), aside.c_str()) != 0) return;
  tellKept(*notices, Found{Found::link, std::nullopt, {}}, false, aside, When::write);
  std::error_code ec;
  std::filesystem::create_symlink(real, given, ec);
}

// A write that did not save: its line's description, its error's number (0 for none), and
// whether the folder it meant leads elsewhere now.
struct SaveStore::Failure {
  explicit Failure(std::string line, int number = 0, bool elsewhere = false, std::string screen = {})
      : text(std::move(line)), error(number), folderElsewhere(elsewhere), words(std::move(screen)) {}
  std::string text;
  int error = 0;
  bool folderElsewhere = false;
  std::string words;  // for the screen, where the error's number says too little
};

std::optional<SaveStore::Failure> SaveStore::attempt(const SaveData& save, Holder& holder) {
  holder = Holder::thisGame;
  const std::lock_guard<std::mutex> hold(state->heldGuard);
  const FolderNow folder = keepFolderOut(real, state->held, *notices);
  std::error_code ec;
  // Through links to folders that do not exist yet as well.
  if (folder == FolderNow::kept) std::filesystem::create_directories(real.parent_path(), ec);
  bool otherAtStart = false;
  {
    const std::lock_guard<std::mutex> holdKnown(state->knownGuard);
    otherAtStart = !state->known || state->known->otherAtStart;
  }
  std::optional<Failure> failure;
  std::string bytes;
  if (folder == FolderNow::ledElsewhere)
    failure =
        Failure{"una carpeta del camino a la partida ahora lleva a otra; se intentará de nuevo en el próximo guardado",
                0, true};
  else if (folder == FolderNow::takenAway)
    failure =
        Failure{"la carpeta de la partida ahora lleva a otra; se intentará de nuevo en el próximo guardado", 0, true};
  else if (ec)
    failure = Failure{errorText(ec.value()), ec.value()};
  else if (otherAtStart && isOther(real))
    failure = Failure{"no es un archivo común", 0, false,
                      "No puedo guardar tu progreso: en el lugar de la partida, " + real.string() +
                          ", hay algo que no es un archivo. Pedile ayuda a un grande."};
  else if ((holder = mayWrite(real, state->held, Asking::use, *notices)) != Holder::thisGame) {
    return std::nullopt;
  } else if ((bytes = save.text()).size() > largestSave)
    failure = Failure{"la partida es más grande de lo que se puede leer", 0};
  else {
    leadBack();
    const std::lock_guard<std::mutex> holdKnown(state->knownGuard);
    if (const auto error = replaceAtomically(state->held.fd, real, bytes, state->known, *notices))
      failure = Failure{errorText(*error), *error};
  }
  if (failure) {
    state->failing = true;
  } else if (state->failing || state->held.failed) {
    // What was said would not be saved is now.
    state->failing = state->held.failed = false;
    tell(*notices, "la partida se guardó", "La partida se guardó");
  }
  return failure;
}

// What a failed write says: the line, and for the screen what stands in the way and what to do.
void SaveStore::sayFailure(const Failure& failure) {
  const std::filesystem::path folder = real.parent_path();
  tell(*notices, "no se pudo guardar la partida: " + failure.text,
       !failure.words.empty() ? failure.words
       : failure.folderElsewhere
           ? "No puedo guardar tu progreso: la carpeta " + folder.string() +
                 " ahora lleva a otra. Lo intento de nuevo en cada guardado. Pedile ayuda a un grande."
           : cannotSaveWords("No puedo guardar tu progreso", failure.error, failure.text, deepestThere(folder)));
}

bool SaveStore::write(const SaveData& save) {
  Holder holder = Holder::thisGame;
  const auto failure = attempt(save, holder);
  if (failure) sayFailure(*failure);
  return !failure && holder == Holder::thisGame;
}

std::optional<std::string> SaveStore::writeLast(const SaveData& save) {
  Holder holder = Holder::thisGame;
  const auto failure = attempt(save, holder);
  const std::string lead = "No se guardó tu progreso";
  if (holder == Holder::otherGame) return lead + ": la partida está abierta en otro juego.";
  if (holder == Holder::nobody) {
    const std::lock_guard<std::mutex> hold(state->heldGuard);
    if (state->held.released) return std::nullopt;  // let go on purpose: another game has it now
    const int error = state->held.lockError;
    return cannotSaveWords(lead, error, errorText(error), deepestThere(real.parent_path()));
  }
  if (!failure) return std::nullopt;
  if (failure->folderElsewhere) {
    // The folder the game still holds, wherever it went: its own save is there.
    const std::lock_guard<std::mutex> hold(state->heldGuard);
    std::error_code ec;
    const std::filesystem::path through = "/proc/self/fd/" + std::to_string(state->held.fd);
    std::filesystem::path folder = std::filesystem::read_symlink(through, ec);
    if (ec || !SaveLock::isFolderOf(state->held.fd, folder / real.filename())) folder = through;
    const std::filesystem::path where = folder / real.filename();
    const std::lock_guard<std::mutex> holdKnown(state->knownGuard);
    if (state->held.fd >= 0 && !replaceAtomically(state->held.fd, where, save.text(), state->known, *notices)) {
      const std::string words = "Tu progreso se guardó en " + where.string() +
                                ", que el juego no va a encontrar la próxima vez. Pedile ayuda a un grande.";
      tell(*notices,
           "la partida se guardó en su carpeta de antes, que ya no está en el camino a la partida: " + where.string(),
           words);
      return words;
    }
  }
  sayFailure(*failure);
  if (!failure->words.empty()) return lead + failure->words.substr(failure->words.find(':'));
  return failure->folderElsewhere
             ? lead + ": la carpeta " + real.parent_path().string() + " ahora lleva a otra. Pedile ayuda a un grande."
             : cannotSaveWords(lead, failure->error, failure->text, deepestThere(real.parent_path()));
}

bool SaveStore::keepFolder() {
  const std::lock_guard<std::mutex> hold(state->heldGuard);
  Held& held = state->held;
  if (held.fd < 0 || held.released || SaveLock::isFolderOf(held.fd, real)) return false;
  std::error_code ec;
  const bool gone = !std::filesystem::exists(real.parent_path(), ec);
  if (keepFolderOut(real, held, *notices) != FolderNow::kept) return false;
  if (mayWrite(real, held, Asking::use, *notices) != Holder::thisGame) return false;
  if (gone)
    tell(*notices, "la carpeta de la partida ya no estaba; se hizo de nuevo y la partida se guardará ahí",
         "La carpeta de la partida se hizo de nuevo: se guarda ahí");
  return true;
}

std::vector<std::filesystem::path> SaveStore::sockets() const {
  std::vector<std::filesystem::path> all = SaveLock::sockets(real);
  // A game that holds the save where a link now stands (its write killed, or still playing) is
  // asked there too.
  for (const std::filesystem::path& spot : linkSpots(given))
    for (std::filesystem::path& place : SaveLock::sockets(spot))
      if (std::find(all.begin(), all.end(), place) == all.end()) all.push_back(std::move(place));
  return all;
}
