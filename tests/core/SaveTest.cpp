/*
 * Checks how progress is turned into JSON, written to disk and read back, including damaged text,
 * failing writes, competing writers, symbolic links, permission bits and the choice of location.
 * The fixture gives every test a folder of its own and points the static SaveData::customPath into
 * it, so read and write work there without being told a path. Tests put raw bytes in place with
 * spit, call SaveData, then look at the bytes with slurp and at the folder with names, where a
 * forgotten temporary file would show up. Reading falls back to defaults without printing; it is
 * writing that reports trouble on standard output.
 */
#include "core/Save.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;

// Returns an empty string for a file that cannot be opened, so a missing file and an empty one
// look the same to the caller.
std::string slurp(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Replaces what the file held. The stream is a temporary that closes at the end of the statement,
// so the bytes can be read as soon as this returns. It does not create folders.
void spit(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// The save path is static state shared by all tests in the process, so it is set before each one
// and reset after it; otherwise a later test would work in a folder that is already removed.
class SaveTest : public ::testing::Test {
protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The process number and test name keep test processes running at the same time out of each
    // other's folders.
    folder = fs::temp_directory_path() / ("dovidu-save-" + std::to_string(getpid()) + "-" + info->name());
    fs::remove_all(folder);
    fs::create_directories(folder);
    file = folder / "partida.json";
    SaveData::customPath = file.string();
  }
  void TearDown() override {
    SaveData::customPath.reset();
    fs::remove_all(folder);
  }
  // Lists the top level of the folder only, dot files included. The order of a directory listing
  // is unspecified, so it is sorted to compare with fixed lists.
  std::vector<std::string> names() const {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(folder)) out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
  }
  fs::path folder, file;
};

TEST_F(SaveTest, NoFileGivesDefaultsAndFirstWriteMakesTheFolders) {
  // Neither a nor b exists yet. The read must cope with that, and the write has to create both.
  file = folder / "a" / "b" / "partida.json";
  SaveData::customPath = file.string();
  const SaveData save = SaveData::read();
  EXPECT_EQ(save, SaveData{});
  EXPECT_EQ(save.coins, 0);
  EXPECT_FALSE(save.look);
  EXPECT_EQ(save.weapons, std::vector<Weapon>{Weapon::giro});
  EXPECT_TRUE(save.vibration && save.padLight);
  EXPECT_TRUE(save.write());
  EXPECT_EQ(SaveData::read(), save);
}

TEST_F(SaveTest, DefaultProgressText) {
  // Pins the exact text: sorted keys, a space on both sides of the colon, and no look key while
  // none is chosen.
  EXPECT_EQ(SaveData{}.text(),
            "{\n"
            "  \"coins\" : 0,\n"
            "  \"completed\" : [],\n"
            "  \"ending\" : false,\n"
            "  \"intro\" : false,\n"
            "  \"padLight\" : true,\n"
            "  \"rescued\" : [],\n"
            "  \"tutorial\" : false,\n"
            "  \"vibration\" : true,\n"
            "  \"weapon\" : \"giro\",\n"
            "  \"weapons\" : [\n"
            "    \"giro\"\n"
            "  ]\n"
            "}");
}

TEST_F(SaveTest, LookIsWrittenWithSortedKeysOnlyWhenPresent) {
  SaveData save;
  EXPECT_FALSE(save.encode().contains("look"));
  save.look = DollLook::dovidu;
  const std::string text = save.text();
  EXPECT_THAT(text, ::testing::HasSubstr("  \"look\" : {\n"
                                         "    \"back\" : \"nada\",\n"
                                         "    \"body\" : \"redondo\",\n"
                                         "    \"colors\" : {},\n"
                                         "    \"eyes\" : \"grandes\",\n"
                                         "    \"hands\" : \"manos\",\n"
                                         "    \"head\" : \"redonda\",\n"
                                         "    \"mouth\" : \"sonrisa\",\n"
                                         "    \"name\" : \"Dovidu\",\n"
                                         "    \"top\" : \"antena\"\n"
                                         "  },\n"
                                         "  \"padLight\""));
  EXPECT_LT(text.find("\"intro\""), text.find("\"look\""));
}

