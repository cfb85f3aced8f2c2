#include "core/Save.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <iostream>
#include <mutex>
#include <random>
#include <utility>

#include <nlohmann/json.hpp>

#include "core/JSONNumber.h"
#include "core/JSONText.h"
#include "core/SaveLock.h"
#include "doll/WorkshopName.h"
#include "engine/files/RegularFile.h"

namespace {

using nlohmann::json;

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

// Two-space indentation, " : " between key and value, keys in sorted order. Text that is not
// valid UTF-8 is written with replacement characters, so the file always stays readable.
void prettyPrint(const json& value, std::string& out, std::size_t indent) {
  const auto scalar = [](const json& v) { return v.dump(-1, ' ', false, json::error_handler_t::replace); };
  if (value.empty() || !value.is_structured()) {
    out += scalar(value);
    return;
  }
  const bool object = value.is_object();
  out += object ? "{\n" : "[\n";
  bool first = true;
  for (const auto& item : value.items()) {
    if (!first) out += ",\n";
    first = false;
    out.append(indent + 2, ' ');
    if (object) out += scalar(json(item.key())) + " : ";
    prettyPrint(item.value(), out, indent + 2);
  }
  out += '\n';
  out.append(indent, ' ');
  out += object ? '}' : ']';
}

const json* member(const json& object, const char* key) {
  const auto it = object.find(key);
  return it == object.end() || it->is_null() ? nullptr : &*it;
}

bool flag(const json& object, const char* key, bool fallback) {
  const json* v = member(object, key);
  return v && v->is_boolean() ? v->get<bool>() : fallback;
}

// An array of strings, or none when any element is no string.
std::optional<std::vector<std::string>> strings(const json& object, const char* key) {
  const json* v = member(object, key);
  if (!v || !v->is_array()) return std::nullopt;
  std::vector<std::string> list;
  for (const auto& e : *v) {
    if (!e.is_string()) return std::nullopt;
    list.push_back(e.get<std::string>());
  }
  return list;
}

// A count: a whole number, or the whole part of one with a fraction; none for anything else and
// for numbers beyond the signed 64-bit range.
std::optional<std::int64_t> wholeCount(const json& value) {
  if (value.is_number_float()) {
    const double d = std::trunc(value.get<double>());
    if (d >= -0x1p63 && d < 0x1p63) return static_cast<std::int64_t>(d);
    return std::nullopt;
  }
  return jsonWholeNumber(value);
}

// The strings of an array, any other element left out, so that one stray entry spoils no
// friend or world.
std::set<std::string> stringSet(const json& object, const char* key) {
  std::set<std::string> set;
  if (const json* v = member(object, key); v && v->is_array())
    for (const auto& e : *v)
      if (e.is_string()) set.insert(e.get<std::string>());
  return set;
}

std::optional<json> parseObject(std::string_view bytes) {
  const std::string text = readableJSON(bytes);
  json value = json::parse(text.begin(), text.end(), nullptr, false);
  if (!value.is_object()) return std::nullopt;
  return value;
}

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
bool isFile(const std::filesystem::path& path) { return whatIsAt(path) == Found::file; }
bool isOther(const std::filesystem::path& path) { return whatIsAt(path) == Found::other; }

// A save is a few hundred bytes; anything beyond this counts as damaged.
constexpr std::size_t largestSave = 1 << 20;

// The bytes of the regular file at the path; none when it is missing, unreadable, no regular
// file or larger than largestSave (then it is not read whole).
std::optional<std::string> readAll(const std::filesystem::path& path) {
  if (!isFile(path)) return std::nullopt;
  return eng::readRegularFile(path, largestSave);
}

// The errors a save can meet, in Spanish; any other by its number.
std::string errorText(int code) {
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
    case ENXIO: return "el disco ya no está";
    default: return "error del sistema " + std::to_string(code);
  }
}

// What the save said on standard output, in a few words for the screen, oldest first. The same
// words twice in a row (a write failing at every point of progress) wait once.
std::mutex noticeGuard;
std::deque<std::string> pendingNotices;

void notice(std::string text) {
  const std::lock_guard<std::mutex> hold(noticeGuard);
  if (pendingNotices.empty() || pendingNotices.back() != text) pendingNotices.push_back(std::move(text));
}

// A line on standard output and its words for the screen.
void tell(const std::string& line, std::string words) {
  std::cout << line << std::endl;
  notice(std::move(words));
}

struct FileID {
  dev_t device = 0;
  ino_t inode = 0;
  bool operator==(const FileID&) const = default;
};

