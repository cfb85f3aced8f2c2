/*
 * Checks which Bluetooth settings program is picked from a search path and that opening it starts
 * it with its argument. Small shell scripts in a temporary folder stand in for the programs; one
 * test hands the path over directly, the other sets PATH for the whole process and restores it
 * before its first check.
 */
#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "core/BluetoothSettings.h"

namespace fs = std::filesystem;

namespace {

// A fresh folder standing in for the folders of PATH, removed with the fixture.
class FakePath : public ::testing::Test {
protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "dovidu-path-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root = pattern;
    fs::create_directories(root / "a");
    fs::create_directories(root / "b");
  }
  void TearDown() override { fs::remove_all(root); }
  fs::path program(const fs::path& folder, const std::string& name, const std::string& body, bool executable = true) {
    const fs::path path = root / folder / name;
    std::ofstream(path) << "#!/bin/sh\n" << body << "\n";
    chmod(path.c_str(), executable ? 0755 : 0644);
    return path;
  }
  // The double colon puts an empty entry between the folders, which the lookup must get past to
  // reach b.
  std::string searchPath() const { return (root / "a").string() + "::" + (root / "b").string(); }
  fs::path root;
};

TEST_F(FakePath, TheFirstKnownInstalledProgramIsChosen) {
  EXPECT_FALSE(bluetoothSettingsCommand(searchPath()));
  EXPECT_FALSE(bluetoothSettingsCommand(""));
  program("a", "gnome-control-center", "", false);  // not executable: not installed
  // Folder order does not decide: blueberry lies in the earlier folder, yet blueman-manager in b
  // is chosen.
  program("a", "blueberry", "");
  const fs::path blueman = program("b", "blueman-manager", "");
  EXPECT_EQ(bluetoothSettingsCommand(searchPath()), (std::vector<std::string>{blueman.string()}));
  const fs::path gnome = program("b", "gnome-control-center", "");
  EXPECT_EQ(bluetoothSettingsCommand(searchPath()), (std::vector<std::string>{gnome.string(), "bluetooth"}));
}

TEST_F(FakePath, OpeningStartsTheProgramWithItsArguments) {
  const fs::path marker = root / "ran";
  // The mark is written under another name and then moved, so once it exists its text is complete;
  // mv needs its full path because PATH holds only the test's folders.
  program("a", "gnome-control-center",
          "echo \"$1\" > '" + marker.string() + ".part' && /bin/mv '" + marker.string() + ".part' '" + marker.string() +
              "'");
  const char* saved = getenv("PATH");
  // Copied, since setenv may invalidate the pointer from getenv.
  const std::string old = saved ? saved : "";
  setenv("PATH", searchPath().c_str(), 1);
  const bool started = openBluetoothSettings();
  setenv("PATH", (root / "none").c_str(), 1);
  const bool none = openBluetoothSettings();
  setenv("PATH", old.c_str(), 1);
  EXPECT_TRUE(started);
  EXPECT_FALSE(none);
  // The program runs detached: wait for its mark.
  for (int i = 0; i < 200 && !fs::exists(marker); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  std::ifstream in(marker);
  std::string arg;
  std::getline(in, arg);
  EXPECT_EQ(arg, "bluetooth");
}

}  // namespace
