#include "save/SaveStore.h"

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
#include <utility>
#include <vector>

#include "base/RNG.h"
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
enum class Found { nothing, file, other, unknown };

Found whatIsAt(const std::filesystem::path& path, int* error = nullptr) {
  struct stat info {};
  if (stat(path.c_str(), &info) == 0) return S_ISREG(info.st_mode) ? Found::file : Found::other;
  const int failure = errno;
  if (error) *error = failure;
  if (failure == ENOENT || failure == ENOTDIR) return Found::nothing;
  return failure == ELOOP && lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode) ? Found::nothing : Found::unknown;
}

// Only a regular file counts: a folder, a pipe or a device at the save path is never read,
// moved or replaced, and needs no lock.
bool isOther(const std::filesystem::path& path) { return whatIsAt(path) == Found::other; }

// A line on standard output and its words for the screen.
void tell(NoticeQueue& notices, const std::string& line, std::string words) {
  std::cout << line << std::endl;
  notices.push(std::move(words));
}

// A file as this store last saw it, content and all: one written over in place, however close in
// time and size, is not the same file.
struct FileID {
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = 0;
  timespec modified{};
  std::uint64_t hash = 0;
  bool operator==(const FileID& o) const {
    return device == o.device && inode == o.inode && size == o.size && modified.tv_sec == o.modified.tv_sec &&
           modified.tv_nsec == o.modified.tv_nsec && hash == o.hash;
  }
};

FileID idOf(const struct stat& info, std::string_view bytes) {
  return {info.st_dev, info.st_ino, info.st_size, info.st_mtim, stableHash(bytes)};
}

// The entry at the path itself (a link there is not followed) with these bytes, or none.
std::optional<FileID> idAt(const std::filesystem::path& path, std::string_view bytes) {
  struct stat info {};
  if (lstat(path.c_str(), &info) != 0) return std::nullopt;
  return idOf(info, bytes);
}

bool isLink(const std::filesystem::path& path) {
  struct stat info {};
  return lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
}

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

// Beside the save: its name, cut short where the whole would pass the folder's limit, then
// ".dañada" and from the second on its number.
std::filesystem::path asideName(const std::filesystem::path& path, int n) {
  const std::string mark = ".dañada" + (n > 1 ? "." + std::to_string(n) : std::string());
  const std::size_t limit = nameLimit(folderOf(path));
  return folderOf(path) / (cutName(path.filename().string(), limit > mark.size() ? limit - mark.size() : 0) + mark);
}

// The first name beside the save for what is kept aside that nothing has yet.
std::filesystem::path freeAsideName(const std::filesystem::path& path) {
  std::error_code ec;
  std::filesystem::path aside = asideName(path, 1);
  for (int n = 2; std::filesystem::exists(std::filesystem::symlink_status(aside, ec)); ++n) aside = asideName(path, n);
  return aside;
}

// Our temporary files beside a save: ".", the save's name, ".dovidu-temp-" and six letters or
// digits, a name no user or other tool picks. The save's name is cut short (where a character
// starts) when the whole would pass the folder's limit.
constexpr std::string_view temporaryLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr std::size_t temporaryLetterCount = 6;
constexpr std::string_view temporaryMark = ".dovidu-temp-";

std::string temporaryPrefix(const std::filesystem::path& path) {
  const std::size_t fixed = 1 + temporaryMark.size() + temporaryLetterCount;
  const std::size_t room = std::max<std::size_t>(nameLimit(folderOf(path)), fixed + 1) - fixed;
  return "." + cutName(path.filename().string(), room) + std::string(temporaryMark);
}

bool isTemporaryOf(const std::string& name, const std::string& prefix) {
  return name.size() == prefix.size() + temporaryLetterCount && name.starts_with(prefix) &&
         name.find_first_not_of(temporaryLetters, prefix.size()) == std::string::npos;
}

// The open file is still the one at the path (the same device and inode).
bool stillAt(int fd, const std::filesystem::path& path) {
  struct stat open {
  }, named{};
  return fstat(fd, &open) == 0 && lstat(path.c_str(), &named) == 0 && open.st_dev == named.st_dev &&
         open.st_ino == named.st_ino;
}

