/*
 * Turns a world id into the description of that world: its theme and music, sea, platform style,
 * foes, gates, decorations and far scenery. Biome::of asks record for a hand-written entry and
 * sets the caller's subtitle on it; when there is none it takes praderaLook with Pradera's own
 * subtitle. The constant lists come first because the records refer to them by name. A new world
 * therefore needs its lists and a case in record, and until it has that case it looks like
 * Pradera. The Biome is built afresh on each call, and only the constant lists are common to the
 * calls.
 */
#include "worlds/Biome.h"

#include "worlds/Worlds.h"

namespace {

// Lists at namespace scope live as long as the program, so a Biome that merely views them stays
// valid after record returns. Foes with a style come from walker, flyer or armored, spiky ones
// take two colours, and plain serves the kinds that need neither.
constexpr Foe bosqueFoes[]{Foe::walker(Walker::Style::frog), Foe::walker(Walker::Style::blob),
                           Foe::flyer(FlyerStyle::bee)};
constexpr Gate bosqueGates[]{Gate::diana};
// In all these lists the tree, bush, crystal and cloudPuff entries give a colour, while the other
// kinds leave it at Deco's default. The bush here repeats the theme's grass, 0x4CAF50, so the two
// have to be changed together to keep matching.
constexpr Deco bosqueDeco[]{Deco{Deco::Kind::tree, 0x2E8B3E}, Deco{Deco::Kind::tree, 0x3FA34D},
                            Deco{Deco::Kind::pine},           Deco{Deco::Kind::mushroom},
                            Deco{Deco::Kind::bigMushroom},    Deco{Deco::Kind::bush, 0x4CAF50},
                            Deco{Deco::Kind::flowers}};
// Order matters to Level::backdrop, which feeds all entries from one generator. The mountains make
// 26 calls, four for each of six and two for the last, before the islands start, so swapping the
// entries moves both. Without a snow colour each mountain is a single cone.
constexpr Far bosqueFar[]{Far{Far::Kind::mountains, 0x3E7D4F, std::nullopt}, Far{Far::Kind::islands}};
constexpr Foe jardinFoes[]{Foe::walker(Walker::Style::ladybug), Foe::flyer(FlyerStyle::bee),
                           Foe::spiky(0x8338EC, 0xFFFFFF)};
constexpr Gate jardinGates[]{Gate::sprout};
// giantFlower stands twice, so an even draw from the six entries would give it a third of the
// picks. Repeated entries in the other lists carry the same weight.
constexpr Deco jardinDeco[]{Deco{Deco::Kind::giantFlower},    Deco{Deco::Kind::giantFlower}, Deco{Deco::Kind::flowers},
                            Deco{Deco::Kind::bush, 0x5DBB4F}, Deco{Deco::Kind::mushroom},    Deco{Deco::Kind::fence}};
// Islands need no colour here, since farIsland paints them with the theme's grass and dirt. The
// clouds entry also takes nine seeds from the level's own generator, so dropping it changes what
// the level draws afterwards as well as the view.
constexpr Far jardinFar[]{Far{Far::Kind::islands}, Far{Far::Kind::clouds}};
constexpr Foe selvaFoes[]{Foe::walker(Walker::Style::frog), Foe::armored(ArmoredStyle::beetle),
                          Foe::flyer(FlyerStyle::bird)};
// In these lists Gate::rock appears only in worlds that also have an armored foe, here the beetle.
constexpr Gate selvaGates[]{Gate::rock};
constexpr Deco selvaDeco[]{Deco{Deco::Kind::palm},           Deco{Deco::Kind::tree, 0x1F7A3A},
                           Deco{Deco::Kind::bush, 0x2E8B3E}, Deco{Deco::Kind::giantFlower},
                           Deco{Deco::Kind::rock},           Deco{Deco::Kind::bigMushroom}};
// palmIslands runs the same code as islands, with the same ranges, and differs only in what grows
// there: twelve palms, three on each of four islands.
constexpr Far selvaFar[]{Far{Far::Kind::mountains, 0x2E7D4F, std::nullopt}, Far{Far::Kind::palmIslands}};
// Twelve of the records name favorites; the others leave that field at its default.
constexpr Conn selvaFavorite[]{Conn::rotator, Conn::bridge};
constexpr Foe pantanoFoes[]{Foe::walker(Walker::Style::frog), Foe::flyer(FlyerStyle::bat),
                            Foe::plain(Foe::Kind::ghost)};
constexpr Gate pantanoGates[]{Gate::sprout};
constexpr Deco pantanoDeco[]{Deco{Deco::Kind::reeds},        Deco{Deco::Kind::deadTree}, Deco{Deco::Kind::mushroom},
                             Deco{Deco::Kind::glowMushroom}, Deco{Deco::Kind::rock},     Deco{Deco::Kind::fireflies}};
// As the sole entry, the mountains get the generator's first 26 calls. An entry put ahead of them
// would move the range, while one added after them would not.
constexpr Far pantanoFar[]{Far{Far::Kind::mountains, 0x55704A, std::nullopt}};
constexpr Conn pantanoFavorite[]{Conn::saltos, Conn::crumbles};
// The spiky foe's first colour, 0xE63946, is also the theme's accent.
constexpr Foe otonoFoes[]{Foe::armored(ArmoredStyle::beetle), Foe::walker(Walker::Style::blob),
                          Foe::spiky(0xE63946, 0xFFE066)};
constexpr Gate otonoGates[]{Gate::rock, Gate::diana};
// The bush has the colour of the theme's grass, 0xD9822B. autumnTree gives no colour and fills two
// of the six places.
constexpr Deco otonoDeco[]{Deco{Deco::Kind::autumnTree}, Deco{Deco::Kind::autumnTree},
                           Deco{Deco::Kind::pumpkin},    Deco{Deco::Kind::mushroom},
                           Deco{Deco::Kind::fence},      Deco{Deco::Kind::bush, 0xD9822B}};
constexpr Far otonoFar[]{Far{Far::Kind::mountains, 0xB5651D, std::nullopt}, Far{Far::Kind::islands}};
constexpr Foe cerezosFoes[]{Foe::flyer(FlyerStyle::bird), Foe::walker(Walker::Style::ladybug)};
constexpr Gate cerezosGates[]{Gate::diana, Gate::sprout};
// Unlike the bushes of bosque and otono, this one differs from its grass: 0xFFB7D5 against
// 0x9BE07A.
constexpr Deco cerezosDeco[]{Deco{Deco::Kind::sakura}, Deco{Deco::Kind::sakura},         Deco{Deco::Kind::lantern},
                             Deco{Deco::Kind::rock},   Deco{Deco::Kind::bush, 0xFFB7D5}, Deco{Deco::Kind::flowers}};
// The third value is a snow colour, which makes Distant::mountain add a second cone to each peak:
// fourteen pieces for the seven mountains instead of seven.
constexpr Far cerezosFar[]{Far{Far::Kind::mountains, 0xC9A0DC, 0xFFFFFF}, Far{Far::Kind::clouds}};
// The pig walker is in no other list.
constexpr Foe granjaFoes[]{Foe::walker(Walker::Style::pig), Foe::armored(ArmoredStyle::beetle),
                           Foe::plain(Foe::Kind::flame)};
constexpr Gate granjaGates[]{Gate::fire};
constexpr Deco granjaDeco[]{Deco{Deco::Kind::haybale}, Deco{Deco::Kind::fence},          Deco{Deco::Kind::barn},
                            Deco{Deco::Kind::pumpkin}, Deco{Deco::Kind::tree, 0x3FA34D}, Deco{Deco::Kind::flowers}};
constexpr Far granjaFar[]{Far{Far::Kind::mountains, 0x6CB45A, std::nullopt}, Far{Far::Kind::islands}};
constexpr Foe nocheFoes[]{Foe::plain(Foe::Kind::ghost), Foe::flyer(FlyerStyle::bat), Foe::walker(Walker::Style::blob)};
constexpr Gate nocheGates[]{Gate::diana};
// A tree's colour belongs to its entry, so this dark green, 0x2D4F3A, leaves the trees of the
// other worlds alone.
constexpr Deco nocheDeco[]{Deco{Deco::Kind::tree, 0x2D4F3A}, Deco{Deco::Kind::glowMushroom},
                           Deco{Deco::Kind::lantern},        Deco{Deco::Kind::fireflies},
                           Deco{Deco::Kind::pumpkin},        Deco{Deco::Kind::deadTree}};
// The stars go first and use 330 calls, three for each of 110, before the mountains make theirs.
// Changing the number of stars in Distant::stars therefore moves these mountains too.
constexpr Far nocheFar[]{Far{Far::Kind::stars}, Far{Far::Kind::mountains, 0x232B4A, std::nullopt}};
constexpr Foe arcoirisFoes[]{Foe::plain(Foe::Kind::ghost), Foe::armored(ArmoredStyle::robot),
                             Foe::flyer(FlyerStyle::bee), Foe::plain(Foe::Kind::flame)};
constexpr Gate arcoirisGates[]{Gate::rock, Gate::fire};
// cloudPuff has the same white as this theme's grass.
constexpr Deco arcoirisDeco[]{Deco{Deco::Kind::rainbow},     Deco{Deco::Kind::cloudPuff, 0xFFFFFF},
                              Deco{Deco::Kind::giantFlower}, Deco{Deco::Kind::crystal, 0xB388EB},
                              Deco{Deco::Kind::lollipop},    Deco{Deco::Kind::bigStar}};
// The castle entry carries no colour, because Distant::castle draws stone and roof for each tower
// from its own palettes. Its 11 calls, one for the place and two for each of five towers, come
// before the 27 of the clouds.
constexpr Far arcoirisFar[]{Far{Far::Kind::castle}, Far{Far::Kind::clouds}};
constexpr Conn arcoirisFavorite[]{Conn::bouncers, Conn::hover};
constexpr Foe desiertoFoes[]{Foe::plain(Foe::Kind::flame), Foe::walker(Walker::Style::crab),
                             Foe::spiky(0x6A994E, 0xFFFFFF)};
constexpr Gate desiertoGates[]{Gate::fire};
constexpr Deco desiertoDeco[]{Deco{Deco::Kind::cactus}, Deco{Deco::Kind::cactus}, Deco{Deco::Kind::rock},
                              Deco{Deco::Kind::deadTree}, Deco{Deco::Kind::vase}};
constexpr Far desiertoFar[]{Far{Far::Kind::dunes, 0xE8C27A}, Far{Far::Kind::mesas}};
constexpr Foe oasisFoes[]{Foe::plain(Foe::Kind::flame), Foe::flyer(FlyerStyle::bird), Foe::walker(Walker::Style::frog)};
constexpr Gate oasisGates[]{Gate::sprout};
constexpr Deco oasisDeco[]{Deco{Deco::Kind::palm},  Deco{Deco::Kind::palm},    Deco{Deco::Kind::bush, 0x4CAF50},
                           Deco{Deco::Kind::reeds}, Deco{Deco::Kind::flowers}, Deco{Deco::Kind::vase}};
// The dune colour is the one used in desierto and piramides, yet the dunes lie differently in
// each, because the world's id seeds the generator.
constexpr Far oasisFar[]{Far{Far::Kind::dunes, 0xE8C27A}, Far{Far::Kind::palmIslands}};
constexpr Foe piramidesFoes[]{Foe::plain(Foe::Kind::ghost), Foe::armored(ArmoredStyle::beetle),
                              Foe::plain(Foe::Kind::flame)};
constexpr Gate piramidesGates[]{Gate::rock};
constexpr Deco piramidesDeco[]{Deco{Deco::Kind::obelisk}, Deco{Deco::Kind::vase}, Deco{Deco::Kind::cactus},
                               Deco{Deco::Kind::pyramid}, Deco{Deco::Kind::rock}};
// The pyramids' feet are at y -8, which is also this world's seaY, so moving the sea alone would
// flood them or leave them hanging above it. All dune tops, at -7.7 or higher, are above that
// level.
constexpr Far piramidesFar[]{Far{Far::Kind::pyramids}, Far{Far::Kind::dunes, 0xE8C27A}};
constexpr Foe canonFoes[]{Foe::flyer(FlyerStyle::bird), Foe::armored(ArmoredStyle::beetle),
                          Foe::walker(Walker::Style::crab)};
constexpr Gate canonGates[]{Gate::diana, Gate::rock};
constexpr Deco canonDeco[]{Deco{Deco::Kind::mesa}, Deco{Deco::Kind::cactus}, Deco{Deco::Kind::rock},
                           Deco{Deco::Kind::deadTree}};
// The entry has no colour because Distant::mesas picks from mesaColors. Two of those three,
// 0xE07A3F and 0xB5532A, are this theme's grass and dirt, and they don't follow a change made in
// the theme.
constexpr Far canonFar[]{Far{Far::Kind::mesas}};
constexpr Conn canonFavorite[]{Conn::lift, Conn::bridge};
constexpr Foe arrecifeFoes[]{Foe::walker(Walker::Style::crab), Foe::spiky(0x7B2CBF, 0xFFB3C6),
                             Foe::flyer(FlyerStyle::bird)};
constexpr Gate arrecifeGates[]{Gate::diana};
constexpr Deco arrecifeDeco[]{Deco{Deco::Kind::coral},    Deco{Deco::Kind::coral}, Deco{Deco::Kind::seaweed},
                              Deco{Deco::Kind::starfish}, Deco{Deco::Kind::shell}, Deco{Deco::Kind::rock}};
// The far islands take their colours from the theme, here 0xFFD6A5 on top and 0xFF8FA3 beneath, so
// recolouring the ground recolours them as well.
constexpr Far arrecifeFar[]{Far{Far::Kind::palmIslands}};
constexpr Foe piratasFoes[]{Foe::walker(Walker::Style::crab), Foe::plain(Foe::Kind::ghost),
                            Foe::flyer(FlyerStyle::bird)};
constexpr Gate piratasGates[]{Gate::diana, Gate::fire};
// barrel holds the first and the last of five places; a repeated entry counts twice wherever it
// stands.
constexpr Deco piratasDeco[]{Deco{Deco::Kind::barrel}, Deco{Deco::Kind::chest}, Deco{Deco::Kind::cannon},
                             Deco{Deco::Kind::palm}, Deco{Deco::Kind::barrel}};
// Eight islands in all, four with palms and four with trees. Both entries use the same ranges for
// place and size, but the second carries on from where the first left the generator, 16 calls in,
// and so gets draws of its own.
constexpr Far piratasFar[]{Far{Far::Kind::palmIslands}, Far{Far::Kind::islands}};
constexpr Conn piratasFavorite[]{Conn::mover, Conn::bridge};
constexpr Foe volcanFoes[]{Foe::plain(Foe::Kind::flame), Foe::armored(ArmoredStyle::golem)};
constexpr Gate volcanGates[]{Gate::fire, Gate::rock};
// The crystal's 0xFF5A1F is also this world's accent and sea colour and that of the disc in the
// far volcano's mouth.
constexpr Deco volcanDeco[]{Deco{Deco::Kind::lavaRock}, Deco{Deco::Kind::lavaRock}, Deco{Deco::Kind::deadTree},
                            Deco{Deco::Kind::rock}, Deco{Deco::Kind::crystal, 0xFF5A1F}};
constexpr Far volcanFar[]{Far{Far::Kind::volcano}};
constexpr Foe lavaFoes[]{Foe::plain(Foe::Kind::flame), Foe::plain(Foe::Kind::ghost), Foe::flyer(FlyerStyle::bat)};
constexpr Gate lavaGates[]{Gate::fire};
constexpr Deco lavaDeco[]{Deco{Deco::Kind::lavaRock}, Deco{Deco::Kind::crystal, 0xFFA62B},
                          Deco{Deco::Kind::glowMushroom}, Deco{Deco::Kind::rock}};
// The mountains' 0x2B1712 is the theme's skyBottom. The value is written in both places, so
// changing one alone ends the match.
constexpr Far lavaFar[]{Far{Far::Kind::mountains, 0x2B1712, std::nullopt}};
constexpr Foe dulcesFoes[]{Foe::walker(Walker::Style::gummy), Foe::flyer(FlyerStyle::bee), Foe::plain(Foe::Kind::flame),
                           Foe::armored(ArmoredStyle::robot)};
constexpr Gate dulcesGates[]{Gate::sprout, Gate::diana};
constexpr Deco dulcesDeco[]{Deco{Deco::Kind::lollipop}, Deco{Deco::Kind::candyCane}, Deco{Deco::Kind::cupcake},
                            Deco{Deco::Kind::gumdrop},  Deco{Deco::Kind::donut},     Deco{Deco::Kind::lollipop}};
// These are the same two kinds as in arcoiris. The castle's place, its tower colours and the
// clouds still come from draws of this world's own, as the seed follows from the id.
constexpr Far dulcesFar[]{Far{Far::Kind::castle}, Far{Far::Kind::clouds}};
constexpr Conn dulcesFavorite[]{Conn::bouncers};
constexpr Foe glaciarFoes[]{Foe::walker(Walker::Style::penguin), Foe::armored(ArmoredStyle::golem)};
constexpr Gate glaciarGates[]{Gate::rock};
constexpr Deco glaciarDeco[]{Deco{Deco::Kind::iceSpike}, Deco{Deco::Kind::snowPine}, Deco{Deco::Kind::snowman},
                             Deco{Deco::Kind::crystal, 0xA8DCFF}};
constexpr Far glaciarFar[]{Far{Far::Kind::mountains, 0x8796AD, 0xF7FBFF}};
// slide is the favorite of both glaciar and pinguinos; aurora has icy ground too but names no
// favorite.
constexpr Conn glaciarFavorite[]{Conn::slide};
constexpr Foe cristalesFoes[]{Foe::plain(Foe::Kind::ghost), Foe::armored(ArmoredStyle::golem),
                              Foe::flyer(FlyerStyle::bat)};
constexpr Gate cristalesGates[]{Gate::rock};
// Three crystals that differ only in colour hold three of the five places. 0xF72585 is the theme's
// accent and 0xB388EB its dust.
constexpr Deco cristalesDeco[]{Deco{Deco::Kind::crystal, 0xF72585}, Deco{Deco::Kind::crystal, 0x4CC9F0},
                               Deco{Deco::Kind::crystal, 0xB388EB}, Deco{Deco::Kind::glowMushroom},
                               Deco{Deco::Kind::rock}};
// With stars alone nothing distant stands near the horizon, since the lowest star is about 20
// above y 0.
constexpr Far cristalesFar[]{Far{Far::Kind::stars}};
// The spiky foe's first colour, 0x4DA3FF, is also the colour of this world's sea.
constexpr Foe pinguinosFoes[]{Foe::walker(Walker::Style::penguin), Foe::spiky(0x4DA3FF, 0xFFFFFF),
                              Foe::flyer(FlyerStyle::bird)};
constexpr Gate pinguinosGates[]{Gate::diana};
constexpr Deco pinguinosDeco[]{Deco{Deco::Kind::igloo}, Deco{Deco::Kind::snowman}, Deco{Deco::Kind::snowPine},
                               Deco{Deco::Kind::iceSpike}, Deco{Deco::Kind::barrel}};
// The mountains repeat the theme's rock colour, 0x9AB0CC, and get white snow cones.
constexpr Far pinguinosFar[]{Far{Far::Kind::mountains, 0x9AB0CC, 0xFFFFFF}};
constexpr Conn pinguinosFavorite[]{Conn::slide};
constexpr Foe auroraFoes[]{Foe::plain(Foe::Kind::ghost), Foe::flyer(FlyerStyle::bird),
                           Foe::walker(Walker::Style::penguin)};
constexpr Gate auroraGates[]{Gate::diana};
// The crystal's 0x80ED99 is the theme's accent and also the first colour in auroraBands.
constexpr Deco auroraDeco[]{Deco{Deco::Kind::snowPine}, Deco{Deco::Kind::crystal, 0x80ED99}, Deco{Deco::Kind::igloo},
                            Deco{Deco::Kind::lantern}, Deco{Deco::Kind::iceSpike}};
// The aurora entry draws nothing, so the mountains carry on straight after the 330 calls of the
// stars. It could stand anywhere in this list without moving the other two.
constexpr Far auroraFar[]{Far{Far::Kind::stars}, Far{Far::Kind::aurora}, Far{Far::Kind::mountains, 0x2B3A55, 0xDDEBFF}};
constexpr Foe nubesFoes[]{Foe::flyer(FlyerStyle::bird), Foe::walker(Walker::Style::blob), Foe::flyer(FlyerStyle::bee)};
constexpr Gate nubesGates[]{Gate::sprout};
constexpr Deco nubesDeco[]{Deco{Deco::Kind::cloudPuff, 0xFFFFFF}, Deco{Deco::Kind::rainbow},
                           Deco{Deco::Kind::giantFlower}, Deco{Deco::Kind::bigStar}};
constexpr Far nubesFar[]{Far{Far::Kind::clouds}, Far{Far::Kind::islands}};
constexpr Conn nubesFavorite[]{Conn::bouncers, Conn::hover};
// This is the only list with a spark.
constexpr Foe tormentaFoes[]{Foe::plain(Foe::Kind::spark), Foe::armored(ArmoredStyle::robot),
                             Foe::flyer(FlyerStyle::bat)};
constexpr Gate tormentaGates[]{Gate::rock};
// cloudPuff takes 0x8D99AE, the theme's horizon colour, where arcoiris and nubes use white.
constexpr Deco tormentaDeco[]{Deco{Deco::Kind::stormRod}, Deco{Deco::Kind::cloudPuff, 0x8D99AE},
                              Deco{Deco::Kind::crystal, 0x4CC9F0}};
constexpr Far tormentaFar[]{Far{Far::Kind::clouds}};
constexpr Conn tormentaFavorite[]{Conn::mover, Conn::crumbles};
constexpr Foe lunaFoes[]{Foe::walker(Walker::Style::alien), Foe::flyer(FlyerStyle::ufo),
                         Foe::armored(ArmoredStyle::robot)};
constexpr Gate lunaGates[]{Gate::diana};
constexpr Deco lunaDeco[]{Deco{Deco::Kind::crater}, Deco{Deco::Kind::crater}, Deco{Deco::Kind::rocket},
                          Deco{Deco::Kind::dish}, Deco{Deco::Kind::rock}};
// The planets' 15 calls follow the 330 of the stars. espacio and galaxia have the same list and
// still place their planets by other draws, since their ids are hashed into the seed.
constexpr Far lunaFar[]{Far{Far::Kind::stars}, Far{Far::Kind::planets}};
constexpr Foe espacioFoes[]{Foe::flyer(FlyerStyle::ufo), Foe::armored(ArmoredStyle::robot),
                            Foe::walker(Walker::Style::alien)};
constexpr Gate espacioGates[]{Gate::rock, Gate::diana};
constexpr Deco espacioDeco[]{Deco{Deco::Kind::dish}, Deco{Deco::Kind::rocket}, Deco{Deco::Kind::crystal, 0x4CC9F0},
                             Deco{Deco::Kind::barrel}};
constexpr Far espacioFar[]{Far{Far::Kind::stars}, Far{Far::Kind::planets}};
constexpr Conn espacioFavorite[]{Conn::mover, Conn::lift};
// The foes and gates of this world are the longest such lists here, with five and three entries.
constexpr Foe galaxiaFoes[]{Foe::flyer(FlyerStyle::ufo), Foe::walker(Walker::Style::alien),
                            Foe::plain(Foe::Kind::ghost), Foe::plain(Foe::Kind::flame),
                            Foe::armored(ArmoredStyle::robot)};
constexpr Gate galaxiaGates[]{Gate::sprout, Gate::fire, Gate::diana};
constexpr Deco galaxiaDeco[]{Deco{Deco::Kind::bigStar}, Deco{Deco::Kind::crystal, 0xF72585}, Deco{Deco::Kind::lollipop},
                             Deco{Deco::Kind::rocket}, Deco{Deco::Kind::gumdrop}};
constexpr Far galaxiaFar[]{Far{Far::Kind::stars}, Far{Far::Kind::planets}};
constexpr Conn galaxiaFavorite[]{Conn::bouncers, Conn::hover};
// The fallback look has one foe and one decoration, and no list of its own for gates or far
// scenery.
constexpr Foe fallbackFoes[]{Foe::walker(Walker::Style::blob)};
constexpr Deco fallbackDeco[]{Deco{Deco::Kind::tree, 0x3FA34D}};

// The generated worlds' records; fields left out keep the defaults of Theme and Biome, and the
// subtitle comes with the lookup.
// The themes keep their fields grouped by hand: sky, sun, ground, accents, music.
// clang-format off
std::optional<Biome> record(WorldID world) {
  // Designated initialisers have to follow the order in which the fields are declared, so a field
  // added to a record goes in its declared place, not simply at the end. Each record has a music
  // seed of its own, and one made by copying needs a new seed to keep that so.
  switch (world) {
    // Sets colours, music, sea and lists and leaves the rest, such as fog, light strengths and
    // platform style, at the defaults. This is the shortest form a record takes here.
    case WorldID::bosque:
      return Biome{
          .theme = {.name = "Bosque Encantado",
                    .skyTop = 0x5AA9E6, .skyHorizon = 0xDFF3E4, .skyBottom = 0xA7D7C5,
                    .sunColor = 0xFFF1D6,
                    .grass = 0x4CAF50, .dirt = 0x8B5A2B, .rock = 0x8D99AE,
                    .accent = 0xFF5D8F, .dust = 0xE8DCC8,
                    .music = {.root = 62, .bpm = 116.0, .seed = 31, .swing = 0.1}},
          .sea = 0x2F9E8F,
          .foes = bosqueFoes, .gates = bosqueGates, .deco = bosqueDeco,
          .far = bosqueFar};
    // Fog, light and platforms stay at the defaults as in bosque. The grass and dirt also colour
    // the far islands.
    case WorldID::jardin:
      return Biome{
          .theme = {.name = "Jardín Gigante",
                    .skyTop = 0x6EC1FF, .skyHorizon = 0xFFF0F6, .skyBottom = 0xB9E4FF,
                    .sunColor = 0xFFF1D6,
                    .grass = 0x80ED99, .dirt = 0x9C6B3A, .rock = 0xB0B7C3,
                    .accent = 0xF72585, .dust = 0xE8DCC8,
                    .music = {.root = 65, .bpm = 124.0, .seed = 37, .swing = 0.0}},
          .sea = 0x46B3E6,
          .foes = jardinFoes, .gates = jardinGates, .deco = jardinDeco,
          .far = jardinFar};
    // envIntensity is 1.3, the highest among the records, while sunIntensity is left at its
    // default.
    case WorldID::selva:
      return Biome{
          .theme = {.name = "Selva Tropical",
                    .skyTop = 0x3FA7D6, .skyHorizon = 0xE8F7D4, .skyBottom = 0x8FD3A8,
                    .sunColor = 0xFFF4C8, .envIntensity = 1.3,
                    .grass = 0x2E9E4F, .dirt = 0x6B4226, .rock = 0x7A8B6F,
                    .accent = 0xFF8C42, .dust = 0xE8DCC8,
                    .music = {.root = 57, .bpm = 128.0, .seed = 41, .swing = 0.25}},
          .sea = 0x3BB39A,
          .foes = selvaFoes, .gates = selvaGates, .deco = selvaDeco,
          .far = selvaFar, .favorite = selvaFavorite};
    // With seaY at -2.5 the far mountains, whose feet are at -24, have their lowest 21.5 units
    // below the sea. No other record uses PlatformStyle::log.
    case WorldID::pantano:
      return Biome{
          .theme = {.name = "Pantano Burbujeante",
                    .skyTop = 0x7FA88A, .skyHorizon = 0xDDE8C8, .skyBottom = 0xA3B98A,
                    .fogStart = 50.0f, .fogEnd = 200.0f,
                    .sunColor = 0xFFF1D6, .sunIntensity = 1200.0, .envIntensity = 1.2,
                    .grass = 0x6B8E23, .dirt = 0x5A4632, .rock = 0x7D8471,
                    .accent = 0xB388EB, .dust = 0xB5C99A,
                    .music = {.root = 55, .bpm = 98.0, .seed = 43, .swing = 0.3}},
          .sea = 0x5E7D3A, .seaY = -2.5f, .seaBump = 3.0f, .seaRough = 0.5f,
          .small = PlatformStyle::log,
          .foes = pantanoFoes, .gates = pantanoGates, .deco = pantanoDeco,
          .far = pantanoFar, .favorite = pantanoFavorite};
    // The accent and the grass are repeated as plain values in otonoFoes and otonoDeco, which
    // don't follow a change made here.
    case WorldID::otono:
      return Biome{
          .theme = {.name = "Bosque de Otoño",
                    .skyTop = 0x6CA6E0, .skyHorizon = 0xFFE8CC, .skyBottom = 0xE8C7A0,
                    .sunColor = 0xFFE2B0,
                    .grass = 0xD9822B, .dirt = 0x8B4A2B, .rock = 0x9C8F80,
                    .accent = 0xE63946, .dust = 0xE8A35C,
                    .music = {.root = 60, .bpm = 108.0, .seed = 47, .swing = 0.15}},
          .sea = 0x4A90C2,
          .foes = otonoFoes, .gates = otonoGates, .deco = otonoDeco,
          .far = otonoFar};
    // Beyond colours, music and lists, only the platform style departs from the defaults. The snow
    // on the mountains is set in cerezosFar, not in the theme.
    case WorldID::cerezos:
      return Biome{
          .theme = {.name = "Valle de los Cerezos",
                    .skyTop = 0x8EC5FF, .skyHorizon = 0xFFE6F2, .skyBottom = 0xF7C6DA,
                    .sunColor = 0xFFF1D6,
                    .grass = 0x9BE07A, .dirt = 0x8B5A2B, .rock = 0xB8B8C8,
                    .accent = 0xFF5D8F, .dust = 0xE8DCC8,
                    .music = {.root = 64, .bpm = 100.0, .seed = 53, .swing = 0.0}},
          .sea = 0x7EC8E3,
          .small = PlatformStyle::block,
          .foes = cerezosFoes, .gates = cerezosGates, .deco = cerezosDeco,
          .far = cerezosFar};
    // The sea has the same colour as in jardin, written out in both, and the far islands take the
    // grass and dirt given here.
    case WorldID::granja:
      return Biome{
          .theme = {.name = "Granja Feliz",
                    .skyTop = 0x58B4FF, .skyHorizon = 0xFFF7D6, .skyBottom = 0xBDE6FF,
                    .sunColor = 0xFFF1D6,
                    .grass = 0x7CD65A, .dirt = 0x9C6B3A, .rock = 0xA4A4B0,
                    .accent = 0xE63946, .dust = 0xE8DCC8,
                    .music = {.root = 67, .bpm = 132.0, .seed = 59, .swing = 0.3}},
          .sea = 0x46B3E6,
          .small = PlatformStyle::block,
          .foes = granjaFoes, .gates = granjaGates, .deco = granjaDeco,
          .far = granjaFar};
    // The night rests on weaker light as well as dark colours: 950 for the sun and 0.85 for the
    // surroundings. Four records set seaGlow, and the 0.15 here and 0.1 in aurora are small beside
    // the 1.0 of volcan and the 1.2 of lava.
    case WorldID::noche:
      return Biome{
          .theme = {.name = "Bosque de Noche",
                    .skyTop = 0x0B1033, .skyHorizon = 0x3B3F78, .skyBottom = 0x1B1F4A,
                    .fogStart = 60.0f, .fogEnd = 300.0f,
                    .sunColor = 0xC0CCFF, .sunIntensity = 950.0, .envIntensity = 0.85,
                    .grass = 0x3E6B48, .dirt = 0x4A3B33, .rock = 0x5C677D,
                    .accent = 0xFFD23F, .dust = 0x8D99AE,
                    .music = {.root = 58, .bpm = 92.0, .seed = 61, .swing = 0.2}},
          .sea = 0x1B2B5A, .seaGlow = 0.15f,
          .foes = nocheFoes, .gates = nocheGates, .deco = nocheDeco,
          .far = nocheFar};
    // seaBump 3.5 with seaRough 0.9 is a pair shared with desierto, piramides, nubes and tormenta.
    // Each record spells it out, so a change meant for all five has to be made five times.
    case WorldID::arcoiris:
      return Biome{
          .theme = {.name = "Castillo del Arcoíris",
                    .skyTop = 0x7FB8FF, .skyHorizon = 0xFFF0FA, .skyBottom = 0xFFD6EC,
                    .sunColor = 0xFFF1D6,
                    .grass = 0xFFFFFF, .dirt = 0xE6EEF7, .rock = 0xD8C8F0,
                    .accent = 0xF72585, .dust = 0xE8DCC8,
                    .music = {.root = 69, .bpm = 136.0, .seed = 67, .swing = 0.0}},
          .sea = 0xFFE3F1, .seaBump = 3.5f, .seaRough = 0.9f,
          .small = PlatformStyle::cloud,
          .foes = arcoirisFoes, .gates = arcoirisGates, .deco = arcoirisDeco,
          .far = arcoirisFar, .favorite = arcoirisFavorite};
    // The dunes' 0xE8C27A is set in desiertoFar and differs from both the grass and the sea given
    // here, so recolouring the sand takes an edit in each place.
    case WorldID::desierto:
      return Biome{
          .theme = {.name = "Desierto de Dunas",
                    .skyTop = 0x2F8FE8, .skyHorizon = 0xFFE3B8, .skyBottom = 0xE8B878,
                    .fogStart = 90.0f, .fogEnd = 300.0f,
                    .sunColor = 0xFFE2B0, .sunIntensity = 1600.0, .envIntensity = 1.2,
                    .grass = 0xF0C987, .dirt = 0xC98B4F, .rock = 0xB0713F,
                    .accent = 0xFF7F50, .dust = 0xF2D49B,
                    .music = {.root = 62, .bpm = 104.0, .seed = 71, .swing = 0.35}},
          .sea = 0xD9A05C, .seaY = -7.0f, .seaBump = 3.5f, .seaRough = 0.9f,
          .small = PlatformStyle::pillar,
          .foes = desiertoFoes, .gates = desiertoGates, .deco = desiertoDeco,
          .far = desiertoFar};
    // Sea and accent share 0x2EC4B6, and grass and dust share 0xF2D49B. The sun, at 1700, is the
    // strongest among the records, equalled only by piramides.
    case WorldID::oasis:
      return Biome{
          .theme = {.name = "Oasis Escondido",
                    .skyTop = 0x2E9BFF, .skyHorizon = 0xFFF1D0, .skyBottom = 0x9FE3D8,
                    .sunColor = 0xFFE2B0, .sunIntensity = 1700.0,
                    .grass = 0xF2D49B, .dirt = 0xD9A86C, .rock = 0xB08968,
                    .accent = 0x2EC4B6, .dust = 0xF2D49B,
                    .music = {.root = 64, .bpm = 112.0, .seed = 73, .swing = 0.3}},
          .sea = 0x2EC4B6,
          .foes = oasisFoes, .gates = oasisGates, .deco = oasisDeco,
          .far = oasisFar};
    // 0xE8C27A is written four times here, for the lower sky, grass, dust and sea, and once more
    // for the dunes in piramidesFar. A new sand colour needs all five changed.
    case WorldID::piramides:
      return Biome{
          .theme = {.name = "Pirámides de Arena",
                    .skyTop = 0x4A8FD9, .skyHorizon = 0xFFE0B0, .skyBottom = 0xE8C27A,
                    .sunColor = 0xFFD9A0, .sunIntensity = 1700.0,
                    .grass = 0xE8C27A, .dirt = 0xC9955A, .rock = 0xB08968,
                    .accent = 0xFFC12E, .dust = 0xE8C27A,
                    .music = {.root = 61, .bpm = 96.0, .seed = 79, .swing = 0.2}},
          .sea = 0xE8C27A, .seaY = -8.0f, .seaBump = 3.5f, .seaRough = 0.9f,
          .small = PlatformStyle::block,
          .foes = piramidesFoes, .gates = piramidesGates, .deco = piramidesDeco,
          .far = piramidesFar};
    // seaY -16 is the lowest given by a record. It still covers the bottom 4 units of the far
    // mesas, whose feet are at -20; below -20 they would hang in the air.
    case WorldID::canon:
      return Biome{
          .theme = {.name = "Cañón Colorado",
                    .skyTop = 0x4F9BE8, .skyHorizon = 0xFFD9B8, .skyBottom = 0xE8A07A,
                    .sunColor = 0xFFD2A0,
                    .grass = 0xE07A3F, .dirt = 0xB5532A, .rock = 0x9C4A2B,
                    .accent = 0x2EC4B6, .dust = 0xE07A3F,
                    .music = {.root = 59, .bpm = 118.0, .seed = 83, .swing = 0.25}},
          .sea = 0x3A86FF, .seaY = -16.0f,
          .small = PlatformStyle::pillar,
          .foes = canonFoes, .gates = canonGates, .deco = canonDeco,
          .far = canonFar, .favorite = canonFavorite};
    // seaBump is set without seaRough, which stays at its default. The tops of the far islands lie
    // between y 0 and 12, so a sea at -1 stays under all of them; at seaY 0 it would reach the
    // lowest.
    case WorldID::arrecife:
      return Biome{
          .theme = {.name = "Arrecife de Coral",
                    .skyTop = 0x2E9BFF, .skyHorizon = 0xD8F6FF, .skyBottom = 0x7FD7E8,
                    .sunColor = 0xFFF1D6,
                    .grass = 0xFFD6A5, .dirt = 0xFF8FA3, .rock = 0xC77DFF,
                    .accent = 0xFF5D8F, .dust = 0xFFD6A5,
                    .music = {.root = 66, .bpm = 110.0, .seed = 89, .swing = 0.3}},
          .sea = 0x1FB5C9, .seaY = -1.0f, .seaBump = 2.5f,
          .small = PlatformStyle::pillar,
          .foes = arrecifeFoes, .gates = arrecifeGates, .deco = arrecifeDeco,
          .far = arrecifeFar};
    // The sea lies at -1 as in arrecife, under the tops of all eight far islands. The music's
    // swing of 0.4 is the largest among the records.
    case WorldID::piratas:
      return Biome{
          .theme = {.name = "Bahía Pirata",
                    .skyTop = 0x2F7FD6, .skyHorizon = 0xFFE8C2, .skyBottom = 0x6FB7E0,
                    .sunColor = 0xFFF1D6,
                    .grass = 0xC68B59, .dirt = 0x8B5A2B, .rock = 0x6B4226,
                    .accent = 0xE63946, .dust = 0xE8DCC8,
                    .music = {.root = 57, .bpm = 120.0, .seed = 97, .swing = 0.4}},
          .sea = 0x1F6FB5, .seaY = -1.0f, .seaBump = 2.8f,
          .small = PlatformStyle::block,
          .foes = piratasFoes, .gates = piratasGates, .deco = piratasDeco,
          .far = piratasFar, .favorite = piratasFavorite};
    // The far volcano has three of these colours as fixed values in its own code: dirt 0x3A2E2A
    // for the cone, grass 0x5A4A42 for the smoke and sea 0xFF5A1F for the mouth. They don't follow
    // a change made here. It stands 90 past the far end, so it comes within fogEnd 240 only at
    // about 150 from that end.
    case WorldID::volcan:
      return Biome{
          .theme = {.name = "Volcán Burbujeante",
                    .skyTop = 0x6B3A5E, .skyHorizon = 0xFFB08A, .skyBottom = 0xD9603B,
                    .fogStart = 60.0f, .fogEnd = 240.0f,
                    .sunColor = 0xFFC08A, .sunIntensity = 1300.0, .envIntensity = 1.0,
                    .grass = 0x5A4A42, .dirt = 0x3A2E2A, .rock = 0x2B2222,
                    .accent = 0xFF5A1F, .dust = 0x6B5B4B,
                    .music = {.root = 55, .bpm = 126.0, .seed = 101, .swing = 0.1}},
          .sea = 0xFF5A1F, .seaY = -8.0f, .seaBump = 3.0f, .seaRough = 0.4f, .seaGlow = 1.0f,
          .small = PlatformStyle::pillar,
          .foes = volcanFoes, .gates = volcanGates, .deco = volcanDeco,
          .far = volcanFar};
    // Fog from 40 to 200 starts nearer than in any other record, and envIntensity 0.6 is the
    // lowest. The sea has the bump, roughness and colour of volcan but a higher seaGlow, 1.2
    // against 1.0.
    case WorldID::lava:
      return Biome{
          .theme = {.name = "Cueva de Lava",
                    .skyTop = 0x1A0F14, .skyHorizon = 0x5A2A1E, .skyBottom = 0x2B1712,
                    .fogStart = 40.0f, .fogEnd = 200.0f,
                    .sunColor = 0xFFB070, .sunIntensity = 900.0, .envIntensity = 0.6,
                    .grass = 0x4A3B33, .dirt = 0x2B2222, .rock = 0x3A2E2A,
                    .accent = 0xFF5A1F, .dust = 0x5A4A42,
                    .music = {.root = 53, .bpm = 100.0, .seed = 103, .swing = 0.2}},
          .sea = 0xFF5A1F, .seaY = -7.0f, .seaBump = 3.0f, .seaRough = 0.4f, .seaGlow = 1.2f,
          .small = PlatformStyle::block,
          .foes = lavaFoes, .gates = lavaGates, .deco = lavaDeco,
          .far = lavaFar};
    // seaBump 1.5 and seaRough 0.3 are the smallest values a record gives for either. The music is
    // the fastest, at 138 bpm.
    case WorldID::dulces:
      return Biome{
          .theme = {.name = "Reino de los Dulces",
                    .skyTop = 0xFF9EC4, .skyHorizon = 0xFFF4E0, .skyBottom = 0xFFD6EC,
                    .sunColor = 0xFFF1D6,
                    .grass = 0xFFFFFF, .dirt = 0xFF8FAB, .rock = 0xB388EB,
                    .accent = 0xF72585, .dust = 0xFFD6EC,
                    .music = {.root = 70, .bpm = 138.0, .seed = 107, .swing = 0.1}},
          .sea = 0x6B3E26, .seaY = -8.0f, .seaBump = 1.5f, .seaRough = 0.3f,
          .small = PlatformStyle::candy,
          .foes = dulcesFoes, .gates = dulcesGates, .deco = dulcesDeco,
          .far = dulcesFar, .favorite = dulcesFavorite};
    // The ice platform style and the ice flag are separate fields. glaciar, pinguinos and aurora
    // set both, and changing one leaves the other as it was.
    case WorldID::glaciar:
      return Biome{
          .theme = {.name = "Glaciar Azul",
                    .skyTop = 0x3F86D6, .skyHorizon = 0xDDF0FF, .skyBottom = 0xB8DCF5,
                    .sunColor = 0xFFF1D6, .sunIntensity = 1300.0, .envIntensity = 1.1,
                    .grass = 0xE4F3FF, .dirt = 0x7FB3D9, .rock = 0x8FB8DE,
                    .accent = 0x4DA3FF, .dust = 0xFFFFFF,
                    .music = {.root = 63, .bpm = 104.0, .seed = 113, .swing = 0.0}},
          .sea = 0x6FC3DF,
          .small = PlatformStyle::ice,
          .foes = glaciarFoes, .gates = glaciarGates, .deco = glaciarDeco,
          .far = glaciarFar, .favorite = glaciarFavorite,
          .ice = true};
    // One of four records that give no sea, along with luna, espacio and galaxia, and so keep
    // Biome's default for it. The light is low, 800 for the sun and 0.7 for the surroundings, and
    // the fog closes at 220.
    case WorldID::cristales:
      return Biome{
          .theme = {.name = "Cueva de Cristales",
                    .skyTop = 0x1B1033, .skyHorizon = 0x4B2C7A, .skyBottom = 0x22123F,
                    .fogStart = 50.0f, .fogEnd = 220.0f,
                    .sunColor = 0xC8B8FF, .sunIntensity = 800.0, .envIntensity = 0.7,
                    .grass = 0x6B5B95, .dirt = 0x3D2C5A, .rock = 0x5A4A7A,
                    .accent = 0xF72585, .dust = 0xB388EB,
                    .music = {.root = 61, .bpm = 96.0, .seed = 127, .swing = 0.1}},
          .small = PlatformStyle::pillar,
          .foes = cristalesFoes, .gates = cristalesGates, .deco = cristalesDeco,
          .far = cristalesFar};
    // Sun and surroundings have the strengths used in glaciar, 1300 and 1.1. The sea and rock
    // colours are repeated in pinguinosFoes and pinguinosFar.
    case WorldID::pinguinos:
      return Biome{
          .theme = {.name = "Pueblo Pingüino",
                    .skyTop = 0x4A90E2, .skyHorizon = 0xE8F4FF, .skyBottom = 0xC8E2F8,
                    .sunColor = 0xFFF1D6, .sunIntensity = 1300.0, .envIntensity = 1.1,
                    .grass = 0xF2F8FF, .dirt = 0x8FA8C8, .rock = 0x9AB0CC,
                    .accent = 0xFF7F50, .dust = 0xFFFFFF,
                    .music = {.root = 67, .bpm = 116.0, .seed = 131, .swing = 0.2}},
          .sea = 0x4DA3FF,
          .small = PlatformStyle::ice,
          .foes = pinguinosFoes, .gates = pinguinosGates, .deco = pinguinosDeco,
          .far = pinguinosFar, .favorite = pinguinosFavorite,
          .ice = true};
    // Only fogEnd is given, so the default fogStart has to stay below 320. The curtains of light
    // take their colours from auroraBands, so changing the accent here recolours none of them. The
    // sea has the colour used in noche.
    case WorldID::aurora:
      return Biome{
          .theme = {.name = "Noche de Aurora",
                    .skyTop = 0x0B1E3A, .skyHorizon = 0x2E7D6B, .skyBottom = 0x12324A,
                    .fogEnd = 320.0f,
                    .sunColor = 0xB8FFE0, .sunIntensity = 800.0, .envIntensity = 0.8,
                    .grass = 0xE4EDF7, .dirt = 0x5C6F8A, .rock = 0x6E7F99,
                    .accent = 0x80ED99, .dust = 0xFFFFFF,
                    .music = {.root = 59, .bpm = 92.0, .seed = 137, .swing = 0.0}},
          .sea = 0x1B2B5A, .seaGlow = 0.1f,
          .small = PlatformStyle::ice,
          .foes = auroraFoes, .gates = auroraGates, .deco = auroraDeco,
          .far = auroraFar,
          .ice = true};
    // A sea at -12 leaves the far islands floating clear. The lowest possible one has its top at y
    // 0 and a radius of 10, so its underside ends 1.2 + 9 = 10.2 below, which is 1.8 above the
    // sea.
    case WorldID::nubes:
      return Biome{
          .theme = {.name = "Reino de las Nubes",
                    .skyTop = 0x2F86E8, .skyHorizon = 0xCFE6FF, .skyBottom = 0x9CC8F5,
                    .fogStart = 90.0f, .fogEnd = 320.0f,
                    .sunColor = 0xFFF1D6, .envIntensity = 1.2,
                    .grass = 0xFDFDFF, .dirt = 0xB8CCEB, .rock = 0xA9BCE0,
                    .accent = 0xFFD23F, .dust = 0xE8DCC8,
                    .music = {.root = 72, .bpm = 120.0, .seed = 139, .swing = 0.0}},
          .sea = 0xD6E4F7, .seaY = -12.0f, .seaBump = 3.5f, .seaRough = 0.9f,
          .small = PlatformStyle::cloud,
          .foes = nubesFoes, .gates = nubesGates, .deco = nubesDeco,
          .far = nubesFar, .favorite = nubesFavorite};
    // 0x4A4E69 serves for the lower sky, the dirt and the sea alike. The far clouds are centred at
    // y -4 or higher, at least 8 above the sea at -12.
    case WorldID::tormenta:
      return Biome{
          .theme = {.name = "Tormenta Eléctrica",
                    .skyTop = 0x2B2D42, .skyHorizon = 0x8D99AE, .skyBottom = 0x4A4E69,
                    .fogStart = 50.0f, .fogEnd = 220.0f,
                    .sunColor = 0xD8E2FF, .sunIntensity = 1000.0, .envIntensity = 0.9,
                    .grass = 0x9AA3B5, .dirt = 0x4A4E69, .rock = 0x5C677D,
                    .accent = 0xFFD23F, .dust = 0xC8D0E0,
                    .music = {.root = 56, .bpm = 130.0, .seed = 149, .swing = 0.1}},
          .sea = 0x4A4E69, .seaY = -12.0f, .seaBump = 3.5f, .seaRough = 0.9f,
          .small = PlatformStyle::cloud,
          .foes = tormentaFoes, .gates = tormentaGates, .deco = tormentaDeco,
          .far = tormentaFar, .favorite = tormentaFavorite};
    // Only luna, espacio and galaxia set gravity, at 0.6, 0.7 and 0.75. The fog reaches to 420,
    // which keeps the planets in range from the start of the world: the farthest possible centre,
    // at x 120, y 90 and z -320, is about 353 from the origin.
    case WorldID::luna:
      return Biome{
          .theme = {.name = "Luna de Queso",
                    .skyTop = 0x05060F, .skyHorizon = 0x23264A, .skyBottom = 0x0B0C1F,
                    .fogStart = 120.0f, .fogEnd = 420.0f,
                    .sunColor = 0xFFF6E0, .sunIntensity = 1600.0, .envIntensity = 0.8,
                    .grass = 0xFFE08A, .dirt = 0xE0B25A, .rock = 0xC9A050,
                    .accent = 0x4CC9F0, .dust = 0xFFE08A,
                    .music = {.root = 62, .bpm = 90.0, .seed = 151, .swing = 0.0}},
          .foes = lunaFoes, .gates = lunaGates, .deco = lunaDeco,
          .far = lunaFar,
          .gravity = 0.6f};
    // Unlike luna and galaxia, this record leaves sunIntensity at its default. Grass and dust
    // share 0xD0D6E0, and no other record uses PlatformStyle::metal.
    case WorldID::espacio:
      return Biome{
          .theme = {.name = "Estación Espacial",
                    .skyTop = 0x05060F, .skyHorizon = 0x1B1F4A, .skyBottom = 0x0B0C1F,
                    .fogStart = 120.0f, .fogEnd = 420.0f,
                    .sunColor = 0xF0F4FF, .envIntensity = 0.8,
                    .grass = 0xD0D6E0, .dirt = 0x7A8296, .rock = 0x5C677D,
                    .accent = 0xFF3D5A, .dust = 0xD0D6E0,
                    .music = {.root = 60, .bpm = 124.0, .seed = 157, .swing = 0.0}},
          .small = PlatformStyle::metal,
          .foes = espacioFoes, .gates = espacioGates, .deco = espacioDeco,
          .far = espacioFar, .favorite = espacioFavorite,
          .gravity = 0.7f};
    // Shares the candy platforms with dulces and the fog range, 120 to 420, with luna and espacio.
    // The same reach is needed here, as the far list has the same planets entry.
    case WorldID::galaxia:
      return Biome{
          .theme = {.name = "Galaxia de Caramelo",
                    .skyTop = 0x1B0F3A, .skyHorizon = 0x6A3FA0, .skyBottom = 0x2B1A5A,
                    .fogStart = 120.0f, .fogEnd = 420.0f,
                    .sunColor = 0xFFE8F4, .sunIntensity = 1300.0, .envIntensity = 0.9,
                    .grass = 0xFF8FAB, .dirt = 0xB388EB, .rock = 0x8338EC,
                    .accent = 0xFFD23F, .dust = 0xFFD6EC,
                    .music = {.root = 65, .bpm = 132.0, .seed = 163, .swing = 0.1}},
          .small = PlatformStyle::candy,
          .foes = galaxiaFoes, .gates = galaxiaGates, .deco = galaxiaDeco,
          .far = galaxiaFar, .favorite = galaxiaFavorite,
          .gravity = 0.75f};
    // Any WorldID without a case ends here, Pradera's included. Because of this default a compiler
    // won't usually point out a world whose case was forgotten.
    default:
      return std::nullopt;
  }
}
// clang-format on

// Pradera's look, which every world without a record takes.
Biome praderaLook() {
  // Gates, far scenery and platform style are left out and keep Biome's defaults. The subtitle is
  // absent as well and is filled in by Biome::of.
  return Biome{.theme = {.name = "Pradera Saltarina",
                         .skyTop = 0x4FB0FF,
                         .skyHorizon = 0xD6F0FF,
                         .skyBottom = 0xA9DBF7,
                         .sunColor = 0xFFF1D6,
                         .grass = 0x6CCB4E,
                         .dirt = 0xA8693F,
                         .rock = 0x9AA0A6,
                         .accent = 0x2EC4B6,
                        
                         .dust = 0xE8DCC8,
                         .music = {.root = 60, .bpm = 122.0, .seed = 1, .swing = 0.0}},
               .sea = 0x3FA7E0,
               .foes = fallbackFoes,
               .deco = fallbackDeco};
}

}  // namespace

// Returns by value, so a caller can change its Biome without affecting what later calls give. The
// lookup can't fail: an id without a record gets the fallback.
Biome Biome::of(WorldID world, const std::string& subtitle) {
  if (auto biome = record(world)) {
    // Records hold no subtitle, so it has to be set before the copy is returned.
    biome->theme.subtitle = subtitle;
    return *biome;
  }
  // The subtitle passed in is dropped on this path. A world without a record shows Pradera's name
  // and subtitle together, not Pradera's name over its own subtitle.
  Biome biome = praderaLook();
  biome.theme.subtitle = Worlds::subtitle(WorldID::pradera);
  return biome;
}
