// What others do to the save and its folder while a game plays it: another save beside it, things
// put at its path, the folder swapped for a link, the same bytes touched or put back, a folder
// that cannot be made again.

#include <sys/stat.h>

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "save/Save.h"
#include "save/SaveLock.h"
#include "tests/save/SaveFiles.h"

namespace {

using namespace savetest;

const std::string refusal = "la partida ya está abierta en otro juego; este no la guardará\n";

std::int64_t coinsIn(const fs::path& save) { return SaveData::fromText(slurp(save)).coins; }

// Two saves in one folder (two children, two users of a shared folder, two saves in /tmp): each
// plays while the other does, and a second start on either is still refused.
TEST_F(SaveTest, TwoSavesInOneFolderPlayAtOnceAndEachIsHeldOnItsOwn) {
  const fs::path a = folder / "a.json", b = folder / "b.json";
  spit(a, withCoins(10).text());
  spit(b, withCoins(20).text());
  Writer first = startWriter("hold", a);
  ASSERT_EQ(lineOf(first), "ready\n");
  EXPECT_EQ(runWriter("add", b), (std::pair<std::string, int>{"", 0}));
  EXPECT_EQ(coinsIn(b), 21);
  Writer second = startWriter("hold", b);
  ASSERT_EQ(lineOf(second), "ready\n");
  EXPECT_EQ(runWriter("add", a), (std::pair<std::string, int>{refusal, 1}));
  EXPECT_EQ(runWriter("add", b), (std::pair<std::string, int>{refusal, 1}));
  // Another user's save in that folder, open to all as /tmp is, plays as well.
  std::vector<std::string> all{"a.json", "b.json"};
  if (const auto who = playerAccount()) {
    fs::permissions(folder, fs::perms(01777));
    const fs::path c = folder / "c.json";
    const auto play = [&] {
      SaveStore theirs(c);
      return theirs.read().coins == 0 && theirs.write(withCoins(5)) ? 0 : 1;
    };
    EXPECT_EXIT(runAs(*who, play), ::testing::ExitedWithCode(0), "");
    EXPECT_EQ(slurp(c), withCoins(5).text());
    all.push_back("c.json");
  }
  EXPECT_EQ(finish(first), (std::pair<std::string, int>{"", 0}));
  EXPECT_EQ(finish(second), (std::pair<std::string, int>{"", 0}));
  EXPECT_EQ(slurp(a), withCoins(12).text());
  EXPECT_EQ(slurp(b), withCoins(23).text());
  EXPECT_EQ(names(), all);
  // Later starts find each game at a socket of its own save, beside it and in the private folder.
  const auto socketsA = SaveLock::sockets(SaveLock::realPath(a)), socketsB = SaveLock::sockets(SaveLock::realPath(b));
  ASSERT_EQ(socketsA.size(), 2u);
  ASSERT_EQ(socketsB.size(), 2u);
  EXPECT_EQ(socketsA[0], folder / ".a.json.dovidu-llamada");
  EXPECT_EQ(socketsB[0], folder / ".b.json.dovidu-llamada");
  EXPECT_NE(socketsA[1], socketsB[1]);
}

// Anything put at the save's path during play that is no save of this game's (a link to a folder,
// to nothing or into itself, a pipe, a folder) is kept aside as it is, never followed nor
// written through, and said for what it is (a link that leads nowhere is no other file); the game's save goes where it
// read it, and the next write says nothing.
TEST_F(SaveTest, AnythingPutAtThePathDuringPlayIsKeptAsideAsItIsAndTheSaveWritten) {
  const fs::path elsewhere = folder / "otra";
  const std::string theirs = withCoins(900).text();
  const std::string linkLine =
      "el archivo de la partida ahora lleva a otro, que este juego no leyó; el enlace quedó aparte en: ";
  const std::string otherLine = "en el lugar de la partida apareció algo que no es un archivo común; quedó aparte en: ";
  struct Case {
    const char* name;
    std::function<void()> put;
    std::string said;                             // the line, before the aside's path
    std::string after;                            // and after it
    std::string words;                            // on screen
    std::function<bool(const fs::path&)> isKept;  // what stands aside is what was put
  };
  const auto linkTo = [](const fs::path& target) {
    return [=](const fs::path& aside) { return fs::is_symlink(aside) && fs::read_symlink(aside) == target; };
  };
  const std::string linkAfter = ", y este guarda su partida donde estaba\n",
                    linkWords = "El archivo de la partida llevaba a otro: quedó aparte",
                    otherWords = "Apareció algo en el lugar de la partida: quedó aparte",
                    brokenLine =
                        "en el lugar de la partida apareció un enlace que no lleva a ningún archivo; el enlace quedó "
                        "aparte en: ",
                    brokenWords = "Apareció un enlace roto en el lugar de la partida: quedó aparte";
  const Case cases[] = {
      {"a link to a folder", [&] { fs::create_directory_symlink(elsewhere, file); }, linkLine, linkAfter, linkWords,
       linkTo(elsewhere)},
      {"a link to nothing", [&] { fs::create_symlink("nada.json", file); }, brokenLine, linkAfter, brokenWords,
       linkTo("nada.json")},
      {"a link into itself", [&] { fs::create_symlink("partida.json", file); }, brokenLine, linkAfter, brokenWords,
       linkTo("partida.json")},
      {"a link to a pipe",
       [&] { mkfifo((elsewhere / "tubo").c_str(), 0644), fs::create_symlink(elsewhere / "tubo", file); }, linkLine,
       linkAfter, linkWords, linkTo(elsewhere / "tubo")},
      {"a pipe", [&] { mkfifo(file.c_str(), 0644); }, otherLine, "\n", otherWords,
       [](const fs::path& aside) { return fs::is_fifo(fs::symlink_status(aside)); }},
      {"a folder", [&] { fs::create_directory(file), spit(file / "adentro.txt", "hola"); }, otherLine, "\n", otherWords,
       [](const fs::path& aside) { return slurp(aside / "adentro.txt") == "hola"; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(folder);
    fs::create_directories(elsewhere);
    spit(elsewhere / "b.json", theirs);
    spit(file, withCoins(42).text());
    use(file);
    ASSERT_EQ(store->read().coins, 42);
    ASSERT_TRUE(store->write(withCoins(47)));
    fs::remove(file);
    c.put();
    ::testing::internal::CaptureStdout();
    const bool written = store->write(withCoins(48));
    const fs::path aside = file.string() + ".aparte";
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), c.said + aside.string() + c.after);
    ASSERT_TRUE(written);
    EXPECT_EQ(store->notices->next(), c.words);
    EXPECT_FALSE(store->notices->next());
    EXPECT_TRUE(c.isKept(aside));
    EXPECT_FALSE(fs::is_symlink(file));
    EXPECT_EQ(slurp(file), withCoins(48).text());
    EXPECT_EQ(names(elsewhere), fs::exists(elsewhere / "tubo") ? (std::vector<std::string>{"b.json", "tubo"})
                                                               : std::vector<std::string>{"b.json"});
    EXPECT_EQ(slurp(elsewhere / "b.json"), theirs);
    ::testing::internal::CaptureStdout();
    ASSERT_TRUE(store->write(withCoins(49)));
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(slurp(file), withCoins(49).text());
    EXPECT_EQ(names(), (std::vector<std::string>{"otra", "partida.json", "partida.json.aparte"}));
  }
}

// The save's folder moved away and a link to another child's folder put in its place during play
// (`mv F F.vieja; ln -s O F`): that folder is never this game's new home. The link is kept aside,
// the folder made again where it was and locked, and the game's whole progress written there; the
// other child's save stays as it was and its folder free for its own game.
TEST_F(SaveTest, TheSavesFolderSwappedForALinkIsMadeAgainWhereItWasAndTheLinksFolderLeftAlone) {
  file = folder / "F" / "partida.json";
  const fs::path theirs = folder / "O" / "partida.json";
  const std::string line =
      "la carpeta de la partida ahora lleva a otra, que este juego no leyó; el enlace quedó "
      "aparte en: " +
      (folder / "F.aparte").string() + ", y la carpeta se hizo de nuevo donde estaba\n";
  for (const bool atAFrame : {true, false}) {
    SCOPED_TRACE(atAFrame ? "seen at a frame" : "seen by the write");
    ASSERT_NO_FATAL_FAILURE(playedBeside(theirs));
    fs::rename(folder / "F", folder / "F.vieja");
    fs::create_directory_symlink("O", folder / "F");
    ::testing::internal::CaptureStdout();
    if (atAFrame) {
      EXPECT_TRUE(store->keepFolder());
    }
    ASSERT_TRUE(store->write(withCoins(48)));
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), line);
    EXPECT_EQ(store->notices->next(), "La carpeta de la partida llevaba a otra: se hizo de nuevo");
    EXPECT_FALSE(store->notices->next());
    EXPECT_EQ(fs::read_symlink(folder / "F.aparte"), "O");
    EXPECT_FALSE(fs::is_symlink(folder / "F"));
    EXPECT_EQ(names(folder / "F"), std::vector<std::string>{"partida.json"});
    EXPECT_EQ(slurp(file), withCoins(48).text());
    EXPECT_EQ(slurp(folder / "F.vieja" / "partida.json"), withCoins(47).text());
    EXPECT_EQ(names(folder / "O"), std::vector<std::string>{"partida.json"});
    EXPECT_EQ(slurp(theirs), withCoins(900).text());
    // The new folder is this game's; the other child's is free.
    EXPECT_EQ(runWriter("add", file), (std::pair<std::string, int>{refusal, 1}));
    EXPECT_EQ(runWriter("add", theirs), (std::pair<std::string, int>{"", 0}));
    EXPECT_EQ(coinsIn(theirs), 901);
  }
}

