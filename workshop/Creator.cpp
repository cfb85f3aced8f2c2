/*
 * Runs the doll workshop while it is open, turning each frame's input into edits of the look. Keys
 * and controller move between rows and change the selected one, while clicks come back from the
 * panel as actions that end in the same edit methods. A frame that changed the look rebuilds the
 * preview doll once. The panel is then redrawn from this object's state and, unless the child is
 * done, the doll, turntable and camera are animated. Call open first, since it sets the look and
 * builds the first preview; close only hides things.
 */
#include "workshop/Creator.h"

#include <algorithm>
#include <cmath>

#include "actors/Bits.h"
#include "camera/CameraRig.h"
#include "base/Input.h"
#include "base/Math.h"
#include "base/Services.h"
#include "doll/WorkshopName.h"
#include "hud/HUD.h"

// Filling starts at index 1, which leaves entry 0 empty to mean the whole doll. The array has room
// for eleven parts after it, so its size must grow along with DollLook::Part.
const std::array<std::optional<DollLook::Part>, 12> Creator::partChoices = [] {
  std::array<std::optional<DollLook::Part>, 12> list{};
  for (std::size_t i = 0; i < allCases<DollLook::Part>.size(); ++i) list[i + 1] = allCases<DollLook::Part>[i];
  return list;
}();

// Built once, on the first call, and returned by reference from then on.
const Theme& Creator::theme() {
  static const Theme t = [] {
    Theme th;
    th.name = "Taller";
    th.skyTop = 0xFFD6EC;
    th.skyHorizon = 0xFFF3E0;
    th.skyBottom = 0xFFE2C2;
    th.fogStart = 300.0f;
    th.fogEnd = 600.0f;
    th.sunColor = 0xFFF4E0;
    th.sunIntensity = 1350.0;
    th.sunAngles = {-0.85f, 0.55f, 0.0f};
    th.envIntensity = 1.35;
    th.dust = 0xE8DCC8;
    th.music = MusicStyle{64, 96.0, 21, 0.0};
    return th;
  }();
  return t;
}

// The room is built once here and kept hidden. Later openings only replace the preview doll on the
// table.
Creator::Creator(HUD& hud, std::shared_ptr<SoundOut> sound, std::shared_ptr<RandomSource> random)
    : ui(hud.scene), sound_(std::move(sound)), random_(std::move(random)) {
  buildStage();
  stage->hidden = true;
}

// Works on a copy of the look and selects the whole-doll chip and the done button. The spin and
// the clocks carry on from the last opening. The panel is refreshed here so that it already shows
// the new look before the first update.
void Creator::open(const DollLook& l, bool first) {
  look = l;
  firstTime = first;
  row = Row::parts;
  part = 0;
  button = 1;
  stage->hidden = false;
  ui.root->hidden = false;
  rebuild(false);
  ui.refresh(*this);
}

void Creator::close() {
  stage->hidden = true;
  ui.root->hidden = true;
}

// Painting the whole doll colours cuerpo too, so stepping through the palette carries on from the
// colour just chosen.
std::uint32_t Creator::currentColor() const {
  return look.color(partChoices[static_cast<std::size_t>(part)].value_or(DollLook::Part::cuerpo));
}

namespace {

// Finds the name by the value's case index, so each list must follow its enum's case order. The
// assert stops a build with a missing or extra name, but it can't notice two names swapped.
template <Choice E, std::size_t N>
std::string pick(E value, const std::array<const char*, N>& names) {
  static_assert(N == caseCount<E>);
  return names[caseIndex(value)];
}

}  // namespace

