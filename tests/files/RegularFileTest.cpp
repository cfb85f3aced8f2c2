// Reading and writing at paths where anything may stand: only regular files count, nothing blocks,
// and a read never goes past its cap.
#include "engine/files/RegularFile.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Tries eng::readRegularFile and eng::createRegularFile on files, links, pipes, a device and
// folders, mostly set up in a temporary folder of the test's own. The two table tests take one
// case at a time: its make function sets the scene, the engine call is judged by its result (and
// errno when creating), and the folder is emptied so that the next case can use the same names
// again. The last test holds a pipe's reading end open, which changes how opening it for writing
// behaves.
class RegularFile : public ::testing::Test {
protected:
  void SetUp() override {
    // mkdtemp replaces the six X in place, so it needs a writable string; afterwards pattern holds
    // the real folder's name.
    std::string pattern = (fs::temp_directory_path() / "dovidu-archivos-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir = pattern;
  }
  void TearDown() override { fs::remove_all(dir); }
  std::string text(const fs::path& file) const {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }
  fs::path dir;
};

TEST_F(RegularFile, ReadsOnlyARegularFileWithinItsCap) {
  struct Case {
    const char* name;
    std::function<fs::path(const fs::path& dir)> make;
    std::size_t cap;
    std::optional<std::string> bytes;
  };
  // The cap is inclusive: the 4 bytes of "hola" pass a cap of 4, the 5 of "hola!" give nullopt. An
  // empty file gives an empty string, which is not the same as nullopt.
  const std::vector<Case> cases{
      {"a file",
       [](const fs::path& d) {
         std::ofstream(d / "a") << "hola";
         return d / "a";
       },
       4, "hola"},
      {"a byte over the cap",
       [](const fs::path& d) {
         std::ofstream(d / "a") << "hola!";
         return d / "a";
       },
       4, std::nullopt},
      {"an empty file",
       [](const fs::path& d) {
         std::ofstream(d / "a");
         return d / "a";
       },
       4, ""},
      {"sparse, 3 GB",
       [](const fs::path& d) {
         std::ofstream(d / "a");
         // Growing a file this way writes no data; 3ull << 30 is 3221225472 bytes, against a cap
         // of 1048576. The ull matters, as the shift would overflow an int.
         fs::resize_file(d / "a", 3ull << 30);
         return d / "a";
       },
       1 << 20, std::nullopt},
      // Its size is not told (0), so only the read itself can stop at the cap.
      {"a file of the system that tells no size", [](const fs::path&) { return fs::path("/proc/self/status"); }, 16,
       std::nullopt},
      {"a link to a file",
       [](const fs::path& d) {
         std::ofstream(d / "a") << "hola";
         fs::create_symlink(d / "a", d / "b");
         return d / "b";
       },
       4, "hola"},
      {"a pipe nobody writes to",
       [](const fs::path& d) {
         // A plain open for reading waits here until a writer comes, so a reader that blocks would
         // hang the test instead of failing it.
         EXPECT_EQ(mkfifo((d / "a").c_str(), 0600), 0);
         return d / "a";
       },
       4, std::nullopt},
      {"a device", [](const fs::path&) { return fs::path("/dev/zero"); }, 4, std::nullopt},
      {"a folder", [](const fs::path& d) { return d; }, 4, std::nullopt},
      {"nothing", [](const fs::path& d) { return d / "nada"; }, 4, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path path = c.make(dir);
    EXPECT_EQ(eng::readRegularFile(path, c.cap), c.bytes);
    for (const auto& entry : fs::directory_iterator(dir)) fs::remove_all(entry.path());
  }
}

// Making a file never waits on a pipe, never writes through a link and leaves whatever is not a
// regular file as it was.
TEST_F(RegularFile, CreatesOrEmptiesOnlyARegularFile) {
  struct Case {
    const char* name;
    std::function<void(const fs::path& at)> make;
    int error;  // 0: made
  };
  const std::vector<Case> cases{
      {"nothing there", [](const fs::path&) {}, 0},
      {"a file", [](const fs::path& at) { std::ofstream(at) << "viejo"; }, 0},
      {"a pipe nobody reads", [](const fs::path& at) { EXPECT_EQ(mkfifo(at.c_str(), 0600), 0); }, ENXIO},
      {"a link to a file",
       [](const fs::path& at) {
         std::ofstream(at.parent_path() / "destino") << "viejo";
         fs::create_symlink(at.parent_path() / "destino", at);
       },
       ELOOP},
      {"a dangling link", [](const fs::path& at) { fs::create_symlink(at.parent_path() / "nada", at); }, ELOOP},
      {"a folder", [](const fs::path& at) { fs::create_directory(at); }, EISDIR},
  };
  // umask can only be read by setting it, so it is set and put back at once.
  const mode_t mask = umask(022);
  umask(mask);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path at = dir / "foto.png";
    c.make(at);
    // Taken before the call and without following links, so a link is compared as a link
    // afterwards.
    const auto kind = fs::symlink_status(at).type();
    errno = 0;
    const int fd = eng::createRegularFile(at);
    // Copied straight away, since later library calls may change errno.
    const int error = errno;
    if (c.error == 0) {
      ASSERT_GE(fd, 0);
      EXPECT_EQ(write(fd, "nuevo", 5), 5);
      close(fd);
      EXPECT_EQ(text(at), "nuevo");
      struct stat info {};
      ASSERT_EQ(stat(at.c_str(), &info), 0);
      // Only a newly made file takes its mode from the umask: with 022, 0666 becomes 0644. One
      // that was already there keeps its own.
      if (kind == fs::file_type::not_found) {
        EXPECT_EQ(info.st_mode & 0777, 0666 & ~mask);
      }
    } else {
      EXPECT_EQ(fd, -1);
      EXPECT_EQ(error, c.error);
      EXPECT_EQ(fs::symlink_status(at).type(), kind);
      // Only the case of a link to a file makes this target.
      if (fs::exists(dir / "destino")) {
        EXPECT_EQ(text(dir / "destino"), "viejo");
      }
    }
    for (const auto& entry : fs::directory_iterator(dir)) fs::remove_all(entry.path());
  }
}

// A pipe with a reader opens, but it is no file to write a picture into.
TEST_F(RegularFile, APipeWithAReaderIsRefusedToo) {
  const fs::path at = dir / "foto.png";
  ASSERT_EQ(mkfifo(at.c_str(), 0600), 0);
  // O_NONBLOCK lets the reading end open with no writer. While it is held, a non-blocking open for
  // writing no longer fails with ENXIO, hence the different error expected below.
  const int reader = open(at.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  errno = 0;
  EXPECT_EQ(eng::createRegularFile(at), -1);
  EXPECT_EQ(errno, EINVAL);
  close(reader);
  EXPECT_EQ(fs::status(at).type(), fs::file_type::fifo);
}

}  // namespace
