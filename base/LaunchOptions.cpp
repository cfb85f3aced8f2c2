/*
 * Reads the command line into one LaunchOptions value. The vector form of parse walks the
 * arguments after the program path and looks each up in two tables: a flag sets its bool member,
 * while a value option hands the following argument to a lambda that converts and stores it. The
 * small converters before it answer none for text they cannot read, so a bad value leaves its
 * member unset or as it was. Arguments found in neither table are passed over.
 */
#include "base/LaunchOptions.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string_view>

#include "base/NumberText.h"

namespace {

// Exactly `count` numbers among the non-empty pieces; pieces that are no number are dropped.
template <class T>
std::optional<std::vector<T>> numberList(std::string_view text, char separator, std::size_t count,
                                         std::optional<T> (*parse)(std::string_view)) {
  std::vector<T> numbers;
  for (auto piece : splitDroppingEmpty(text, separator))
    if (auto n = parse(piece)) numbers.push_back(*n);
  // The count is taken after the dropping: for three numbers, "1,,2,x,3" passes as 1, 2, 3, but
  // "1,2" and "1,2,3,4" do not.
  if (numbers.size() != count) return std::nullopt;
  return numbers;
}

// A number whose conversion overflows to infinity is as unreadable as any other text.
std::optional<float> degrees(std::string_view text) {
  const auto d = parseFloat(text);
  if (!d) return std::nullopt;
  // The multiplication comes before the division, so a finite input can still overflow here: 2e38
  // times pi is past the float range, though the final quotient would fit.
  const float radians = degreesToRadians(*d);
  if (!std::isfinite(radians)) return std::nullopt;
  return radians;
}

// Every world lies far within this distance of the origin along each axis; a position beyond it
// is as unreadable as any other text (the view would show nothing there).
constexpr float worldReach = 1e6f;

std::optional<glm::vec3> position(std::string_view text) {
  const auto p = numberList<float>(text, ',', 3, parseFloat);
  // One coordinate out of reach rejects the whole position; exactly 1e6 is still accepted.
  if (!p || std::any_of(p->begin(), p->end(), [](float c) { return std::abs(c) > worldReach; })) return std::nullopt;
  return glm::vec3((*p)[0], (*p)[1], (*p)[2]);
}

std::optional<LaunchOptions::Shot> shot(std::string_view text) {
  // Only the first colon separates, so the path may hold others: "2.5:/tmp/a:b.png" is time 2.5
  // and path "/tmp/a:b.png".
  const auto colon = text.find(':');
  if (colon == std::string_view::npos) return std::nullopt;
  const auto time = parseDouble(text.substr(0, colon));
  if (!time) return std::nullopt;
  return LaunchOptions::Shot{*time, std::string(text.substr(colon + 1))};
}

std::optional<LaunchOptions::Size> windowSize(std::string_view text) {
  const auto wh = numberList<double>(text, 'x', 2, parseDouble);
  // Both sides must be above zero: "0x800" is read as 0 and 800 and then refused. The separator is
  // a lower-case x, so "1280X800" stays one piece that is no number.
  if (!wh || !((*wh)[0] > 0.0) || !((*wh)[1] > 0.0)) return std::nullopt;
  return LaunchOptions::Size{(*wh)[0], (*wh)[1]};
}

}  // namespace

// The option names are written out here by hand, apart from the tables in parse, so adding or
// renaming an option means changing both.
const char* const LaunchOptions::helpText =
    "uso: dovidu [OPCIÓN...]\n"
    "Para jugar no hace falta ninguna; son para probar y para capturar.\n"
    "  --world NOMBRE        empezar en ese mundo (hub, pradera ... galaxia, prueba)\n"
    "  --play                saltear la pantalla del título\n"
    "  --pos X,Y,Z           poner al jugador ahí (también el punto de control)\n"
    "  --yaw GRADOS          el giro de la cámara\n"
    "  --pitch GRADOS        la inclinación de la cámara\n"
    "  --dist D              la distancia de la cámara, en metros\n"
    "  --hop N               en un mundo generado, en el aterrizaje de su salto N\n"
    "  --paso N              empezar el tutorial de la isla en el paso N (0 a 6)\n"
    "  --overview            mirar el mundo entero desde arriba\n"
    "  --shot SEGUNDOS:RUTA  guardar la ventana como PNG a ese tiempo de juego; se repite\n"
    "  --front               tomar el foco aunque haya capturas\n"
    "  --script TEXTO        teclas programadas: 'INICIO-FIN:tecla,tecla;...'\n"
    "  --size ANCHOxALTO     el tamaño de la ventana (1280x800)\n"
    "  --save RUTA           usar ese archivo de partida\n"
    "  --reset               empezar con la partida vacía\n"
    "  --unlock              todos los mundos abiertos, sin cambiar la partida\n"
    "  --weapons             tener las cinco armas\n"
    "  --creator             abrir el taller del muñeco al empezar\n"
    "  --mute                sin efectos, música ni voz\n"
    "  --log                 escribir la posición, el estado y lo que dice Rozi\n"
    "  --stats               mostrar la línea del dibujo: tiempo, llamadas, triángulos\n"
    "  --check               revisar todos los mundos sin ventana y terminar\n"
    "  --version             escribir la versión y terminar\n"
    "  --help                escribir esta lista y terminar\n";

