/*
 * Drives the voice player through its index parser, folder search, priorities, cooldowns, envelope
 * level and clip loading. Most tests write an index into a temporary folder, build a Voice over it
 * and step time by hand with update; there the player is muted, so the index alone decides the
 * timing. Every test shares one Audio engine, which is why the fixture resets the music level and
 * the voice player first. The loading tests unmute the player and block its load queue behind a
 * gate, which fixes the order between a load and whatever overtakes it. The last test scans the
 * game's sources for the lines they ask for and checks them against the recorded folder.
 */
#include "sound/Voice.h"
#include "tests/sound/TestAudio.h"

#include "base/RawEnum.h"
#include "base/Weapon.h"
#include "base/WorldID.h"
#include "engine/audio/ClipDecoder.h"
#include "tests/sound/AskedLines.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <map>
#include <set>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;
using Prio = Voice::Prio;

namespace {

Audio& sound() { return testAudio(); }

// A voice folder in a fresh temporary directory.
class Folder {
public:
  // The random suffix keeps test processes that run side by side out of each other's files.
  Folder() : path(fs::temp_directory_path() / ("voz-" + std::to_string(std::random_device{}()))) {
    fs::create_directories(path);
  }
  ~Folder() { fs::remove_all(path); }
  // The stream is a temporary, so the file is flushed and closed when the statement ends, before a
  // Voice reads it.
  void index(const std::string& text) const { std::ofstream(path / "indice.txt", std::ios::binary) << text; }
  // A 16-bit mono WAV tone; the reader goes by content, not by the ".m4a" name.
  void clip(const std::string& id, double seconds) const {
    const int rate = 22050;
    // Fractions of a frame are cut off: 0.25 s at 22050 gives 5512 frames, not 5512.5.
    const auto frames = static_cast<std::uint32_t>(seconds * rate);
    std::ofstream out(path / (id + ".m4a"), std::ios::binary);
    // These write the number's bytes as they lie in memory, which matches WAV's little-endian
    // fields on a little-endian machine.
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out << "RIFF";
    // The RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 24 for the format chunk and 8
    // for the data chunk's header make 36, plus 2 bytes a frame. Half a second has 11025 frames,
    // so 22086.
    u32(36 + frames * 2);
    out << "WAVEfmt ";
    // In order: chunk size, PCM, one channel, frames a second, bytes a second, bytes a frame, bits
    // a sample. The last three have to agree with 16-bit mono.
    u32(16), u16(1), u16(1), u32(rate), u32(rate * 2), u16(2), u16(16);
    out << "data";
    u32(frames * 2);
    for (std::uint32_t i = 0; i < frames; ++i)
      u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(8000.0 * std::sin(i * 0.05))));
  }
  fs::path path;
};

// An index line: id, duration, envelope.
std::string row(const std::string& id, const std::string& duration = "1", const std::string& env = "9999") {
  // The duration is passed as text so that a test can write one that does not parse, such as
  // "1,5".
  return id + "\t" + duration + "\t" + env + "\n";
}

class VoiceTest : public ::testing::Test {
protected:
  void SetUp() override {
    // A speaking line lowers this level on the shared engine, so a test that ended in mid-line
    // would leave it low for the next one.
    sound().musicLevel = 1.0f;
    sound().voice.stop();
  }
  // A muted player (no clip is read) over an index of the given lines.
  std::unique_ptr<Voice> voice(const std::string& index, bool mute = true) {
    // The index has to be on disk before the Voice is built, because the constructor reads it.
    folder.index(index);
    auto v = std::make_unique<Voice>(folder.path, sound());
    v->muted = mute;
    return v;
  }
  // Time is rounded up to whole steps: 0.6 s at the default step takes 10 updates, 0.625 s. The
  // default is a power of two, so its sums are exact in a float and tests may compare times for
  // equality.
  static void run(Voice& v, float seconds, float dt = 0.0625f) {
    for (float t = 0.0f; t < seconds; t += dt) v.update(dt);
  }
  // Silence reads as an empty string, so a test can compare without first checking that a line is
  // speaking.
  static std::string speaking(const Voice& v) { return v.current() ? v.current()->id : ""; }
  static std::vector<std::string> waiting(const Voice& v) {
    std::vector<std::string> ids;
    for (const auto& q : v.waiting()) ids.push_back(q.id);
    return ids;
  }
  // The fixture outlives the test body's locals, so a Voice made in a test is gone before its
  // files are removed.
  Folder folder;
};