// The save's folder swapped for a link to another child's folder where the game may not write
// the parent (`mv D D.vieja; ln -s O D` by someone who may): the link cannot be moved aside, and
// that is the folder taken away, never a new home. Nothing is written through it, no lock is taken
// there (the other child's game plays its own save), it is said once in true words and each write
// says it will try again; the last write, as the game ends, goes to the folder the game still
// holds, and says where.
TEST_F(SaveTest, TheSavesFolderSwappedForALinkThatCannotBeMovedAsideIsNeverANewHome) {
  const auto who = playerAccount();
  if (!who) GTEST_SKIP() << "the tests run as root and there is no user nobody to drop root's rights to";
  const fs::path data = folder / "datos", out = runtime / "salida.txt";
  file = data / "Dovidu" / "partida.json";
  const fs::path theirs = folder / "O" / "partida.json", held = data / "Dovidu.vieja" / "partida.json";
  fs::create_directories(file.parent_path());
  fs::create_directories(theirs.parent_path());
  spit(file, withCoins(42).text());
  spit(theirs, withCoins(900).text());
  for (const fs::path& mine : {folder, data, file.parent_path(), file, theirs.parent_path(), theirs, runtime})
    ASSERT_EQ(chown(mine.c_str(), who->pw_uid, who->pw_gid), 0);
  const auto play = [&] {
    if (!std::freopen(out.c_str(), "w", stdout)) return 9;
    SaveStore mine(file);
    if (mine.read().coins != 42 || !mine.write(withCoins(47))) return 1;
    // Swapped by someone who may write the parent; this user may not.
    if (chmod(data.c_str(), 0755) != 0) return 8;
    fs::rename(file.parent_path(), held.parent_path());
    fs::create_directory_symlink("../O", file.parent_path());
    if (chmod(data.c_str(), 0555) != 0) return 8;
    if (mine.keepFolder() || mine.write(withCoins(48)) || mine.write(withCoins(49))) return 2;
    // The other child's own start plays its save: no lock of this game's is there.
    {
      SaveStore other(theirs);
      if (other.claim() != SaveStore::Holder::thisGame) return 3;
    }
    const auto words = mine.writeLast(withCoins(50));
    if (words != "Tu progreso se guardó en " + held.string() +
                     ", que el juego no va a encontrar la próxima vez. Pedile ayuda a un grande.")
      return 4;
    std::fflush(stdout);
    return 0;
  };
  EXPECT_EXIT(runAs(*who, play), ::testing::ExitedWithCode(0), "");
  chmod(data.c_str(), 0755);
  const std::string retry =
      "no se pudo guardar la partida: la carpeta de la partida ahora lleva a otra; se intentará de nuevo en el "
      "próximo guardado\n";
  EXPECT_EQ(slurp(out),
            "la carpeta de la partida ahora lleva a otra, que este juego no leyó, y no se pudo poner aparte (permiso "
            "denegado); este juego no guarda ahí\n" +
                retry + retry +
                "la partida se guardó en su carpeta de antes, que ya no está en el camino a la partida: " +
                held.string() + "\n");
  EXPECT_EQ(fs::read_symlink(file.parent_path()), "../O");
  EXPECT_EQ(names(theirs.parent_path()), std::vector<std::string>{"partida.json"});
  EXPECT_EQ(slurp(theirs), withCoins(900).text());
  EXPECT_EQ(names(held.parent_path()), std::vector<std::string>{"partida.json"});
  EXPECT_EQ(slurp(held), withCoins(50).text());
  EXPECT_EQ(names(data), (std::vector<std::string>{"Dovidu", "Dovidu.vieja"}));
}