// A new temporary file beside the save, open for writing and locked for as long as it is open,
// so that a start never takes it for the leftover of a killed writer. It is made with the usual
// mode under the umask. -1 with errno set when it cannot be made.
int openTemporary(const std::filesystem::path& path, std::string& temp) {
  thread_local std::mt19937 random{std::random_device{}()};
  std::uniform_int_distribution<std::size_t> letter(0, temporaryLetters.size() - 1);
  const std::filesystem::path folder = folderOf(path);
  const std::string prefix = temporaryPrefix(path);
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string name = prefix;
    for (std::size_t k = 0; k < temporaryLetterCount; ++k) name += temporaryLetters[letter(random)];
    temp = (folder / name).string();
    const int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno == EEXIST) continue;
    if (fd < 0) return -1;
    // A start that cleaned up between the creation and the lock removed it: take another name.
    flock(fd, LOCK_EX);
    if (stillAt(fd, temp)) return fd;
    close(fd);
  }
  errno = EEXIST;
  return -1;
}

// Temporary files of this save that no live writer holds are what killed writers left behind.
void removeStaleTemporaries(const std::filesystem::path& path) {
  const std::string prefix = temporaryPrefix(path);
  std::error_code ec;
  std::vector<std::filesystem::path> found;
  for (const auto& entry : std::filesystem::directory_iterator(folderOf(path), ec))
    if (isTemporaryOf(entry.path().filename().string(), prefix)) found.push_back(entry.path());
  for (const auto& temp : found) {
    const int fd = open(temp.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat info {};
    if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && flock(fd, LOCK_EX | LOCK_NB) == 0 && stillAt(fd, temp))
      unlink(temp.c_str());
    close(fd);
  }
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
// read then, or last wrote, with that content, is its own; anything else found there when a write
// comes was never part of this run's progress (one that could not be read or even looked for at
// start, one that appeared or was written over since, a link put there, a drive mounted late
// behind a folder link) and is moved aside, never replaced.
struct Known {
  std::optional<FileID> own;
  bool unreadAtStart = false;  // a save that could not be read or looked for was there, or may have been
};

// The save's lock as this store has it.
struct Held {
  int fd = -1;            // its folder, locked; -1 while not held
  bool refused = false;   // another game held it when this store read or wrote it
  bool failed = false;    // no lock could be had, which was said: the write that then saves says so
  bool released = false;  // let go for good: this store writes it no more
};

}  // namespace

struct SaveStore::State {
  std::mutex heldGuard;
  Held held;
  std::mutex knownGuard;
  std::optional<Known> known;  // none until this store reads its save: a write then replaces a good one
  bool failing = false;        // the last write failed, which was said: the next good one says it saved
};

namespace {

// A claim asks again after a refusal and tells nothing; a read or a write that is refused says
// so once, and that refusal is for good, since this store's progress started from an older file.
enum class Asking { claim, use };

// Takes the lock on the save's folder (made first where missing), looking that the folder locked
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
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
      const int failure = errno;
      close(fd);
      if (failure == EWOULDBLOCK) return refuse();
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
  if (!held.failed) {
    held.failed = true;
    tell(notices,
         "no se pudo reservar la partida para este juego (" + SaveStore::errorText(error) +
             "); no la guardará hasta que se pueda, y lo intentará de nuevo en cada guardado",
         "Todavía no se puede guardar la partida: se intentará de nuevo");
  }
  return SaveStore::Holder::nobody;
}

void tellLinkAside(NoticeQueue& notices, const std::filesystem::path& aside) {
  tell(notices,
       "el archivo de la partida ahora lleva a otro, que este juego no leyó; el enlace quedó aparte en: " +
           aside.string() + ", y este guarda su partida donde estaba",
       "El archivo de la partida llevaba a otro: quedó aparte");
}