TEST_F(VoiceTest, IndexLinesParseOrAreSkipped) {
  // Dropped are b (decimal comma), c (two fields only), the blank line and h (no number). An empty
  // third field is allowed, as in d, and a leading blank stays part of the id, as in " f".
  const auto lines = Voice::parseIndex(row("a", "1.5", "0369") + row("b", "1,5") + "c\t1.5\n" + row("d", "2", "") +
                                           "\n" + row("e", "1", "0x9\t5") + row(" f", "0.5", "1") + row("g", "1", "1") +
                                           row("g", "3", "99") + row("h", "abc"),
                                       "/voz");
  std::set<std::string> ids;
  for (const auto& [id, line] : lines) ids.insert(id);
  EXPECT_EQ(ids, (std::set<std::string>{"a", "d", "e", " f", "g"}));
  const auto& a = lines.at("a");
  EXPECT_EQ(a.duration, 1.5f);
  ASSERT_EQ(a.env.size(), 4u);
  // Each digit is a ninth of full level, so "0369" reads as 0, 3/9, 6/9 and 1.
  EXPECT_FLOAT_EQ(a.env[1], 1.0f / 3.0f);
  EXPECT_FLOAT_EQ(a.env[2], 2.0f / 3.0f);
  EXPECT_EQ(a.env[0], 0.0f);
  EXPECT_EQ(a.env[3], 1.0f);
  EXPECT_EQ(a.file, fs::path("/voz/a.m4a"));
  EXPECT_TRUE(lines.at("d").env.empty());
  EXPECT_EQ(lines.at("e").env, (std::vector<float>{0.0f, 1.0f}));  // non-digits and fields past the third ignored
  EXPECT_EQ(lines.at("g").duration, 3.0f);                         // the later line wins
}

TEST_F(VoiceTest, IdsThatCouldReachOutsideTheFolderAreRefused) {
  // A slash or two dots in a row refuse an id, even in the middle of a name as in "bien..x".
  // Single dots have to pass, since they part a family from its member.
  const auto lines = Voice::parseIndex(row("../../etc/passwd", "1", "1") + row("/tmp/x", "1", "1") +
                                           row("a/b", "1", "1") + row("bien..x", "1", "1") + row("..", "1", "1") +
                                           row("tuto.caminar", "1", "1") + row("bien.1", "1", "1"),
                                       "/voz");
  std::set<std::string> ids;
  for (const auto& [id, line] : lines) ids.insert(id);
  EXPECT_EQ(ids, (std::set<std::string>{"tuto.caminar", "bien.1"}));
  EXPECT_EQ(lines.at("tuto.caminar").file, fs::path("/voz/tuto.caminar.m4a"));
}