std::optional<FileID> idOf(const std::filesystem::path& path) {
  struct stat info {};
  if (lstat(path.c_str(), &info) != 0) return std::nullopt;
  return FileID{info.st_dev, info.st_ino};
}

// What this run knows of the file at its save's path, from its read at start on. The file it read
// then, or last wrote, is its own; any other file found there when a write comes was never part
// of this run's progress (one that could not be read or even looked for at start, one that
// appeared since, a drive mounted late behind a folder link) and is moved aside, never replaced.
struct Known {
  std::filesystem::path path;
  std::optional<FileID> own;
  bool unreadAtStart = false;  // a save that could not be read or looked for was there, or may have been
};
std::mutex knownGuard;
std::optional<Known> known;  // none until this run reads its save: a write then replaces a good one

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

// Before a write replaces the file at the path: one that does not read as a save, or that is not
// this run's own, is moved next to it and a line says where. Empty when there was nothing to
// keep, else the error that stopped the move (or the look: what cannot be seen is not replaced).
// The caller holds knownGuard.
std::optional<std::string> keepDamaged(const std::filesystem::path& path) {
  int error = 0;
  const Found found = whatIsAt(path, &error);
  if (found == Found::unknown) return errorText(error);
  if (found != Found::file) return std::nullopt;
  const bool ours = !known || known->path != path || (known->own && idOf(path) == known->own);
  const auto bytes = readAll(path);
  const bool damaged = !bytes || !parseObject(*bytes);
  if (ours && !damaged) return std::nullopt;
  std::error_code ec;
  std::filesystem::path aside = asideName(path, 1);
  for (int n = 2; std::filesystem::exists(std::filesystem::symlink_status(aside, ec)); ++n) aside = asideName(path, n);
  if (std::rename(path.c_str(), aside.c_str()) == 0) {
    if (damaged || (known && known->unreadAtStart))
      tell("la partida guardada no se podía leer; quedó aparte en: " + aside.string(),
           "La partida guardada no se podía leer: quedó aparte");
    else
      tell("apareció una partida guardada que este juego no leyó al empezar; quedó aparte en: " + aside.string(),
           "Apareció otra partida guardada: quedó aparte");
    return std::nullopt;
  }
  // Another writer may have moved it already.
  if (errno != ENOENT) return errorText(errno);
  return std::nullopt;
}

// What the read at start found at the save's path: the file's bytes when it read as a save, and
// in any other case a line that says what this run starts from.
std::optional<std::string> startingFile(const std::filesystem::path& target, Known& start) {
  int error = 0;
  const Found found = whatIsAt(target, &error);
  if (found == Found::unknown) {
    start.unreadAtStart = true;
    tell("no se pudo ver si hay una partida guardada (" + errorText(error) +
             "); se empieza de nuevo y, si hay una, quedará aparte al guardar",
         "No se pudo ver la partida guardada: " + errorText(error));
    return std::nullopt;
  }
  if (found != Found::file) return std::nullopt;
  bool failed = false;
  auto bytes = eng::readRegularFile(target, largestSave, &failed);
  const int readError = errno;
  if (failed) {
    start.unreadAtStart = true;
    tell("no se pudo leer la partida guardada (" + errorText(readError) +
             "); se empieza de nuevo y la guardada quedará aparte al guardar",
         "No se pudo leer la partida guardada: " + errorText(readError));
    return std::nullopt;
  }
  if (!bytes || !parseObject(*bytes)) {
    tell("la partida guardada no se puede leer; se empieza de nuevo y quedará aparte al guardar",
         "La partida guardada no se puede leer: se empieza de nuevo");
    return std::nullopt;
  }
  start.own = idOf(target);
  return bytes;
}