// Before a write replaces the file at the target: one that does not read as a save, or that is not
// this store's own, is moved next to it and a line says where. Empty when there was nothing to
// keep, else the error that stopped the move (or the look: what cannot be seen is not replaced).
// The caller holds the known guard.
std::optional<std::string> keepAside(const std::filesystem::path& path, const std::optional<Known>& known,
                                     NoticeQueue& notices) {
  int error = 0;
  const Found found = whatIsAt(path, &error);
  if (found == Found::unknown) return SaveStore::errorText(error);
  // A link there to nothing, or to no regular file, is no save either: the write replaces the
  // link itself, never what it leads to.
  if (found != Found::file && !isLink(path)) return std::nullopt;
  const auto bytes = found == Found::file ? eng::readRegularFile(path, largestSave) : std::nullopt;
  const bool damaged = found == Found::file && (!bytes || !SaveData::readsAsSave(*bytes));
  const bool ours = !known || (known->own && idAt(path, bytes.value_or("")) == known->own);
  if (ours && !damaged) return std::nullopt;
  const std::filesystem::path aside = freeAsideName(path);
  if (std::rename(path.c_str(), aside.c_str()) == 0) {
    if (found != Found::file || isLink(aside))
      tellLinkAside(notices, aside);
    else if (damaged || known->unreadAtStart)
      tell(notices, "la partida guardada no se podía leer; quedó aparte en: " + aside.string(),
           "La partida guardada no se podía leer: quedó aparte");
    else
      tell(notices,
           "apareció una partida guardada que este juego no leyó al empezar; quedó aparte en: " + aside.string(),
           "Apareció otra partida guardada: quedó aparte");
    return std::nullopt;
  }
  // Another writer may have moved it already.
  if (errno != ENOENT) return SaveStore::errorText(errno);
  return std::nullopt;
}

// Unique temporary file in the same folder with the old file's permission bits, flushed to
// disk, renamed over the old file, then the folder flushed too. Empty on success, else the
// error's description. What now stands at the path is this store's own.
std::optional<std::string> replaceAtomically(const std::filesystem::path& path, std::string_view bytes,
                                             std::mutex& knownGuard, std::optional<Known>& known,
                                             NoticeQueue& notices) {
  // Beyond a file-size limit the write fails with its error instead of ending the process.
  std::signal(SIGXFSZ, SIG_IGN);
  struct stat old {};
  const bool hadFile = stat(path.c_str(), &old) == 0;
  std::string temp;
  const int fd = openTemporary(path, temp);
  if (fd < 0) return SaveStore::errorText(errno);
  auto discard = [&] {
    unlink(temp.c_str());
    close(fd);
  };
  auto fail = [&](int error) {
    discard();
    return SaveStore::errorText(error);
  };
  // The owner may always read and write it again, whatever the old file allowed.
  if (hadFile && fchmod(fd, (old.st_mode & 0777) | S_IRUSR | S_IWUSR) != 0) return fail(errno);
  if (!writeAll(fd, bytes) || fsync(fd) != 0) return fail(errno);
  {
    // What stands at the path is looked at and replaced in one step, and the new file noted as
    // this store's own, so that two writes of one game never take each other's file for a stranger.
    const std::lock_guard<std::mutex> hold(knownGuard);
    if (auto failure = keepAside(path, known, notices)) {
      discard();
      return failure;
    }
    // Renamed while still open, so the lock holds until the file is the save.
    if (std::rename(temp.c_str(), path.c_str()) != 0) return fail(errno);
    struct stat written {};
    if (known) known->own = fstat(fd, &written) == 0 ? std::optional(idOf(written, bytes)) : std::nullopt;
  }
  if (close(fd) != 0) return SaveStore::errorText(errno);
  const int dir = open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY);
  if (dir < 0) return SaveStore::errorText(errno);
  const bool synced = fsync(dir) == 0;
  const int syncError = errno;
  close(dir);
  if (!synced) return SaveStore::errorText(syncError);
  return std::nullopt;
}

// What the read at start found at the save's path: the file's bytes when it read as a save, and
// in any other case a line that says what this store starts from.
std::optional<std::string> startingFile(const std::filesystem::path& target, Known& start, NoticeQueue& notices) {
  int error = 0;
  const Found found = whatIsAt(target, &error);
  if (found == Found::unknown) {
    start.unreadAtStart = true;
    tell(notices,
         "no se pudo ver si hay una partida guardada (" + SaveStore::errorText(error) +
             "); se empieza de nuevo y, si hay una, quedará aparte al guardar",
         "No se pudo ver la partida guardada: " + SaveStore::errorText(error));
    return std::nullopt;
  }
  // A link there into itself holds nothing, but is what this store found: its write replaces it.
  if (found == Found::nothing) start.own = idAt(target, "");
  if (found != Found::file) return std::nullopt;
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
  start.own = idAt(target, *bytes);
  return bytes;
}