// An index that is no file of a readable size gives no lines, and is never read whole: a sparse
// one of 3 GB took 6 GB of memory. One of the largest size still reads.
TEST_F(VoiceTest, AnIndexIsReadOnlyAsARegularFileWithinItsSize) {
  // Both size cases pad this one good line with newlines, which the parser skips. The file's size
  // is then all that differs between them, and a read index holds exactly one line.
  const std::string line = row("a");
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> make;
    bool read;
  };
  const std::vector<Case> cases{
      {"sparse, 3 GB",
       [](const fs::path& f) {
         std::ofstream(f) << "";
         fs::resize_file(f, 3ull << 30);
       },
       false},
      {"one byte too large",
       [&](const fs::path& f) {
         std::ofstream(f, std::ios::binary) << line << std::string(Voice::largestIndex - line.size() + 1, '\n');
       },
       false},
      {"the largest",
       [&](const fs::path& f) {
         std::ofstream(f, std::ios::binary) << line << std::string(Voice::largestIndex - line.size(), '\n');
       },
       true},
      {"a pipe", [](const fs::path& f) { ASSERT_EQ(mkfifo(f.c_str(), 0600), 0); }, false},
      {"a folder", [](const fs::path& f) { fs::create_directory(f); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path index = folder.path / "indice.txt";
    // The case before may have left a file, a pipe or a folder here, and mkfifo fails on a path
    // that exists. For the pipe nobody writes, so a blocking open for reading would hang the test.
    fs::remove_all(index);
    c.make(index);
    const Voice v(folder.path, sound());
    EXPECT_EQ(v.index().size(), c.read ? 1u : 0u);
  }
}

// A duration past what a clip can sound kept the guide speaking, every later line waiting, for
// the rest of the game; it ends with the longest clip.
TEST_F(VoiceTest, ALineLastsNoLongerThanAClipIsRead) {
  // Only the upper end is limited: 60.5 comes down to the longest clip, while 59.5 and even -1
  // stay as written.
  const auto lines = Voice::parseIndex(row("a", "3e38") + row("b", "60.5") + row("c", "59.5") + row("d", "-1"), "/voz");
  EXPECT_EQ(lines.at("a").duration, eng::longestClip);
  EXPECT_EQ(lines.at("b").duration, eng::longestClip);
  EXPECT_EQ(lines.at("c").duration, 59.5f);
  EXPECT_EQ(lines.at("d").duration, -1.0f);

  auto v = voice(row("a", "3e38") + row("b"));
  ASSERT_TRUE(v->say("a", Prio::normal, 0.0f));
  EXPECT_TRUE(v->say("b", Prio::high, 0.0f));
  // One second short of the limit a still speaks. The next 1.5 s pass its end and the pause after
  // it, and b, one second long, is then under way.
  run(*v, eng::longestClip - 1.0f, 0.25f);
  EXPECT_EQ(speaking(*v), "a");
  run(*v, 1.5f, 0.25f);
  EXPECT_EQ(speaking(*v), "b");
}

TEST_F(VoiceTest, EmptyEnvelopeKeepsTheLevelAtZero) {
  auto v = voice(row("a", "2", ""));
  ASSERT_TRUE(v->say("a", Prio::normal, 0.0f));
  // Twenty updates of 0.05 s cover the first half of the two-second line, so the level is checked
  // while it still speaks.
  for (int i = 0; i < 20; ++i) {
    v->update(0.05f);
    EXPECT_EQ(v->level(), 0.0f);
  }
}

TEST_F(VoiceTest, LevelFollowsTheEnvelope) {
  // The first check falls among the nines and the second, 0.7 s later, among the zeros, so the
  // level has to go both up and down.
  auto v = voice(row("a", "2", "99999999999999990000000000000000"));
  v->say("a", Prio::normal, 0.0f);
  run(*v, 0.5f, 0.05f);
  EXPECT_GT(v->level(), 0.9f);
  run(*v, 0.7f, 0.05f);
  EXPECT_LT(v->level(), 0.05f);
}

TEST_F(VoiceTest, ButtonFamilyVariants) {
  struct Case {
    std::string index;
    Voice::Style style;
    std::string expected;
  };
  // A style's own variant comes before the plain line, and another controller's variant is not
  // used in its place: ps gets "x", not "x@xbox". A lone "@teclado" line serves every style, and
  // "x.y" does not answer for "x".
  const std::vector<Case> cases{
      {row("x") + row("x@xbox"), Voice::Style::xbox, "x@xbox"}, {row("x") + row("x@xbox"), Voice::Style::ps, "x"},
      {row("x@teclado"), Voice::Style::ps, "x@teclado"},        {row("x@teclado"), Voice::Style::xbox, "x@teclado"},
      {row("x@teclado"), Voice::Style::teclado, "x@teclado"},   {row("x.y"), Voice::Style::ps, ""},
  };
  for (const auto& c : cases) {
    auto v = voice(c.index);
    v->style = c.style;
    // A line that is not found becomes an empty string, which is how the table writes that
    // outcome.
    EXPECT_EQ(v->resolve("x", true).value_or(""), c.expected) << c.index << rawValue(c.style);
  }
}

TEST_F(VoiceTest, FamiliesNeverRepeatAPickAndSkipVariants) {
  // Only the first two lines belong to the family as picks: "bien.3@ps" is a variant, and
  // "bienvenido" begins with the same letters but lacks the dot.
  auto v = voice(row("bien.1") + row("bien.2") + row("bien.3@ps") + row("bienvenido") + row("uno.a"));
  EXPECT_EQ(v->resolve("bien.*", false), "bien.1");
  std::string last = *v->resolve("bien.*", true);
  // Independent random picks between two members would get through twenty rounds without a repeat
  // about once in a million runs.
  for (int i = 0; i < 20; ++i) {
    const std::string next = *v->resolve("bien.*", true);
    EXPECT_TRUE(next == "bien.1" || next == "bien.2") << next;
    EXPECT_NE(next, last);
    last = next;
  }
  // A family of one has to repeat itself; the rule against repeats must not leave it without an
  // answer.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(v->resolve("uno.*", true), "uno.a");
  EXPECT_EQ(v->resolve("nada.*", true), std::nullopt);
  // The family's id, not its member, is what plays and cools down.
  ASSERT_TRUE(v->say("bien.*", Prio::normal, 0.0f));
  EXPECT_EQ(speaking(*v), "bien.*");
}

TEST_F(VoiceTest, PrioritiesAndTheQueueOfThree) {
  auto v = voice(row("p", "10") + row("n") + row("h1") + row("h2") + row("h3") + row("s1") + row("s2") + row("s3") +
                 row("s4"));
  // Nothing calls update in this test, so p speaks throughout and only priorities and the queue
  // decide each answer. A normal line is refused while another speaks; a high one waits its turn,
  // even behind mere chatter.
  ASSERT_TRUE(v->say("p", Prio::chatter, 0.0f));
  EXPECT_FALSE(v->say("n", Prio::normal, 0.0f));
  EXPECT_TRUE(v->say("h1", Prio::high, 0.0f));
  EXPECT_TRUE(v->say("h2", Prio::high, 0.0f));
  EXPECT_TRUE(v->say("h3", Prio::high, 0.0f));
  EXPECT_FALSE(v->say("h1", Prio::story, 0.0f));  // already waiting
  EXPECT_FALSE(v->say("p", Prio::story, 0.0f));   // already speaking
  // The first story line clears out all three waiting high lines, not just one to make room. Story
  // lines do not push each other out, so the fourth finds the queue full and is refused.
  EXPECT_TRUE(v->say("s1", Prio::story, 0.0f));
  EXPECT_EQ(waiting(*v), (std::vector<std::string>{"s1"}));
  EXPECT_TRUE(v->say("s2", Prio::story, 0.0f));
  EXPECT_TRUE(v->say("s3", Prio::story, 0.0f));
  EXPECT_FALSE(v->say("s4", Prio::story, 0.0f));
  EXPECT_EQ(waiting(*v), (std::vector<std::string>{"s1", "s2", "s3"}));
  EXPECT_FALSE(v->idle());
}

TEST_F(VoiceTest, QueuedLinesFollowAfterThePause) {
  auto v = voice(row("a", "1") + row("b", "1") + row("c", "1"));
  v->say("a", Prio::high, 0.0f);
  v->say("b", Prio::high, 0.0f);
  float t = 0.0f;
  while (v->current()) v->update(0.0625f), t += 0.0625f;
  // Sixteen steps of 0.0625 add up to exactly one second, so equality is fair here.
  EXPECT_EQ(t, 1.0f);
  float paused = 0.0f;
  while (!v->current()) v->update(0.0625f), paused += 0.0625f;
  EXPECT_EQ(speaking(*v), "b");
  // The next line starts on the first step at or past the pause, hence less than one step late.
  EXPECT_GE(paused, Voice::pause);
  EXPECT_LT(paused, Voice::pause + 0.0625f);
  // This ends b exactly, so the pause after it has only begun when c is asked for.
  run(*v, 1.0f);
  EXPECT_FALSE(v->current());
  // Asked for directly, a line does not wait out the pause.
  EXPECT_TRUE(v->say("c", Prio::chatter, 0.0f));
  EXPECT_EQ(speaking(*v), "c");
  run(*v, 2.0f);
  EXPECT_TRUE(v->idle());
}

TEST_F(VoiceTest, CooldownCountsFromTheLastStart) {
  auto v = voice(row("a", "1"));
  ASSERT_TRUE(v->say("a", Prio::normal, 30.0f));
  // The line itself ended after one second, so the refusal comes from the cooldown. The checks at
  // about 29.9 s and 30.1 s straddle the limit; counted from the line's end it would last until 31
  // s. They also show that a refused request does not start the count again.
  run(*v, 29.9f, 0.1f);
  EXPECT_FALSE(v->say("a", Prio::normal, 30.0f));
  run(*v, 0.2f, 0.1f);
  EXPECT_TRUE(v->say("a", Prio::normal, 30.0f));
  run(*v, 2.0f, 0.1f);
  // The cooldown belongs to the request, not to the line: two seconds after the last start, a
  // request with none goes through.
  EXPECT_TRUE(v->say("a", Prio::normal, 0.0f));
}

TEST_F(VoiceTest, MissingLinesAreReportedOncePerId) {
  auto v = voice(row("a"));
  testing::internal::CaptureStdout();
  EXPECT_FALSE(v->say("nada", Prio::story, 0.0f));
  EXPECT_FALSE(v->say("nada", Prio::story, 0.0f));
  EXPECT_FALSE(v->say("otra.*", Prio::story, 0.0f));
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "voz: falta la frase nada\nvoz: falta la frase otra.*\n");
  // The attempt starts the cooldown too.
  run(*v, 5.0f);
  EXPECT_FALSE(v->say("nada", Prio::story, 10.0f));
}