TEST_F(SaveTest, ReadTable) {
  // Each entry pairs a JSON text with a check on what it reads as. A value of the wrong type falls
  // back to its own default and leaves the other fields alone. A whole number written as 12.0
  // counts as 12, while 12.5 and numbers too large for the signed 64-bit range give 0.
  const std::vector<std::pair<std::string, std::function<void(const SaveData&)>>> cases{
      {R"({"coins":12})",
       [](auto& s) {
         SaveData expected;
         expected.coins = 12;
         EXPECT_EQ(s, expected);
       }},
      {R"({"coins":"12","vibration":"no","padLight":0,"intro":1})",
       [](auto& s) {
         EXPECT_EQ(s.coins, 0);
         EXPECT_TRUE(s.vibration && s.padLight);
         EXPECT_FALSE(s.intro);
       }},
      {R"({"coins":12.0})", [](auto& s) { EXPECT_EQ(s.coins, 12); }},
      {R"({"coins":12.5})", [](auto& s) { EXPECT_EQ(s.coins, 0); }},
      {R"({"coins":1e30})", [](auto& s) { EXPECT_EQ(s.coins, 0); }},
      {R"({"coins":18446744073709551615})", [](auto& s) { EXPECT_EQ(s.coins, 0); }},
      {R"({"coins":null,"vibration":null,"weapons":null})", [](auto& s) { EXPECT_EQ(s, SaveData{}); }},
      {R"({"vibration":false,"padLight":false,"intro":true,"tutorial":true,"ending":true})",
       [](auto& s) { EXPECT_TRUE(!s.vibration && !s.padLight && s.intro && s.tutorial && s.ending); }},
      {R"({"rescued":["pradera-1","pradera-1","bosque-2"],"completed":["pradera"]})",
       [](auto& s) {
         // The repeated name collapses into one. In the next entry a single number in the list
         // makes the whole list count as empty.
         EXPECT_EQ(s.rescued, (std::set<std::string>{"pradera-1", "bosque-2"}));
         EXPECT_EQ(s.completed, std::set<std::string>{"pradera"});
       }},
      {R"({"rescued":["pradera-1",3],"completed":"pradera"})",
       [](auto& s) { EXPECT_TRUE(s.rescued.empty() && s.completed.empty()); }},
      {R"({"weapons":["honda","espada","giro","agua"],"weapon":"martillo"})",
       [](auto& s) {
         // An unknown name is dropped and the rest is put in a fixed order, not that of the text.
         // The chosen weapon is a known one but not among those owned, so it falls back to giro.
         EXPECT_EQ(s.weapons, (std::vector<Weapon>{Weapon::giro, Weapon::honda, Weapon::agua}));
         EXPECT_EQ(s.weapon, Weapon::giro);
       }},
      {R"({"weapons":["linterna","martillo","linterna","giro","martillo"],"weapon":"linterna"})",
       [](auto& s) {
         // Duplicates go, and linterna moves behind martillo although the text has it first.
         EXPECT_EQ(s.weapons, (std::vector<Weapon>{Weapon::giro, Weapon::martillo, Weapon::linterna}));
         EXPECT_EQ(s.weapon, Weapon::linterna);
       }},
      {R"({"weapons":["honda",1],"weapon":"honda"})",
       [](auto& s) {
         // Unlike an unknown name, an element that is no string voids the list. Only giro is left,
         // so honda is no longer owned and cannot stay the chosen weapon.
         EXPECT_EQ(s.weapons, std::vector<Weapon>{Weapon::giro});
         EXPECT_EQ(s.weapon, Weapon::giro);
       }},
      {R"({"weapons":["Honda"],"weapon":5})", [](auto& s) { EXPECT_EQ(s, SaveData{}); }},
      {R"({"look":"Dovidu"})", [](auto& s) { EXPECT_FALSE(s.look); }},
      {R"({"look":{}})", [](auto& s) { EXPECT_EQ(s.look, DollLook::dovidu); }},
      {R"({"look":{"name":"Tito","top":"flor"},"coins":3})",
       [](auto& s) {
         // A look with some of its keys missing is still accepted, as is an empty object, which
         // gives the standard look.
         ASSERT_TRUE(s.look);
         EXPECT_EQ(s.look->name, "Tito");
         EXPECT_EQ(s.look->top, DollLook::Top::flor);
         EXPECT_EQ(s.coins, 3);
       }},
      {"no es json", [](auto& s) { EXPECT_EQ(s, SaveData{}); }},
      {R"([{"coins":12}])", [](auto& s) { EXPECT_EQ(s, SaveData{}); }},
      {"", [](auto& s) { EXPECT_EQ(s, SaveData{}); }},
      {"{\"look\":{\"name\":\"\xC3\"}}", [](auto& s) { EXPECT_EQ(s.look->name, "\xEF\xBF\xBD"); }},
  };
  for (const auto& [text, check] : cases) {
    SCOPED_TRACE(text);
    // Every text is checked twice, once parsed directly and once by way of the file, so both
    // routes must agree.
    check(SaveData::fromText(text));
    spit(file, text);
    ::testing::internal::CaptureStdout();
    check(SaveData::read());
    // Even a text that is no JSON at all is read without a message.
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
  }
}