std::string Creator::label(Row r) const {
  switch (r) {
    case Row::body: return pick(look.body, std::array{"Redondo", "Alto", "Cuadrado", "Gordito", "Cono"});
    case Row::head: return pick(look.head, std::array{"Redonda", "Cuadrada", "Alargada", "Ancha", "Cabezona"});
    case Row::eyes:
      return pick(look.eyes, std::array{"Grandes", "Chiquitos", "Dormilones", "Enojados", "Cíclope", "Estrellas",
                                        "Corazones", "Anteojos", "Lentes de sol", "Visor robot", "Saltones"});
    case Row::mouth:
      return pick(look.mouth, std::array{"Sonrisa", "Dientes", "Lengua afuera", "Pico", "Pico de pato", "Bigote",
                                         "Sorpresa", "Colmillos", "Nariz de payaso", "Trompita"});
    case Row::top:
      return pick(look.top, std::array{"Antena", "Nada", "Gorro de fiesta", "Corona", "Cuernos", "Orejas de gato",
                                       "Orejas de conejo", "Hélice", "Cresta", "Galera", "Moño", "Flor"});
    case Row::hands:
      return pick(look.hands, std::array{"Manos", "Guantes de box", "Garras", "Pinzas de cangrejo", "Martillito",
                                         "Gancho pirata", "Pincel", "Llave inglesa", "Manos robot"});
    case Row::back:
      return pick(look.back, std::array{"Nada", "Capa", "Alas", "Mochila cohete", "Caparazón", "Cola", "Mochila"});
    default: return "";
  }
}

void Creator::rebuild(bool bounce) {
  // The old doll leaves the table before emplace destroys it, while its root can still be reached.
  if (preview) preview->root->removeFromParent();
  preview.emplace(look, 1.0f);
  // The table's disc is 0.24 high and centred at 0.12, so 0.24 is its top.
  preview->root->setPosition({0.0f, 0.24f, 0.0f});
  table->addChild(preview->root);
  if (bounce) hop = 1.0f;
}

void Creator::paint(std::uint32_t color) {
  const auto chosen = partChoices[static_cast<std::size_t>(part)];
  // A single part's chip paints that part alone. The whole-doll chip paints all but detalle, which
  // changes only through its own chip. The caller must mark the look as changed, since nothing is
  // rebuilt here.
  for (DollLook::Part p : allCases<DollLook::Part>)
    if (chosen ? p == *chosen : p != DollLook::Part::detalle) look.colors[std::string(rawValue(p))] = color;
  sound_->play(Sfx::squish, 0.6f);
}

void Creator::cycle(Row r, int d) {
  switch (r) {
    case Row::body: look.body = cycled(look.body, d); break;
    case Row::head: look.head = cycled(look.head, d); break;
    case Row::eyes: look.eyes = cycled(look.eyes, d); break;
    case Row::mouth: look.mouth = cycled(look.mouth, d); break;
    case Row::top: look.top = cycled(look.top, d); break;
    case Row::hands: look.hands = cycled(look.hands, d); break;
    case Row::back: look.back = cycled(look.back, d); break;
    // Rows without a style leave before the sound plays.
    default: return;
  }
  sound_->play(Sfx::pop, 0.7f);
}

void Creator::randomName() {
  const float draw = random_->uniform(0.0f, static_cast<float>(DollLook::names.size()));
  // The draw's range ends at the list's size, so the index is held to the last entry. With ten
  // names, 9.7 gives 9, and a draw of exactly 10 gives 9 as well.
  const auto i = std::min(static_cast<std::size_t>(std::max(draw, 0.0f)), DollLook::names.size() - 1);
  look.name = std::string(DollLook::names[i]);
}

void Creator::surpriseLook() {
  // Two draws of the random source seed the look's own generator.
  const float high = random_->uniform(0.0f, 16777215.0f);
  const float low = random_->uniform(0.0f, 16777215.0f);
  // Each draw fits in 24 bits, a range whose whole numbers a float holds exactly, so the two
  // halves don't overlap. A high of 1 and a low of 5 give 16777216 + 5 = 16777221.
  SeededGenerator gen((static_cast<std::uint64_t>(high) << 24) | static_cast<std::uint64_t>(low));
  look = DollLook::random(gen, look.name);
}