TEST_F(VoiceTest, NoFolderLeavesTheGuideSilent) {
  testing::internal::CaptureStdout();
  // The Voice is built while output is captured, because the constructor itself reports the absent
  // folder.
  Voice v(std::nullopt, sound());
  EXPECT_FALSE(v.say("tuto.caminar", Prio::story, 0.0f));
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "voz: no encontré Voz/audio; Rozi va a estar callada\nvoz: falta la frase tuto.caminar\n");
  EXPECT_TRUE(v.index().empty());
  EXPECT_TRUE(v.idle());
}

TEST_F(VoiceTest, MusicDucksWhileALineSpeaks) {
  auto v = voice(row("a", "2"));
  v->say("a", Prio::normal, 0.0f);
  run(*v, 1.5f);
  // The level glides rather than jumps, so it is checked after 1.5 s of the line and only to
  // within a hundredth.
  EXPECT_NEAR(sound().musicLevel, 0.35f, 0.01f);
  // The lowered level has to reach the music player's own volume, not just the field.
  EXPECT_FLOAT_EQ(sound().music.volume(), sound().musicLevel * 0.3f);
  // The line ends half a second into this run, which leaves about 2.5 s for the music to come
  // back.
  run(*v, 3.0f);
  EXPECT_NEAR(sound().musicLevel, 1.0f, 0.01f);
}

