/*
 * Holds the default colours and part labels, converts a look to and from JSON, and derives
 * friends' looks from their ids. Colours stay sparse throughout: a lookup falls back to the
 * default table, and encoding writes only the entries that exist. Decoding starts from a default
 * look and replaces what it can read.
 */
#include "doll/Look.h"

#include <nlohmann/json.hpp>

#include "base/JSONNumber.h"

const DollLook DollLook::dovidu{};

// Built on the first call, so it can be used while other globals are still being initialised. It
// must list every part, because color() reads it with at(), which throws on a missing key.
const std::map<DollLook::Part, std::uint32_t>& DollLook::defaults() {
  static const std::map<Part, std::uint32_t> table{
      {Part::cabeza, 0xFF7A2F}, {Part::cuerpo, 0xFF7A2F}, {Part::brazoI, 0xFF7A2F},  {Part::brazoD, 0xFF7A2F},
      {Part::manoI, 0xFFD23F},  {Part::manoD, 0xFFD23F},  {Part::piernaI, 0xFF7A2F}, {Part::piernaD, 0xFF7A2F},
      {Part::pieI, 0xFFD23F},   {Part::pieD, 0xFFD23F},   {Part::detalle, 0xE63946},
  };
  return table;
}

std::string_view label(DollLook::Part part) {
  // Indexed by the part's position, so the order must match the enumeration.
  constexpr std::array<std::string_view, 11> labels{
      "Cabeza",      "Cuerpo",      "Brazo izq.", "Brazo der.", "Mano izq.", "Mano der.",
      "Pierna izq.", "Pierna der.", "Pie izq.",   "Pie der.",   "Detalles",
  };
  return labels[caseIndex(part)];
}

std::uint32_t DollLook::color(Part part) const {
  if (auto it = colors.find(rawValue(part)); it != colors.end()) return it->second;
  return defaults().at(part);
}

nlohmann::json DollLook::encode() const {
  nlohmann::json colorsObject = nlohmann::json::object();
  for (const auto& [key, value] : colors) colorsObject[key] = value;
  return {
      {"name", name},           {"colors", std::move(colorsObject)},
      {"body", rawValue(body)}, {"head", rawValue(head)},
      {"eyes", rawValue(eyes)}, {"mouth", rawValue(mouth)},
      {"top", rawValue(top)},   {"hands", rawValue(hands)},
      {"back", rawValue(back)},
  };
}

namespace {

// A whole number in the 32-bit unsigned range, however the JSON wrote it.
std::optional<std::uint32_t> colorValue(const nlohmann::json& v) {
  const auto n = jsonWholeNumber(v);
  // The range is checked before the cast, which would otherwise wrap: 4294967296 would turn into
  // 0.
  if (!n || *n < 0 || *n > 0xFFFFFFFF) return std::nullopt;
  return static_cast<std::uint32_t>(*n);
}

// All or nothing: one bad colour rejects the whole map, and decode then leaves the look without
// entries of its own.
std::optional<std::map<std::string, std::uint32_t, std::less<>>> colorMap(const nlohmann::json& v) {
  if (!v.is_object()) return std::nullopt;
  std::map<std::string, std::uint32_t, std::less<>> map;
  for (const auto& [key, value] : v.items()) {
    const auto c = colorValue(value);
    if (!c) return std::nullopt;
    map.emplace(key, *c);
  }
  return map;
}

// A missing key, a value that is not a string and an unknown name all give the first case.
template <RawEnum E>
E choiceOrFirst(const nlohmann::json& object, const char* key) {
  const auto it = object.find(key);
  if (it == object.end() || !it->is_string()) return E{};
  return fromRaw<E>(it->get_ref<const std::string&>()).value_or(E{});
}

}  // namespace

std::optional<DollLook> DollLook::decode(const nlohmann::json& value) {
  if (!value.is_object()) return std::nullopt;
  DollLook look;
  if (const auto it = value.find("name"); it != value.end() && it->is_string()) look.name = it->get<std::string>();
  if (const auto it = value.find("colors"); it != value.end())
    if (auto map = colorMap(*it)) look.colors = std::move(*map);
  look.body = choiceOrFirst<BodyShape>(value, "body");
  look.head = choiceOrFirst<HeadShape>(value, "head");
  look.eyes = choiceOrFirst<Eyes>(value, "eyes");
  look.mouth = choiceOrFirst<Mouth>(value, "mouth");
  look.top = choiceOrFirst<Top>(value, "top");
  look.hands = choiceOrFirst<Hands>(value, "hands");
  look.back = choiceOrFirst<Back>(value, "back");
  return look;
}

DollLook DollLook::friendLook(std::string_view id) {
  SeededGenerator gen(stableHash(id));
  // Passing an empty name skips the name draw and leaves the look unnamed.
  DollLook look = random(gen, std::string());
  // All four draws are taken in separate statements, which fixes their order; reordering them
  // would change existing friends' looks.
  const double u1 = unitDraw(gen);
  const double u2 = unitDraw(gen);
  const double u3 = unitDraw(gen);
  const double u4 = unitDraw(gen);
  // Tilts the result toward plain styles. With uniform draws, grandes comes out at 0.45 + 0.55 /
  // 11, or half the time.
  if (u1 < 0.45) look.eyes = Eyes::grandes;
  if (u2 < 0.35) look.mouth = Mouth::sonrisa;
  if (u3 < 0.6) look.hands = Hands::manos;
  if (u4 < 0.6) look.back = Back::nada;
  return look;
}
