/*
 * Checks where Recursos::url looks for a data file, given the path the program was started by.
 * Each test builds a folder tree under the temporary directory with a dummy program and a symlink
 * to it, then moves the wanted file between candidate places to see which one wins. The process id
 * in the folder names keeps parallel runs apart.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "base/Recursos.h"

namespace fs = std::filesystem;

namespace {

fs::path scratch(const std::string& name) {
  const fs::path root = fs::temp_directory_path() / ("dovidu-" + name + "-" + std::to_string(::getpid()));
  // Clears whatever an earlier run with the same process id left behind; remove_all accepts a
  // missing path.
  fs::remove_all(root);
  fs::create_directories(root);
  return root;
}

void touch(const fs::path& file) {
  fs::create_directories(file.parent_path());
  std::ofstream(file) << "x";
}

}  // namespace

TEST(Recursos, SearchesTheProgramsFolderAndFiveAbove) {
  const fs::path root = fs::temp_directory_path() / ("dovidu-recursos-" + std::to_string(::getpid()));
  fs::remove_all(root);
  fs::path folder = root;
  std::vector<fs::path> levels;
  // The root and seven nested folders make eight levels: levels[0] ends in d6, levels[5] in d1,
  // levels[6] in d0, and levels[7] is root.
  for (int i = 0; i < 7; ++i) {
    levels.insert(levels.begin(), folder);
    folder /= "d" + std::to_string(i);
  }
  fs::create_directories(folder);
  levels.insert(levels.begin(), folder);  // levels[0] is the program's folder, levels[k] k folders above
  const fs::path program = folder / "dovidu";
  std::ofstream(program) << "x";
  fs::create_symlink(program, root / "link");

  // Both sides of the limit: five folders up is still searched, six is not.
  for (int k : {0, 5, 6}) {
    fs::create_directories(levels[static_cast<std::size_t>(k)] / "Imagenes");
    const fs::path file = levels[static_cast<std::size_t>(k)] / "Imagenes" / "x.svg";
    std::ofstream(file) << "x";
    const auto found = Recursos::url("Imagenes/x.svg", root / "link");  // through the link, from the real folder
    if (k <= 5)
      EXPECT_EQ(found, file) << k;
    else
      EXPECT_FALSE(found) << k;
    // Left in place, the file at k = 0 would still be found in the later cases.
    fs::remove(file);
  }
  EXPECT_FALSE(Recursos::url("Imagenes/x.svg", root / "missing"));
  fs::remove_all(root);
}

// An installed program under PREFIX/bin takes PREFIX/share/dovidu first, found from its real
// folder even when started through a link elsewhere.
TEST(Recursos, TheInstalledDataFolderComesFirst) {
  const fs::path root = scratch("instalado");
  const fs::path program = root / "usr" / "bin" / "dovidu";
  touch(program);
  fs::create_directories(root / "otra");
  fs::create_symlink(program, root / "otra" / "dovidu");
  const fs::path installed = root / "usr" / "share" / "dovidu" / "Imagenes" / "x.svg";
  const fs::path beside = root / "usr" / "bin" / "Imagenes" / "x.svg";
  touch(root / "share" / "dovidu" / "Imagenes" / "x.svg");  // the link's "../share/dovidu": never looked at

  struct Case {
    bool inData, nextToProgram;
    std::optional<fs::path> found;
  };
  const Case cases[] = {{true, true, installed}, {true, false, installed}, {false, true, beside}, {false, false, {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.inData << c.nextToProgram);
    if (c.inData) touch(installed);
    if (c.nextToProgram) touch(beside);
    EXPECT_EQ(Recursos::url("Imagenes/x.svg", root / "otra" / "dovidu"), c.found);
    // Both go, whichever were made, so each case starts empty; remove on a missing file just
    // returns false.
    fs::remove(installed);
    fs::remove(beside);
  }
  // A folder of that name is no file.
  fs::create_directories(installed);
  touch(beside);
  EXPECT_EQ(Recursos::url("Imagenes/x.svg", program), beside);
  fs::remove_all(root);
}
