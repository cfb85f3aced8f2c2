#include "core/Save.h"

#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;

std::string slurp(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void spit(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

class SaveTest : public ::testing::Test {
protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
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
  std::vector<std::string> names() const {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(folder)) out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
  }
  fs::path folder, file;
};

TEST_F(SaveTest, NoFileGivesDefaultsAndFirstWriteMakesTheFolders) {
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
      {R"({"coins":12.5})", [](auto& s) { EXPECT_EQ(s.coins, 0); }},
      {R"({"coins":1e30})", [](auto& s) { EXPECT_EQ(s.coins, 0); }},
      {R"({"coins":18446744073709551615})", [](auto& s) { EXPECT_EQ(s.coins, 0); }},
      {R"({"coins":null,"vibration":null,"weapons":null})", [](auto& s) { EXPECT_EQ(s, SaveData{}); }},
      {R"({"vibration":false,"padLight":false,"intro":true,"tutorial":true,"ending":true})",
       [](auto& s) { EXPECT_TRUE(!s.vibration && !s.padLight && s.intro && s.tutorial && s.ending); }},
      {R"({"rescued":["pradera-1","pradera-1","bosque-2"],"completed":["pradera"]})",
       [](auto& s) {
         EXPECT_EQ(s.rescued, (std::set<std::string>{"pradera-1", "bosque-2"}));
         EXPECT_EQ(s.completed, std::set<std::string>{"pradera"});
       }},
      {R"({"rescued":["pradera-1",3],"completed":"pradera"})",
       [](auto& s) { EXPECT_TRUE(s.rescued.empty() && s.completed.empty()); }},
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
      {"{\"look\":{\"name\":\"\xC3\"}}", [](auto& s) { EXPECT_EQ(s, SaveData{}); }},
  };
  for (const auto& [text, check] : cases) {
    SCOPED_TRACE(text);
    check(SaveData::fromText(text));
    spit(file, text);
    ::testing::internal::CaptureStdout();
    check(SaveData::read());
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
  const auto value = nlohmann::json::parse(slurp(file), nullptr, false);
  ASSERT_TRUE(value.is_object());
  EXPECT_EQ(SaveData::read().look->name, "Pomp\xEF\xBF\xBD");
}

TEST_F(SaveTest, FailureLineAndTheValueStays) {
  spit(folder / "archivo", "x");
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
    if (!bytes.empty()) {
      ASSERT_TRUE(nlohmann::json::parse(bytes, nullptr, false).is_object()) << bytes;
    }
  }
  a.join();
  b.join();
  EXPECT_THAT(SaveData::read().coins, ::testing::AnyOf(1, 2));
  EXPECT_EQ(names(), std::vector<std::string>{"partida.json"});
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
  SaveData::customPath.reset();
  setenv("HOME", "/casa/nene", 1);
  setenv("XDG_DATA_HOME", "/datos", 1);
#ifdef __APPLE__
  EXPECT_EQ(SaveData::url(), fs::path("/casa/nene/Library/Application Support/Dovidu/partida.json"));
#else
  EXPECT_EQ(SaveData::url(), fs::path("/datos/Dovidu/partida.json"));
  setenv("XDG_DATA_HOME", "relativo", 1);
  EXPECT_EQ(SaveData::url(), fs::path("/casa/nene/.local/share/Dovidu/partida.json"));
  unsetenv("XDG_DATA_HOME");
  EXPECT_EQ(SaveData::url(), fs::path("/casa/nene/.local/share/Dovidu/partida.json"));
#endif
  SaveData::customPath = "rel/p.json";
  EXPECT_EQ(SaveData::url(), fs::path("rel/p.json"));
  home ? setenv("HOME", oldHome.c_str(), 1) : unsetenv("HOME");
  xdg ? setenv("XDG_DATA_HOME", oldXdg.c_str(), 1) : unsetenv("XDG_DATA_HOME");
}

}  // namespace