TEST_F(SaveTest, WrittenAndReadBack) {
  SaveData save;
  save.coins = 417;
  save.rescued = {"pradera-0", "nieve-3"};
  save.completed = {"pradera"};
  save.look = DollLook::friendLook("bosque-1");
  save.look->name = "Ñoqui";
  save.look->colors["sombrero"] = 7;
  // Listed in the order that reading produces; any other order would come back rearranged and fail
  // the comparison below.
  save.weapons = {Weapon::giro, Weapon::martillo, Weapon::linterna};
  save.weapon = Weapon::linterna;
  save.intro = save.tutorial = true;
  save.vibration = false;
  ASSERT_TRUE(save.write());
  EXPECT_EQ(SaveData::read(), save);
  EXPECT_EQ(names(), std::vector<std::string>{"partida.json"});  // no temporary file left
}

TEST_F(SaveTest, NamesStayValidUTF8) {
  SaveData save;
  save.look = DollLook{};
  save.look->name = "Pomp\xC3";  // cut in the middle of "ó"
  save.rescued = {"\xFFpradera-1"};
  ASSERT_TRUE(save.write());
  // With exceptions turned off, a failed parse gives a discarded value, which is_object then
  // rejects. Bad UTF-8 in the file would fail here, so the write must have repaired both strings.
  const auto value = nlohmann::json::parse(slurp(file), nullptr, false);
  ASSERT_TRUE(value.is_object());
  EXPECT_EQ(SaveData::read().look->name, "Pomp\xEF\xBF\xBD");
}

TEST_F(SaveTest, FailureLineAndTheValueStays) {
  spit(folder / "archivo", "x");
  // The inner folder makes carpeta non-empty, so a write that cleared the way by deleting would be
  // noticed below.
  fs::create_directories(folder / "carpeta" / "adentro");
  // A file where a folder should be; a folder where the file should be.
  for (const fs::path& path : {folder / "archivo" / "partida.json", folder / "carpeta"}) {
    SCOPED_TRACE(path);
    SaveData::customPath = path.string();
    SaveData save;
    save.coins = 5;
    ::testing::internal::CaptureStdout();
    EXPECT_FALSE(save.write());
    const std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_THAT(out, ::testing::StartsWith("no se pudo guardar la partida: "));
    // Longer than the bare prefix and newline, so some reason must follow the colon.
    EXPECT_GT(out.size(), std::string("no se pudo guardar la partida: \n").size());
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1);
    EXPECT_EQ(save.coins, 5);
  }
  EXPECT_EQ(slurp(folder / "archivo"), "x");
  EXPECT_TRUE(fs::is_directory(folder / "carpeta" / "adentro"));
  EXPECT_EQ(names(), (std::vector<std::string>{"archivo", "carpeta"}));
}