// A folder higher up the save's path swapped for a link (`mv P P.vieja; ln -s O P`) leads other
// programs' folders elsewhere too: it is left as it is, nothing is written through it, and each
// write says why and that it will try again, until the path leads back. The last write, as the
// game ends, puts the progress in the folder the game still holds and says exactly where.
TEST_F(SaveTest, AFolderHigherUpSwappedForALinkIsLeftAloneAndNotWrittenThrough) {
  file = folder / "P" / "F" / "partida.json";
  const fs::path theirs = folder / "O" / "F" / "partida.json", held = folder / "P.vieja" / "F" / "partida.json";
  const std::string line =
      "no se pudo guardar la partida: una carpeta del camino a la partida ahora lleva a otra; se intentará de nuevo "
      "en el próximo guardado\n";
  const std::string words = "No puedo guardar tu progreso: la carpeta " + file.parent_path().string() +
                            " ahora lleva a otra. Lo intento de nuevo en cada guardado. Pedile ayuda a un grande.";
  for (const bool atTheEnd : {false, true}) {
    SCOPED_TRACE(atTheEnd ? "the game ends" : "the path leads back");
    ASSERT_NO_FATAL_FAILURE(playedBeside(theirs));
    fs::rename(folder / "P", folder / "P.vieja");
    fs::create_directory_symlink("O", folder / "P");
    ::testing::internal::CaptureStdout();
    EXPECT_FALSE(store->keepFolder());
    EXPECT_FALSE(store->write(withCoins(48)));
    EXPECT_FALSE(store->write(withCoins(49)));
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), line + line);
    EXPECT_EQ(store->notices->next(), words);
    EXPECT_EQ(fs::read_symlink(folder / "P"), "O");
    EXPECT_EQ(names(folder / "O" / "F"), std::vector<std::string>{"partida.json"});
    EXPECT_EQ(slurp(theirs), withCoins(900).text());
    EXPECT_EQ(slurp(held), withCoins(47).text());
    if (atTheEnd) {
      ::testing::internal::CaptureStdout();
      const auto last = store->writeLast(withCoins(50));
      EXPECT_EQ(::testing::internal::GetCapturedStdout(),
                "la partida se guardó en su carpeta de antes, que ya no está en el camino a la partida: " +
                    held.string() + "\n");
      EXPECT_EQ(last, "Tu progreso se guardó en " + held.string() +
                          ", que el juego no va a encontrar la próxima vez. Pedile ayuda a un grande.");
      EXPECT_EQ(slurp(held), withCoins(50).text());
      EXPECT_EQ(names(held.parent_path()), std::vector<std::string>{"partida.json"});
      EXPECT_EQ(names(folder / "O" / "F"), std::vector<std::string>{"partida.json"});
      EXPECT_EQ(slurp(theirs), withCoins(900).text());
      // The next start, with the path as it is, finds the other folder's save and leaves this one.
      store.reset();
      EXPECT_EQ(runWriter("start", file), (std::pair<std::string, int>{"coins 900\n", 0}));
      EXPECT_EQ(slurp(held), withCoins(50).text());
      continue;
    }
    // The folder put back where it was: the game writes there again and says so.
    fs::remove(folder / "P");
    fs::rename(folder / "P.vieja", folder / "P");
    ::testing::internal::CaptureStdout();
    ASSERT_TRUE(store->write(withCoins(51)));
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "la partida se guardó\n");
    EXPECT_EQ(slurp(file), withCoins(51).text());
    EXPECT_EQ(slurp(theirs), withCoins(900).text());
  }
}