LaunchOptions LaunchOptions::parse(const std::vector<std::string>& args) {
  LaunchOptions o;
  // Pointers to members let one line in the loop set whichever bool was named. A flag only ever
  // turns its member on, so repeating one changes nothing.
  const std::map<std::string_view, bool LaunchOptions::*> flags{
      {"--log", &LaunchOptions::log},         {"--reset", &LaunchOptions::reset},
      {"--mute", &LaunchOptions::mute},       {"--unlock", &LaunchOptions::unlock},
      {"--stats", &LaunchOptions::stats},     {"--play", &LaunchOptions::skipTitle},
      {"--creator", &LaunchOptions::creator}, {"--weapons", &LaunchOptions::allWeapons},
      {"--check", &LaunchOptions::check},     {"--overview", &LaunchOptions::overview},
      {"--version", &LaunchOptions::version}, {"--help", &LaunchOptions::help},
  };
  // A missing value (the option is last) arrives as none.
  using ValueOption = std::function<void(const std::optional<std::string>&)>;
  // Gives every converter the same treatment of a missing value: it is not called, and the result
  // is none.
  auto in = [](const std::optional<std::string>& v, auto parse) { return v ? parse(*v) : std::nullopt; };
  // The lambdas write into o by reference and run inside the loop below. Those that assign
  // directly let the last occurrence win, even when it is unreadable: "--yaw 90 --yaw x" ends with
  // no yaw.
  const std::map<std::string_view, ValueOption> values{
      {"--world", [&](auto& v) { o.world = in(v, fromRaw<WorldID>); }},
      {"--pos",
       [&](auto& v) {
         // Stored only when readable, so an earlier good position survives a later bad one.
         if (auto p = in(v, position)) o.pos = *p;
       }},
      {"--yaw", [&](auto& v) { o.yaw = in(v, degrees); }},
      {"--pitch", [&](auto& v) { o.pitch = in(v, degrees); }},
      {"--dist", [&](auto& v) { o.dist = in(v, parseFloat); }},
      {"--shot",
       [&](auto& v) {
         if (auto s = in(v, shot)) o.shots.push_back(std::move(*s));
       }},
      {"--save", [&](auto& v) { o.save = v; }},
      {"--script", [&](auto& v) { o.script = v; }},
      {"--hop", [&](auto& v) { o.hop = in(v, parseInteger); }},
      {"--paso", [&](auto& v) { o.tutoStep = in(v, parseInteger); }},
      {"--size",
       [&](auto& v) {
         // An unreadable size keeps the present one, at first the default 1280 by 800.
         if (auto s = in(v, windowSize)) o.size = *s;
       }},
  };

  // Starting at 1 skips the program path; an empty list simply yields the defaults.
  for (std::size_t i = 1; i < args.size(); ++i) {
    if (auto f = flags.find(args[i]); f != flags.end()) {
      o.*(f->second) = true;
    } else if (auto v = values.find(args[i]); v != values.end()) {
      const bool hasValue = i + 1 < args.size();
      // The next argument is taken as the value whatever it looks like, which is what lets "--yaw
      // -30" through.
      v->second(hasValue ? std::optional<std::string>(args[i + 1]) : std::nullopt);
      // Steps over the value so that it is not looked up as an option itself.
      if (hasValue) ++i;
    }
  }
  // Runs after the loop, so the place of "--world" among the arguments does not matter; a world
  // that could not be read leaves the title on unless "--play" was given.
  if (o.world) o.skipTitle = true;
  return o;
}

LaunchOptions LaunchOptions::parse(int argc, const char* const* argv) {
  return parse(std::vector<std::string>(argv, argv + argc));
}