TEST_F(SaveTest, UnreadableFileIsMovedAsideBeforeTheFirstWrite) {
  // Only the write moves a damaged file aside; reading leaves it in place. A text that parses but
  // is no object, like the [] below, counts as damaged too. The second one gets the suffix .2 so
  // that the first is not overwritten.
  spit(file, "{\"coins\": 12,");  // cut short
  EXPECT_EQ(SaveData::read(), SaveData{});
  EXPECT_EQ(slurp(file), "{\"coins\": 12,");  // reading alone keeps it where it is
  ASSERT_TRUE(SaveData{}.write());
  EXPECT_EQ(slurp(folder / "partida.json.dañada"), "{\"coins\": 12,");
  spit(file, "[]");
  ASSERT_TRUE(SaveData{}.write());
  EXPECT_EQ(slurp(folder / "partida.json.dañada"), "{\"coins\": 12,");
  EXPECT_EQ(slurp(folder / "partida.json.dañada.2"), "[]");
  // A good file is simply replaced.
  ASSERT_TRUE(SaveData{}.write());
  EXPECT_EQ(names(), (std::vector<std::string>{"partida.json", "partida.json.dañada", "partida.json.dañada.2"}));
}

// Two threads save to the same path while this one keeps reading it. Any moment must show a
// complete object, either the previous save or the new one, and at the end one of the two writers'
// values remains.
TEST_F(SaveTest, TwoWritersNeverLeaveABrokenFile) {
  auto writer = [](std::int64_t coins) {
    SaveData save;
    save.coins = coins;
    save.look = DollLook::friendLook("x");
    for (int n = 0; n < 50; ++n) EXPECT_TRUE(save.write());
  };
  std::thread a(writer, 1), b(writer, 2);
  for (int n = 0; n < 200; ++n) {
    const std::string bytes = slurp(file);
    // Before the first write has finished there is no file, and slurp then gives an empty string.
    if (!bytes.empty()) {
      ASSERT_TRUE(nlohmann::json::parse(bytes, nullptr, false).is_object()) << bytes;
    }
  }
  a.join();
  b.join();
  EXPECT_THAT(SaveData::read().coins, ::testing::AnyOf(1, 2));
  EXPECT_EQ(names(), std::vector<std::string>{"partida.json"});
}