// The steps share row and run in order: typing, up and down, sideways, confirm, back, clicks. A
// sideways press therefore acts on the row reached in the same frame.
bool Creator::update(float dt, const InputFrame& frame, CameraRig& cam, float aspect, Bits& bits) {
  bool changed = false;
  bool done = false;
  t += dt;

  if (row == Row::name) {
    if (!frame.typed.empty()) {
      // New text is joined on before the cut, so a full name loses what goes over its end. Erasing
      // comes after and takes the last character of the result.
      look.name = WorkshopName::prefix(look.name + frame.typed, WorkshopName::maxCharacters);
      sound_->play(Sfx::blip, 0.5f);
    }
    if (frame.erase && !look.name.empty()) {
      look.name = WorkshopName::withoutLast(look.name);
      sound_->play(Sfx::blip, 0.4f);
    }
  }

  // On the name row letters type, so only the arrows and the controller move; Return goes down.
  const bool onName = row == Row::name;
  const bool up = onName ? frame.navUp : frame.upPressed;
  const bool down = onName ? frame.navDown || frame.returnPressed : frame.downPressed;
  const bool left = onName ? frame.navLeft : frame.leftPressed;
  const bool right = onName ? frame.navRight : frame.rightPressed;
  if (up) {
    // When workshopRow has no row for the number, the selection stays where it is.
    row = workshopRow(static_cast<int>(row) - 1).value_or(row);
    sound_->play(Sfx::blip, 1.0f);
  }
  if (down) {
    row = workshopRow(static_cast<int>(row) + 1).value_or(row);
    sound_->play(Sfx::blip, 1.0f);
  }

  // Right wins when both directions are pressed.
  const int d = right ? 1 : left ? -1 : 0;
  if (d != 0) {
    switch (row) {
      case Row::name: break;
      case Row::parts:
        // Adding the size keeps the sum from going negative: from chip 0 a step left gives (0 - 1
        // + 12) % 12 = 11.
        part = (part + d + static_cast<int>(partChoices.size())) % static_cast<int>(partChoices.size());
        sound_->play(Sfx::blip, 1.0f);
        break;
      case Row::palette: {
        const auto& pal = DollLook::palette;
        const auto found = std::find(pal.begin(), pal.end(), currentColor());
        // A colour that is not in the palette counts as entry 0, so a step right paints entry 1
        // and a step left the last one.
        const int i = found == pal.end() ? 0 : static_cast<int>(found - pal.begin());
        const int n = static_cast<int>(pal.size());
        paint(pal[static_cast<std::size_t>((i + d + n) % n)]);
        changed = true;
        break;
      }
      case Row::buttons:
        button = d > 0 ? 1 : 0;
        sound_->play(Sfx::blip, 1.0f);
        break;
      default: cycle(row, d); changed = true;
    }
  }

  if (frame.confirmPressed) {
    if (onName) {
      // Return has already moved the selection down, and a key that typed something belongs to the
      // name, so neither draws a random one. Testing onName rather than row also keeps that same
      // Return from pressing anything on the new row.
      if (!frame.returnPressed && frame.typed.empty()) {
        randomName();
        sound_->play(Sfx::pop, 1.0f);
      }
    } else if (row == Row::buttons) {
      if (button == 0) {
        surpriseLook();
        sound_->play(Sfx::rescue, 0.6f);
        changed = true;
      } else {
        done = true;
      }
    }
  }

  // On a first visit back does nothing; the child leaves through the done button.
  if (frame.backPressed && !firstTime) done = true;

  for (const glm::dvec2& at : frame.clicks) {
    const std::optional<Action> a = ui.action(at);
    if (!a) continue;
    switch (a->kind) {
      case Action::Kind::row: row = a->row; break;
      case Action::Kind::part:
        row = Row::parts;
        part = a->index;
        sound_->play(Sfx::blip, 1.0f);
        break;
      case Action::Kind::color:
        row = Row::palette;
        paint(DollLook::palette[static_cast<std::size_t>(a->index)]);
        changed = true;
        break;
      case Action::Kind::prev:
      case Action::Kind::next:
        // The arrow's row becomes the selected one, so keys carry on from where the child clicked.
        row = a->row;
        cycle(a->row, a->kind == Action::Kind::next ? 1 : -1);
        changed = true;
        break;
      case Action::Kind::nameDice:
        row = Row::name;
        randomName();
        sound_->play(Sfx::pop, 1.0f);
        break;
      case Action::Kind::surprise:
        row = Row::buttons;
        button = 0;
        surpriseLook();
        sound_->play(Sfx::rescue, 0.6f);
        changed = true;
        break;
      case Action::Kind::done: done = true; break;
    }
  }

  // One rebuild covers all the edits of the frame. Changes of name or selection don't touch the
  // doll and skip it.
  if (changed) {
    rebuild(true);
    bits.burst(preview->root->worldPosition() + glm::vec3(0.0f, 1.1f, 0.0f), currentColor(), false, 0.0f, 10, 2.5f,
               3.0f, 0.06f, 0.5f, 7.0f, false);
  }
  ui.refresh(*this);

  // Nothing is hidden here: the caller has to call close.
  if (done) {
    sound_->play(Sfx::goal, 1.0f);
    return true;
  }
  animate(dt, frame, cam, aspect);
  return false;
}