TEST_F(VoiceTest, FolderSearchClimbsFiveFoldersAboveTheProgram) {
  fs::create_directories(folder.path / "Voz" / "audio");
  std::ofstream(folder.path / "Voz" / "audio" / "indice.txt") << row("x");
  auto program = [&](const fs::path& dir) {
    fs::create_directories(dir);
    std::ofstream(dir / "juego") << "";
    return dir / "juego";
  };
  // From folder 5 the climb goes through 4, 3, 2 and 1 to the temporary folder, the fifth step,
  // where Voz lies. From folder 6 that would be a sixth step, so nothing is found.
  const fs::path near = program(folder.path / "1" / "2" / "3" / "4" / "5");
  const fs::path far = program(folder.path / "1" / "2" / "3" / "4" / "5" / "6");
  EXPECT_EQ(Voice::findDirectory(near.string()), folder.path / "Voz" / "audio");
  EXPECT_EQ(Voice::findDirectory(far.string()), std::nullopt);
  // A link to the program searches from where the program really is.
  fs::create_directories(folder.path / "1" / "2" / "3" / "4" / "5" / "6" / "7" / "8");
  const fs::path link = folder.path / "1" / "2" / "3" / "4" / "5" / "6" / "7" / "8" / "enlace";
  // The link lies eight folders deep, out of reach of a climb from its own place, so only
  // following it to the program finds the voice.
  fs::create_symlink(near, link);
  EXPECT_EQ(Voice::findDirectory(link.string()), folder.path / "Voz" / "audio");
}

TEST_F(VoiceTest, AnInstalledVoiceFolderComesBeforeTheBuildFolder) {
  const fs::path bin = folder.path / "usr" / "bin";
  fs::create_directories(bin / "Voz" / "audio");
  std::ofstream(bin / "juego") << "";
  std::ofstream(bin / "Voz" / "audio" / "indice.txt") << row("x");
  // An installed voice is looked for from the program's bin folder over to share beside it, and
  // its index lies directly in Voz, with no audio folder between.
  const fs::path installed = folder.path / "usr" / "share" / "dovidu" / "Voz";
  fs::create_directories(installed);
  std::ofstream(installed / "indice.txt") << row("x");
  EXPECT_EQ(Voice::findDirectory(bin / "juego"), installed);
  // Without its index the installed folder does not count.
  fs::remove(installed / "indice.txt");
  EXPECT_EQ(Voice::findDirectory(bin / "juego"), bin / "Voz" / "audio");
}