TEST_F(SaveTest, BadBytesAndLoneSurrogatesReadAsReplacementCharacters) {
  const std::string fffd = "\xEF\xBF\xBD";
  // The first string is pasted between JSON quotes as it stands, so it can hold raw bytes or JSON
  // escapes. A character cut short gives one mark for the part that was there, while overlong
  // forms, encoded surrogates and values out of range give one for each byte. In the second row
  // the literal is split because b is a hex digit and would otherwise join the \xFF.
  const std::pair<std::string, std::string> cases[] = {
      {"Pomp\xC3", "Pomp" + fffd},                         // cut in the middle of "ó"
      {"a\xFF" "b", "a" + fffd + "b"},                     // a byte that is never UTF-8
      {"\xC0\xAF", fffd + fffd},                           // overlong "/"
      {"\xE2\x82x", fffd + "x"},                           // "€" cut short: one mark for the part
      {"\xED\xA0\x80", fffd + fffd + fffd},                // a surrogate written as UTF-8
      {"\xF4\x90\x80\x80", fffd + fffd + fffd + fffd},     // beyond U+10FFFF
      {"\\ud800", fffd},                                   // high surrogate alone
      {"x\\udc00y", "x" + fffd + "y"},                     // low surrogate alone
      {"\\ud800\\u0041", fffd + "A"},                      // high surrogate before a plain escape
      {"\\uD83D\\uDE00", "\xF0\x9F\x98\x80"},              // a pair stays the one character
      {"\\\\ud800", "\\ud800"},                            // an escaped backslash, no escape
      {"\\\"\\ud800", "\"" + fffd},                        // an escaped quote does not end the string
      {"Ñoqui \xF0\x9F\x90\xB8", "Ñoqui \xF0\x9F\x90\xB8"},  // good text is left alone
  };
  for (const auto& [name, expected] : cases) {
    SCOPED_TRACE(name);
    // Other fields stand before and after the name, to show that repairing it does not shift or
    // lose them.
    const std::string text = "{\"coins\":7,\"rescued\":[\"pradera-1\"],\"look\":{\"name\":\"" + name +
                             "\",\"top\":\"flor\"},\"completed\":[\"pradera\"]}";
    spit(file, text);
    const SaveData save = SaveData::read();
    ASSERT_TRUE(save.look);
    EXPECT_EQ(save.look->name, expected);
    EXPECT_EQ(save.look->top, DollLook::Top::flor);
    EXPECT_EQ(save.coins, 7);
    EXPECT_EQ(save.rescued, std::set<std::string>{"pradera-1"});
    EXPECT_EQ(save.completed, std::set<std::string>{"pradera"});
    // Readable, so the next write replaces it instead of moving it aside.
    ::testing::internal::CaptureStdout();
    ASSERT_TRUE(save.write());
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(SaveData::read(), save);
  }
  // The repair covers the strings of other fields as well, not just the name.
  spit(file, "{\"rescued\":[\"pradera-1\xFF\"]}");
  EXPECT_EQ(SaveData::read().rescued, std::set<std::string>{"pradera-1" + fffd});
  EXPECT_EQ(names(), std::vector<std::string>{"partida.json"});
}

TEST_F(SaveTest, MovingAnUnreadableSaveAsideSaysWhere) {
  spit(file, "{\"coins\": 12,");
  ::testing::internal::CaptureStdout();
  ASSERT_TRUE(SaveData{}.write());
  // The message gives the full path of the copy, so that the player can find it.
  EXPECT_EQ(::testing::internal::GetCapturedStdout(),
            "la partida guardada no se podía leer; quedó aparte en: " + (folder / "partida.json.dañada").string() + "\n");
  ::testing::internal::CaptureStdout();
  ASSERT_TRUE(SaveData{}.write());  // a readable save is replaced without a word
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
}