void Creator::animate(float dt, const InputFrame& frame, CameraRig& cam, float aspect) {
  if (!preview) return;
  Doll& doll = *preview;

  // The held rate is per second and needs dt; camDelta is already this frame's movement.
  const float turn = dt * frame.camRate.x * 1.2f + frame.camDelta.x * 1.5f;
  float automatic = 0.0f;
  if (turn == 0.0f) {
    idle += dt;
    // After 1.5 seconds without turning, the table rotates by itself at 0.45 radians a second, a
    // full turn in about 14 seconds.
    if (idle > 1.5f) automatic = 0.45f * dt;
  } else {
    idle = 0.0f;
  }
  spin += turn + automatic;
  table->setEulerY(spin);

  // A bounce sets hop to 1, and it runs down to 0 in about 0.38 seconds. The height is zero at
  // both ends, so the doll leaves and meets the table without a jump.
  hop = std::max(hop - 2.6f * dt, 0.0f);
  doll.root->setPosition({0.0f, 0.24f + 0.35f * hop * std::sin(math::pi * hop), 0.0f});
  // The sides move half as much as the height and the other way. At hop 0.5, q is -0.06: the doll
  // is 0.94 high and 1.03 wide.
  const float q = 0.12f * hop * std::sin(3.0f * math::pi * hop);
  doll.squash->setScale({1.0f - q / 2.0f, 1.0f + q, 1.0f - q / 2.0f});

  doll.armR->setEulerAngles({0.0f, 0.0f, -0.32f + 0.06f * std::sin(-2.2f * t)});
  const float s = std::sin(0.7f * t);
  // While s is positive the left arm rises and waves, with 2.3 as its middle angle at s = 1.
  // Otherwise w is 2 and the arm rests at 0.3. Both cases give 2 at s = 0, so the arm never snaps.
  const float w = s >= 0.0f ? 2.0f * (1.0f - s) : 2.0f;
  doll.armL->setEulerAngles({0.0f, 0.0f, 2.3f + 0.4f * std::sin(7.0f * t) * std::max(s, 0.0f) - w});

  blink -= dt;
  // The eyes are shut for the last 0.12 seconds of the countdown. The new wait is drawn before the
  // scale is set, so they open again in that same frame.
  if (blink < 0.0f) blink = random_->uniform(2.0f, 4.0f);
  doll.eyes->setScale(blink < 0.12f ? glm::vec3(1.0f, 0.12f, 1.0f) : glm::vec3(1.0f));

  doll.animateExtras(dt, 0.0f, false, false);

  const bool highlight = row == Row::parts || row == Row::palette;
  const float k = 1.0f + 0.12f * std::abs(std::sin(6.0f * t));
  const auto chosen = partChoices[static_cast<std::size_t>(part)];
  for (auto& [p, meshes] : doll.parts) {
    const bool target = highlight && (chosen ? p == *chosen : p != DollLook::Part::detalle);
    // Scaling from the stored base keeps the pulse from piling up over frames and puts parts back
    // once they are no longer selected.
    for (const Doll::PartMesh& m : meshes) m.node->setScale(target ? m.base * k : m.base);
  }

  // Camera and target shift sideways by the same amount, so the view keeps its direction while the
  // doll sits left of centre, clear of the panel. The shift grows with the aspect to hold that
  // place in wide and narrow views.
  const float ax = aspect * 2.122374f * 0.42f;
  cam.node->setPosition(origin + glm::vec3(ax, 1.55f, 5.0f));
  cam.node->lookAt(origin + glm::vec3(ax, 1.0f, 0.0f), {0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, -1.0f});
}
