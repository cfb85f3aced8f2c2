#include "worlds/Biome.h"

#include "worlds/Worlds.h"

namespace {

// One row of the table, constant data only; the theme's subtitle comes with the lookup.
struct Record {
  const char* name;
  std::uint32_t skyTop, skyHorizon, skyBottom;
  float fogStart, fogEnd;
  std::uint32_t sunColor;
  double sunIntensity, envIntensity;
  std::uint32_t grass, dirt, rock, accent, accent2, dust;
  MusicStyle music;
  std::optional<std::uint32_t> sea;
  float seaY, seaBump, seaRough, seaGlow;
  PlatformStyle small;
  std::span<const Foe> foes;
  std::span<const Gate> gates;
  std::span<const Deco> deco;
  std::span<const Far> far;
  std::span<const Conn> favorite;
  bool ice;
  float gravity;
  bool lava;

  Biome make(const std::string& subtitle) const {
    const Theme theme{name,         subtitle, skyTop,   skyHorizon,   skyBottom,
                      fogStart,     fogEnd,   sunColor, sunIntensity, {-0.95f, 0.7f, 0.0f},
                      envIntensity, grass,    dirt,     rock,         accent,
                      accent2,      dust,     music};
    return {theme, sea, seaY, seaBump, seaRough, seaGlow, small, foes, gates, deco, far, favorite, ice, gravity, lava};
  }
};

constexpr Foe bosqueFoes[]{Foe::walker(Walker::Style::frog), Foe::walker(Walker::Style::blob),
                           Foe::flyer(FlyerStyle::bee)};
constexpr Gate bosqueGates[]{Gate::diana};
constexpr Deco bosqueDeco[]{Deco{Deco::Kind::tree, 0x2E8B3E}, Deco{Deco::Kind::tree, 0x3FA34D},
                            Deco{Deco::Kind::pine},           Deco{Deco::Kind::mushroom},
                            Deco{Deco::Kind::bigMushroom},    Deco{Deco::Kind::bush, 0x4CAF50},
                            Deco{Deco::Kind::flowers}};
constexpr Far bosqueFar[]{Far{Far::Kind::mountains, 0x3E7D4F, std::nullopt}, Far{Far::Kind::islands}};
constexpr Foe jardinFoes[]{Foe::walker(Walker::Style::ladybug), Foe::flyer(FlyerStyle::bee),
                           Foe::spiky(0x8338EC, 0xFFFFFF)};
constexpr Gate jardinGates[]{Gate::sprout};
constexpr Deco jardinDeco[]{Deco{Deco::Kind::giantFlower},    Deco{Deco::Kind::giantFlower}, Deco{Deco::Kind::flowers},
                            Deco{Deco::Kind::bush, 0x5DBB4F}, Deco{Deco::Kind::mushroom},    Deco{Deco::Kind::fence}};
constexpr Far jardinFar[]{Far{Far::Kind::islands}, Far{Far::Kind::clouds}};
constexpr Foe selvaFoes[]{Foe::walker(Walker::Style::frog), Foe::armored(ArmoredStyle::beetle),
                          Foe::flyer(FlyerStyle::bird)};
constexpr Gate selvaGates[]{Gate::rock};
constexpr Deco selvaDeco[]{Deco{Deco::Kind::palm},           Deco{Deco::Kind::tree, 0x1F7A3A},
                           Deco{Deco::Kind::bush, 0x2E8B3E}, Deco{Deco::Kind::giantFlower},
                           Deco{Deco::Kind::rock},           Deco{Deco::Kind::bigMushroom}};
constexpr Far selvaFar[]{Far{Far::Kind::mountains, 0x2E7D4F, std::nullopt}, Far{Far::Kind::palmIslands}};
constexpr Conn selvaFavorite[]{Conn::rotator, Conn::bridge};
constexpr Foe pantanoFoes[]{Foe::walker(Walker::Style::frog), Foe::flyer(FlyerStyle::bat),
                            Foe::plain(Foe::Kind::ghost)};
constexpr Gate pantanoGates[]{Gate::sprout};
constexpr Deco pantanoDeco[]{Deco{Deco::Kind::reeds},        Deco{Deco::Kind::deadTree}, Deco{Deco::Kind::mushroom},
                             Deco{Deco::Kind::glowMushroom}, Deco{Deco::Kind::rock},     Deco{Deco::Kind::fireflies}};
constexpr Far pantanoFar[]{Far{Far::Kind::mountains, 0x55704A, std::nullopt}};
constexpr Conn pantanoFavorite[]{Conn::saltos, Conn::crumbles};
constexpr Foe otonoFoes[]{Foe::armored(ArmoredStyle::beetle), Foe::walker(Walker::Style::blob),
                          Foe::spiky(0xE63946, 0xFFE066)};
constexpr Gate otonoGates[]{Gate::rock, Gate::diana};
constexpr Deco otonoDeco[]{Deco{Deco::Kind::autumnTree}, Deco{Deco::Kind::autumnTree},
                           Deco{Deco::Kind::pumpkin},    Deco{Deco::Kind::mushroom},
                           Deco{Deco::Kind::fence},      Deco{Deco::Kind::bush, 0xD9822B}};
constexpr Far otonoFar[]{Far{Far::Kind::mountains, 0xB5651D, std::nullopt}, Far{Far::Kind::islands}};
constexpr Foe cerezosFoes[]{Foe::flyer(FlyerStyle::bird), Foe::walker(Walker::Style::ladybug)};
constexpr Gate cerezosGates[]{Gate::diana, Gate::sprout};
constexpr Deco cerezosDeco[]{Deco{Deco::Kind::sakura}, Deco{Deco::Kind::sakura},         Deco{Deco::Kind::lantern},
                             Deco{Deco::Kind::rock},   Deco{Deco::Kind::bush, 0xFFB7D5}, Deco{Deco::Kind::flowers}};
constexpr Far cerezosFar[]{Far{Far::Kind::mountains, 0xC9A0DC, 0xFFFFFF}, Far{Far::Kind::clouds}};
constexpr Foe granjaFoes[]{Foe::walker(Walker::Style::pig), Foe::armored(ArmoredStyle::beetle),
                           Foe::plain(Foe::Kind::flame)};
constexpr Gate granjaGates[]{Gate::fire};
constexpr Deco granjaDeco[]{Deco{Deco::Kind::haybale}, Deco{Deco::Kind::fence},          Deco{Deco::Kind::barn},
                            Deco{Deco::Kind::pumpkin}, Deco{Deco::Kind::tree, 0x3FA34D}, Deco{Deco::Kind::flowers}};
constexpr Far granjaFar[]{Far{Far::Kind::mountains, 0x6CB45A, std::nullopt}, Far{Far::Kind::islands}};
constexpr Foe nocheFoes[]{Foe::plain(Foe::Kind::ghost), Foe::flyer(FlyerStyle::bat), Foe::walker(Walker::Style::blob)};
constexpr Gate nocheGates[]{Gate::diana};
constexpr Deco nocheDeco[]{Deco{Deco::Kind::tree, 0x2D4F3A}, Deco{Deco::Kind::glowMushroom},
                           Deco{Deco::Kind::lantern},        Deco{Deco::Kind::fireflies},
                           Deco{Deco::Kind::pumpkin},        Deco{Deco::Kind::deadTree}};
constexpr Far nocheFar[]{Far{Far::Kind::stars}, Far{Far::Kind::mountains, 0x232B4A, std::nullopt}};
constexpr Foe arcoirisFoes[]{Foe::plain(Foe::Kind::ghost), Foe::armored(ArmoredStyle::robot),
                             Foe::flyer(FlyerStyle::bee), Foe::plain(Foe::Kind::flame)};
constexpr Gate arcoirisGates[]{Gate::rock, Gate::fire};
constexpr Deco arcoirisDeco[]{Deco{Deco::Kind::rainbow},     Deco{Deco::Kind::cloudPuff, 0xFFFFFF},
                              Deco{Deco::Kind::giantFlower}, Deco{Deco::Kind::crystal, 0xB388EB},
                              Deco{Deco::Kind::lollipop},    Deco{Deco::Kind::bigStar}};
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
constexpr Far oasisFar[]{Far{Far::Kind::dunes, 0xE8C27A}, Far{Far::Kind::palmIslands}};
constexpr Foe piramidesFoes[]{Foe::plain(Foe::Kind::ghost), Foe::armored(ArmoredStyle::beetle),
                              Foe::plain(Foe::Kind::flame)};
constexpr Gate piramidesGates[]{Gate::rock};
constexpr Deco piramidesDeco[]{Deco{Deco::Kind::obelisk}, Deco{Deco::Kind::vase}, Deco{Deco::Kind::cactus},
                               Deco{Deco::Kind::pyramid}, Deco{Deco::Kind::rock}};
constexpr Far piramidesFar[]{Far{Far::Kind::pyramids}, Far{Far::Kind::dunes, 0xE8C27A}};
constexpr Foe canonFoes[]{Foe::flyer(FlyerStyle::bird), Foe::armored(ArmoredStyle::beetle),
                          Foe::walker(Walker::Style::crab)};
constexpr Gate canonGates[]{Gate::diana, Gate::rock};
constexpr Deco canonDeco[]{Deco{Deco::Kind::mesa}, Deco{Deco::Kind::cactus}, Deco{Deco::Kind::rock},
                           Deco{Deco::Kind::deadTree}};
constexpr Far canonFar[]{Far{Far::Kind::mesas}};
constexpr Conn canonFavorite[]{Conn::lift, Conn::bridge};
constexpr Foe arrecifeFoes[]{Foe::walker(Walker::Style::crab), Foe::spiky(0x7B2CBF, 0xFFB3C6),
                             Foe::flyer(FlyerStyle::bird)};
constexpr Gate arrecifeGates[]{Gate::diana};
constexpr Deco arrecifeDeco[]{Deco{Deco::Kind::coral},    Deco{Deco::Kind::coral}, Deco{Deco::Kind::seaweed},
                              Deco{Deco::Kind::starfish}, Deco{Deco::Kind::shell}, Deco{Deco::Kind::rock}};
constexpr Far arrecifeFar[]{Far{Far::Kind::palmIslands}};
constexpr Foe piratasFoes[]{Foe::walker(Walker::Style::crab), Foe::plain(Foe::Kind::ghost),
                            Foe::flyer(FlyerStyle::bird)};
constexpr Gate piratasGates[]{Gate::diana, Gate::fire};
constexpr Deco piratasDeco[]{Deco{Deco::Kind::barrel}, Deco{Deco::Kind::chest}, Deco{Deco::Kind::cannon},
                             Deco{Deco::Kind::palm}, Deco{Deco::Kind::barrel}};
constexpr Far piratasFar[]{Far{Far::Kind::palmIslands}, Far{Far::Kind::islands}};
constexpr Conn piratasFavorite[]{Conn::mover, Conn::bridge};
constexpr Foe volcanFoes[]{Foe::plain(Foe::Kind::flame), Foe::armored(ArmoredStyle::golem)};
constexpr Gate volcanGates[]{Gate::fire, Gate::rock};
constexpr Deco volcanDeco[]{Deco{Deco::Kind::lavaRock}, Deco{Deco::Kind::lavaRock}, Deco{Deco::Kind::deadTree},
                            Deco{Deco::Kind::rock}, Deco{Deco::Kind::crystal, 0xFF5A1F}};
constexpr Far volcanFar[]{Far{Far::Kind::volcano}};
constexpr Foe lavaFoes[]{Foe::plain(Foe::Kind::flame), Foe::plain(Foe::Kind::ghost), Foe::flyer(FlyerStyle::bat)};
constexpr Gate lavaGates[]{Gate::fire};
constexpr Deco lavaDeco[]{Deco{Deco::Kind::lavaRock}, Deco{Deco::Kind::crystal, 0xFFA62B},
                          Deco{Deco::Kind::glowMushroom}, Deco{Deco::Kind::rock}};
constexpr Far lavaFar[]{Far{Far::Kind::mountains, 0x2B1712, std::nullopt}};
constexpr Foe dulcesFoes[]{Foe::walker(Walker::Style::gummy), Foe::flyer(FlyerStyle::bee), Foe::plain(Foe::Kind::flame),
                           Foe::armored(ArmoredStyle::robot)};
constexpr Gate dulcesGates[]{Gate::sprout, Gate::diana};
constexpr Deco dulcesDeco[]{Deco{Deco::Kind::lollipop}, Deco{Deco::Kind::candyCane}, Deco{Deco::Kind::cupcake},
                            Deco{Deco::Kind::gumdrop},  Deco{Deco::Kind::donut},     Deco{Deco::Kind::lollipop}};
constexpr Far dulcesFar[]{Far{Far::Kind::castle}, Far{Far::Kind::clouds}};
constexpr Conn dulcesFavorite[]{Conn::bouncers};
constexpr Foe glaciarFoes[]{Foe::walker(Walker::Style::penguin), Foe::armored(ArmoredStyle::golem)};
constexpr Gate glaciarGates[]{Gate::rock};
constexpr Deco glaciarDeco[]{Deco{Deco::Kind::iceSpike}, Deco{Deco::Kind::snowPine}, Deco{Deco::Kind::snowman},
                             Deco{Deco::Kind::crystal, 0xA8DCFF}};
constexpr Far glaciarFar[]{Far{Far::Kind::mountains, 0x8796AD, 0xF7FBFF}};
constexpr Conn glaciarFavorite[]{Conn::slide};
constexpr Foe cristalesFoes[]{Foe::plain(Foe::Kind::ghost), Foe::armored(ArmoredStyle::golem),
                              Foe::flyer(FlyerStyle::bat)};
constexpr Gate cristalesGates[]{Gate::rock};
constexpr Deco cristalesDeco[]{Deco{Deco::Kind::crystal, 0xF72585}, Deco{Deco::Kind::crystal, 0x4CC9F0},
                               Deco{Deco::Kind::crystal, 0xB388EB}, Deco{Deco::Kind::glowMushroom},
                               Deco{Deco::Kind::rock}};
constexpr Far cristalesFar[]{Far{Far::Kind::stars}};
constexpr Foe pinguinosFoes[]{Foe::walker(Walker::Style::penguin), Foe::spiky(0x4DA3FF, 0xFFFFFF),
                              Foe::flyer(FlyerStyle::bird)};
constexpr Gate pinguinosGates[]{Gate::diana};
constexpr Deco pinguinosDeco[]{Deco{Deco::Kind::igloo}, Deco{Deco::Kind::snowman}, Deco{Deco::Kind::snowPine},
                               Deco{Deco::Kind::iceSpike}, Deco{Deco::Kind::barrel}};
constexpr Far pinguinosFar[]{Far{Far::Kind::mountains, 0x9AB0CC, 0xFFFFFF}};
constexpr Conn pinguinosFavorite[]{Conn::slide};
constexpr Foe auroraFoes[]{Foe::plain(Foe::Kind::ghost), Foe::flyer(FlyerStyle::bird),
                           Foe::walker(Walker::Style::penguin)};
constexpr Gate auroraGates[]{Gate::diana};
constexpr Deco auroraDeco[]{Deco{Deco::Kind::snowPine}, Deco{Deco::Kind::crystal, 0x80ED99}, Deco{Deco::Kind::igloo},
                            Deco{Deco::Kind::lantern}, Deco{Deco::Kind::iceSpike}};
constexpr Far auroraFar[]{Far{Far::Kind::stars}, Far{Far::Kind::aurora}, Far{Far::Kind::mountains, 0x2B3A55, 0xDDEBFF}};
constexpr Foe nubesFoes[]{Foe::flyer(FlyerStyle::bird), Foe::walker(Walker::Style::blob), Foe::flyer(FlyerStyle::bee)};
constexpr Gate nubesGates[]{Gate::sprout};
constexpr Deco nubesDeco[]{Deco{Deco::Kind::cloudPuff, 0xFFFFFF}, Deco{Deco::Kind::rainbow},
                           Deco{Deco::Kind::giantFlower}, Deco{Deco::Kind::bigStar}};
constexpr Far nubesFar[]{Far{Far::Kind::clouds}, Far{Far::Kind::islands}};
constexpr Conn nubesFavorite[]{Conn::bouncers, Conn::hover};
constexpr Foe tormentaFoes[]{Foe::plain(Foe::Kind::spark), Foe::armored(ArmoredStyle::robot),
                             Foe::flyer(FlyerStyle::bat)};
constexpr Gate tormentaGates[]{Gate::rock};
constexpr Deco tormentaDeco[]{Deco{Deco::Kind::stormRod}, Deco{Deco::Kind::cloudPuff, 0x8D99AE},
                              Deco{Deco::Kind::crystal, 0x4CC9F0}};
constexpr Far tormentaFar[]{Far{Far::Kind::clouds}};
constexpr Conn tormentaFavorite[]{Conn::mover, Conn::crumbles};
constexpr Foe lunaFoes[]{Foe::walker(Walker::Style::alien), Foe::flyer(FlyerStyle::ufo),
                         Foe::armored(ArmoredStyle::robot)};
constexpr Gate lunaGates[]{Gate::diana};
constexpr Deco lunaDeco[]{Deco{Deco::Kind::crater}, Deco{Deco::Kind::crater}, Deco{Deco::Kind::rocket},
                          Deco{Deco::Kind::dish}, Deco{Deco::Kind::rock}};
constexpr Far lunaFar[]{Far{Far::Kind::stars}, Far{Far::Kind::planets}};
constexpr Foe espacioFoes[]{Foe::flyer(FlyerStyle::ufo), Foe::armored(ArmoredStyle::robot),
                            Foe::walker(Walker::Style::alien)};
constexpr Gate espacioGates[]{Gate::rock, Gate::diana};
constexpr Deco espacioDeco[]{Deco{Deco::Kind::dish}, Deco{Deco::Kind::rocket}, Deco{Deco::Kind::crystal, 0x4CC9F0},
                             Deco{Deco::Kind::barrel}};
constexpr Far espacioFar[]{Far{Far::Kind::stars}, Far{Far::Kind::planets}};
constexpr Conn espacioFavorite[]{Conn::mover, Conn::lift};
constexpr Foe galaxiaFoes[]{Foe::flyer(FlyerStyle::ufo), Foe::walker(Walker::Style::alien),
                            Foe::plain(Foe::Kind::ghost), Foe::plain(Foe::Kind::flame),
                            Foe::armored(ArmoredStyle::robot)};
constexpr Gate galaxiaGates[]{Gate::sprout, Gate::fire, Gate::diana};
constexpr Deco galaxiaDeco[]{Deco{Deco::Kind::bigStar}, Deco{Deco::Kind::crystal, 0xF72585}, Deco{Deco::Kind::lollipop},
                             Deco{Deco::Kind::rocket}, Deco{Deco::Kind::gumdrop}};
constexpr Far galaxiaFar[]{Far{Far::Kind::stars}, Far{Far::Kind::planets}};
constexpr Conn galaxiaFavorite[]{Conn::bouncers, Conn::hover};
constexpr Foe fallbackFoes[]{Foe::walker(Walker::Style::blob)};
constexpr Deco fallbackDeco[]{Deco{Deco::Kind::tree, 0x3FA34D}};

}  // namespace

