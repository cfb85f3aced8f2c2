/*
 * Plain data that tells the world builder what to place, plus the text names of its enums. Foe,
 * Deco and Far are tagged values: a kind chooses the piece, and the other fields count only for
 * some kinds. Biome gathers them as spans over constant lists, so copying a Biome copies views and
 * not the lists themselves. Biome::of is the lookup that turns a world into its record. The
 * RawNames tables pair names with enumerators by position, so an enum and its table have to change
 * together.
 */
#pragma once
// The recipe of a generated world: its theme, its sea, the look of its small platforms, its foes,
// gates, decorations and distant scenery, the connectors it prefers, ice and gravity.

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "actors/Armored.h"
#include "actors/Flyer.h"
#include "actors/Walker.h"
#include "base/RawEnum.h"
#include "base/WorldID.h"
#include "worlds/Theme.h"

using ArmoredStyle = Armored::Style;
using FlyerStyle = Flyer::Style;

enum class Gate { rock, fire, diana, sprout };
enum class Conn { saltos, escalera, mover, lift, rotator, crumbles, hover, bridge, slide, bouncers };
enum class PlatformStyle { island, block, pillar, cloud, ice, candy, metal, log };

// One foe to place. The style and colour fields that its kind does not use stay at their defaults,
// which keeps two foes built the same way equal under operator==.
struct Foe {
  enum class Kind { walker, spiky, armored, flyer, flame, spark, ghost };
  Kind kind = Kind::walker;
  Walker::Style walkerStyle = Walker::Style::blob;
  ArmoredStyle armoredStyle = ArmoredStyle::beetle;
  FlyerStyle flyerStyle = FlyerStyle::bee;
  std::uint32_t body = 0;    // spiky
  std::uint32_t spikes = 0;  // spiky

  static constexpr Foe walker(Walker::Style s) { return {.kind = Kind::walker, .walkerStyle = s}; }
  // Both colours are plain integers, so swapping them still compiles: the body comes first, the
  // spikes second.
  static constexpr Foe spiky(std::uint32_t body, std::uint32_t spikes) {
    return {.kind = Kind::spiky, .body = body, .spikes = spikes};
  }
  static constexpr Foe armored(ArmoredStyle s) { return {.kind = Kind::armored, .armoredStyle = s}; }
  static constexpr Foe flyer(FlyerStyle s) { return {.kind = Kind::flyer, .flyerStyle = s}; }
  // Meant for kinds without a style or colours, such as flame, spark and ghost. A styled kind
  // passed here gets the defaults, so Kind::walker gives a blob.
  static constexpr Foe plain(Kind k) { return {.kind = k}; }
  // Armored foes answer false here, as do flyer, flame, spark and ghost.
  bool walksOnGround() const { return kind == Kind::walker || kind == Kind::spiky; }
  // Compares every field, even those the kind ignores.
  bool operator==(const Foe&) const = default;
};

// One decoration, drawn by Level::deco, which switches on the kind.
struct Deco {
  // tree, bush, cloudPuff and crystal carry a colour (the leaves, the bush, the puff, the crystals).
  enum class Kind {
    tree,
    bush,
    cloudPuff,
    crystal,
    pine,
    snowPine,
    palm,
    rock,
    mushroom,
    bigMushroom,
    giantFlower,
    flowers,
    cactus,
    pyramid,
    obelisk,
    vase,
    mesa,
    coral,
    seaweed,
    starfish,
    shell,
    reeds,
    sakura,
    autumnTree,
    pumpkin,
    haybale,
    fence,
    barn,
    lantern,
    fireflies,
    glowMushroom,
    deadTree,
    rainbow,
    lollipop,
    candyCane,
    cupcake,
    gumdrop,
    donut,
    iceSpike,
    snowman,
    igloo,
    crater,
    rocket,
    dish,
    barrel,
    chest,
    cannon,
    lavaRock,
    stormRod,
    bigStar,
  };
  // Not explicit, so a list can name a bare Kind where it needs no colour. A tree, bush, cloudPuff
  // or crystal written that way is drawn with colour 0.
  constexpr Deco(Kind kind, std::uint32_t color = 0) : kind(kind), color(color) {}
  Kind kind;
  std::uint32_t color;
  bool operator==(const Deco&) const = default;
};