// A save path that is a symbolic link stands for the link's target, which need not exist yet.
std::filesystem::path throughLinks(std::filesystem::path path) {
  std::error_code ec;
  for (int hops = 0; hops < 40 && std::filesystem::is_symlink(path, ec); ++hops) {
    const std::filesystem::path target = std::filesystem::read_symlink(path, ec);
    if (ec) break;
    path = target.is_absolute() ? target : path.parent_path() / target;
  }
  return path;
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

// The save's lock as this process has it.
struct Held {
  explicit Held(std::filesystem::path real) : save(std::move(real)) {}
  Held(const Held&) = delete;
  Held& operator=(const Held&) = delete;
  // Let go as the process ends, lets go of the save or asks about another one.
  ~Held() {
    if (fd >= 0) close(fd);
  }
  std::filesystem::path save;  // its real path
  int fd = -1;                 // its folder, locked; -1 while not held
  bool refused = false;        // another game held it when this process read or wrote it
  bool told = false;           // the line on no lock at all was said
  bool released = false;       // let go for good: this process writes it no more
};
std::mutex heldGuard;
std::optional<Held> held;

// A claim asks again after a refusal and tells nothing; a read or a write that is refused says
// so once, and that refusal is for good, since this process's progress started from an older file.
enum class Asking { claim, use };

// Whether this process may write the save: the first process to ask takes the lock on the save's
// folder (core/SaveLock.h) and keeps it until it lets go or ends (or, in tests, asks about another
// save), looking before each write that the folder is still the save's. Where no lock can be had
// at all, nothing is written, and a line gives the first error once.
SaveData::Holder mayWrite(const std::filesystem::path& target, Asking asking) {
  const std::lock_guard<std::mutex> hold(heldGuard);
  const std::filesystem::path real = SaveLock::realPath(target);
  if (held && held->save != real) held.reset();
  if (!held) held.emplace(real);
  if (held->released) return SaveData::Holder::nobody;
  const auto refuse = [&] {
    if (asking == Asking::use && !held->refused) {
      held->refused = true;
      std::cout << "la partida ya está abierta en otro juego; este no la guardará" << std::endl;
      notice("La partida está abierta en otro juego: este no la guarda");
    }
    return SaveData::Holder::otherGame;
  };
  if (held->refused) return SaveData::Holder::otherGame;
  // Its folder taken away or replaced during play (a drive mounted over it): the lock is taken
  // on the new one, where a save this run did not start from is moved aside before a write.
  if (held->fd >= 0) {
    if (SaveLock::isFolderOf(held->fd, real)) return SaveData::Holder::thisGame;
    close(held->fd);
    held->fd = -1;
  }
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
    held->fd = fd;
    return SaveData::Holder::thisGame;
  }
  if (error == 0) error = EBUSY;
  if (!held->told) {
    held->told = true;
    std::cout << "no se pudo reservar la partida para este juego (" << errorText(error) << "); este no la guardará"
              << std::endl;
    notice("Este juego no puede guardar la partida");
  }
  return SaveData::Holder::nobody;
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

// Unique temporary file in the same folder with the old file's permission bits, flushed to
// disk, renamed over the old file, then the folder flushed too. Empty on success, else the
// error's description.
std::optional<std::string> replaceAtomically(const std::filesystem::path& path, std::string_view bytes) {
  // Beyond a file-size limit the write fails with its error instead of ending the process.
  std::signal(SIGXFSZ, SIG_IGN);
  struct stat old {};
  const bool hadFile = stat(path.c_str(), &old) == 0;
  std::string temp;
  const int fd = openTemporary(path, temp);
  if (fd < 0) return errorText(errno);
  auto discard = [&] {
    unlink(temp.c_str());
    close(fd);
  };
  auto fail = [&](int error) {
    discard();
    return errorText(error);
  };
  // The owner may always read and write it again, whatever the old file allowed.
  if (hadFile && fchmod(fd, (old.st_mode & 0777) | S_IRUSR | S_IWUSR) != 0) return fail(errno);
  if (!writeAll(fd, bytes) || fsync(fd) != 0) return fail(errno);
  {
    // What stands at the path is looked at and replaced in one step, and the new file noted as
    // this run's own, so that two writes of one game never take each other's file for a stranger.
    const std::lock_guard<std::mutex> hold(knownGuard);
    if (auto failure = keepDamaged(path)) {
      discard();
      return failure;
    }
    // Renamed while still open, so the lock holds until the file is the save.
    if (std::rename(temp.c_str(), path.c_str()) != 0) return fail(errno);
    struct stat written {};
    if (known && known->path == path)
      known->own = fstat(fd, &written) == 0 ? std::optional(FileID{written.st_dev, written.st_ino}) : std::nullopt;
  }
  if (close(fd) != 0) return errorText(errno);
  const int dir = open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY);
  if (dir < 0) return errorText(errno);
  const bool synced = fsync(dir) == 0;
  const int syncError = errno;
  close(dir);
  if (!synced) return errorText(syncError);
  return std::nullopt;
}

}  // namespace

std::filesystem::path SaveData::url() {
  if (customPath) return std::filesystem::path(*customPath);
  return dataFolder() / "Dovidu" / "partida.json";
}

json SaveData::encode() const {
  json weaponList = json::array();
  for (Weapon w : weapons) weaponList.push_back(rawValue(w));
  json value = {
      {"coins", coins},
      {"rescued", rescued},
      {"completed", completed},
      {"weapons", std::move(weaponList)},
      {"weapon", rawValue(weapon)},
      {"intro", intro},
      {"tutorial", tutorial},
      {"ending", ending},
      {"vibration", vibration},
      {"padLight", padLight},
  };
  if (look) value["look"] = look->encode();
  return value;
}

