#pragma once
// What one clay doll looks like: name, part colours and seven style choices, with the "look"
// object of the save file and the random and friend looks drawn from seeded generators.

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include <nlohmann/json_fwd.hpp>

#include "base/RNG.h"
#include "base/RawEnum.h"

struct DollLook {
  // The eleven colourable parts; I and D are the doll's left and right.
  enum class Part : std::uint8_t {
    cabeza,
    cuerpo,
    brazoI,
    brazoD,
    manoI,
    manoD,
    piernaI,
    piernaD,
    pieI,
    pieD,
    detalle,
  };
  enum class BodyShape : std::uint8_t { redondo, alto, cuadrado, gordito, cono };
  enum class HeadShape : std::uint8_t { redonda, cuadrada, alargada, ancha, cabezona };
  enum class Eyes : std::uint8_t {
    grandes,
    chiquitos,
    dormilones,
    enojados,
    ciclope,
    estrellas,
    corazones,
    anteojos,
    lentes,
    visor,
    saltones,
  };
  enum class Mouth : std::uint8_t {
    sonrisa,
    dientes,
    lengua,
    pico,
    pato,
    bigote,
    sorpresa,
    colmillos,
    payaso,
    trompa,
  };
  enum class Top : std::uint8_t {
    antena,
    nada,
    gorro,
    corona,
    cuernos,
    gato,
    conejo,
    helice,
    cresta,
    galera,
    mono,
    flor,
  };
  enum class Hands : std::uint8_t { manos, guantes, garras, pinzas, martillo, gancho, pincel, llave, robot };
  enum class Back : std::uint8_t { nada, capa, alas, cohete, caparazon, cola, mochila };

  std::string name = "Dovidu";
  // Sparse, keyed by a part's raw value; keys naming no part are kept and written back.
  std::map<std::string, std::uint32_t, std::less<>> colors;
  BodyShape body{};
  HeadShape head{};
  Eyes eyes{};
  Mouth mouth{};
  Top top{};
  Hands hands{};
  Back back{};

  bool operator==(const DollLook&) const = default;

  static const DollLook dovidu;
  static const std::map<Part, std::uint32_t>& defaults();
  static constexpr std::array<std::uint32_t, 24> palette{
      0xE63946, 0xFF7A2F, 0xFFC12E, 0xFFD23F, 0x80ED99, 0x4CAF50, 0x2D6A4F, 0x06D6A0,
      0x2EC4B6, 0x4CC9F0, 0x3A86FF, 0x3F37C9, 0x8338EC, 0xB388EB, 0xF72585, 0xFF5D8F,
      0xFFB3C6, 0xFFE0BD, 0xC68642, 0x8B5A2B, 0xFFFFFF, 0xB0B7C3, 0x3D405B, 0x1B1B2F,
  };
  static constexpr std::array<std::string_view, 20> names{
      "Dovidu", "Masita", "Bolita",  "Grumo", "Pelusa", "Chicle", "Ñoqui",    "Tito",     "Lola", "Pipo",
      "Coco",   "Fideo",  "Burbuja", "Rulo",  "Tuti",   "Pompón", "Garbanzo", "Doviduín", "Toto", "Moqui",
  };

  // The part's entry in colors, else its default colour.
  std::uint32_t color(Part part) const;

  // The "look" object of the save file: all nine keys, colours as decimal integers.
  nlohmann::json encode() const;
  // Tolerant reader: absent only when the value is not an object; a bad member keeps its default.
  static std::optional<DollLook> decode(const nlohmann::json& value);

  // A look from any 64-bit generator, in a fixed order of draws. A given name (even empty) is
  // kept; only an absent one is drawn.
  template <class G>
  static DollLook random(G& gen, std::optional<std::string> name = std::nullopt);
  // The same look for the same friend id on every run.
  static DollLook friendLook(std::string_view id);
};

std::string_view label(DollLook::Part part);

template <>
struct RawNames<DollLook::Part> {
  static constexpr std::array<std::string_view, 11> value{
      "cabeza", "cuerpo", "brazoI", "brazoD", "manoI", "manoD", "piernaI", "piernaD", "pieI", "pieD", "detalle",
  };
};
template <>
struct RawNames<DollLook::BodyShape> {
  static constexpr std::array<std::string_view, 5> value{"redondo", "alto", "cuadrado", "gordito", "cono"};
};
template <>
struct RawNames<DollLook::HeadShape> {
  static constexpr std::array<std::string_view, 5> value{"redonda", "cuadrada", "alargada", "ancha", "cabezona"};
};
template <>
struct RawNames<DollLook::Eyes> {
  static constexpr std::array<std::string_view, 11> value{
      "grandes",   "chiquitos", "dormilones", "enojados", "ciclope",  "estrellas",
      "corazones", "anteojos",  "lentes",     "visor",    "saltones",
  };
};
template <>
struct RawNames<DollLook::Mouth> {
  static constexpr std::array<std::string_view, 10> value{
      "sonrisa", "dientes", "lengua", "pico", "pato", "bigote", "sorpresa", "colmillos", "payaso", "trompa",
  };
};
template <>
struct RawNames<DollLook::Top> {
  static constexpr std::array<std::string_view, 12> value{
      "antena", "nada", "gorro", "corona", "cuernos", "gato", "conejo", "helice", "cresta", "galera", "mono", "flor",
  };
};
template <>
struct RawNames<DollLook::Hands> {
  static constexpr std::array<std::string_view, 9> value{
      "manos", "guantes", "garras", "pinzas", "martillo", "gancho", "pincel", "llave", "robot",
  };
};
template <>
struct RawNames<DollLook::Back> {
  static constexpr std::array<std::string_view, 7> value{"nada",      "capa", "alas",   "cohete",
                                                         "caparazon", "cola", "mochila"};
};

// The seven style enumerations of a look (the parts are not a choice).
template <class E>
concept Choice = RawEnum<E> && !std::is_same_v<E, DollLook::Part>;

// Steps through the cases with wrap-around, as the workshop's arrows do.
template <Choice E>
E cycled(E current, int steps) {
  const long long n = static_cast<long long>(caseCount<E>);
  const long long i = static_cast<long long>(caseIndex(current));
  return allCases<E>[static_cast<std::size_t>((((i + steps) % n) + n) % n)];
}

template <class G>
DollLook DollLook::random(G& gen, std::optional<std::string> name) {
  auto pick = [&gen](auto& list) { return list[boundedDraw(gen, list.size())]; };
  auto style = [&gen]<class E>(E) { return allCases<E>[boundedDraw(gen, caseCount<E>)]; };

  DollLook look;
  look.name = name ? std::move(*name) : std::string(pick(names));
  const std::uint32_t main = pick(palette);
  const std::uint32_t drawn = pick(palette);
  const std::uint32_t second = drawn == main ? 0xFFFFFFu : drawn;
  for (Part p : {Part::cabeza, Part::cuerpo, Part::brazoI, Part::brazoD, Part::piernaI, Part::piernaD})
    look.colors[std::string(rawValue(p))] = main;
  for (Part p : {Part::manoI, Part::manoD, Part::pieI, Part::pieD}) look.colors[std::string(rawValue(p))] = second;
  look.colors[std::string(rawValue(Part::detalle))] = pick(palette);
  look.body = style(BodyShape{});
  look.head = style(HeadShape{});
  look.eyes = style(Eyes{});
  look.mouth = style(Mouth{});
  look.top = style(Top{});
  look.hands = style(Hands{});
  look.back = style(Back{});
  return look;
}