Biome Biome::of(WorldID world, const std::string& subtitle) {
  switch (world) {
    case WorldID::bosque:
      return Record{"Bosque Encantado",
                    0x5AA9E6,
                    0xDFF3E4,
                    0xA7D7C5,
                    70.0f,
                    260.0f,
                    0xFFF1D6,
                    1500.0,
                    1.4,
                    0x4CAF50,
                    0x8B5A2B,
                    0x8D99AE,
                    0xFF5D8F,
                    0xFFD23F,
                    0xE8DCC8,
                    {62, 116.0, 31, 0.1},
                    0x2F9E8F,
                    -9.0f,
                    2.2f,
                    0.25f,
                    0.0f,
                    PlatformStyle::island,
                    bosqueFoes,
                    bosqueGates,
                    bosqueDeco,
                    bosqueFar,
                    {},
                    false,
                    1.0f,
                    false}
          .make(subtitle);
    case WorldID::jardin:
      return Record{"Jardín Gigante",
                    0x6EC1FF,
                    0xFFF0F6,
                    0xB9E4FF,
                    70.0f,
                    260.0f,
                    0xFFF1D6,
                    1500.0,
                    1.4,
                    0x80ED99,
                    0x9C6B3A,
                    0xB0B7C3,
                    0xF72585,
                    0xFFD23F,
                    0xE8DCC8,
                    {65, 124.0, 37, 0.0},
                    0x46B3E6,
                    -9.0f,
                    2.2f,
                    0.25f,
                    0.0f,
                    PlatformStyle::island,
                    jardinFoes,
                    jardinGates,
                    jardinDeco,
                    jardinFar,
                    {},
                    false,
                    1.0f,
                    false}
          .make(subtitle);
    case WorldID::selva:
      return Record{"Selva Tropical",
                    0x3FA7D6,
                    0xE8F7D4,
                    0x8FD3A8,
                    70.0f,
                    260.0f,
                    0xFFF4C8,
                    1500.0,
                    1.3,
                    0x2E9E4F,
                    0x6B4226,
                    0x7A8B6F,
                    0xFF8C42,
                    0x80ED99,
                    0xE8DCC8,
                    {57, 128.0, 41, 0.25},
                    0x3BB39A,
                    -9.0f,
                    2.2f,
                    0.25f,
                    0.0f,
                    PlatformStyle::island,
                    selvaFoes,
                    selvaGates,
                    selvaDeco,
                    selvaFar,
                    selvaFavorite,
                    false,
                    1.0f,
                    false}
          .make(subtitle);
    case WorldID::pantano:
      return Record{"Pantano Burbujeante",
                    0x7FA88A,
                    0xDDE8C8,
                    0xA3B98A,
                    50.0f,
                    200.0f,
                    0xFFF1D6,
                    1200.0,
                    1.2,
                    0x6B8E23,
                    0x5A4632,
                    0x7D8471,
                    0xB388EB,
                    0xFFD23F,
                    0xB5C99A,
                    {55, 98.0, 43, 0.3},
                    0x5E7D3A,
                    -2.5f,
                    3.0f,
                    0.5f,
                    0.0f,
                    PlatformStyle::log,
                    pantanoFoes,
                    pantanoGates,
                    pantanoDeco,
                    pantanoFar,
                    pantanoFavorite,
                    false,
                    1.0f,
                    false}
          .make(subtitle);
    case WorldID::otono:
      return Record{"Bosque de Otoño",
                    0x6CA6E0,
                    0xFFE8CC,
                    0xE8C7A0,
                    70.0f,
                    260.0f,
                    0xFFE2B0,
                    1500.0,
                    1.4,
                    0xD9822B,
                    0x8B4A2B,
                    0x9C8F80,
                    0xE63946,
                    0xFFC12E,
                    0xE8A35C,
                    {60, 108.0, 47, 0.15},
                    0x4A90C2,
                    -9.0f,
                    2.2f,
                    0.25f,
                    0.0f,
                    PlatformStyle::island,
                    otonoFoes,
                    otonoGates,
                    otonoDeco,
                    otonoFar,
                    {},
                    false,
                    1.0f,
                    false}
          .make(subtitle);
    case WorldID::cerezos:
      return Record{"Valle de los Cerezos",
                    0x8EC5FF,
                    0xFFE6F2,
                    0xF7C6DA,
                    70.0f,
                    260.0f,
                    0xFFF1D6,
                    1500.0,
                    1.4,
                    0x9BE07A,
                    0x8B5A2B,
                    0xB8B8C8,
                    0xFF5D8F,
                    0xFFFFFF,
                    0xE8DCC8,
                    {64, 100.0, 53, 0.0},
                    0x7EC8E3,
                    -9.0f,
                    2.2f,
                    0.25f,
                    0.0f,
                    PlatformStyle::block,
                    cerezosFoes,
                    cerezosGates,
                    cerezosDeco,
                    cerezosFar,
                    {},
                    false,
                    1.0f,
                    false}
          .make(subtitle);
    case WorldID::granja:
      return Record{"Granja Feliz",
                    0x58B4FF,
                    0xFFF7D6,
                    0xBDE6FF,
                    70.0f,
                    260.0f,
                    0xFFF1D6,
                    1500.0,
                    1.4,
                    0x7CD65A,
                    0x9C6B3A,
                    0xA4A4B0,
                    0xE63946,
                    0xFFD23F,
                    0xE8DCC8,
                    {67, 132.0, 59, 0.3},
                    0x46B3E6,
                    -9.0f,
                    2.2f,
                    0.25f,
                    0.0f,
                    PlatformStyle::block,
                    granjaFoes,
                    granjaGates,
                    granjaDeco,
                    granjaFar,
                    {},
                    false,
                    1.0f,
                    false}
          .make(subtitle);
    case WorldID::noche:
      return Record{"Bosque de Noche",
                    0x0B1033,
                    0x3B3F78,
                    0x1B1F4A,
                    60.0f,
                    300.0f,
                    0xC0CCFF,
                    950.0,
                    0.85,
                    0x3E6B48,
                    0x4A3B33,
                    0x5C677D,
                    0xFFD23F,
                    0xB388EB,
                    0x8D99AE,
                    {58, 92.0, 61, 0.2},
                    0x1B2B5A,
                    -9.0f,
                    2.2f,
                    0.25f,
                    0.15f,
                    PlatformStyle::island,
                    nocheFoes,
                    nocheGates,
                    nocheDeco,
                    nocheFar,
                    {},
                    false,
                    1.0f,
                    false}
          .make(subtitle);
    case WorldID::arcoiris:
      return Record{"Castillo del Arcoíris",
                    0x7FB8FF,
                    0xFFF0FA,
                    0xFFD6EC,
                    70.0f,
                    260.0f,
                    0xFFF1D6,
                    1500.0,
                    1.4,
                    0xFFFFFF,
                    0xE6EEF7,
                    0xD8C8F0,
                    0xF72585,
                    0x4CC9F0,
                    0xE8DCC8,
                    {69, 136.0, 67, 0.0},
                    0xFFE3F1,
                    -9.0f,
                    3.5f,
                    0.9f,
                    0.0f,
                    PlatformStyle::cloud,
                    arcoirisFoes,
                    arcoirisGates,
                    arcoirisDeco,
                    arcoirisFar,
                    arcoirisFavorite,
                    false,
                    1.0f,
                    false}
          .make(subtitle);
    case WorldID::desierto:
      return Record{"Desierto de Dunas",
                    0x2F8FE8,
                    0xFFE3B8,
                    0xE8B878,
                    90.0f,
                    300.0f,
                    0xFFE2B0,
                    1600.0,
                    1.2,
                    0xF0C987,
                    0xC98B4F,
                    0xB0713F,
                    0xFF7F50,
                    0x2EC4B6,
                    0xF2D49B,
                    {62, 104.0, 71, 0.35},
                    0xD9A05C,
                    -7.0f,
                    3.5f,
                    0.9f,
                    0.0f,
                    PlatformStyle::pillar,
                    desiertoFoes,
                    desiertoGates,
                    desiertoDeco,
                    desiertoFar,
                    {},
                    false,
                    1.0f,
                    false}
          .make(subtitle);
    case WorldID::oasis:
      return Record{"Oasis Escondido",
                    0x2E9BFF,
                    0xFFF1D0,
                    0x9FE3D8,
                    70.0f,
                    260.0f,
                    0xFFE2B0,
                    1700.0,
                    1.4,
                    0xF2D49B,
                    0xD9A86C,
                    0xB08968,
                    0x2EC4B6,
                    0xFF7F50,
                    0xF2D49B,
                    {64, 112.0, 73, 0.3},
                    0x2EC4B6,
                    -9.0f,
                    2.2f,
                    0.25f,
                    0.0f,
                    PlatformStyle::island,
                    oasisFoes,
                    oasisGates,
                    oasisDeco,
                    oasisFar,
                    {},
                    false,
                    1.0f,
                    false}
          .make(subtitle);
    case WorldID::piramides:
      return Record{"Pirámides de Arena",
                    0x4A8FD9,
                    0xFFE0B0,
                    0xE8C27A,
                    70.0f,
                    260.0f,
                    0xFFD9A0,
                    1700.0,
                    1.4,
                    0xE8C27A,
                    0xC9955A,
                    0xB08968,
                    0xFFC12E,
                    0x3A86FF,
                    0xE8C27A,
                    {61, 96.0, 79, 0.2},
                    0xE8C27A,
                    -8.0f,
                    3.5f,
                    0.9f,
                    0.0f,
                    PlatformStyle::block,
                    piramidesFoes,
                    piramidesGates,
                    piramidesDeco,
                    piramidesFar,
                    {},
                    false,
                    1.0f,
                    false}
          .make(subtitle);
    case WorldID::canon:
      return Record{"Cañón Colorado",
                    0x4F9BE8,
                    0xFFD9B8,
                    0xE8A07A,
                    70.0f,
                    260.0f,
                    0xFFD2A0,
                    1500.0,
                    1.4,
                    0xE07A3F,
                    0xB5532A,
                    0x9C4A2B,
                    0x2EC4B6,
                    0xFFD23F,
                    0xE07A3F,
                    {59, 118.0, 83, 0.25},
                    0x3A86FF,
                    -16.0f,
                    2.2f,
                    0.25f,
                    0.0f,
                    PlatformStyle::pillar,
                    canonFoes,
                    canonGates,
                    canonDeco,
                    canonFar,
                    canonFavorite,
                    false,
                    1.0f,
                    false}
          .make(subtitle);
    case WorldID::arrecife:
      return Record{"Arrecife de Coral",
                    0x2E9BFF,
                    0xD8F6FF,
                    0x7FD7E8,
                    70.0f,
                    260.0f,
                    0xFFF1D6,
                    1500.0,
                    1.4,
                    0xFFD6A5,
                    0xFF8FA3,
                    0xC77DFF,
                    0xFF5D8F,
                    0x2EC4B6,
                    0xFFD6A5,
                    {66, 110.0, 89, 0.3},
                    0x1FB5C9,
                    -1.0f,
                    2.5f,
                    0.25f,
                    0.0f,
                    PlatformStyle::pillar,
                    arrecifeFoes,
                    arrecifeGates,
                    arrecifeDeco,
                    arrecifeFar,
                    {},
                    false,
                    1.0f,
                    false}
          .make(subtitle);
    case WorldID::piratas:
      return Record{"Bahía Pirata",
                    0x2F7FD6,
                    0xFFE8C2,
                    0x6FB7E0,
                    70.0f,
                    260.0f,
                    0xFFF1D6,
                    1500.0,
                    1.4,
                    0xC68B59,
                    0x8B5A2B,
                    0x6B4226,
                    0xE63946,
                    0xFFC12E,
                    0xE8DCC8,
                    {57, 120.0, 97, 0.4},
                    0x1F6FB5,
                    -1.0f,
                    2.8f,
                    0.25f,
                    0.0f,
                    PlatformStyle::block,
                    piratasFoes,
                    piratasGates,
                    piratasDeco,
                    piratasFar,
                    piratasFavorite,
                    false,
                    1.0f,
                    false}
          .make(subtitle);
    case WorldID::volcan:
      return Record{"Volcán Burbujeante",
                    0x6B3A5E,
                    0xFFB08A,
                    0xD9603B,
                    60.0f,
                    240.0f,
                    0xFFC08A,
                    1300.0,
                    1.0,
                    0x5A4A42,
                    0x3A2E2A,
                    0x2B2222,
                    0xFF5A1F,
                    0xFFD23F,
                    0x6B5B4B,
                    {55, 126.0, 101, 0.1},
                    0xFF5A1F,
                    -8.0f,
                    3.0f,
                    0.4f,
                    1.0f,
                    PlatformStyle::pillar,
                    volcanFoes,
                    volcanGates,
                    volcanDeco,
                    volcanFar,
                    {},
                    false,
                    1.0f,
                    true}
          .make(subtitle);
    case WorldID::lava:
      return Record{"Cueva de Lava",
                    0x1A0F14,
                    0x5A2A1E,
                    0x2B1712,
                    40.0f,
                    200.0f,
                    0xFFB070,
                    900.0,
                    0.6,
                    0x4A3B33,
                    0x2B2222,
                    0x3A2E2A,
                    0xFF5A1F,
                    0xFFC12E,
                    0x5A4A42,
                    {53, 100.0, 103, 0.2},
                    0xFF5A1F,
                    -7.0f,
                    3.0f,
                    0.4f,
                    1.2f,
                    PlatformStyle::block,
                    lavaFoes,
                    lavaGates,
                    lavaDeco,
                    lavaFar,
                    {},
                    false,
                    1.0f,
                    true}
          .make(subtitle);
    case WorldID::dulces:
      return Record{"Reino de los Dulces",
                    0xFF9EC4,
                    0xFFF4E0,
                    0xFFD6EC,
                    70.0f,
                    260.0f,
                    0xFFF1D6,
                    1500.0,
                    1.4,
                    0xFFFFFF,
                    0xFF8FAB,
                    0xB388EB,
                    0xF72585,
                    0x4CC9F0,
                    0xFFD6EC,
                    {70, 138.0, 107, 0.1},
                    0x6B3E26,
                    -8.0f,
                    1.5f,
                    0.3f,
                    0.0f,
                    PlatformStyle::candy,
                    dulcesFoes,
                    dulcesGates,
                    dulcesDeco,
                    dulcesFar,
                    dulcesFavorite,
                    false,
                    1.0f,
                    false}
          .make(subtitle);
    case WorldID::glaciar:
      return Record{"Glaciar Azul",
                    0x3F86D6,
                    0xDDF0FF,
                    0xB8DCF5,
                    70.0f,
                    260.0f,
                    0xFFF1D6,
                    1300.0,
                    1.1,
                    0xE4F3FF,
                    0x7FB3D9,
                    0x8FB8DE,
                    0x4DA3FF,
                    0xFF5D73,
                    0xFFFFFF,
                    {63, 104.0, 113, 0.0},
                    0x6FC3DF,
                    -9.0f,
                    2.2f,
                    0.25f,
                    0.0f,
                    PlatformStyle::ice,
                    glaciarFoes,
                    glaciarGates,
                    glaciarDeco,
                    glaciarFar,
                    glaciarFavorite,
                    true,
                    1.0f,
                    false}
          .make(subtitle);
    case WorldID::cristales:
      return Record{"Cueva de Cristales",
                    0x1B1033,
                    0x4B2C7A,
                    0x22123F,
                    50.0f,
                    220.0f,
                    0xC8B8FF,
                    800.0,
                    0.7,
                    0x6B5B95,
                    0x3D2C5A,
                    0x5A4A7A,
                    0xF72585,
                    0x4CC9F0,
                    0xB388EB,
                    {61, 96.0, 127, 0.1},
                    std::nullopt,
                    -9.0f,
                    2.2f,
                    0.25f,
                    0.0f,
                    PlatformStyle::pillar,
                    cristalesFoes,
                    cristalesGates,
                    cristalesDeco,
                    cristalesFar,
                    {},
                    false,
                    1.0f,
                    false}
          .make(subtitle);
    case WorldID::pinguinos:
      return Record{"Pueblo Pingüino",
                    0x4A90E2,
                    0xE8F4FF,
                    0xC8E2F8,
                    70.0f,
                    260.0f,
                    0xFFF1D6,
                    1300.0,
                    1.1,
                    0xF2F8FF,
                    0x8FA8C8,
                    0x9AB0CC,
                    0xFF7F50,
                    0x4DA3FF,
                    0xFFFFFF,
                    {67, 116.0, 131, 0.2},
                    0x4DA3FF,
                    -9.0f,
                    2.2f,
                    0.25f,
                    0.0f,
                    PlatformStyle::ice,
                    pinguinosFoes,
                    pinguinosGates,
                    pinguinosDeco,
                    pinguinosFar,
                    pinguinosFavorite,
                    true,
                    1.0f,
                    false}
          .make(subtitle);
    case WorldID::aurora:
      return Record{"Noche de Aurora",
                    0x0B1E3A,
                    0x2E7D6B,
                    0x12324A,
                    70.0f,
                    320.0f,
                    0xB8FFE0,
                    800.0,
                    0.8,
                    0xE4EDF7,
                    0x5C6F8A,
                    0x6E7F99,
                    0x80ED99,
                    0xB388EB,
                    0xFFFFFF,
                    {59, 92.0, 137, 0.0},
                    0x1B2B5A,
                    -9.0f,
                    2.2f,
                    0.25f,
                    0.1f,
                    PlatformStyle::ice,
                    auroraFoes,
                    auroraGates,
                    auroraDeco,
                    auroraFar,
                    {},
                    true,
                    1.0f,
                    false}
          .make(subtitle);
    case WorldID::nubes:
      return Record{"Reino de las Nubes",
                    0x2F86E8,
                    0xCFE6FF,
                    0x9CC8F5,
                    90.0f,
                    320.0f,
                    0xFFF1D6,
                    1500.0,
                    1.2,
                    0xFDFDFF,
                    0xB8CCEB,
                    0xA9BCE0,
                    0xFFD23F,
                    0xFF5D8F,
                    0xE8DCC8,
                    {72, 120.0, 139, 0.0},
                    0xD6E4F7,
                    -12.0f,
                    3.5f,
                    0.9f,
                    0.0f,
                    PlatformStyle::cloud,
                    nubesFoes,
                    nubesGates,
                    nubesDeco,
                    nubesFar,
                    nubesFavorite,
                    false,
                    1.0f,
                    false}
          .make(subtitle);
    case WorldID::tormenta:
      return Record{"Tormenta Eléctrica",
                    0x2B2D42,
                    0x8D99AE,
                    0x4A4E69,
                    50.0f,
                    220.0f,
                    0xD8E2FF,
                    1000.0,
                    0.9,
                    0x9AA3B5,
                    0x4A4E69,
                    0x5C677D,
                    0xFFD23F,
                    0x4CC9F0,
                    0xC8D0E0,
                    {56, 130.0, 149, 0.1},
                    0x4A4E69,
                    -12.0f,
                    3.5f,
                    0.9f,
                    0.0f,
                    PlatformStyle::cloud,
                    tormentaFoes,
                    tormentaGates,
                    tormentaDeco,
                    tormentaFar,
                    tormentaFavorite,
                    false,
                    1.0f,
                    false}
          .make(subtitle);
    case WorldID::luna:
      return Record{"Luna de Queso",
                    0x05060F,
                    0x23264A,
                    0x0B0C1F,
                    120.0f,
                    420.0f,
                    0xFFF6E0,
                    1600.0,
                    0.8,
                    0xFFE08A,
                    0xE0B25A,
                    0xC9A050,
                    0x4CC9F0,
                    0xFF5D8F,
                    0xFFE08A,
                    {62, 90.0, 151, 0.0},
                    std::nullopt,
                    -9.0f,
                    2.2f,
                    0.25f,
                    0.0f,
                    PlatformStyle::island,
                    lunaFoes,
                    lunaGates,
                    lunaDeco,
                    lunaFar,
                    {},
                    false,
                    0.6f,
                    false}
          .make(subtitle);
    case WorldID::espacio:
      return Record{"Estación Espacial",
                    0x05060F,
                    0x1B1F4A,
                    0x0B0C1F,
                    120.0f,
                    420.0f,
                    0xF0F4FF,
                    1500.0,
                    0.8,
                    0xD0D6E0,
                    0x7A8296,
                    0x5C677D,
                    0xFF3D5A,
                    0x4CC9F0,
                    0xD0D6E0,
                    {60, 124.0, 157, 0.0},
                    std::nullopt,
                    -9.0f,
                    2.2f,
                    0.25f,
                    0.0f,
                    PlatformStyle::metal,
                    espacioFoes,
                    espacioGates,
                    espacioDeco,
                    espacioFar,
                    espacioFavorite,
                    false,
                    0.7f,
                    false}
          .make(subtitle);
    case WorldID::galaxia:
      return Record{"Galaxia de Caramelo",
                    0x1B0F3A,
                    0x6A3FA0,
                    0x2B1A5A,
                    120.0f,
                    420.0f,
                    0xFFE8F4,
                    1300.0,
                    0.9,
                    0xFF8FAB,
                    0xB388EB,
                    0x8338EC,
                    0xFFD23F,
                    0x4CC9F0,
                    0xFFD6EC,
                    {65, 132.0, 163, 0.1},
                    std::nullopt,
                    -9.0f,
                    2.2f,
                    0.25f,
                    0.0f,
                    PlatformStyle::candy,
                    galaxiaFoes,
                    galaxiaGates,
                    galaxiaDeco,
                    galaxiaFar,
                    galaxiaFavorite,
                    false,
                    0.75f,
                    false}
          .make(subtitle);
    default:
      break;
  }
  static const Record fallback{"Pradera Saltarina",
                               0x4FB0FF,
                               0xD6F0FF,
                               0xA9DBF7,
                               70.0f,
                               260.0f,
                               0xFFF1D6,
                               1500.0,
                               1.4,
                               0x6CCB4E,
                               0xA8693F,
                               0x9AA0A6,
                               0x2EC4B6,
                               0xFFD93D,
                               0xE8DCC8,
                               {60, 122.0, 1, 0.0},
                               0x3FA7E0,
                               -9.0f,
                               2.2f,
                               0.25f,
                               0.0f,
                               PlatformStyle::island,
                               fallbackFoes,
                               {},
                               fallbackDeco,
                               {},
                               {},
                               false,
                               1.0f,
                               false};
  return fallback.make(Worlds::subtitle(WorldID::pradera));
}
