#include "save/Save.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <nlohmann/json.hpp>

#include "base/JSONNumber.h"
#include "base/JSONText.h"
#include "doll/WorkshopName.h"

namespace {

using nlohmann::json;

// Two-space indentation, " : " between key and value, keys in sorted order. Text that is not
// valid UTF-8 is written with replacement characters, so the file always stays readable.
void prettyPrint(const json& value, std::string& out, std::size_t indent) {
  const auto scalar = [](const json& v) { return v.dump(-1, ' ', false, json::error_handler_t::replace); };
  if (value.empty() || !value.is_structured()) {
    out += scalar(value);
    return;
  }
  const bool object = value.is_object();
  out += object ? "{\n" : "[\n";
  bool first = true;
  for (const auto& item : value.items()) {
    if (!first) out += ",\n";
    first = false;
    out.append(indent + 2, ' ');
    if (object) out += scalar(json(item.key())) + " : ";
    prettyPrint(item.value(), out, indent + 2);
  }
  out += '\n';
  out.append(indent, ' ');
  out += object ? '}' : ']';
}

const json* member(const json& object, const char* key) {
  const auto it = object.find(key);
  return it == object.end() || it->is_null() ? nullptr : &*it;
}

bool flag(const json& object, const char* key, bool fallback) {
  const json* v = member(object, key);
  return v && v->is_boolean() ? v->get<bool>() : fallback;
}

// An array of strings, or none when any element is no string.
std::optional<std::vector<std::string>> strings(const json& object, const char* key) {
  const json* v = member(object, key);
  if (!v || !v->is_array()) return std::nullopt;
  std::vector<std::string> list;
  for (const auto& e : *v) {
    if (!e.is_string()) return std::nullopt;
    list.push_back(e.get<std::string>());
  }
  return list;
}

// A count: a whole number, or the whole part of one with a fraction; none for anything else and
// for numbers beyond the signed 64-bit range.
std::optional<std::int64_t> wholeCount(const json& value) {
  if (value.is_number_float()) {
    const double d = std::trunc(value.get<double>());
    if (d >= -0x1p63 && d < 0x1p63) return static_cast<std::int64_t>(d);
    return std::nullopt;
  }
  return jsonWholeNumber(value);
}

// The strings of an array, any other element left out, so that one stray entry spoils no
// friend or world.
std::set<std::string> stringSet(const json& object, const char* key) {
  std::set<std::string> set;
  if (const json* v = member(object, key); v && v->is_array())
    for (const auto& e : *v)
      if (e.is_string()) set.insert(e.get<std::string>());
  return set;
}

std::optional<json> parseObject(std::string_view bytes) {
  const std::string text = readableJSON(bytes);
  json value = json::parse(text.begin(), text.end(), nullptr, false);
  if (!value.is_object()) return std::nullopt;
  return value;
}

}  // namespace

json SaveData::encode() const {
  json weaponList = json::array();
  for (Weapon w : weapons) weaponList.push_back(rawValue(w));
  json value = {
      {"coins", coins},
      {"rescued", rescued},
      {"completed", completed},
      {"weapons", std::move(weaponList)},
      {"weapon", rawValue(weapon)},
      {"intro", intro},
      {"tutorial", tutorial},
      {"ending", ending},
      {"vibration", vibration},
      {"padLight", padLight},
  };
  if (look) value["look"] = look->encode();
  return value;
}

SaveData SaveData::decode(const json& value) {
  SaveData save;
  if (!value.is_object()) return save;
  if (const json* coins = member(value, "coins"))
    save.coins = std::clamp<std::int64_t>(wholeCount(*coins).value_or(0), 0, maxCoins);
  save.rescued = stringSet(value, "rescued");
  save.completed = stringSet(value, "completed");
  if (const json* look = member(value, "look")) save.look = DollLook::decode(*look);
  // No longer than the workshop lets a name be, so that bad bytes read as replacement
  // characters can never make the next file outgrow what is read.
  if (save.look) save.look->name = WorkshopName::prefix(save.look->name, WorkshopName::maxCharacters);

  // Owned weapons come out once each in canonical order, whatever the file holds.
  std::set<Weapon> owned{Weapon::giro};
  if (const auto names = strings(value, "weapons"))
    for (const auto& name : *names)
      if (const auto w = fromRaw<Weapon>(name)) owned.insert(*w);
  save.weapons.assign(owned.begin(), owned.end());
  if (const json* selected = member(value, "weapon"); selected && selected->is_string())
    if (const auto w = fromRaw<Weapon>(selected->get_ref<const std::string&>()); w && owned.count(*w)) save.weapon = *w;

  save.intro = flag(value, "intro", false);
  save.tutorial = flag(value, "tutorial", false);
  save.ending = flag(value, "ending", false);
  save.vibration = flag(value, "vibration", true);
  save.padLight = flag(value, "padLight", true);
  return save;
}

std::string SaveData::text() const {
  std::string out;
  prettyPrint(encode(), out, 0);
  return out;
}

SaveData SaveData::fromText(std::string_view bytes) {
  const auto value = parseObject(bytes);
  return value ? decode(*value) : SaveData{};
}

bool SaveData::readsAsSave(std::string_view bytes) { return parseObject(bytes).has_value(); }

void SaveData::addCoin() { coins = coins < maxCoins ? coins + 1 : maxCoins; }

int SaveData::rescuedIn(WorldID world) const {
  const std::string prefix = std::string(rawValue(world)) + "-";
  int count = 0;
  for (const auto& id : rescued)
    if (id.starts_with(prefix)) ++count;
  return count;
}

int SaveData::rescuedAmong(const std::vector<std::string>& friendIDs) const {
  return static_cast<int>(
      std::count_if(friendIDs.begin(), friendIDs.end(), [&](const std::string& id) { return rescued.contains(id); }));
}
