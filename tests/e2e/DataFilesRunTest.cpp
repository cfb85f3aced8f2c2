// The built program with data files and options that once stopped it: a pipe or a link where the
// shot goes, a window larger than SDL makes, a controller picture too costly to draw.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdint>
#include <fstream>
#include <string>

#include <glm/glm.hpp>

#include "tests/e2e/ProgramRun.h"

namespace {

int exitCode(int status) { return WIFEXITED(status) ? WEXITSTATUS(status) : -1; }

// Width and height of a PNG, from its header.
glm::ivec2 pngSize(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  unsigned char header[24] = {};
  in.read(reinterpret_cast<char*>(header), sizeof header);
  auto big = [&](int at) {
    return static_cast<int>((std::uint32_t{header[at]} << 24) | (std::uint32_t{header[at + 1]} << 16) |
                            (std::uint32_t{header[at + 2]} << 8) | std::uint32_t{header[at + 3]});
  };
  return {big(16), big(20)};
}

}  // namespace

// The shot is written only into a regular file: a pipe at its path blocked the game in its opening
// until it was killed; a link is not written through. Each gets the failure line and is left as it
// was, and the game still ends.
TEST(DataFilesRun, AShotGoesOnlyIntoARegularFile) {
  struct Case {
    const char* name;
    const char* make;
    const char* check;  // true in the shell when the path was left as it was
  };
  const Case cases[] = {
      {"a pipe", "mkfifo foto.png", "test -p foto.png"},
      {"a link to a file", "echo viejo > otra && ln -s otra foto.png",
       "test -L foto.png && test \"$(cat otra)\" = viejo"},
      {"a folder", "mkdir foto.png", "test -d foto.png"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Launch launch;
    launch.shell = [&](const std::string& program) {
      return std::string(c.make) + " && { " + program + "; echo $? > estado; } && { " + c.check + " && echo intacto; }";
    };
    ProgramRun run("--shot 0.5:foto.png", nullptr, launch);
    run.finish();
    EXPECT_TRUE(run.printed("no se pudo guardar la captura: foto.png"));
    EXPECT_TRUE(run.printed("intacto"));
    std::ifstream status(run.folder / "estado");
    int code = -1;
    status >> code;
    EXPECT_EQ(code, 1);
  }
}

// A side larger than SDL makes (16384) asked for the largest window there is, and got "no se pudo
// abrir la ventana: Window is too large." and no game: it gets the display's room in that side.
TEST(DataFilesRun, AWindowTooLargeForSDLGetsTheLargestThereIs) {
  struct Case {
    const char* size;
    int keptHeight;  // 0: none kept
  };
  for (const Case& c : {Case{"20000x600", 600}, Case{"1e12x1e12", 0}}) {
    SCOPED_TRACE(c.size);
    ProgramRun run(std::string("--size ") + c.size + " --shot 0.5:foto.png");
    run.finish();
    EXPECT_EQ(exitCode(run.status), 0);
    ASSERT_TRUE(run.isPNG("foto.png"));
    const glm::ivec2 size = pngSize(run.folder / "foto.png");
    EXPECT_GE(size.x, 800);
    EXPECT_LE(size.x, 16384);
    EXPECT_GE(size.y, 500);
    EXPECT_LE(size.y, 16384);
    if (c.keptHeight) {
      EXPECT_EQ(size.y, c.keptHeight);
    }
  }
}

// A controller picture whose drawing takes long (1,000 blurred circles, small enough to be read)
// froze the game on opening the controller screen, and a SIGTERM went unanswered. The drawing now
// waits no longer than its limit: the screen opens with the drawn tester and the signal ends the
// game through its termination save.
TEST(DataFilesRun, AControllerPictureTooCostlyToDrawLeavesTheGameAnswering) {
  const std::filesystem::path picture =
      std::filesystem::temp_directory_path() / ("dovidu-mando-" + std::to_string(::getpid()) + ".svg");
  {
    std::ofstream out(picture);
    out << R"(<svg xmlns="http://www.w3.org/2000/svg" width="1400" height="1000" viewBox="0 0 1400 1000">)"
        << R"(<defs><filter id="b"><feGaussianBlur stdDeviation="30"/></filter></defs>)";
    for (int i = 0; i < 1000; ++i)
      out << "<circle cx=\"" << i * 37 % 1400 << "\" cy=\"" << i * 53 % 1000 << R"x(" r="150" filter="url(#b)"/>)x";
    out << "</svg>";
  }
  pid_t pid = 0;
  bool sent = false;
  Launch launch;
  // The program beside a picture of its own (its resources are searched from its own folder).
  const std::string built = "'" DOVIDU_BINARY_DIR "/dovidu'";
  launch.shell = [&](const std::string& program) {
    std::string own = program;
    own.replace(own.find(built), built.size(), "./bin/dovidu");
    return "mkdir -p bin/Imagenes && { ln " + built + " bin/dovidu 2>/dev/null || cp " + built +
           " bin/dovidu; } && cp '" + picture.string() + "' bin/Imagenes/dualsense.svg && echo $$ && exec " + own;
  };
  launch.watch = [&](const std::string& line) {
    if (pid == 0) pid = static_cast<pid_t>(std::stol(line));
    if (!sent && line.find("estado=control") != std::string::npos) sent = ::kill(pid, SIGTERM) == 0;
  };
  // Pause, down to "Control", open it.
  ProgramRun run(
      "--world pradera --play --log --script '1-1.1:esc;1.5-1.6:s;2-2.1:s;2.5-2.6:s;3-3.1:ret' "
      "--shot 300:lejos.png",
      nullptr, launch, 30);
  run.finish();
  std::filesystem::remove(picture);
  EXPECT_TRUE(sent);
  EXPECT_EQ(exitCode(run.status), 0) << run.status;
  EXPECT_FALSE(run.printed("captura: lejos.png"));
  EXPECT_TRUE(run.hasFile("partida.json"));
}
