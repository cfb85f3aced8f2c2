// A write of the save seen step by step (tests/support/FileSteps.cpp preloaded into a save
// writer): what it flushes before it renames, and what a kill before any one of its steps leaves
// for the next start.

#include <fcntl.h>
#include <sys/stat.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "save/Save.h"
#include "tests/save/SaveFiles.h"

namespace {

using namespace savetest;

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// A writer's environment that writes its steps down in that file and, with a number, kills it
// before that step once the armed file is there.
std::vector<std::string> seenSteps(const fs::path& steps, int killAt = 0, const fs::path& armed = {}) {
  const char* preloaded = std::getenv("LD_PRELOAD");
  std::vector<std::string> variables{
      "LD_PRELOAD=" + (preloaded && *preloaded ? std::string(preloaded) + ":" : std::string()) + DOVIDU_FILE_STEPS,
      "DOVIDU_HOOK_STEPS=" + steps.string()};
  if (killAt > 0) {
    variables.push_back("DOVIDU_HOOK_KILL_AT=" + std::to_string(killAt));
    variables.push_back("DOVIDU_HOOK_ARMED=" + armed.string());
  }
  return variables;
}

// Has the writer write once: its line on the write ("wrote N"; empty when it ended first), and
// the lines it said before it.
std::string writeOne(Writer& w, std::string* said = nullptr) {
  EXPECT_EQ(::write(w.input, "\n", 1), 1);
  for (std::string line; !(line = lineOf(w)).empty();) {
    if (line.starts_with("wrote ") || line == "not written\n") return line;
    if (said) *said += line;
  }
  return "";
}

std::size_t count(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// Whatever stands at the save's path, a write flushes its new file to disk before any rename
// puts it there, and the folder after the last rename: a power cut never leaves an empty save at
// the path, nor the old one back with the new one lost.
TEST_F(SaveTest, AWriteFlushesItsFileBeforeItIsRenamedInAndTheFolderAfter) {
  const fs::path steps = runtime / "pasos.txt";
  struct Case {
    const char* name;
    std::function<void()> between;  // after the writer's first write, before its second
  };
  const Case cases[] = {
      {"its own save there", [] {}},
      {"nothing there", [&] { fs::remove(file); }},
      {"another save put there", [&] { spit(file, withCoins(900).text()); }},
      {"a link put there", [&] { fs::remove(file), fs::create_symlink("otro.json", file); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(folder);
    fs::create_directories(folder);
    fs::remove(steps);
    Writer w = startWriter("steps", file, seenSteps(steps));
    ASSERT_EQ(writeOne(w), "wrote 1\n");
    const std::size_t first = linesOf(slurp(steps)).size();
    c.between();
    ASSERT_EQ(writeOne(w), "wrote 2\n");
    finish(w);
    std::vector<std::string> lines = linesOf(slurp(steps));
    lines.erase(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(first));
    const auto at = [&](const std::function<bool(const std::string&)>& wanted) {
      return std::find_if(lines.begin(), lines.end(), wanted) - lines.begin();
    };
    // The rename that puts a file of the writer's own at the path, and that file's flush.
    const std::string own = " " + (folder / ".partida.json.dovidu-").string();
    const auto renamedIn = at([&](const std::string& l) {
      return l.starts_with("rename") && l.find(own) != std::string::npos && l.ends_with(" " + file.string());
    });
    ASSERT_LT(renamedIn, std::ssize(lines)) << slurp(steps);
    const std::string& renaming = lines[renamedIn];
    const std::size_t from = renaming.find(own) + 1;
    const std::string temporary = renaming.substr(from, renaming.find(' ', from) - from);
    const auto flushed = at([&](const std::string& l) { return l == "fsync " + temporary; });
    ASSERT_LT(flushed, std::ssize(lines)) << slurp(steps);
    const auto folderFlushed = at([&](const std::string& l) { return l == "fsync " + folder.string(); });
    ASSERT_LT(folderFlushed, std::ssize(lines)) << slurp(steps);
    EXPECT_LT(flushed, renamedIn);
    for (std::ptrdiff_t k = 0; k < std::ssize(lines); ++k)
      if (lines[k].starts_with("rename") || lines[k].starts_with("unlink")) {
        EXPECT_LT(k, folderFlushed) << lines[k];
      }
    EXPECT_EQ(slurp(file), withCoins(2).text());
  }
}

// A write that finds another save at the path, or its own, killed before each of its steps in
// turn: the next start finds the newest whole progress there is, the other save kept byte for
// byte exactly once, no leftover of the write, and what was moved or put back said once.
TEST_F(SaveTest, AKillBeforeAnyStepOfAWriteLeavesTheNewestWholeProgressAndSaysWhatBecameOfTheRest) {
  const fs::path steps = runtime / "pasos.txt", armed = runtime / "armado";
  const std::string theirs = withCoins(900).text();
  const fs::path aside = file.string() + ".aparte";
  for (const bool stranger : {true, false}) {
    SCOPED_TRACE(stranger ? "another save there" : "its own save there");
    int at = 1;
    for (bool killed = true; killed; ++at) {
      SCOPED_TRACE(at);
      fs::remove_all(folder);
      fs::create_directories(folder);
      fs::remove(armed);
      spit(file, withCoins(41).text());
      Writer w = startWriter("steps", file, seenSteps(steps, at, armed));
      ASSERT_EQ(writeOne(w), "wrote 42\n");
      if (stranger) spit(file, theirs);
      spit(armed, "");
      std::string said;
      const std::string wrote = writeOne(w, &said);
      const auto [rest, status] = finish(w);
      said += rest;
      killed = wrote.empty();
      EXPECT_EQ(status, killed ? -1 : 0);
      // Whether the kill left the new progress whole in a file of the writer's own.
      bool leftWhole = false;
      for (const std::string& name : names())
        leftWhole |= name.starts_with(".partida.json.dovidu-") && slurp(folder / name) == withCoins(43).text();
      const auto [started, code] = runWriter("start", file);
      ASSERT_EQ(code, 0) << started;
      const std::string save = slurp(file);
      const std::string told = said + started;
      if (!stranger) {
        // Its own progress, before or after the write, and nothing else; the newer where the new
        // progress was whole before the kill, and said.
        EXPECT_TRUE(save == withCoins(43).text() || (!leftWhole && save == withCoins(42).text())) << save;
        EXPECT_EQ(started, (leftWhole ? "se recuperó la partida que no se terminó de guardar\n" : std::string()) +
                               "coins " + std::to_string(SaveData::fromText(save).coins) + "\n");
        EXPECT_EQ(names(), std::vector<std::string>{"partida.json"});
        continue;
      }
      if (save == theirs) {
        // Killed before the new progress was whole: the other save is still the save.
        EXPECT_FALSE(leftWhole);
        EXPECT_EQ(names(), std::vector<std::string>{"partida.json"});
        EXPECT_EQ(started, "coins 900\n");
        continue;
      }
      EXPECT_EQ(save, withCoins(43).text());
      EXPECT_EQ(names(), (std::vector<std::string>{"partida.json", "partida.json.aparte"}));
      EXPECT_EQ(slurp(aside), theirs);
      EXPECT_EQ(count(told, "quedó aparte en: " + aside.string() + "\n"), 1u) << told;
      EXPECT_EQ(count(started, "se recuperó la partida que no se terminó de guardar\n"), leftWhole ? 1u : 0u) << told;
    }
    // The write has steps enough for kills between them all.
    EXPECT_GT(at, 5);
  }
}

// The save replaced during play by a link to another file (beside it or in another folder) or by
// a folder, and the next write killed before each of its steps in turn: where the new progress
// was whole, the next start puts it at the path, keeps what was put there aside as it was, said
// once, and plays it; the link's target is never written; nothing else is left.
TEST_F(SaveTest, AKillDuringAWriteOverALinkOrAFolderPutAtTheSaveLeavesTheNewestProgressAtThePath) {
  const fs::path steps = runtime / "pasos.txt", armed = runtime / "armado";
  const std::string theirs = withCoins(900).text();
  const fs::path aside = file.string() + ".aparte", beside = folder / "otro.json",
                 far = folder / "lejos" / "partida.json";
  struct Case {
    const char* name;
    std::function<void()> put;
    std::function<bool(const fs::path&)> isPut;  // what was put stands there as it was
    std::string started;                         // a start that finds it still at the path
    std::string kept;                            // the line that says it was kept aside, before the path
  };
  const std::string linkLine =
      "el archivo de la partida ahora lleva a otro, que este juego no leyó; el enlace quedó "
      "aparte en: ";
  const auto linkTo = [](const fs::path& target) {
    return [=](const fs::path& at) { return fs::is_symlink(at) && fs::read_symlink(at) == target; };
  };
  const Case cases[] = {
      {"a link to another file beside it", [&] { fs::create_symlink("otro.json", file); }, linkTo("otro.json"),
       "coins 900\n", linkLine},
      {"a link to a file in another folder", [&] { fs::create_symlink(far, file); }, linkTo(far), "coins 900\n",
       linkLine},
      {"a folder", [&] { fs::create_directory(file), spit(file / "adentro.txt", "hola"); },
       [](const fs::path& at) {
         return fs::is_directory(fs::symlink_status(at)) && slurp(at / "adentro.txt") == "hola";
       },
       "unreadable\n", "en el lugar de la partida apareció algo que no es un archivo común; quedó aparte en: "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int at = 1;
    for (bool killed = true; killed; ++at) {
      SCOPED_TRACE(at);
      fs::remove_all(folder);
      fs::create_directories(far.parent_path());
      fs::remove(armed);
      spit(file, withCoins(41).text());
      spit(beside, theirs);
      spit(far, theirs);
      Writer w = startWriter("steps", file, seenSteps(steps, at, armed));
      ASSERT_EQ(writeOne(w), "wrote 42\n");
      fs::remove(file);
      c.put();
      spit(armed, "");
      std::string said;
      const std::string wrote = writeOne(w, &said);
      const auto [rest, status] = finish(w);
      said += rest;
      killed = wrote.empty();
      bool leftWhole = false;
      for (const std::string& name : names())
        leftWhole |= name.starts_with(".partida.json.dovidu-") && slurp(folder / name) == withCoins(43).text();
      const auto [started, code] = runWriter("start", file);
      const std::string told = said + started;
      // The link's targets are never written.
      EXPECT_EQ(slurp(beside), theirs);
      EXPECT_EQ(slurp(far), theirs);
      EXPECT_EQ(names(far.parent_path()), std::vector<std::string>{"partida.json"});
      if (killed && !leftWhole && c.isPut(file)) {
        // Killed before the new progress was whole: what was put there is the save's path still.
        EXPECT_EQ(started, c.started);
        EXPECT_EQ(names(), (std::vector<std::string>{"lejos", "otro.json", "partida.json"}));
        continue;
      }
      ASSERT_EQ(code, 0) << started;
      EXPECT_FALSE(fs::is_symlink(file));
      EXPECT_EQ(slurp(file), withCoins(43).text());
      EXPECT_TRUE(c.isPut(aside));
      EXPECT_EQ(names(), (std::vector<std::string>{"lejos", "otro.json", "partida.json", "partida.json.aparte"}));
      EXPECT_EQ(count(told, c.kept + aside.string()), 1u) << told;
      EXPECT_EQ(count(told, "quedó aparte"), 1u) << told;
      EXPECT_EQ(count(started, "se recuperó la partida que no se terminó de guardar\n"), leftWhole ? 1u : 0u) << told;
      EXPECT_TRUE(started.ends_with("coins 43\n")) << started;
    }
    EXPECT_GT(at, 5);
  }
}

// Two writes killed with their progress whole (two games' leftovers, a start that was itself
// killed): the next start takes the newer, whatever order the folder lists them in, and removes
// the older.
TEST_F(SaveTest, OfTwoUnfinishedWritesTheNewerIsTaken) {
  const auto at = [](const fs::path& path, long seconds) {
    const timespec times[2] = {{seconds, 0}, {seconds, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
  };
  for (const bool newerFirst : {true, false}) {
    SCOPED_TRACE(newerFirst ? "the newer listed first" : "the newer listed last");
    fs::remove_all(folder);
    fs::create_directories(folder);
    const fs::path a = folder / ".partida.json.dovidu-temp-AAAAAA", b = folder / ".partida.json.dovidu-temp-zzzzzz";
    spit(file, withCoins(40).text());
    at(file, 1'000'000);
    spit(a, withCoins(newerFirst ? 42 : 41).text());
    at(a, newerFirst ? 1'000'200 : 1'000'100);
    spit(b, withCoins(newerFirst ? 41 : 42).text());
    at(b, newerFirst ? 1'000'100 : 1'000'200);
    EXPECT_EQ(runWriter("start", file),
              (std::pair<std::string, int>{"se recuperó la partida que no se terminó de guardar\ncoins 42\n", 0}));
    EXPECT_EQ(slurp(file), withCoins(42).text());
    EXPECT_EQ(names(), std::vector<std::string>{"partida.json"});
  }
  // A save newer than the leftover (put back since, or the leftover the old save swapped out by
  // a write killed just after its rename) stays the save.
  const fs::path old = folder / ".partida.json.dovidu-temp-AAAAAA";
  spit(old, withCoins(30).text());
  at(old, 900'000);
  EXPECT_EQ(runWriter("start", file), (std::pair<std::string, int>{"coins 42\n", 0}));
  EXPECT_EQ(names(), std::vector<std::string>{"partida.json"});
}

// Another program's rewrite of the save (a sync tool, an editor renaming its copy in) landing
// before any one step of a write in turn: it is never replaced unkept. It is kept aside byte for
// byte, once and said once, by that write or, where it came after that write was done, by the next.
TEST_F(SaveTest, ARewriteLandingBetweenAnyTwoStepsOfAWriteIsKeptAside) {
  const fs::path steps = runtime / "pasos.txt", armed = runtime / "armado", theirs = runtime / "suya.json";
  const std::string bytes = withCoins(900).text();
  const fs::path aside = file.string() + ".aparte";
  const std::string line =
      "apareció una partida guardada que este juego no leyó al empezar; quedó aparte en: " + aside.string() + "\n";
  // Also onto an empty path (the save removed during play): the rename that puts the new file in
  // never replaces what landed there just before it.
  for (const bool emptied : {false, true}) {
    SCOPED_TRACE(emptied ? "the save removed before the write" : "the save there");
    int at = 1;
    for (bool landed = true; landed; ++at) {
      SCOPED_TRACE(at);
      fs::remove_all(folder);
      fs::create_directories(folder);
      fs::remove(armed);
      spit(file, withCoins(41).text());
      spit(theirs, bytes);
      std::vector<std::string> variables = seenSteps(steps);
      variables.insert(variables.end(),
                       {"DOVIDU_HOOK_ARMED=" + armed.string(), "DOVIDU_HOOK_PUT_AT=" + std::to_string(at),
                        "DOVIDU_HOOK_PUT_FROM=" + theirs.string(), "DOVIDU_HOOK_PUT_TO=" + file.string()});
      Writer w = startWriter("steps", file, variables);
      std::string said;
      ASSERT_EQ(writeOne(w, &said), "wrote 42\n");
      if (emptied) fs::remove(file);
      spit(armed, "");
      ASSERT_EQ(writeOne(w, &said), "wrote 43\n");
      fs::remove(armed);
      landed = !fs::exists(theirs);
      ASSERT_EQ(writeOne(w, &said), "wrote 44\n");
      const auto [rest, status] = finish(w);
      said += rest;
      EXPECT_EQ(status, 0);
      EXPECT_EQ(slurp(file), withCoins(44).text());
      if (!landed) {
        EXPECT_EQ(names(), std::vector<std::string>{"partida.json"});
        EXPECT_EQ(said, "");
        continue;
      }
      EXPECT_EQ(names(), (std::vector<std::string>{"partida.json", "partida.json.aparte"}));
      EXPECT_EQ(slurp(aside), bytes);
      EXPECT_EQ(said, line);
    }
    // The write has steps enough for a rewrite between each two.
    EXPECT_GT(at, emptied ? 2 : 4);
  }
}

}  // namespace