SaveData SaveData::decode(const json& value) {
  SaveData save;
  if (!value.is_object()) return save;
  if (const json* coins = member(value, "coins"))
    save.coins = std::clamp<std::int64_t>(wholeCount(*coins).value_or(0), 0, maxCoins);
  save.rescued = stringSet(value, "rescued");
  save.completed = stringSet(value, "completed");
  if (const json* look = member(value, "look")) save.look = DollLook::decode(*look);
  // No longer than the workshop lets a name be, so that bad bytes read as replacement
  // characters can never make the next file outgrow what is read.
  if (save.look) save.look->name = WorkshopName::prefix(save.look->name, WorkshopName::maxCharacters);

  // Owned weapons come out once each in canonical order, whatever the file holds.
  std::set<Weapon> owned{Weapon::giro};
  if (const auto names = strings(value, "weapons"))
    for (const auto& name : *names)
      if (const auto w = fromRaw<Weapon>(name)) owned.insert(*w);
  save.weapons.assign(owned.begin(), owned.end());
  if (const json* selected = member(value, "weapon"); selected && selected->is_string())
    if (const auto w = fromRaw<Weapon>(selected->get_ref<const std::string&>()); w && owned.count(*w)) save.weapon = *w;

  save.intro = flag(value, "intro", false);
  save.tutorial = flag(value, "tutorial", false);
  save.ending = flag(value, "ending", false);
  save.vibration = flag(value, "vibration", true);
  save.padLight = flag(value, "padLight", true);
  return save;
}

std::string SaveData::text() const {
  std::string out;
  prettyPrint(encode(), out, 0);
  return out;
}

SaveData SaveData::fromText(std::string_view bytes) {
  const auto value = parseObject(bytes);
  return value ? decode(*value) : SaveData{};
}

SaveData::Holder SaveData::claim() {
  const auto target = throughLinks(url());
  // A folder, pipe or device at the path is never written, so it needs no lock.
  return isOther(target) ? Holder::thisGame : mayWrite(target, Asking::claim);
}

void SaveData::release() {
  const std::lock_guard<std::mutex> hold(heldGuard);
  if (!held) held.emplace(SaveLock::realPath(throughLinks(url())));
  if (held->fd >= 0) close(held->fd);
  held->fd = -1;
  held->released = true;
}

SaveData SaveData::read() {
  const auto target = throughLinks(url());
  if (!isOther(target)) mayWrite(target, Asking::use);
  removeStaleTemporaries(target);
  Known start{target, std::nullopt, false};
  const auto bytes = startingFile(target, start);
  {
    const std::lock_guard<std::mutex> hold(knownGuard);
    known = std::move(start);
  }
  return bytes ? fromText(*bytes) : SaveData{};
}

bool SaveData::write() const {
  const auto target = throughLinks(url());
  std::error_code ec;
  // Through links to folders that do not exist yet as well.
  if (target.has_parent_path()) std::filesystem::create_directories(SaveLock::realPath(target).parent_path(), ec);
  std::optional<std::string> failure;
  std::string bytes;
  if (ec)
    failure = errorText(ec.value());
  else if (isOther(target))
    failure = "no es un archivo común";
  else if (mayWrite(target, Asking::use) != Holder::thisGame)
    return false;
  else if ((bytes = text()).size() > largestSave)
    failure = "la partida es más grande de lo que se puede leer";
  else
    failure = replaceAtomically(target, bytes);
  if (failure) tell("no se pudo guardar la partida: " + *failure, "No se pudo guardar: " + *failure);
  return !failure;
}

std::optional<std::string> SaveData::takeNotice() {
  const std::lock_guard<std::mutex> hold(noticeGuard);
  if (pendingNotices.empty()) return std::nullopt;
  std::string oldest = std::move(pendingNotices.front());
  pendingNotices.pop_front();
  return oldest;
}

void SaveData::addCoin() { coins = coins < maxCoins ? coins + 1 : maxCoins; }

int SaveData::rescuedIn(WorldID world) const {
  const std::string prefix = std::string(rawValue(world)) + "-";
  int count = 0;
  for (const auto& id : rescued)
    if (id.starts_with(prefix)) ++count;
  return count;
}

int SaveData::rescuedAmong(const std::vector<std::string>& friendIDs) const {
  return static_cast<int>(
      std::count_if(friendIDs.begin(), friendIDs.end(), [&](const std::string& id) { return rescued.contains(id); }));
}