// The game's own bytes found at the path again, however they came there (the file touched, a copy
// of it put back by a sync tool, the same bytes written over it in place), are its own save: the
// next write replaces them without a word and keeps nothing aside.
TEST_F(SaveTest, TheSameBytesTouchedOrPutBackAreTheGamesOwn) {
  const std::pair<const char*, std::function<void(const std::string& bytes)>> cases[] = {
      {"touched",
       [&](const std::string&) {
         const timespec now[2] = {{0, UTIME_NOW}, {0, UTIME_NOW}};
         utimensat(AT_FDCWD, file.c_str(), now, 0);
       }},
      {"a copy put back",
       [&](const std::string& bytes) { spit(folder / "copia", bytes), fs::rename(folder / "copia", file); }},
      {"written over in place", [&](const std::string& bytes) { spit(file, bytes); }},
  };
  for (const auto& [name, change] : cases) {
    SCOPED_TRACE(name);
    fs::remove_all(folder);
    fs::create_directories(folder);
    spit(file, withCoins(42).text());
    use(file);
    ASSERT_EQ(store->read().coins, 42);
    ASSERT_TRUE(store->write(withCoins(47)));
    change(withCoins(47).text());
    ::testing::internal::CaptureStdout();
    ASSERT_TRUE(store->write(withCoins(48)));
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
    EXPECT_FALSE(store->notices->next());
    EXPECT_EQ(slurp(file), withCoins(48).text());
    EXPECT_EQ(names(), std::vector<std::string>{"partida.json"});
  }
}