TEST_F(SaveTest, StartRemovesOnlyTheTemporaryFilesNoWriterHolds) {
  // A leftover has the save's name with a dot in front, then a dot and exactly six letters or
  // digits. The kept names each miss this in one way, except held00 and link00: those fit, and
  // stay only because of the lock and because of being a link.
  const std::vector<std::string> ours{".partida.json.Ab3xZ9", ".partida.json.000000"};
  // Not ours: other names, another save's, a held one, and a link (never followed or removed).
  const std::vector<std::string> kept{".partida.json.Ab3xZ", ".partida.json.Ab3xZ90", ".partida.json.Ab-xZ9",
                                      ".otra.json.Ab3xZ9", "partida.json.Ab3xZ9", ".partida.json.held00",
                                      ".partida.json.link00", "elsewhere"};
  for (const auto& name : ours) spit(folder / name, "{\"coins\"");
  for (const auto& name : kept)
    if (name != ".partida.json.link00") spit(folder / name, "x");
  fs::create_symlink("elsewhere", folder / ".partida.json.link00");
  // A flock lock belongs to the open file, not to the process, so the lock held here also stops an
  // attempt made through another descriptor in this same process.
  const int held = open((folder / ".partida.json.held00").c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(held, 0);
  ASSERT_EQ(flock(held, LOCK_EX), 0);  // a live writer's lock

  spit(file, "{\"coins\":3}");
  EXPECT_EQ(SaveData::read().coins, 3);
  std::vector<std::string> expected = kept;
  expected.push_back("partida.json");
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(names(), expected);
  EXPECT_EQ(slurp(folder / "elsewhere"), "x");
  // Closing the only descriptor releases the lock, which has to happen before the second read.
  close(held);
  // Once its writer is gone, the next start takes it away too.
  SaveData::read();
  std::erase(expected, ".partida.json.held00");
  EXPECT_EQ(names(), expected);
}

TEST_F(SaveTest, AFileSizeLimitFailsTheWriteWithALineAndKeepsTheOldSave) {
  SaveData old;
  old.coins = 7;
  ASSERT_TRUE(old.write());
  const std::string before = slurp(file);
  const fs::path out = folder / "salida.txt";
  SaveData bigger = old;
  bigger.coins = 8;
  // In a child process: the limit, and the signal it raises, must not reach this one.
  auto writeUnderLimit = [&] {
    rlimit limit{};
    // 64 bytes are too few for a save. The limit also holds for the redirected output, where the
    // one message line still fits.
    limit.rlim_cur = limit.rlim_max = 64;
    setrlimit(RLIMIT_FSIZE, &limit);
    if (!std::freopen(out.c_str(), "w", stdout)) std::_Exit(9);
    // The exit code carries the result out of the child: 3 for a write that returned false, 9 for
    // a failed redirect. Being killed by the signal would give neither. Streams are not flushed by
    // _Exit, so the line reaches the file only if write has flushed it.
    std::_Exit(bigger.write() ? 0 : 3);
  };
  EXPECT_EXIT(writeUnderLimit(), ::testing::ExitedWithCode(3), "");
  EXPECT_EQ(slurp(out), "no se pudo guardar la partida: " + std::string(std::strerror(EFBIG)) + "\n");
  EXPECT_EQ(slurp(file), before);
  // Removed first, so that the listing shows only what the failed write left behind.
  fs::remove(out);
  EXPECT_EQ(names(), std::vector<std::string>{"partida.json"});
}

TEST_F(SaveTest, ASaveThatIsALinkIsWrittenThroughToItsTarget) {
  fs::create_directories(folder / "real");
  const fs::path target = folder / "real" / "partida.json";
  spit(target, "{\"coins\":1}");
  // A relative target is resolved from the folder of the link, not from the working directory.
  fs::create_symlink("real/partida.json", folder / "enlace.json");
  fs::create_symlink("enlace.json", folder / "enlace2.json");  // a link to a link
  fs::create_symlink(folder / "real" / "nueva.json", folder / "nuevo.json");  // to no file yet
  for (const auto& [link, coins] : {std::pair{"enlace.json", 4}, std::pair{"enlace2.json", 5}}) {
    SCOPED_TRACE(link);
    SaveData::customPath = (folder / link).string();
    SaveData save;
    save.coins = coins;
    ASSERT_TRUE(save.write());
    // Renaming a new file onto the link's own path would turn the link into a plain file and leave
    // the target with its old contents.
    EXPECT_TRUE(fs::is_symlink(folder / link));
    EXPECT_EQ(SaveData::fromText(slurp(target)).coins, coins);
    EXPECT_EQ(SaveData::read().coins, coins);
  }
  SaveData::customPath = (folder / "nuevo.json").string();
  SaveData fresh;
  fresh.coins = 6;
  ASSERT_TRUE(fresh.write());
  EXPECT_TRUE(fs::is_symlink(folder / "nuevo.json"));
  EXPECT_EQ(SaveData::fromText(slurp(folder / "real" / "nueva.json")), fresh);
  // The temporary files were made beside the targets and are gone.
  EXPECT_EQ(names(), (std::vector<std::string>{"enlace.json", "enlace2.json", "nuevo.json", "real"}));
  std::vector<std::string> inReal;
  for (const auto& e : fs::directory_iterator(folder / "real")) inReal.push_back(e.path().filename().string());
  std::sort(inReal.begin(), inReal.end());
  EXPECT_EQ(inReal, (std::vector<std::string>{"nueva.json", "partida.json"}));
}

TEST_F(SaveTest, TheSaveKeepsItsPermissionBitsAndANewOneFollowsTheUmask) {
  auto mode = [&] { return fs::status(file).permissions() & fs::perms::mask; };
  // A file created anew under a common umask of 022 would get 0644, so 0640 and 0664 show that the
  // bits are taken over from the old file.
  for (const auto bits : {fs::perms(0644), fs::perms(0640), fs::perms(0664)}) {
    spit(file, "{}");
    fs::permissions(file, bits);
    ASSERT_TRUE(SaveData{}.write());
    EXPECT_EQ(mode(), bits);
  }
  // A new file gets 0666 without the bits of the mask: 022 leaves 0644, 077 leaves 0600 and 002
  // leaves 0664.
  for (const auto& [mask, bits] : {std::pair{mode_t(022), fs::perms(0644)}, std::pair{mode_t(077), fs::perms(0600)},
                                  std::pair{mode_t(002), fs::perms(0664)}}) {
    fs::remove(file);
    const mode_t previous = umask(mask);
    const bool written = SaveData{}.write();
    // The mask applies to the whole process, so it is put back before the assertion, which may
    // leave the test early.
    umask(previous);
    ASSERT_TRUE(written);
    EXPECT_EQ(mode(), bits);
  }
}

TEST_F(SaveTest, RescuedInCountsOnlyThatWorld) {
  SaveData save;
  // Only names with the world's name and a dash in front count: praderas-1 and the bare pradera
  // are left out, which gives 2.
  save.rescued = {"pradera-1", "pradera-4", "praderas-1", "bosque-1", "pradera"};
  EXPECT_EQ(save.rescuedIn(WorldID::pradera), 2);
  EXPECT_EQ(save.rescuedIn(WorldID::bosque), 1);
  EXPECT_EQ(save.rescuedIn(WorldID::hub), 0);
}

TEST_F(SaveTest, Location) {
  const char* home = std::getenv("HOME");
  const char* xdg = std::getenv("XDG_DATA_HOME");
  // Copied before the first setenv, which may invalidate the pointers from getenv. Afterwards home
  // and xdg only tell whether the variables were set.
  const std::string oldHome = home ? home : "", oldXdg = xdg ? xdg : "";
  SaveData::customPath.reset();
  setenv("HOME", "/casa/nene", 1);
  setenv("XDG_DATA_HOME", "/datos", 1);
#ifdef __APPLE__
  EXPECT_EQ(SaveData::url(), fs::path("/casa/nene/Library/Application Support/Dovidu/partida.json"));
#else
  EXPECT_EQ(SaveData::url(), fs::path("/datos/Dovidu/partida.json"));
  // A relative XDG_DATA_HOME is treated as if it were not set, and the folder under HOME is used.
  setenv("XDG_DATA_HOME", "relativo", 1);
  EXPECT_EQ(SaveData::url(), fs::path("/casa/nene/.local/share/Dovidu/partida.json"));
  unsetenv("XDG_DATA_HOME");
  EXPECT_EQ(SaveData::url(), fs::path("/casa/nene/.local/share/Dovidu/partida.json"));
#endif
  // A custom path wins over the environment and is returned as given, even when relative.
  SaveData::customPath = "rel/p.json";
  EXPECT_EQ(SaveData::url(), fs::path("rel/p.json"));
  // A variable that did not exist before is removed again rather than left behind as an empty one.
  home ? setenv("HOME", oldHome.c_str(), 1) : unsetenv("HOME");
  xdg ? setenv("XDG_DATA_HOME", oldXdg.c_str(), 1) : unsetenv("XDG_DATA_HOME");
}

}  // namespace