struct Far {
  // mountains carry their colour and an optional snow-cap colour; dunes their colour.
  enum class Kind {
    mountains,
    dunes,
    islands,
    palmIslands,
    mesas,
    volcano,
    castle,
    planets,
    pyramids,
    stars,
    clouds,
    aurora
  };
  // Also converts from a bare Kind. The snow colour is the third argument, so giving one means
  // giving the mountain colour too.
  constexpr Far(Kind kind, std::uint32_t color = 0, std::optional<std::uint32_t> snow = std::nullopt)
      : kind(kind), color(color), snow(snow) {}
  Kind kind;
  std::uint32_t color;
  // Empty means no snow cap; 0 would be a real colour.
  std::optional<std::uint32_t> snow;
  bool operator==(const Far&) const = default;
};

// The spans own nothing, so whatever they view must outlive every copy of the Biome; a list built
// on the fly would leave them dangling. A list that is not set is empty. The record is an
// aggregate, so designated initialisers have to follow the order of the fields.
struct Biome {
  Theme theme;
  // Empty means no sea, which differs from a sea of colour 0.
  std::optional<std::uint32_t> sea{};
  float seaY = -9.0f;
  float seaBump = 2.2f;
  float seaRough = 0.25f;
  float seaGlow = 0.0f;
  PlatformStyle small = PlatformStyle::island;
  // Constant lists shared by every lookup.
  std::span<const Foe> foes{};
  std::span<const Gate> gates{};
  std::span<const Deco> deco{};
  std::span<const Far> far{};
  std::span<const Conn> favorite{};
  bool ice = false;
  float gravity = 1.0f;

  // The generated worlds have their own records; every other world gets pradera's look with
  // pradera's subtitle, whatever subtitle is passed.
  static Biome of(WorldID world, const std::string& subtitle);
};

template <>
struct RawNames<ArmoredStyle> {
  // The enum is declared in Armored.h, so a new style there needs its name added here at the same
  // position.
  static constexpr std::array<std::string_view, 3> value{"beetle", "golem", "robot"};
};
template <>
struct RawNames<FlyerStyle> {
  static constexpr std::array<std::string_view, 4> value{"bee", "bat", "bird", "ufo"};
};
template <>
struct RawNames<Gate> {
  static constexpr std::array<std::string_view, 4> value{"rock", "fire", "diana", "sprout"};
};
template <>
struct RawNames<Conn> {
  // Entry i names the enumerator of value i: Conn::mover is 2, and value[2] is "mover".
  static constexpr std::array<std::string_view, 10> value{"saltos",   "escalera", "mover",  "lift",  "rotator",
                                                          "crumbles", "hover",    "bridge", "slide", "bouncers"};
};
template <>
struct RawNames<PlatformStyle> {
  static constexpr std::array<std::string_view, 8> value{"island", "block", "pillar", "cloud",
                                                         "ice",    "candy", "metal",  "log"};
};
template <>
struct RawNames<Foe::Kind> {
  static constexpr std::array<std::string_view, 7> value{"walker", "spiky", "armored", "flyer",
                                                         "flame",  "spark", "ghost"};
};
template <>
struct RawNames<Deco::Kind> {
  // The size is written out. A name too many fails to compile, but a name too few leaves an empty
  // string at the end, and one inserted out of order shifts the names after it.
  static constexpr std::array<std::string_view, 50> value{
      "tree",     "bush",        "cloudPuff",   "crystal",  "pine",    "snowPine",  "palm",         "rock",
      "mushroom", "bigMushroom", "giantFlower", "flowers",  "cactus",  "pyramid",   "obelisk",      "vase",
      "mesa",     "coral",       "seaweed",     "starfish", "shell",   "reeds",     "sakura",       "autumnTree",
      "pumpkin",  "haybale",     "fence",       "barn",     "lantern", "fireflies", "glowMushroom", "deadTree",
      "rainbow",  "lollipop",    "candyCane",   "cupcake",  "gumdrop", "donut",     "iceSpike",     "snowman",
      "igloo",    "crater",      "rocket",      "dish",     "barrel",  "chest",     "cannon",       "lavaRock",
      "stormRod", "bigStar",
  };
};
template <>
struct RawNames<Far::Kind> {
  static constexpr std::array<std::string_view, 12> value{"mountains", "dunes",   "islands", "palmIslands",
                                                          "mesas",     "volcano", "castle",  "planets",
                                                          "pyramids",  "stars",   "clouds",  "aurora"};
};
