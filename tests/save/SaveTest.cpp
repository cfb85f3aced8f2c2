#include "save/Save.h"
#include "save/SaveStore.h"

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <limits>
#include <set>
#include <sstream>
#include <thread>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "save/SaveLock.h"
#include "tests/save/SaveFiles.h"
#include "doll/WorkshopName.h"

// Failures show a save as its file's text.
void PrintTo(const SaveData& save, std::ostream* out) { *out << save.text(); }

namespace {

using namespace savetest;

TEST_F(SaveTest, NoFileGivesDefaultsAndFirstWriteMakesTheFolders) {
  file = folder / "a" / "b" / "partida.json";
  use(file.string());
  const SaveData save = store->read();
  EXPECT_EQ(save, SaveData{});
  EXPECT_EQ(save.coins, 0);
  EXPECT_FALSE(save.look);
  EXPECT_EQ(save.weapons, std::vector<Weapon>{Weapon::giro});
  EXPECT_TRUE(save.vibration && save.padLight);
  EXPECT_TRUE(store->write(save));
  EXPECT_EQ(store->read(), save);
}

TEST_F(SaveTest, DefaultProgressText) {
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
      // A count with a fraction reads as its whole part.
      {R"({"coins":12.5})", [](auto& s) { EXPECT_EQ(s.coins, 12); }},
      {R"({"coins":42.99})", [](auto& s) { EXPECT_EQ(s.coins, 42); }},
      {R"({"coins":-0.5})", [](auto& s) { EXPECT_EQ(s.coins, 0); }},
      {R"({"coins":1.5e3})", [](auto& s) { EXPECT_EQ(s.coins, 1500); }},
      {R"({"coins":1e30})", [](auto& s) { EXPECT_EQ(s.coins, 0); }},
      {R"({"coins":18446744073709551615})", [](auto& s) { EXPECT_EQ(s.coins, 0); }},
      // Coins are held between 0 and the most a save keeps.
      {R"({"coins":9223372036854775807})", [](auto& s) { EXPECT_EQ(s.coins, SaveData::maxCoins); }},
      {R"({"coins":1000000000000})", [](auto& s) { EXPECT_EQ(s.coins, SaveData::maxCoins); }},
      {R"({"coins":999999999999})", [](auto& s) { EXPECT_EQ(s.coins, 999999999999); }},
      {R"({"coins":3000000005})", [](auto& s) { EXPECT_EQ(s.coins, 3000000005); }},
      {R"({"coins":-5})", [](auto& s) { EXPECT_EQ(s.coins, 0); }},
      // A number too large for a double is a missing value for its own key only.
      {R"({"coins":3,"intro":true,"extra":1e400})",
       [](auto& s) {
         EXPECT_EQ(s.coins, 3);
         EXPECT_TRUE(s.intro);
       }},
      {R"({"coins":1e400,"rescued":["pradera-1"],"weapons":[-1.5E+400],"vibration":false})",
       [](auto& s) {
         EXPECT_EQ(s.coins, 0);
         EXPECT_EQ(s.rescued, std::set<std::string>{"pradera-1"});
         EXPECT_FALSE(s.vibration);
       }},
      {R"({"look":{"name":"Tito","colors":{"sombrero":1e400}},"coins":2,"x":[1e-400,0.00001e400]})",
       [](auto& s) {
         ASSERT_TRUE(s.look);
         EXPECT_EQ(s.look->name, "Tito");
         EXPECT_EQ(s.coins, 2);
       }},
      {R"({"look":{"name":"1e400 \"1e400"},"coins":1e2})",
       [](auto& s) {
         EXPECT_EQ(s.look->name, "1e400 \"1e400");  // inside a string it is text
         EXPECT_EQ(s.coins, 100);
       }},
      {R"({"coins":null,"vibration":null,"weapons":null})", [](auto& s) { EXPECT_EQ(s, SaveData{}); }},
      {R"({"vibration":false,"padLight":false,"intro":true,"tutorial":true,"ending":true})",
       [](auto& s) { EXPECT_TRUE(!s.vibration && !s.padLight && s.intro && s.tutorial && s.ending); }},
      {R"({"rescued":["pradera-1","pradera-1","bosque-2"],"completed":["pradera"]})",
       [](auto& s) {
         EXPECT_EQ(s.rescued, (std::set<std::string>{"pradera-1", "bosque-2"}));
         EXPECT_EQ(s.completed, std::set<std::string>{"pradera"});
       }},
      // Entries that are no text are left out; the texts stay.
      {R"({"rescued":["pradera-1",3],"completed":"pradera"})",
       [](auto& s) {
         EXPECT_EQ(s.rescued, std::set<std::string>{"pradera-1"});
         EXPECT_TRUE(s.completed.empty());
       }},
      {R"({"rescued":[null,"bosque-2",{"a":1},["pradera-0"],true,"pradera-3"],"completed":[1,"bosque"]})",
       [](auto& s) {
         EXPECT_EQ(s.rescued, (std::set<std::string>{"bosque-2", "pradera-3"}));
         EXPECT_EQ(s.completed, std::set<std::string>{"bosque"});
       }},
      {R"({"weapons":["honda","espada","giro","agua"],"weapon":"martillo"})",
       [](auto& s) {
         EXPECT_EQ(s.weapons, (std::vector<Weapon>{Weapon::giro, Weapon::honda, Weapon::agua}));
         EXPECT_EQ(s.weapon, Weapon::giro);
       }},
      {R"({"weapons":["linterna","martillo","linterna","giro","martillo"],"weapon":"linterna"})",
       [](auto& s) {
         EXPECT_EQ(s.weapons, (std::vector<Weapon>{Weapon::giro, Weapon::martillo, Weapon::linterna}));
         EXPECT_EQ(s.weapon, Weapon::linterna);
       }},
      {R"({"weapons":["honda",1],"weapon":"honda"})",
       [](auto& s) {
         EXPECT_EQ(s.weapons, std::vector<Weapon>{Weapon::giro});
         EXPECT_EQ(s.weapon, Weapon::giro);
       }},
      {R"({"weapons":["Honda"],"weapon":5})", [](auto& s) { EXPECT_EQ(s, SaveData{}); }},
      {R"({"look":"Dovidu"})", [](auto& s) { EXPECT_FALSE(s.look); }},
      {R"({"look":{}})", [](auto& s) { EXPECT_EQ(s.look, DollLook::dovidu); }},
      {R"({"look":{"name":"Tito","top":"flor"},"coins":3})",
       [](auto& s) {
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
  // What is no JSON object is said at once (followed further below); the rest reads silently.
  const std::set<std::string> noSave{"no es json", R"([{"coins":12}])", ""};
  for (const auto& [text, check] : cases) {
    SCOPED_TRACE(text);
    check(SaveData::fromText(text));
    spit(file, text);
    ::testing::internal::CaptureStdout();
    check(store->read());
    const std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(out.empty(), !noSave.contains(text)) << out;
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
  save.weapons = {Weapon::giro, Weapon::martillo, Weapon::linterna};
  save.weapon = Weapon::linterna;
  save.intro = save.tutorial = true;
  save.vibration = false;
  ASSERT_TRUE(store->write(save));
  EXPECT_EQ(store->read(), save);
  EXPECT_EQ(names(), std::vector<std::string>{"partida.json"});  // no temporary file left
}

TEST_F(SaveTest, NamesStayValidUTF8) {
  SaveData save;
  save.look = DollLook{};
  save.look->name = "Pomp\xC3";  // cut in the middle of "ó"
  save.rescued = {"\xFFpradera-1"};
  ASSERT_TRUE(store->write(save));
  const auto value = nlohmann::json::parse(slurp(file), nullptr, false);
  ASSERT_TRUE(value.is_object());
  EXPECT_EQ(store->read().look->name, "Pomp\xEF\xBF\xBD");
}

TEST_F(SaveTest, FailureLineAndTheValueStays) {
  spit(folder / "archivo", "x");
  fs::create_directories(folder / "carpeta" / "adentro");
  // A file where a folder should be; a folder where the file should be.
  for (const fs::path& path : {folder / "archivo" / "partida.json", folder / "carpeta"}) {
    SCOPED_TRACE(path);
    use(path.string());
    SaveData save;
    save.coins = 5;
    ::testing::internal::CaptureStdout();
    EXPECT_FALSE(store->write(save));
    const std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_THAT(out, ::testing::StartsWith("no se pudo guardar la partida: "));
    EXPECT_GT(out.size(), std::string("no se pudo guardar la partida: \n").size());
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1);
    EXPECT_EQ(save.coins, 5);
  }
  EXPECT_EQ(slurp(folder / "archivo"), "x");
  EXPECT_TRUE(fs::is_directory(folder / "carpeta" / "adentro"));
  EXPECT_EQ(names(), (std::vector<std::string>{"archivo", "carpeta"}));
}

TEST_F(SaveTest, UnreadableFileIsMovedAsideBeforeTheFirstWrite) {
  spit(file, "{\"coins\": 12,");  // cut short
  EXPECT_EQ(store->read(), SaveData{});
  EXPECT_EQ(slurp(file), "{\"coins\": 12,");  // reading alone keeps it where it is
  ASSERT_TRUE(store->write(SaveData{}));
  EXPECT_EQ(slurp(folder / "partida.json.dañada"), "{\"coins\": 12,");
  spit(file, "[]");
  ASSERT_TRUE(store->write(SaveData{}));
  EXPECT_EQ(slurp(folder / "partida.json.dañada"), "{\"coins\": 12,");
  EXPECT_EQ(slurp(folder / "partida.json.dañada.2"), "[]");
  // A good file is simply replaced.
  ASSERT_TRUE(store->write(SaveData{}));
  EXPECT_EQ(names(), (std::vector<std::string>{"partida.json", "partida.json.dañada", "partida.json.dañada.2"}));
}

TEST_F(SaveTest, TwoWritersNeverLeaveABrokenFile) {
  auto writer = [this](std::int64_t coins) {
    SaveData save;
    save.coins = coins;
    save.look = DollLook::friendLook("x");
    for (int n = 0; n < 50; ++n) EXPECT_TRUE(store->write(save));
  };
  std::thread a(writer, 1), b(writer, 2);
  for (int n = 0; n < 200; ++n) {
    const std::string bytes = slurp(file);
    if (!bytes.empty()) {
      ASSERT_TRUE(nlohmann::json::parse(bytes, nullptr, false).is_object()) << bytes;
    }
  }
  a.join();
  b.join();
  EXPECT_THAT(store->read().coins, ::testing::AnyOf(1, 2));
  EXPECT_EQ(names(), std::vector<std::string>{"partida.json"});
}

TEST_F(SaveTest, BadBytesAndLoneSurrogatesReadAsReplacementCharacters) {
  const std::string fffd = "\xEF\xBF\xBD";
  const std::pair<std::string, std::string> cases[] = {
      {"Pomp\xC3", "Pomp" + fffd},  // cut in the middle of "ó"
      {"a\xFF"
       "b",
       "a" + fffd + "b"},                                    // a byte that is never UTF-8
      {"\xC0\xAF", fffd + fffd},                             // overlong "/"
      {"\xE2\x82x", fffd + "x"},                             // "€" cut short: one mark for the part
      {"\xED\xA0\x80", fffd + fffd + fffd},                  // a surrogate written as UTF-8
      {"\xF4\x90\x80\x80", fffd + fffd + fffd + fffd},       // beyond U+10FFFF
      {"\\ud800", fffd},                                     // high surrogate alone
      {"x\\udc00y", "x" + fffd + "y"},                       // low surrogate alone
      {"\\ud800\\u0041", fffd + "A"},                        // high surrogate before a plain escape
      {"\\uD83D\\uDE00", "\xF0\x9F\x98\x80"},                // a pair stays the one character
      {"\\\\ud800", "\\ud800"},                              // an escaped backslash, no escape
      {"\\\"\\ud800", "\"" + fffd},                          // an escaped quote does not end the string
      {"Ñoqui \xF0\x9F\x90\xB8", "Ñoqui \xF0\x9F\x90\xB8"},  // good text is left alone
  };
  for (const auto& [name, expected] : cases) {
    SCOPED_TRACE(name);
    const std::string text = "{\"coins\":7,\"rescued\":[\"pradera-1\"],\"look\":{\"name\":\"" + name +
                             "\",\"top\":\"flor\"},\"completed\":[\"pradera\"]}";
    spit(file, text);
    const SaveData save = store->read();
    ASSERT_TRUE(save.look);
    EXPECT_EQ(save.look->name, expected);
    EXPECT_EQ(save.look->top, DollLook::Top::flor);
    EXPECT_EQ(save.coins, 7);
    EXPECT_EQ(save.rescued, std::set<std::string>{"pradera-1"});
    EXPECT_EQ(save.completed, std::set<std::string>{"pradera"});
    // Readable, so the next write replaces it instead of moving it aside.
    ::testing::internal::CaptureStdout();
    ASSERT_TRUE(store->write(save));
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(store->read(), save);
  }
  spit(file, "{\"rescued\":[\"pradera-1\xFF\"]}");
  EXPECT_EQ(store->read().rescued, std::set<std::string>{"pradera-1" + fffd});
  EXPECT_EQ(names(), std::vector<std::string>{"partida.json"});
}

TEST_F(SaveTest, MovingAnUnreadableSaveAsideSaysWhere) {
  spit(file, "{\"coins\": 12,");
  ::testing::internal::CaptureStdout();
  ASSERT_TRUE(store->write(SaveData{}));
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "la partida guardada no se podía leer; quedó aparte en: " +
                                                          (folder / "partida.json.dañada").string() + "\n");
  ::testing::internal::CaptureStdout();
  ASSERT_TRUE(store->write(SaveData{}));  // a readable save is replaced without a word
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
}