// Another save that keeps coming back at the path (a sync tool putting its version back) is kept
// aside once: a copy kept already, by this version or as an earlier one named every file it kept,
// is not made again; another version of it is kept beside the first.
TEST_F(SaveTest, AStrangerThatComesBackIsKeptAsideOnce) {
  const std::string theirs = withCoins(900).text(), later = withCoins(901).text();
  const std::string line = "apareció una partida guardada que este juego no leyó al empezar; quedó aparte en: ";
  for (const std::string kept : {"partida.json.aparte", "partida.json.dañada"}) {
    SCOPED_TRACE(kept);
    fs::remove_all(folder);
    fs::create_directories(folder);
    spit(file, withCoins(42).text());
    spit(folder / kept, theirs);
    use(file);
    ASSERT_EQ(store->read().coins, 42);
    for (const std::int64_t coins : {47, 48}) {
      spit(file, theirs);
      ::testing::internal::CaptureStdout();
      ASSERT_TRUE(store->write(withCoins(coins)));
      EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
    }
    EXPECT_EQ(names(), (std::vector<std::string>{"partida.json", kept}));
    EXPECT_EQ(slurp(folder / kept), theirs);
    spit(file, later);
    ::testing::internal::CaptureStdout();
    ASSERT_TRUE(store->write(withCoins(49)));
    const fs::path aside = folder / (kept == "partida.json.aparte" ? "partida.json.aparte.2" : "partida.json.aparte");
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), line + aside.string() + "\n");
    EXPECT_EQ(slurp(aside), later);
    EXPECT_EQ(slurp(folder / kept), theirs);
    EXPECT_EQ(slurp(file), withCoins(49).text());
    std::vector<std::string> all{"partida.json", kept, aside.filename().string()};
    std::sort(all.begin(), all.end());
    EXPECT_EQ(names(), all);
  }
}

// The save's folder removed during play where its parent may not be written: what is said names
// the permission, at the frame that finds it gone and at the write, never a missing folder.
TEST_F(SaveTest, AFolderThatCannotBeMadeAgainSaysWhy) {
  const auto who = playerAccount();
  if (!who) GTEST_SKIP() << "the tests run as root and there is no user nobody to drop root's rights to";
  const fs::path out = runtime / "salida.txt";
  file = folder / "Dovidu" / "partida.json";
  fs::create_directories(file.parent_path());
  spit(file, withCoins(4).text());
  for (const fs::path& mine : {folder, file.parent_path(), runtime, file})
    ASSERT_EQ(chown(mine.c_str(), who->pw_uid, who->pw_gid), 0);
  auto play = [&] {
    if (!std::freopen(out.c_str(), "w", stdout)) return 9;
    SaveStore mine(file);
    if (mine.read().coins != 4 || !mine.write(withCoins(5))) return 1;
    fs::remove_all(file.parent_path());
    if (chmod(folder.c_str(), 0500) != 0) return 8;
    if (mine.keepFolder() || mine.write(withCoins(6))) return 2;
    std::fflush(stdout);
    return 0;
  };
  EXPECT_EXIT(runAs(*who, play), ::testing::ExitedWithCode(0), "");
  EXPECT_EQ(slurp(out),
            "no se pudo reservar la partida para este juego (permiso denegado); no la guardará hasta que se pueda, y "
            "lo intentará de nuevo en cada guardado\nno se pudo guardar la partida: permiso denegado\n");
  EXPECT_EQ(names(), std::vector<std::string>{});
}

}  // namespace