class VoiceLoadTest : public VoiceTest {
protected:
  void SetUp() override {
    VoiceTest::SetUp();
    // These tests look at clips scheduled on the player, so they need an open device. A fatal
    // failure in SetUp keeps the test body from running.
    ASSERT_TRUE(sound().running());
  }
  // Holds the loader until release() so a load can be overtaken.
  void hold(Voice& v) {
    // Loads asked for later wait behind this job. The future is shared because a plain one cannot
    // be copied, and a lambda holding it could not be either. A promise gives out its future once,
    // so a test may hold only once.
    v.loadQueue().async([f = gate.get_future().share()] { f.wait(); });
  }
  void release(Voice& v) {
    // The gate has to open before the drain, which would otherwise wait for the held job. Tests
    // look at the player right after this returns, so they rely on the drain to see the loads
    // through.
    gate.set_value();
    v.loadQueue().drain();
  }
  std::promise<void> gate;
};

TEST_F(VoiceLoadTest, AClipPlaysOnTheVoicePlayer) {
  folder.clip("a", 0.5);
  auto v = voice(row("a"), false);
  hold(*v);
  v->say("a", Prio::normal, 0.0f);
  release(*v);
  EXPECT_TRUE(sound().voice.scheduled());
  EXPECT_TRUE(sound().voice.playing());
}

TEST_F(VoiceLoadTest, AStopDropsTheClipStillLoading) {
  folder.clip("a", 0.5);
  auto v = voice(row("a"), false);
  hold(*v);
  v->say("a", Prio::normal, 0.0f);
  // The clip's load is still behind the gate here; it finishes only in release, after the stop,
  // and its result must not reach the player.
  v->stop();
  release(*v);
  EXPECT_FALSE(sound().voice.scheduled());
  EXPECT_TRUE(v->idle());
}

TEST_F(VoiceLoadTest, OnlyTheNewestOfQuickLinesIsHeard) {
  folder.clip("a", 0.5);
  folder.clip("b", 0.25);
  // The index gives a only 0.1 s though its clip lasts 0.5 s. Its timeline is therefore over
  // within the 0.6 s run while its load is still held, and b can start at once instead of being
  // refused.
  auto v = voice(row("a", "0.1") + row("b"), false);
  hold(*v);
  v->say("a", Prio::normal, 0.0f);
  run(*v, 0.6f);
  v->say("b", Prio::normal, 0.0f);
  release(*v);
  const auto heard = sound().voice.scheduled();
  ASSERT_TRUE(heard);
  // b is the shorter clip.
  EXPECT_LT(heard.frames(), static_cast<std::size_t>(0.3 * sound().deviceFormat().rate));
}

TEST_F(VoiceLoadTest, AnUnreadableClipStillRunsItsTimeline) {
  std::ofstream(folder.path / "a.m4a") << "no es audio";
  auto v = voice(row("a", "1", "9999999999"), false);
  testing::internal::CaptureStdout();
  v->say("a", Prio::normal, 0.0f);
  // The load runs on the queue, so it has to be drained before the captured output is complete.
  v->loadQueue().drain();
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "voz: no pude leer a.m4a\n");
  // The level and the lowered music follow the index, not the sound, so both still work without a
  // readable clip.
  run(*v, 0.4f);
  EXPECT_GT(v->level(), 0.5f);
  EXPECT_LT(sound().musicLevel, 0.5f);
  // Together with the 0.4 s before, this passes the end of the one-second line.
  run(*v, 0.7f);
  EXPECT_TRUE(v->idle());
}