TEST_F(SaveTest, StartRemovesOnlyTheTemporaryFilesNoWriterHolds) {
  const std::vector<std::string> ours{".partida.json.dovidu-temp-Ab3xZ9", ".partida.json.dovidu-temp-000000",
                                      ".partida.json.dovidu-nueva-Ab3xZ9"};
  // Not ours: other names, another save's, a held one, and a link (never followed or removed);
  // the users' own copies and other tools' temporary files, whatever their shape.
  const std::vector<std::string> kept{".partida.json.dovidu-temp-Ab3xZ",
                                      ".partida.json.dovidu-temp-Ab3xZ90",
                                      ".partida.json.dovidu-temp-Ab-xZ9",
                                      ".partida.json.dovidu-nueva-Ab3xZ",
                                      ".otra.json.dovidu-temp-Ab3xZ9",
                                      "partida.json.dovidu-temp-Ab3xZ9",
                                      ".partida.json.dovidu-temp-held00",
                                      ".partida.json.dovidu-temp-link00",
                                      ".partida.json.backup",
                                      ".partida.json.v2copy",
                                      ".partida.json.Ab3xZ9",
                                      ".partida.json.000000",
                                      "elsewhere"};
  for (const auto& name : ours) spit(folder / name, "{\"coins\"");
  for (const auto& name : kept)
    if (name != ".partida.json.dovidu-temp-link00") spit(folder / name, "x");
  fs::create_symlink("elsewhere", folder / ".partida.json.dovidu-temp-link00");
  const int held = open((folder / ".partida.json.dovidu-temp-held00").c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(held, 0);
  ASSERT_EQ(flock(held, LOCK_EX), 0);  // a live writer's lock

  spit(file, "{\"coins\":3}");
  EXPECT_EQ(store->read().coins, 3);
  std::vector<std::string> expected = kept;
  expected.push_back("partida.json");
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(names(), expected);
  EXPECT_EQ(slurp(folder / "elsewhere"), "x");
  close(held);
  // Once its writer is gone, the next start takes it away too.
  store->read();
  std::erase(expected, ".partida.json.dovidu-temp-held00");
  EXPECT_EQ(names(), expected);
}

TEST_F(SaveTest, AFileSizeLimitFailsTheWriteWithALineAndKeepsTheOldSave) {
  SaveData old;
  old.coins = 7;
  ASSERT_TRUE(store->write(old));
  const std::string before = slurp(file);
  const fs::path out = folder / "salida.txt";
  SaveData bigger = old;
  bigger.coins = 8;
  // In a child process: the limit, and the signal it raises, must not reach this one.
  auto writeUnderLimit = [&] {
    rlimit limit{};
    limit.rlim_cur = limit.rlim_max = 64;
    setrlimit(RLIMIT_FSIZE, &limit);
    if (!std::freopen(out.c_str(), "w", stdout)) std::_Exit(9);
    std::_Exit(store->write(bigger) ? 0 : 3);
  };
  EXPECT_EXIT(writeUnderLimit(), ::testing::ExitedWithCode(3), "");
  EXPECT_EQ(slurp(out), "no se pudo guardar la partida: el archivo es demasiado grande\n");
  EXPECT_EQ(slurp(file), before);
  fs::remove(out);
  EXPECT_EQ(names(), std::vector<std::string>{"partida.json"});
}

TEST_F(SaveTest, ASaveThatIsALinkIsWrittenThroughToItsTarget) {
  fs::create_directories(folder / "real");
  const fs::path target = folder / "real" / "partida.json";
  spit(target, "{\"coins\":1}");
  fs::create_symlink("real/partida.json", folder / "enlace.json");
  fs::create_symlink("enlace.json", folder / "enlace2.json");                 // a link to a link
  fs::create_symlink(folder / "real" / "nueva.json", folder / "nuevo.json");  // to no file yet
  for (const auto& [link, coins] : {std::pair{"enlace.json", 4}, std::pair{"enlace2.json", 5}}) {
    SCOPED_TRACE(link);
    use((folder / link).string());
    SaveData save;
    save.coins = coins;
    ASSERT_TRUE(store->write(save));
    EXPECT_TRUE(fs::is_symlink(folder / link));
    EXPECT_EQ(SaveData::fromText(slurp(target)).coins, coins);
    EXPECT_EQ(store->read().coins, coins);
  }
  use((folder / "nuevo.json").string());
  SaveData fresh;
  fresh.coins = 6;
  ASSERT_TRUE(store->write(fresh));
  EXPECT_TRUE(fs::is_symlink(folder / "nuevo.json"));
  EXPECT_EQ(SaveData::fromText(slurp(folder / "real" / "nueva.json")), fresh);
  // The temporary files were made beside the targets and are gone.
  EXPECT_EQ(names(), (std::vector<std::string>{"enlace.json", "enlace2.json", "nuevo.json", "real"}));
  EXPECT_EQ(names(folder / "real"), (std::vector<std::string>{"nueva.json", "partida.json"}));

  // A link into itself holds no save: a start says nothing of it, and the write puts the save there.
  fs::create_symlink("bucle.json", folder / "bucle.json");
  use((folder / "bucle.json").string());
  ::testing::internal::CaptureStdout();
  EXPECT_EQ(store->read(), SaveData{});
  ASSERT_TRUE(store->write(fresh));
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(SaveData::fromText(slurp(folder / "bucle.json")), fresh);
}

TEST_F(SaveTest, TheSaveKeepsItsPermissionBitsWithTheOwnersReadAndWriteAndANewOneFollowsTheUmask) {
  for (const auto& [before, after] : {std::pair{0644, "644"}, std::pair{0640, "640"}, std::pair{0664, "664"},
                                      std::pair{0400, "600"}, std::pair{0000, "600"}, std::pair{0044, "644"}}) {
    spit(file, "{}");
    fs::permissions(file, fs::perms(before));
    SCOPED_TRACE(modeOf(file));
    ::testing::internal::CaptureStdout();  // where the old file cannot be read, it is moved aside
    ASSERT_TRUE(store->write(SaveData{}));
    ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(modeOf(file), after);
  }
  for (const auto& [mask, bits] :
       {std::pair{mode_t(022), "644"}, std::pair{mode_t(077), "600"}, std::pair{mode_t(002), "664"}}) {
    fs::remove(file);
    const mode_t previous = umask(mask);
    const bool written = store->write(SaveData{});
    umask(previous);
    ASSERT_TRUE(written);
    EXPECT_EQ(modeOf(file), bits);
  }
}

TEST_F(SaveTest, ASaveThePlayerCannotReadIsMovedAsideAndTheNewOneCanBeReadAgain) {
  const auto who = playerAccount();
  if (!who) GTEST_SKIP() << "the tests run as root and there is no user nobody to drop root's rights to";
  const fs::path closed = folder / "cerrada", out = folder / "salida.txt";
  fs::create_directory(closed);
  fs::permissions(closed, fs::perms(0555));
  for (const fs::path& mine : {folder, closed, runtime}) ASSERT_EQ(chown(mine.c_str(), who->pw_uid, who->pw_gid), 0);
  auto play = [&] {
    if (!std::freopen(out.c_str(), "w", stdout)) return 9;
    spit(file, "{\"coins\":5}");
    if (chmod(file.c_str(), 0) != 0) return 8;
    if (store->read() != SaveData{}) return 1;  // it cannot be read
    SaveData save;
    save.coins = 9;
    if (!store->write(save)) return 2;
    // Once written, the save unread at start is behind it: another save put there later is that.
    spit(file, "{\"coins\":900}");
    if (!store->write(save)) return 7;
    // The next session finds the progress and keeps it.
    SaveData next = store->read();
    if (next.coins != 9) return 3;
    next.coins = 10;
    if (!store->write(next) || store->read().coins != 10) return 4;
    // And a folder it may not write in gives the line in Spanish, and plain words on screen.
    use((closed / "partida.json").string());
    if (store->write(save)) return 5;
    std::optional<std::string> words, more;
    while ((more = store->notices->next())) words = more;
    return words == "No puedo guardar tu progreso: la carpeta " + closed.string() +
                        " no me deja escribir. Pedile ayuda a un grande."
               ? 0
               : 6;
  };
  EXPECT_EXIT(runAs(*who, play), ::testing::ExitedWithCode(0), "");
  // Unread only for want of permission, it is kept as it is, never called damaged.
  const fs::path aside = folder / "partida.json.aparte";
  EXPECT_EQ(
      slurp(out),
      unreadLine +
          "la partida guardada no se podía abrir (permiso denegado); quedó aparte, sin tocar, en: " + aside.string() +
          "\napareció una partida guardada que este juego no leyó al empezar; quedó aparte en: " + aside.string() +
          ".2\nno se pudo guardar la partida: permiso denegado\n");
  EXPECT_EQ(slurp(aside.string() + ".2"), "{\"coins\":900}");
  EXPECT_EQ(modeOf(file), "600");
  EXPECT_EQ(modeOf(aside), "0");
  fs::permissions(aside, fs::perms(0600));
  EXPECT_EQ(slurp(aside), "{\"coins\":5}");
  EXPECT_TRUE(fs::is_empty(closed));
}

TEST_F(SaveTest, ASaveOverAMegabyteCountsAsDamagedAndIsNeverReadWhole) {
  const std::size_t megabyte = 1 << 20;
  const std::string head = "{\"coins\":5,\"x\":\"", tail = "\"}";
  auto padded = [&](std::size_t size) { return head + std::string(size - head.size() - tail.size(), 'a') + tail; };
  spit(file, padded(megabyte));
  EXPECT_EQ(store->read().coins, 5);
  spit(file, padded(megabyte + 1));
  EXPECT_EQ(store->read(), SaveData{});
  ::testing::internal::CaptureStdout();
  ASSERT_TRUE(store->write(SaveData{}));
  EXPECT_THAT(::testing::internal::GetCapturedStdout(), ::testing::StartsWith("la partida guardada no se podía leer"));
  EXPECT_EQ(fs::file_size(folder / "partida.json.dañada"), megabyte + 1);
  EXPECT_EQ(store->read(), SaveData{});

  // Two gigabytes (sparse: quick to make) under a memory limit that reading them whole would pass.
  fs::resize_file(file, std::uintmax_t{2} << 30);
  auto readUnderLimit = [&] {
    long pages = 0;
    std::ifstream("/proc/self/statm") >> pages;
    rlimit limit{};
    limit.rlim_cur = limit.rlim_max =
        static_cast<rlim_t>(pages) * static_cast<rlim_t>(sysconf(_SC_PAGESIZE)) + (512u << 20);
    setrlimit(RLIMIT_AS, &limit);
    std::_Exit(store->read() == SaveData{} ? 0 : 1);
  };
  EXPECT_EXIT(readUnderLimit(), ::testing::ExitedWithCode(0), "");
  ::testing::internal::CaptureStdout();
  ASSERT_TRUE(store->write(SaveData{}));
  ::testing::internal::GetCapturedStdout();
  EXPECT_EQ(fs::file_size(folder / "partida.json.dañada.2"), std::uintmax_t{2} << 30);
}

TEST_F(SaveTest, APipeOrADeviceAtTheSavePathIsNeitherReadNorReplaced) {
  ASSERT_EQ(mkfifo((folder / "tubo").c_str(), 0644), 0);
  fs::create_symlink("tubo", folder / "enlace");
  std::vector<std::string> paths{"tubo", "enlace"};
  // Only root may make a device: the null device under a name of our own.
  const bool device = mknod((folder / "nulo").c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0;
  if (device) paths.push_back("nulo");
  for (const auto& name : paths) {
    SCOPED_TRACE(name);
    use((folder / name).string());
    EXPECT_EQ(store->read(), SaveData{});
    SaveData save;
    save.coins = 4;
    ::testing::internal::CaptureStdout();
    EXPECT_FALSE(store->write(save));
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "no se pudo guardar la partida: no es un archivo común\n");
  }
  EXPECT_TRUE(fs::is_fifo(folder / "tubo"));
  EXPECT_TRUE(fs::is_symlink(folder / "enlace"));
  if (device) {
    EXPECT_TRUE(fs::is_character_file(folder / "nulo"));
  }
  // Nothing was made beside them, not even a lock file.
  std::vector<std::string> all;
  for (const auto& e : fs::directory_iterator(folder)) all.push_back(e.path().filename().string());
  std::sort(all.begin(), all.end());
  std::sort(paths.begin(), paths.end());
  EXPECT_EQ(all, paths);
}

TEST_F(SaveTest, TheSecondGameOnASaveSaysSoAndNeverWritesIt) {
  auto coins = [&] { return SaveData::fromText(slurp(file)).coins; };
  spit(file, "{\"coins\":10}");
  Writer first = startWriter("hold", file);
  ASSERT_EQ(lineOf(first), "ready\n");
  EXPECT_EQ(coins(), 11);
  // A second writer starts while the first still plays: it says so once and leaves the file alone
  // (the game itself hands over instead of playing: tests/e2e/SaveHandOverTest.cpp).
  EXPECT_EQ(runWriter("add", file),
            (std::pair<std::string, int>{"la partida ya está abierta en otro juego; este no la guardará\n", 1}));
  EXPECT_EQ(coins(), 11);
  // The first one leaves, writing its progress; a game started after it writes again.
  EXPECT_EQ(finish(first), (std::pair<std::string, int>{"", 0}));
  EXPECT_EQ(coins(), 12);
  EXPECT_EQ(runWriter("add", file), (std::pair<std::string, int>{"", 0}));
  EXPECT_EQ(coins(), 13);
  // The lock is the folder's own: nothing is left beside the save.
  EXPECT_EQ(names(), std::vector<std::string>{"partida.json"});
}

TEST_F(SaveTest, NamesUpToTheLongestAllowedAreWrittenAndTheirTemporaryNamesAreCutShort) {
  std::string enie;
  for (int k = 0; k < 125; ++k) enie += "ñ";
  // 250 and 255 bytes (the most a name may have here), and 250 bytes of two-byte letters: the
  // temporary names take 235 bytes of the save's name, cut where a letter starts.
  const std::pair<std::string, std::size_t> cases[] = {
      {std::string(245, 'a') + ".json", 235}, {std::string(250, 'b') + ".json", 235}, {enie, 234}};
  std::vector<std::string> saves;
  for (const auto& [name, kept] : cases) {
    SCOPED_TRACE(name.size());
    use((folder / name).string());
    const std::string leftover = "." + name.substr(0, kept) + ".dovidu-temp-Ab3xZ9";
    spit(folder / leftover, "{\"coins\"");
    EXPECT_EQ(store->read(), SaveData{});
    EXPECT_FALSE(fs::exists(folder / leftover));
    SaveData save;
    save.coins = 3;
    ASSERT_TRUE(store->write(save));
    EXPECT_EQ(store->read(), save);
    saves.push_back(name);
  }
  std::sort(saves.begin(), saves.end());
  EXPECT_EQ(names(), saves);
  use((folder / std::string(256, 'c')).string());
  ::testing::internal::CaptureStdout();
  EXPECT_FALSE(store->write(SaveData{}));
  EXPECT_EQ(::testing::internal::GetCapturedStdout(),
            "no se pudo guardar la partida: el nombre del archivo es demasiado largo\n");
  EXPECT_EQ(names(), saves);
}

// A damaged save of the longest names is still moved aside: its name is cut short, where a letter
// starts, so that the name aside stays within the folder's limit.
TEST_F(SaveTest, ADamagedSaveOfTheLongestNamesIsMovedAsideUnderANameCutShort) {
  std::string enie;
  for (int k = 0; k < 125; ++k) enie += "ñ";
  // The 255 bytes a name may have here, 250 bytes of two-byte letters, and one that needs no cut.
  const std::string cases[] = {std::string(250, 'b') + ".json", enie, "partida.json"};
  for (const std::string& name : cases) {
    SCOPED_TRACE(name.size());
    const fs::path save = folder / name;
    use(save.string());
    std::vector<std::string> expected{name};
    for (const auto& [mark, bytes] : {std::pair<std::string, std::string>{".dañada", "{\"coins\":"},
                                      std::pair<std::string, std::string>{".dañada.2", "{\"coins\":1"}}) {
      spit(save, bytes);
      ::testing::internal::CaptureStdout();
      EXPECT_EQ(store->read(), SaveData{});
      ASSERT_TRUE(store->write(SaveData{}));
      ::testing::internal::GetCapturedStdout();
      std::string kept = name.substr(0, std::min(name.size(), 255 - mark.size()));
      while ((static_cast<unsigned char>(name[kept.size()]) & 0xC0) == 0x80) kept.pop_back();
      expected.push_back(kept + mark);
      EXPECT_EQ(slurp(folder / expected.back()), bytes);
    }
    EXPECT_EQ(SaveData::fromText(slurp(save)), SaveData{});
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(names(), expected);
    for (const std::string& left : expected) fs::remove(folder / left);
  }
}

TEST_F(SaveTest, ALinkIntoFoldersThatDoNotExistMakesThem) {
  fs::create_symlink("lejos/mas/partida.json", folder / "enlace.json");
  fs::create_symlink(folder / "otro" / "p.json", folder / "absoluto.json");
  for (const auto& [link, target] :
       {std::pair{"enlace.json", "lejos/mas/partida.json"}, std::pair{"absoluto.json", "otro/p.json"}}) {
    SCOPED_TRACE(link);
    use((folder / link).string());
    SaveData save;
    save.coins = 8;
    ASSERT_TRUE(store->write(save));
    EXPECT_TRUE(fs::is_symlink(folder / link));
    EXPECT_EQ(SaveData::fromText(slurp(folder / target)), save);
  }
}

// Each way a run can start from empty progress while a save is, or may be, at the path: it is
// said at start, in a line and for the screen, and the first write keeps that file aside before
// it puts this run's progress there; the next write replaces the save as always. File modes only
// bind a user who is not root, so the checks run as one in a process of their own.
TEST_F(SaveTest, ASaveThisRunDidNotStartFromIsToldAtStartAndKeptAsideByTheFirstWrite) {
  const auto who = playerAccount();
  if (!who) GTEST_SKIP() << "the tests run as root and there is no user nobody to drop root's rights to";
  const fs::path out = folder / "salida.txt", closed = folder / "cerrada", drive = folder / "disco";
  const std::string old = "{\"coins\":5}", cut = "{\"coins\": 5,";
  const auto put = [&old](const fs::path& save) { return (spit(save, old), fs::exists(save)) ? 0 : 7; };
  struct Case {
    const char* name;
    fs::path save;
    std::function<int()> before, during;  // ahead of the start, and between the start and the first write
    std::string told;                     // what the start says, line and notice
    std::string kept;                     // how the first write begins the line on the file it kept
    std::string bytes;                    // that file's
  };
  const std::string unreadable = "la partida guardada no se podía leer; quedó aparte en: ";
  const Case cases[] = {
      {"dañada", file, [&] { return (spit(file, cut), 0); }, [] { return 0; },
       "la partida guardada no se puede leer; se empieza de nuevo y quedará aparte al guardar\n"
       "aviso: La partida guardada no se puede leer: se empieza de nuevo\n",
       unreadable, cut},
      // Its mode mended during play: it was still not what this run started from.
      {"sin permiso de lectura", file, [&] { return put(file) || chmod(file.c_str(), 0); },
       [&] { return chmod(file.c_str(), 0600); },
       unreadLine + "aviso: No se pudo leer la partida guardada: permiso denegado\n", unreadable, old},
      // A folder on the way that may not be searched for a moment: whether a save is there is unknown.
      {"carpeta sin permiso de búsqueda", closed / "partida.json",
       [&] { return fs::create_directory(closed) && !put(closed / "partida.json") ? chmod(closed.c_str(), 0600) : 7; },
       [&] { return chmod(closed.c_str(), 0700); },
       "no se pudo ver si hay una partida guardada (permiso denegado); se empieza de nuevo y, si hay una, quedará "
       "aparte al guardar\naviso: No se pudo ver la partida guardada: permiso denegado\n",
       unreadable, old},
      // A folder link to a drive that is mounted after the start.
      // The folder the start made behind the link is hidden by the drive, as a mount over it does.
      {"aparecida después", folder / "enlace" / "partida.json",
       [&] { return (fs::create_directory_symlink(drive, folder / "enlace"), 0); },
       [&] {
         std::error_code ec;
         fs::rename(drive, folder / "debajo", ec);
         return fs::create_directory(drive) ? put(drive / "partida.json") : 7;
       },
       "", "apareció una partida guardada que este juego no leyó al empezar; quedó aparte en: ", old},
  };
  ASSERT_EQ(chown(folder.c_str(), who->pw_uid, who->pw_gid), 0);
  ASSERT_EQ(chown(runtime.c_str(), who->pw_uid, who->pw_gid), 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto play = [&] {
      if (!std::freopen(out.c_str(), "w", stdout)) return 9;
      if (const int failed = c.before()) return 10 + failed;
      use(c.save.string());
      if (store->read() != SaveData{}) return 1;
      while (const auto words = store->notices->next()) std::cout << "aviso: " << *words << std::endl;
      if (c.during() != 0) return 2;
      SaveData save;
      save.coins = 1;
      if (!store->write(save)) return 3;
      save.coins = 2;
      if (!store->write(save)) return 4;
      std::fflush(stdout);
      return store->read().coins == 2 ? 0 : 5;
    };
    EXPECT_EXIT(runAs(*who, play), ::testing::ExitedWithCode(0), "");
    // Only what does not read as a save is named damaged.
    const std::string mark = SaveData::readsAsSave(c.bytes) ? ".aparte" : ".dañada";
    const fs::path aside = c.save.string() + mark;
    // Lines name the save where its links lead.
    EXPECT_EQ(slurp(out), c.told + c.kept + SaveLock::realPath(c.save).string() + mark + "\n");
    EXPECT_EQ(slurp(aside), c.bytes);
    EXPECT_EQ(SaveData::fromText(slurp(c.save)).coins, 2);
    fs::remove(out);
    EXPECT_EQ(names(c.save.parent_path()),
              (std::vector<std::string>{c.save.filename().string(), aside.filename().string()}));
    fs::remove(c.save);
    fs::remove(aside);
  }
}

// However a second game reaches a save (a link to it or to its folder, a path with "..") and
// whatever its environment (another runtime folder, none), it meets the first one's lock and
// never writes the save; the first keeps its progress and writes on, also where neither game can
// use its runtime folder.
TEST_F(SaveTest, TwoGamesNeverBothWriteASaveHoweverTheyReachIt) {
  const passwd* nobody = getpwnam("nobody");
  struct Case {
    const char* name;
    // Makes what the case needs in its folder; gives the second game's path to the save.
    std::function<fs::path(const fs::path& in, const fs::path& save)> prepare;
    // The second game's runtime folder; none: the variable unset.
    std::function<std::optional<fs::path>(const fs::path& in)> runtimeOfSecond;
    bool firstsToo = false;  // the first game's runtime folder as well
  };
  const auto sameRuntime = [&](const fs::path&) { return std::optional<fs::path>(runtime); };
  const std::vector<Case> cases{
      {"the first game ever: no folder yet", [](const fs::path&, const fs::path& save) { return save; }, sameRuntime},
      {"a link to the save",
       [](const fs::path& in, const fs::path& save) {
         fs::create_directories(in / "otra");
         fs::create_symlink(save, in / "otra" / "enlace.json");
         return in / "otra" / "enlace.json";
       },
       sameRuntime},
      {"a link to its folder",
       [](const fs::path& in, const fs::path& save) {
         fs::create_directories(save.parent_path());
         fs::create_symlink(save.parent_path(), in / "carpeta");
         return in / "carpeta" / save.filename();
       },
       sameRuntime},
      {"a path through ..",
       [](const fs::path&, const fs::path& save) {
         fs::create_directories(save.parent_path() / "sub");
         return save.parent_path() / "sub" / ".." / save.filename();
       },
       sameRuntime},
      {"another runtime folder", [](const fs::path&, const fs::path& save) { return save; },
       [](const fs::path& in) {
         fs::create_directories(in / "run");
         fs::permissions(in / "run", fs::perms(0700));
         return std::optional<fs::path>(in / "run");
       }},
      {"no runtime folder", [](const fs::path&, const fs::path& save) { return save; },
       [](const fs::path&) { return std::optional<fs::path>(); }},
      {"a runtime folder anyone may write, with another user's dovidu folder in it",
       [](const fs::path&, const fs::path& save) { return save; },
       [&](const fs::path& in) {
         fs::create_directories(in / "run" / "dovidu");
         fs::permissions(in / "run", fs::perms(0777));
         if (nobody && geteuid() == 0) {
           EXPECT_EQ(chown((in / "run" / "dovidu").c_str(), nobody->pw_uid, nobody->pw_gid), 0);
         }
         return std::optional<fs::path>(in / "run");
       },
       true},
      {"a file for a runtime folder", [](const fs::path&, const fs::path& save) { return save; },
       [](const fs::path& in) {
         spit(in / "run", "x");
         return std::optional<fs::path>(in / "run");
       },
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path in = folder / c.name;
    const fs::path save = in / "partida" / "partida.json";
    const fs::path second = c.prepare(in, save);
    auto coins = [&] { return SaveData::fromText(slurp(save)).coins; };
    const std::int64_t before = coins();
    const auto other = c.runtimeOfSecond(in);
    const auto useOther = [&] { other ? setenv("XDG_RUNTIME_DIR", other->c_str(), 1) : unsetenv("XDG_RUNTIME_DIR"); };
    if (c.firstsToo) useOther();
    Writer first = startWriter("hold", save);
    ASSERT_EQ(lineOf(first), "ready\n");
    EXPECT_EQ(coins(), before + 1);
    useOther();
    EXPECT_EQ(runWriter("add", second),
              (std::pair<std::string, int>{"la partida ya está abierta en otro juego; este no la guardará\n", 1}));
    EXPECT_EQ(coins(), before + 1);
    EXPECT_EQ(finish(first), (std::pair<std::string, int>{"", 0}));
    EXPECT_EQ(coins(), before + 2);
    setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
  }
}

// The save's folder taken away during play (moved aside, or a drive mounted over it): the game
// that held it looks before each write and takes the new folder's lock; where another game played
// in the new folder meanwhile, its save is moved aside first, so neither game's progress is lost.
TEST_F(SaveTest, TheSavesFolderTakenAwayDuringPlayIsLookedForBeforeEachWrite) {
  file = folder / "sub" / "partida.json";
  auto coins = [&](const fs::path& save) { return SaveData::fromText(slurp(save)).coins; };
  Writer first = startWriter("hold", file);
  ASSERT_EQ(lineOf(first), "ready\n");
  fs::rename(folder / "sub", folder / "aparte");
  // Another child's save put in the new folder, played on by a game that finds no holder.
  fs::create_directories(folder / "sub");
  spit(file, "{\"coins\":5}");
  EXPECT_EQ(runWriter("add", file), (std::pair<std::string, int>{"", 0}));
  EXPECT_EQ(coins(file), 6);
  const fs::path aside = file.string() + ".aparte";
  EXPECT_EQ(finish(first), (std::pair<std::string, int>{"apareció una partida guardada que este juego no leyó al "
                                                        "empezar; quedó aparte en: " +
                                                            aside.string() + "\n",
                                                        0}));
  EXPECT_EQ(coins(file), 2);
  EXPECT_EQ(coins(aside), 6);
  EXPECT_EQ(coins(folder / "aparte" / "partida.json"), 1);
  fs::remove(aside);

  // Alone, this process takes the new folder's lock and a later game is refused.
  use(file.string());
  SaveData save = store->read();
  fs::remove_all(folder / "sub");
  save.coins = 7;
  ASSERT_TRUE(store->write(save));
  EXPECT_EQ(runWriter("add", file).second, 1);
  EXPECT_EQ(coins(file), 7);
}

// A game whose folder was taken away while it was stopped, and whose new folder another game took
// meanwhile, is refused at its next write; that refusal stays after the other game has quit, and
// the other game's save is kept as it left it, never moved aside nor written over.
TEST_F(SaveTest, AWriteRefusedByAGameThatTookTheNewFolderStaysRefusedAfterThatGameQuits) {
  file = folder / "sub" / "partida.json";
  fs::create_directories(file.parent_path());
  spit(file, "{\"coins\":10}");
  Writer first = startWriter("steps", file);
  const auto step = [](Writer& w) {
    EXPECT_EQ(::write(w.input, "\n", 1), 1);
    return lineOf(w);
  };
  ASSERT_EQ(step(first), "wrote 11\n");
  ASSERT_EQ(kill(first.pid, SIGSTOP), 0);
  fs::rename(folder / "sub", folder / "aparte");
  Writer second = startWriter("hold", file);
  ASSERT_EQ(lineOf(second), "ready\n");
  ASSERT_EQ(kill(first.pid, SIGCONT), 0);
  EXPECT_EQ(step(first), "la partida ya está abierta en otro juego; este no la guardará\n");
  EXPECT_EQ(lineOf(first), "not written\n");
  EXPECT_EQ(finish(second), (std::pair<std::string, int>{"", 0}));
  const std::string left = slurp(file);
  EXPECT_EQ(SaveData::fromText(left).coins, 2);
  EXPECT_EQ(step(first), "not written\n");
  EXPECT_EQ(step(first), "not written\n");
  EXPECT_EQ(slurp(file), left);
  EXPECT_EQ(names(folder / "sub"), std::vector<std::string>{"partida.json"});
  EXPECT_EQ(SaveData::fromText(slurp(folder / "aparte" / "partida.json")).coins, 11);
  // The refused game holds nothing: a later one plays the other's save.
  EXPECT_EQ(runWriter("add", file), (std::pair<std::string, int>{"", 0}));
  EXPECT_EQ(SaveData::fromText(slurp(file)).coins, 3);
  EXPECT_EQ(finish(first), (std::pair<std::string, int>{"", 0}));
}

// Another save written over this one in place during play (`cp other.json partida.json`, an
// editor that writes in place), the file's device and inode unchanged: the next write keeps it
// aside, byte for byte, and says so, however close its size and time are to what this game wrote.
TEST_F(SaveTest, ASaveWrittenOverInPlaceDuringPlayIsKeptAsideByTheNextWrite) {
  SaveData mine;
  mine.coins = 47;
  SaveData other;
  other.coins = 900;
  other.rescued = {"pradera-0", "bosque-2"};
  struct Case {
    const char* name;
    std::string bytes;      // put in the file in place
    bool sameTime = false;  // its modification time then set back to the one this game left
  };
  std::string sameSize = mine.text();
  sameSize.replace(sameSize.find("47"), 2, "74");
  const Case cases[] = {
      {"another save", other.text()},
      {"the same size and time", sameSize, true},
      {"what is no save", "{\"coins\": 9", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    spit(file, "{\"coins\":42}");
    use(file);
    ASSERT_EQ(store->read().coins, 42);
    ASSERT_TRUE(store->write(mine));
    struct stat before {};
    ASSERT_EQ(stat(file.c_str(), &before), 0);
    {
      std::ofstream in(file, std::ios::binary | std::ios::trunc);  // as cp writes over a file
      in << c.bytes;
    }
    if (c.sameTime) {
      const timespec times[2] = {before.st_atim, before.st_mtim};
      ASSERT_EQ(utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
    }
    struct stat after {};
    ASSERT_EQ(stat(file.c_str(), &after), 0);
    ASSERT_EQ(after.st_ino, before.st_ino);
    ::testing::internal::CaptureStdout();
    mine.coins = 48;
    ASSERT_TRUE(store->write(mine));
    const bool damaged = !SaveData::readsAsSave(c.bytes);
    const fs::path aside = file.string() + (damaged ? ".dañada" : ".aparte");
    EXPECT_EQ(::testing::internal::GetCapturedStdout(),
              (damaged ? "la partida guardada no se podía leer; quedó aparte en: "
                       : "apareció una partida guardada que este juego no leyó al empezar; quedó aparte en: ") +
                  aside.string() + "\n");
    EXPECT_EQ(store->notices->next(), damaged ? "La partida guardada no se podía leer: quedó aparte"
                                              : "Apareció otra partida guardada: quedó aparte");
    EXPECT_EQ(slurp(aside), c.bytes);
    EXPECT_EQ(slurp(file), mine.text());
    // What this game wrote is its own again: the next write replaces it without a word.
    ::testing::internal::CaptureStdout();
    ASSERT_TRUE(store->write(mine));
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(names(), (std::vector<std::string>{"partida.json", aside.filename().string()}));
    fs::remove(aside);
    mine.coins = 47;
  }
}

// The save's path turned into a link to another save during play (`ln -sf b.json a.json`): the
// next write never goes through it. The link is kept aside, pointing where it did, the other save
// stays byte for byte, this game's save is written where it read it, and the lock stays on the
// folder it read: another game on that save is still refused, even while a game holds the other
// save's folder.
TEST_F(SaveTest, ALinkSwappedInDuringPlayIsKeptAsideAndNeverWrittenThrough) {
  fs::create_directories(folder / "otra");
  fs::create_directories(folder / "real");
  const fs::path other = folder / "otra" / "b.json";
  SaveData theirs;
  theirs.coins = 900;
  struct Case {
    const char* name;
    fs::path save;     // the path played
    fs::path written;  // where its save is
  };
  const Case cases[] = {
      {"a file", folder / "a.json", folder / "a.json"},
      {"a link to the save", folder / "enlace.json", folder / "real" / "partida.json"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    spit(c.written, "{\"coins\":42}");
    if (c.save != c.written) fs::create_symlink("real/partida.json", c.save);
    spit(other, theirs.text());
    use(c.save);
    SaveData mine = store->read();
    ASSERT_EQ(mine.coins, 42);
    Writer holder = startWriter("hold", folder / "otra" / "c.json");  // holds the other save's folder
    ASSERT_EQ(lineOf(holder), "ready\n");
    fs::remove(c.save);
    fs::create_symlink(other, c.save);
    ::testing::internal::CaptureStdout();
    mine.coins = 47;
    ASSERT_TRUE(store->write(mine));
    const fs::path aside = c.save.string() + ".aparte";
    EXPECT_EQ(::testing::internal::GetCapturedStdout(),
              "el archivo de la partida ahora lleva a otro, que este juego no leyó; el enlace quedó aparte en: " +
                  aside.string() + ", y este guarda su partida donde estaba\n");
    EXPECT_EQ(store->notices->next(), "El archivo de la partida llevaba a otro: quedó aparte");
    EXPECT_EQ(slurp(other), theirs.text());
    EXPECT_EQ(fs::read_symlink(aside), other);
    EXPECT_EQ(slurp(c.written), mine.text());
    EXPECT_EQ(SaveData::fromText(slurp(c.save)), mine);  // the path leads to this game's save again
    EXPECT_EQ(runWriter("add", c.save).second, 1);
    EXPECT_EQ(slurp(c.written), mine.text());
    EXPECT_EQ(finish(holder).second, 0);
    EXPECT_EQ(slurp(other), theirs.text());
    fs::remove(aside);
    fs::remove(c.save);
    fs::remove(folder / "otra" / "c.json");
  }
}

// The save's folder removed or renamed during play (a parent clearing it to start over): the
// game's look once a frame makes it again and locks it at once, so that a later start is refused
// (and handed over: tests/e2e/SaveHandOverTest.cpp) and nothing is moved aside; where another game
// was quicker, this one says it no longer saves and leaves that game's save alone.
TEST_F(SaveTest, TheSavesFolderRemovedDuringPlayIsMadeAgainAndLockedAtOnce) {
  file = folder / "Dovidu" / "partida.json";
  const auto coins = [&] { return SaveData::fromText(slurp(file)).coins; };
  const std::function<void()> takeAway[] = {
      [&] { fs::remove_all(file.parent_path()); },
      [&] { fs::rename(file.parent_path(), folder / "Dovidu.vieja"); },
  };
  for (const auto& change : takeAway) {
    use(file);
    SaveData save = store->read();
    save.coins = 5;
    ASSERT_TRUE(store->write(save));
    EXPECT_FALSE(store->keepFolder());  // nothing changed
    change();
    ::testing::internal::CaptureStdout();
    EXPECT_TRUE(store->keepFolder());
    EXPECT_EQ(::testing::internal::GetCapturedStdout(),
              "la carpeta de la partida ya no estaba; se hizo de nuevo y la partida se guardará ahí\n");
    EXPECT_EQ(store->notices->next(), "La carpeta de la partida se hizo de nuevo: se guarda ahí");
    EXPECT_TRUE(fs::is_directory(file.parent_path()));
    EXPECT_EQ(runWriter("add", file),
              (std::pair<std::string, int>{"la partida ya está abierta en otro juego; este no la guardará\n", 1}));
    EXPECT_FALSE(fs::exists(file));
    save.coins = 6;
    ASSERT_TRUE(store->write(save));
    EXPECT_EQ(coins(), 6);
    EXPECT_EQ(names(file.parent_path()), std::vector<std::string>{"partida.json"});
    fs::remove_all(folder / "Dovidu.vieja");
  }

  // Another game took the new folder first.
  use(file);
  SaveData save = store->read();
  fs::remove_all(file.parent_path());
  Writer quicker = startWriter("hold", file);
  ASSERT_EQ(lineOf(quicker), "ready\n");
  ::testing::internal::CaptureStdout();
  EXPECT_FALSE(store->keepFolder());
  EXPECT_FALSE(store->write(save));
  EXPECT_EQ(::testing::internal::GetCapturedStdout(),
            "la partida ya está abierta en otro juego; este no la guardará\n");
  EXPECT_EQ(store->notices->next(), "La partida está abierta en otro juego: este no la guarda");
  EXPECT_EQ(finish(quicker).second, 0);
  EXPECT_EQ(coins(), 2);
  EXPECT_FALSE(store->write(save));
  EXPECT_EQ(coins(), 2);
}

// Every error a save can meet is said in words, never by its number.
TEST_F(SaveTest, EveryErrorTheSaveCanMeetHasSpanishWords) {
  for (const int code :
       {EACCES,    EPERM,   ENOSPC,    EDQUOT, EROFS,     EFBIG,     ENAMETOOLONG, ENOTDIR,  ENOENT,
        EEXIST,    EISDIR,  ENOTEMPTY, ELOOP,  EIO,       EBUSY,     ETXTBSY,      EMFILE,   ENFILE,
        ENOMEM,    EXDEV,   EINVAL,    ESTALE, ENODEV,    ENXIO,     ENOMEDIUM,    ENOTCONN, ECONNABORTED,
        ESHUTDOWN, ENOLCK,  EDEADLK,   EAGAIN, EINTR,     EOVERFLOW, EMLINK,       ENOTSUP,  ENOSYS,
        ETIMEDOUT, EUCLEAN, EBADMSG,   EBADF,  ECANCELED, EREMOTEIO}) {
    SCOPED_TRACE(code);
    EXPECT_EQ(SaveStore::errorText(code).find_first_of("0123456789"), std::string::npos) << SaveStore::errorText(code);
  }
  EXPECT_EQ(SaveStore::errorText(ENOLCK), "el sistema no pudo reservar el archivo");
}

// The hand-over's socket stands beside the save, whatever the environment; where the save's
// folder takes none, only in a folder no one else may enter or plant one in: the runtime folder
// when it is this user's own, no link and closed to the group and others, else the user's folder
// under /tmp, named after the save's folder itself (not its path) and the save's name.
TEST_F(SaveTest, TheHandOversSocketStandsBesideTheSaveElseOnlyInAFolderOfThisUsersOwn) {
  spit(file, "{}");
  const fs::path fallback = "/tmp/dovidu-" + std::to_string(geteuid());
  const fs::path closed = folder / "cerrada";
  fs::create_directory(closed);
  fs::permissions(closed, fs::perms(0700));
  const auto nobody = playerAccount();
  struct Case {
    const char* name;
    std::function<fs::path()> runtime;
    bool used;
  };
  const Case cases[] = {
      {"this user's, mode 0700", [&] { return runtime; }, true},
      {"the group may write", [&] { return (fs::permissions(runtime, fs::perms(0770)), runtime); }, false},
      {"others may enter", [&] { return (fs::permissions(runtime, fs::perms(0701)), runtime); }, false},
      {"a link to a folder of this user's",
       [&] { return (fs::create_directory_symlink(closed, runtime / "l"), runtime / "l"); }, false},
      {"a relative path", [&] { return fs::path("run"); }, false},
      {"another user's",
       [&] {
         if (geteuid() == 0 && nobody) {
           EXPECT_EQ(chown(runtime.c_str(), nobody->pw_uid, nobody->pw_gid), 0);
         }
         return runtime;
       },
       geteuid() != 0 || !nobody},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path in = c.runtime();
    setenv("XDG_RUNTIME_DIR", in.c_str(), 1);
    const auto sockets = SaveLock::sockets(SaveLock::realPath(file));
    ASSERT_EQ(sockets.size(), 2u);
    EXPECT_EQ(sockets[0], folder / ".partida.json.dovidu-llamada");
    EXPECT_EQ(sockets[1].parent_path(), c.used ? in : fallback);
    EXPECT_EQ(modeOf(fallback), "700");
    fs::permissions(runtime, fs::perms(0700));
    if (geteuid() == 0) {
      EXPECT_EQ(chown(runtime.c_str(), 0, 0), 0);
    }
  }
  // The private name: saves of one name in two folders never share it (four tests at once, each
  // with its own partida.json); the same folder reached through a link or after a rename has it.
  setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
  fs::create_directories(folder / "otra");
  fs::create_directory_symlink("otra", folder / "enlace");
  const auto privateOf = [](const fs::path& save) { return SaveLock::privateSocket(SaveLock::realPath(save)); };
  EXPECT_NE(privateOf(file), privateOf(folder / "otra" / "partida.json"));
  EXPECT_EQ(privateOf(folder / "otra" / "partida.json"), privateOf(folder / "enlace" / "partida.json"));
  const auto before = privateOf(folder / "otra" / "partida.json");
  fs::rename(folder / "otra", folder / "renombrada");
  EXPECT_EQ(privateOf(folder / "renombrada" / "partida.json"), before);
  EXPECT_NE(privateOf(folder / "renombrada" / "otro.json"), before);
}

// Where no lock can be had (a folder the game may write but not read), the game says so once
// with the first error and that it will try again, and writes nothing, the old save kept; once the
// folder can be read again, the next write takes the lock, saves and says so.
TEST_F(SaveTest, WithoutALockNothingIsWritten) {
  const auto who = playerAccount();
  if (!who) GTEST_SKIP() << "the tests run as root and there is no user nobody to drop root's rights to";
  const fs::path out = runtime / "salida.txt";
  spit(file, "{\"coins\":4}");
  for (const fs::path& mine : {folder, runtime, file}) ASSERT_EQ(chown(mine.c_str(), who->pw_uid, who->pw_gid), 0);
  auto play = [&] {
    if (!std::freopen(out.c_str(), "w", stdout)) return 9;
    if (chmod(folder.c_str(), 0300) != 0) return 8;
    SaveData save = store->read();
    save.coins = 9;
    if (store->write(save) || store->write(save)) return 1;
    if (store->notices->next() != "Todavía no puedo guardar tu progreso: la carpeta " + folder.string() +
                                      " no me deja escribir. Lo intento de nuevo en cada guardado. Pedile ayuda a un "
                                      "grande.")
      return 2;
    // Ending so, the last picture says the progress was not saved, and why.
    if (store->writeLast(save) !=
        "No se guardó tu progreso: la carpeta " + folder.string() + " no me deja escribir. Pedile ayuda a un grande.")
      return 6;
    std::fflush(stdout);
    if (slurp(file) != "{\"coins\":4}") return 3;
    if (chmod(folder.c_str(), 0700) != 0) return 8;
    save.coins = 10;
    if (!store->write(save)) return 4;
    if (store->notices->next() != "La partida se guardó" || store->notices->next()) return 5;
    std::fflush(stdout);
    return 0;
  };
  EXPECT_EXIT(runAs(*who, play), ::testing::ExitedWithCode(0), "");
  EXPECT_EQ(
      slurp(out),
      "no se pudo reservar la partida para este juego (permiso denegado); no la guardará hasta que se pueda, y lo "
      "intentará de nuevo en cada guardado\nla partida se guardó\n");
  EXPECT_EQ(SaveData::fromText(slurp(file)).coins, 10);
}

// What the game writes always reads back the same and within what a start reads: bad bytes in a
// name (each read as a three-byte replacement character) cannot make it outgrow the cap, and a
// text that would outgrow it is never written.
TEST_F(SaveTest, WhatIsWrittenAlwaysReadsBackTheSame) {
  spit(file, "{\"coins\":3,\"look\":{\"name\":\"" + std::string(360'000, '\xFF') + "\"}}");
  const SaveData read = store->read();
  ASSERT_TRUE(read.look);
  EXPECT_EQ(read.look->name, WorkshopName::prefix(read.look->name, WorkshopName::maxCharacters));
  ASSERT_TRUE(store->write(read));
  EXPECT_LT(fs::file_size(file), 1000u);
  EXPECT_EQ(store->read(), read);

  SaveData huge = read;
  for (int n = 0; n < 60'000; ++n) huge.rescued.insert("pradera-" + std::to_string(n));
  ::testing::internal::CaptureStdout();
  EXPECT_FALSE(store->write(huge));
  EXPECT_EQ(::testing::internal::GetCapturedStdout(),
            "no se pudo guardar la partida: la partida es más grande de lo que se puede leer\n");
  EXPECT_EQ(store->read(), read);
}

// A save through a link to a folder that does not exist yet makes that folder.
TEST_F(SaveTest, AFolderLinkToAFolderThatDoesNotExistMakesIt) {
  fs::create_symlink("lejos/mas", folder / "carpeta");
  fs::create_symlink(folder / "otra" / "sub", folder / "absoluta");
  for (const auto& [link, target] : {std::pair{"carpeta", "lejos/mas"}, std::pair{"absoluta", "otra/sub"}}) {
    SCOPED_TRACE(link);
    use((folder / link / "partida.json").string());
    SaveData save;
    save.coins = 8;
    ASSERT_TRUE(store->write(save));
    EXPECT_TRUE(fs::is_symlink(folder / link));
    EXPECT_EQ(SaveData::fromText(slurp(folder / target / "partida.json")), save);
    EXPECT_EQ(store->read(), save);
  }
}

// Each failure a save can meet is said in Spanish, on standard output and, in a few words, for
// the screen.
TEST_F(SaveTest, EachThingTheSaveTellsReachesTheScreenInSpanish) {
  const auto cannotSave = [&](const std::string& why, const fs::path& at) {
    if (why == "no es un archivo común")
      return "No puedo guardar tu progreso: en el lugar de la partida, " + at.string() +
             ", hay algo que no es un archivo. Pedile ayuda a un grande.";
    return "No puedo guardar tu progreso: " + why + ". Pedile ayuda a un grande.";
  };
  spit(folder / "archivo", "x");
  fs::create_directories(folder / "carpeta");
  fs::create_symlink("bucle", folder / "bucle");
  const std::pair<fs::path, std::string> failures[] = {
      {folder / "archivo" / "partida.json", "una parte del camino no es una carpeta"},
      {folder / "archivo" / "sub" / "partida.json", "una parte del camino no es una carpeta"},
      {folder / "carpeta", "no es un archivo común"},
      {folder / "bucle" / "partida.json", "demasiados enlaces en el camino"},
  };
  for (const auto& [path, words] : failures) {
    SCOPED_TRACE(path);
    use(path.string());
    ::testing::internal::CaptureStdout();
    EXPECT_FALSE(store->write(SaveData{}));
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "no se pudo guardar la partida: " + words + "\n");
    EXPECT_EQ(store->notices->next(), cannotSave(words, path));
    EXPECT_EQ(store->notices->next(), std::nullopt);  // once
  }
  use(file.string());
  spit(file, "{\"coins\": 12,");
  ::testing::internal::CaptureStdout();
  ASSERT_TRUE(store->write(SaveData{}));
  ::testing::internal::GetCapturedStdout();
  EXPECT_EQ(store->notices->next(), "La partida guardada no se podía leer: quedó aparte");
  fs::create_directories(folder / "otra");
  Writer first = startWriter("hold", folder / "otra" / "partida.json");
  ASSERT_EQ(lineOf(first), "ready\n");
  use((folder / "otra" / "partida.json").string());
  ::testing::internal::CaptureStdout();
  store->read();
  ::testing::internal::GetCapturedStdout();
  EXPECT_EQ(store->notices->next(), "La partida está abierta en otro juego: este no la guarda");
  finish(first);

  // Notices wait their turn, oldest first; words that wait already wait only once: a failure
  // again, also after another one.
  use(failures[0].first);
  ::testing::internal::CaptureStdout();
  EXPECT_FALSE(store->write(SaveData{}));
  EXPECT_FALSE(store->write(SaveData{}));
  fs::remove(folder / "archivo");
  fs::create_directories(failures[0].first);  // a folder where the save should be
  EXPECT_FALSE(store->write(SaveData{}));
  fs::remove_all(folder / "archivo");
  spit(folder / "archivo", "x");
  EXPECT_FALSE(store->write(SaveData{}));
  ::testing::internal::GetCapturedStdout();
  for (const std::size_t k : {0, 2})
    EXPECT_EQ(store->notices->next(), cannotSave(failures[k].second, failures[0].first));
  EXPECT_EQ(store->notices->next(), std::nullopt);
}

TEST_F(SaveTest, RescuedAmongCountsOnlyTheLevelsFriends) {
  SaveData save;
  save.rescued = {"pradera-0", "pradera-3", "pradera-7", "pradera-x", "pradera-", "bosque-1"};
  EXPECT_EQ(save.rescuedAmong({"pradera-0", "pradera-1", "pradera-3", "pradera-2"}), 2);
  EXPECT_EQ(save.rescuedAmong({}), 0);
}

TEST_F(SaveTest, RescuedInCountsOnlyThatWorld) {
  SaveData save;
  save.rescued = {"pradera-1", "pradera-4", "praderas-1", "bosque-1", "pradera"};
  EXPECT_EQ(save.rescuedIn(WorldID::pradera), 2);
  EXPECT_EQ(save.rescuedIn(WorldID::bosque), 1);
  EXPECT_EQ(save.rescuedIn(WorldID::hub), 0);
}

TEST_F(SaveTest, Location) {
  const char* home = std::getenv("HOME");
  const char* xdg = std::getenv("XDG_DATA_HOME");
  const std::string oldHome = home ? home : "", oldXdg = xdg ? xdg : "";
  setenv("HOME", "/casa/nene", 1);
  setenv("XDG_DATA_HOME", "/datos", 1);
#ifdef __APPLE__
  EXPECT_EQ(SaveStore::defaultPath(), fs::path("/casa/nene/Library/Application Support/Dovidu/partida.json"));
#else
  EXPECT_EQ(SaveStore::defaultPath(), fs::path("/datos/Dovidu/partida.json"));
  setenv("XDG_DATA_HOME", "relativo", 1);
  EXPECT_EQ(SaveStore::defaultPath(), fs::path("/casa/nene/.local/share/Dovidu/partida.json"));
  unsetenv("XDG_DATA_HOME");
  EXPECT_EQ(SaveStore::defaultPath(), fs::path("/casa/nene/.local/share/Dovidu/partida.json"));
  // A relative HOME is ignored as well: the user's own folder counts, never the current one.
  const fs::path own = getpwuid(getuid())->pw_dir;
  for (const char* relative : {"casa", "./casa", ""}) {
    SCOPED_TRACE(relative);
    setenv("HOME", relative, 1);
    EXPECT_EQ(SaveStore::defaultPath(), own / ".local/share/Dovidu/partida.json");
  }
#endif
  EXPECT_EQ(SaveStore("rel/p.json").path(), fs::path("rel/p.json"));
  home ? setenv("HOME", oldHome.c_str(), 1) : unsetenv("HOME");
  xdg ? setenv("XDG_DATA_HOME", oldXdg.c_str(), 1) : unsetenv("XDG_DATA_HOME");
}

}  // namespace