// Whether this store may write the save: the first to ask takes the lock on the save's folder and
// keeps it until it lets go or ends, looking before each write that the folder is still the
// save's. The caller holds the held guard.
SaveStore::Holder mayWrite(const std::filesystem::path& real, Held& held, Asking asking, NoticeQueue& notices) {
  if (held.released) return SaveStore::Holder::nobody;
  if (held.refused) return SaveStore::Holder::otherGame;
  if (held.fd >= 0) {
    if (SaveLock::isFolderOf(held.fd, real)) return SaveStore::Holder::thisGame;
    // Its folder taken away or replaced (a drive mounted over it): the lock is taken on the new
    // one, where a save this store did not start from is moved aside before a write.
    close(held.fd);
    held.fd = -1;
  }
  return lockFolder(real, held, asking, notices);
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

SaveStore::Holder SaveStore::claim() {
  // A folder, pipe or device at the path is never written, so it needs no lock.
  if (isOther(real)) return Holder::thisGame;
  const std::lock_guard<std::mutex> hold(state->heldGuard);
  return mayWrite(real, state->held, Asking::claim, *notices);
}

void SaveStore::release() {
  const std::lock_guard<std::mutex> hold(state->heldGuard);
  if (state->held.fd >= 0) close(state->held.fd);
  state->held.fd = -1;
  state->held.released = true;
}

SaveData SaveStore::read() {
  if (!isOther(real)) {
    const std::lock_guard<std::mutex> hold(state->heldGuard);
    mayWrite(real, state->held, Asking::use, *notices);
  }
  removeStaleTemporaries(real);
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
  const std::filesystem::path aside = freeAsideName(given);
  if (std::rename(given.c_str(), aside.c_str()) != 0) return;
  tellLinkAside(*notices, aside);
  std::error_code ec;
  std::filesystem::create_symlink(real, given, ec);
}

bool SaveStore::write(const SaveData& save) {
  std::error_code ec;
  // Through links to folders that do not exist yet as well.
  std::filesystem::create_directories(real.parent_path(), ec);
  std::optional<std::string> failure;
  std::string bytes;
  {
    const std::lock_guard<std::mutex> hold(state->heldGuard);
    if (ec)
      failure = errorText(ec.value());
    else if (isOther(real))
      failure = "no es un archivo común";
    else if (mayWrite(real, state->held, Asking::use, *notices) != Holder::thisGame)
      return false;
    else if ((bytes = save.text()).size() > largestSave)
      failure = "la partida es más grande de lo que se puede leer";
    else {
      leadBack();
      failure = replaceAtomically(real, bytes, state->knownGuard, state->known, *notices);
    }
    if (failure) {
      state->failing = true;
    } else if (state->failing || state->held.failed) {
      // What was said would not be saved is now.
      state->failing = state->held.failed = false;
      tell(*notices, "la partida se guardó", "La partida se guardó");
    }
  }
  if (failure) tell(*notices, "no se pudo guardar la partida: " + *failure, "No se pudo guardar: " + *failure);
  return !failure;
}

bool SaveStore::keepFolder() {
  const std::lock_guard<std::mutex> hold(state->heldGuard);
  Held& held = state->held;
  if (held.fd < 0 || held.released || SaveLock::isFolderOf(held.fd, real)) return false;
  std::error_code ec;
  const bool gone = !std::filesystem::exists(real.parent_path(), ec);
  if (mayWrite(real, held, Asking::use, *notices) != Holder::thisGame) return false;
  if (gone)
    tell(*notices, "la carpeta de la partida ya no estaba; se hizo de nuevo y la partida se guardará ahí",
         "La carpeta de la partida se hizo de nuevo: se guarda ahí");
  return true;
}

std::optional<std::filesystem::path> SaveStore::socket() const { return SaveLock::socket(real); }