// A clip that is a pipe nobody writes to blocks its read, as a stalled disk would: the end of the
// game (the voice going) waits for it no longer than the read limit.
TEST_F(VoiceLoadTest, TheEndDoesNotWaitForAClipReadThatBlocks) {
  const fs::path pipe = folder.path / "a.m4a";
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  auto v = voice(row("a"), false);
  v->say("a", Prio::normal, 0.0f);
  // A writer opens without blocking once the reader has the pipe open; it stays open and
  // silent, so the read blocks.
  int writer = -1;
  // Until the loader opens the pipe for reading, a non-blocking open for writing fails. Trying
  // every 10 ms, 6000 times, gives the loader about a minute.
  for (int i = 0; i < 6000 && writer < 0; ++i) {
    writer = open(pipe.c_str(), O_WRONLY | O_NONBLOCK);
    if (writer < 0) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ASSERT_GE(writer, 0);
  // The voice is destroyed on another thread so that this one can time it and, if need be, free
  // the blocked read.
  auto ended = std::async(std::launch::async, [&v] { v.reset(); });
  const bool endedInTime = ended.wait_for(std::chrono::seconds(60)) == std::future_status::ready;
  close(writer);  // the read sees the pipe's end, so a voice still waiting goes too
  ended.wait();
  EXPECT_TRUE(endedInTime);
}

TEST_F(VoiceLoadTest, MutedLinesReadNoClip) {
  auto v = voice(row("a", "1", "9999999999"), true);
  testing::internal::CaptureStdout();
  v->say("a", Prio::normal, 0.0f);  // the clip does not even exist
  // Had the muted line queued a read of its absent clip, draining would bring out the "no pude
  // leer" message; the empty output shows that it did not.
  v->loadQueue().drain();
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_FALSE(sound().voice.scheduled());
  run(*v, 0.4f);
  EXPECT_GT(v->level(), 0.5f);
}

}  // namespace

namespace {

// The keys that run-time families of lines are completed with ("mundo." + a world's raw value).
// A family the sources build and this table does not know fails the test until it is added here.
std::map<std::string, std::vector<std::string>> familyKeys(const AskedLines& asked) {
  std::vector<std::string> weapons, worlds;
  for (Weapon w : allCases<Weapon>) weapons.emplace_back(rawValue(w));
  // The hub is left out, so no "mundo." line is asked of the recordings for it.
  for (WorldID w : allCases<WorldID>)
    if (w != WorldID::hub) worlds.emplace_back(rawValue(w));
  const std::vector<std::string> branches{"verde", "calido", "frio"};
  // A prefix joined to each of its keys gives the ids to look for, as "camino." and "verde" give
  // "camino.verde". An empty list marks a family as known without requiring any line of it.
  return {{"arma.", weapons},
          {"falta.", weapons},
          {"elegi.", weapons},
          {"mundo.", worlds},
          {"necesita.", {asked.neededKeys.begin(), asked.neededKeys.end()}},
          {"camino.", branches},
          {"isla.portal.", branches},
          {"estrellas.", {"5", "10", "15", "20", "25"}},
          // Spoken only when the index has the stop's kind.
          {"ayuda.", {}}};
}

TEST_F(VoiceTest, TheRecordedVoiceHasEveryLineTheGameAsksFor) {
  const AskedLines asked = scanAskedLines(DOVIDU_SOURCE_DIR);
  // The scan finds lines in each form the sources write them in.
  for (const char* id : {"bandera", "bichito", "tuto.caminar", "golpe.*", "agua.no", "control.bateria"})
    EXPECT_TRUE(asked.ids.contains(id)) << id;
  EXPECT_TRUE(asked.neededKeys.contains("roca"));
  std::vector<std::string> ids(asked.ids.begin(), asked.ids.end());
  const auto keys = familyKeys(asked);
  for (const auto& prefix : asked.prefixes) {
    const auto family = keys.find(prefix);
    if (family == keys.end()) {
      // The loop goes on after a failure, so one run names every unknown family.
      ADD_FAILURE() << "the sources build lines from \"" << prefix << "\" and a key this test does not know";
      continue;
    }
    for (const auto& key : family->second) ids.push_back(prefix + key);
  }

  const fs::path voz = fs::path(DOVIDU_SOURCE_DIR) / "resources" / "Voz";
  Voice v(voz, sound());
  // With an empty index the loop over its lines would check nothing and pass, so the test stops
  // here instead.
  ASSERT_FALSE(v.index().empty());
  for (const auto& [id, line] : v.index()) {
    EXPECT_TRUE(fs::is_regular_file(line.file)) << id;
    EXPECT_GT(line.duration, 0.3f) << id;
    // The envelope holds twenty digits a second: a line of 2.4 s should have 48, and 47 to 49
    // pass, which allows for rounding at the end.
    EXPECT_NEAR(static_cast<float>(line.env.size()), line.duration * 20.0f, 1.5f) << id;
  }
  // Every style is tried because a line recorded only as, say, an "@xbox" variant would be found
  // for that style and be absent for the others.
  for (const auto& style : allCases<Voice::Style>) {
    v.style = style;
    for (const auto& id : ids) EXPECT_TRUE(v.resolve(id, false)) << id << " has no clip";
  }
}

}  // namespace
