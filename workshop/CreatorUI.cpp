/*
 * Draws the workshop panel on the overlay and tells which control a click landed on. The
 * constructor makes the nodes once, layout places them for the window's size and records the
 * clickable rectangles, and refresh copies the state of Creator into them. Texts that cost more to
 * lay out are rewritten only when a remembered key or name differs. Clicks are tested against the
 * rectangles of the last layout, so a refresh must come before action can find anything.
 */
#include "workshop/CreatorUI.h"

#include <algorithm>
#include <charconv>

#include "workshop/Creator.h"
#include "doll/WorkshopName.h"
#include "engine/overlay/TextLayout.h"
#include "hud/HUD.h"
#include "hud/Outlines.h"
#include "hud/TextPlate.h"

using eng::LabelAlignH;
using eng::LabelAlignV;
using eng::LabelNode;
using eng::OverlayColor;
using eng::OverlayRect;
using eng::ShapeNode;

namespace {

constexpr std::uint32_t gold = 0xFFC12E;
constexpr std::uint32_t white = 0xFFFFFF;

std::shared_ptr<LabelNode> makeLabel(LabelAlignH h, double z) {
  auto l = LabelNode::make();
  l->setAlignment(h, LabelAlignV::center);
  l->zPosition = z;
  return l;
}

std::shared_ptr<ShapeNode> makeShape(OverlayColor fill, OverlayColor stroke, double width, double z) {
  auto s = ShapeNode::make();
  s->setFill(fill);
  s->setStroke(stroke);
  s->setLineWidth(width);
  s->zPosition = z;
  return s;
}

OverlayRect rect(double x, double y, double w, double h) { return {{x, y}, {w, h}, false}; }

eng::Path2D rounded(const OverlayRect& r, double radius) { return Outlines::rounded(r.origin, r.size, radius); }

// Lower and left edges inside, upper and right edges outside.
bool holds(const OverlayRect& r, glm::dvec2 p) {
  // A point on the edge shared by two touching rectangles therefore belongs to just one of them.
  return !r.null && p.x >= r.minX() && p.x < r.maxX() && p.y >= r.minY() && p.y < r.maxY();
}

const char* rowName(WorkshopRow row) {
  switch (row) {
    case WorkshopRow::body: return "Cuerpo";
    case WorkshopRow::head: return "Cabeza";
    case WorkshopRow::eyes: return "Ojos";
    case WorkshopRow::mouth: return "Boca";
    case WorkshopRow::top: return "Arriba";
    case WorkshopRow::hands: return "Manos";
    case WorkshopRow::back: return "Espalda";
    default: return "";
  }
}

// The longest start of the name, cut between characters, that leaves room for the cursor within
// `width` points at the name's size. Lengths double first, so that a name far wider than the box
// is laid out only about as far as it shows.
std::string fittedName(const std::string& name, double size, double width) {
  auto fits = [&](const std::string& text) {
    // The cursor is always measured, even while it blinks off, so the visible part of the name
    // keeps its length.
    return eng::TextLayout(HUD::styled(text + "|", size, OverlayColor(HUD::ink), 0), 0).logical().width() <= width;
  };
  // From here on, fitting is a length known to fit and tried the next one to test. If 21
  // characters fit, 16 passes and 32 fails; the halving then tries 24, 20, 22 and 21 and stops
  // with 21.
  int fitting = 0, tried = 16;
  for (;; fitting = tried, tried *= 2) {
    const std::string start = WorkshopName::prefix(name, tried);
    if (!fits(start)) break;
    // The prefix is already the whole name, so nothing needs cutting. This also ends the doubling
    // for names that fit.
    if (start.size() == name.size()) return name;
  }
  while (tried - fitting > 1) {
    const int middle = fitting + (tried - fitting) / 2;
    if (fits(WorkshopName::prefix(name, middle)))
      fitting = middle;
    else
      tried = middle;
  }
  // Empty when not even one character fits beside the cursor.
  return WorkshopName::prefix(name, fitting);
}

const char* const padHelp = "Cruz: elegir y cambiar · ✕ en el nombre: uno al azar\nStick derecho: girar el muñeco";
const char* const keyHelp =
    "↑ ↓ elegir · ← → cambiar · escribí el nombre con el teclado\nTambién podés hacer clic · Q / E giran el muñeco";

}  // namespace

// Nodes get their fixed colours and stacking order here, but no places: those come with the first
// layout. The root stays hidden until Creator::open shows it.
CreatorUI::CreatorUI(std::shared_ptr<eng::OverlayScene> overlay) : scene(std::move(overlay)) {
  root->zPosition = 40;
  root->hidden = true;
  scene->addChild(root);

  title = makeLabel(LabelAlignH::center, 0);
  help = makeLabel(LabelAlignH::center, 0);
  nameTitle = makeLabel(LabelAlignH::left, 2);
  nameText = makeLabel(LabelAlignH::left, 3);
  dice = makeLabel(LabelAlignH::center, 3);
  partsTitle = makeLabel(LabelAlignH::left, 2);
  for (const auto& l : {title, help, nameTitle, nameText, dice, partsTitle}) root->addChild(l);
  helpPlate = TextPlate::under(*help);

  panel = makeShape(OverlayColor(HUD::ink, 0.9), OverlayColor(white, 0.2), 2, 0);
  root->addChild(panel);
  focus = makeShape(OverlayColor(white, 0.1), OverlayColor(gold), 3, 1);
  root->addChild(focus);
  nameBox = makeShape(OverlayColor(white, 0.95), OverlayColor(HUD::ink), 3, 2);
  root->addChild(nameBox);

  // Chips, swatches and style rows are made in the order of Creator's lists and the palette, so
  // one index serves for the node, the choice and the click action.
  for (std::size_t i = 0; i < Creator::partChoices.size(); ++i) {
    Chip chip{makeShape(OverlayColor::clear(), OverlayColor::clear(), 2, 2),
              makeShape(OverlayColor(white), OverlayColor(HUD::ink), 2, 3), makeLabel(LabelAlignH::left, 3)};
    root->addChild(chip.bg);
    root->addChild(chip.dot);
    root->addChild(chip.label);
    chips.push_back(std::move(chip));
  }
  for (std::uint32_t colour : DollLook::palette) {
    swatches.push_back(makeShape(OverlayColor(colour), OverlayColor(HUD::ink), 2.5, 2));
    root->addChild(swatches.back());
  }
  ring = makeShape(OverlayColor::clear(), OverlayColor(white), 4, 4);
  root->addChild(ring);

  for (std::size_t i = 0; i < Creator::styleRows.size(); ++i) {
    // At 1.5 the row's background lies above the focus frame at 1 and below the texts at 3.
    StyleRow r{makeShape(OverlayColor::clear(), OverlayColor::clear(), 0, 1.5), makeLabel(LabelAlignH::left, 3),
               makeLabel(LabelAlignH::center, 3), makeLabel(LabelAlignH::center, 3), makeLabel(LabelAlignH::center, 3)};
    for (const eng::OverlayNode::Ptr& n :
         {eng::OverlayNode::Ptr(r.bg), eng::OverlayNode::Ptr(r.label), eng::OverlayNode::Ptr(r.value),
          eng::OverlayNode::Ptr(r.prev), eng::OverlayNode::Ptr(r.next)})
      root->addChild(n);
    rows.push_back(std::move(r));
  }
  // The order matches Creator::button: 0 is the surprise, 1 is done.
  for (int i = 0; i < 2; ++i) {
    Button b{makeShape(OverlayColor::clear(), OverlayColor(HUD::ink), 3, 2), makeLabel(LabelAlignH::center, 3)};
    root->addChild(b.bg);
    root->addChild(b.label);
    buttons.push_back(std::move(b));
  }
}

// Works down from the top with y as the running edge, since y grows upwards on the overlay. Each
// block records its click rectangles and its row area beside the nodes it places, so a moved
// control must move its rectangle too.
void CreatorUI::layout() {
  const double W = scene->size().x;
  const double H = scene->size().y;
  lastSize = scene->size();
  lastPixels = scene->pixelScale();
  // One unit is a point in a 1280 by 800 window, and the tighter side decides. At 1920 by 1080 the
  // ratios are 1.5 and 1.35, so u is 1.35.
  u = std::max(std::min(std::min(W / 1280.0, H / 800.0), 1.4), 0.6);
  hits.clear();
  rowRects.clear();

  const double px = 0.48 * W;
  const double pw = W - 24 * u - px;
  const double cx = px + 22 * u;
  const double rx = W - 46 * u;
  // The inner width runs exactly from cx to rx. At 1280 by 800 the panel is 641.6 wide and leaves
  // 597.6 for the controls.
  const double iw = pw - 44 * u;
  double y = H - 40 * u;

  title->setText(HUD::styled("¡Armá tu muñeco!", 52 * u, OverlayColor(gold), -6));
  title->position = {0.235 * W, H - 62 * u};

  // Name.
  nameTitle->setText(HUD::styled("Nombre", 26 * u, OverlayColor(white), -6));
  nameTitle->position = {cx, y - 26 * u};
  // The box fills what is left between the row's title and the dice.
  const OverlayRect box = rect(cx + 120 * u, y - 46 * u, (rx - 56 * u) - (cx + 120 * u), 40 * u);
  nameBox->setPath(rounded(box, 12 * u));
  nameText->position = {box.minX() + 14 * u, box.mid().y};
  dice->setText(HUD::styled("🎲", 34 * u, OverlayColor(white), 0));
  dice->position = {rx - 22 * u, box.mid().y};
  hits.emplace_back(rect(rx - 48 * u, box.minY() - 4, 52 * u, box.height() + 8), WorkshopAction::nameDice());
  rowRects[WorkshopRow::name] = rect(px, y - 52 * u, pw, 52 * u);
  y -= 58 * u;

  // Part chips, four columns of three.
  partsTitle->setText(HUD::styled("¿Qué pintamos?", 22 * u, OverlayColor(white), -6));
  partsTitle->position = {cx, y - 14 * u};
  const double yt = y - 32 * u;
  const double g = 7 * u;
  const double ch = 34 * u;
  // Three gaps separate four columns, so they come off before the width is shared.
  const double cw = (iw - 3 * g) / 4;
  for (std::size_t i = 0; i < chips.size(); ++i) {
    const double x = cx + (cw + g) * static_cast<double>(i % 4);
    // Chip 5 falls in column 1 of the second line, counting columns from 0.
    const double bottom = yt - ch - (ch + g) * static_cast<double>(i / 4);
    const double mid = bottom + ch / 2;
    const OverlayRect r = rect(x, bottom, cw, ch);
    chips[i].bg->setPath(rounded(r, 10 * u));
    chips[i].dot->setPath(eng::Path2D::oval({{x + 7 * u, mid - 8 * u}, {16 * u, 16 * u}}));
    chips[i].label->position = {x + 28 * u, mid};
    hits.emplace_back(r, WorkshopAction::part(static_cast<int>(i)));
  }
  // Three chips of 34u and two gaps of 7u make the 116u.
  const double yb = yt - 116 * u;
  rowRects[WorkshopRow::parts] = rect(px, yb - 4 * u, pw, y - yb + 4 * u);

  // Swatches, two rows of twelve.
  const double cw2 = iw / 12;
  // Narrow columns shrink the circle so that neighbours keep 6u between them; 19u is the upper
  // limit.
  const double r = std::min(cw2 / 2 - 3 * u, 19 * u);
  const double ys = yb - 12 * u;
  for (std::size_t i = 0; i < swatches.size(); ++i) {
    const glm::dvec2 c{cx + cw2 * (static_cast<double>(i % 12) + 0.5),
                       ys - r - 4 * u - (2 * r + 10 * u) * static_cast<double>(i / 12)};
    // The circle is drawn around the origin and placed by its position, which lets refresh move
    // the ring by copying a swatch's position.
    swatches[i]->setPath(Outlines::circle({0, 0}, r));
    swatches[i]->position = c;
    // The cell is as wide as the column and as high as the step between lines, so a click between
    // two circles still picks a colour.
    hits.emplace_back(rect(c.x - cw2 / 2, c.y - r - 5 * u, cw2, 2 * r + 10 * u),
                      WorkshopAction::color(static_cast<int>(i)));
  }
  ring->setPath(Outlines::circle({0, 0}, r + 5 * u));
  const double yp = ys - 2 * (2 * r + 10 * u);
  rowRects[WorkshopRow::palette] = rect(px, yp - 2 * u, pw, ys - yp + 2 * u);
  y = yp - 12 * u;

  // Style rows.
  const double a = cx + 150 * u;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const WorkshopRow row = Creator::styleRows[i];
    y -= 42 * u;
    const OverlayRect R = rect(px + 8 * u, y, pw - 16 * u, 42 * u);
    const double mid = R.mid().y;
    StyleRow& s = rows[i];
    // Drawn 2u short at top and bottom, which leaves a gap between rows while the clickable areas
    // still touch.
    s.bg->setPath(rounded(rect(R.minX(), R.minY() + 2 * u, R.width(), R.height() - 4 * u), 10 * u));
    s.label->position = {cx, mid};
    s.value->position = {a + (rx - a) / 2, mid};
    s.prev->position = {a, mid};
    s.next->position = {rx - 4 * u, mid};
    s.prev->setText(HUD::styled("◀", 26 * u, OverlayColor(gold), -6));
    s.next->setText(HUD::styled("▶", 26 * u, OverlayColor(gold), -6));
    // The target is 52u wide and takes the full row height, so the arrow is easier to hit.
    hits.emplace_back(rect(s.prev->position.x - 26 * u, R.minY(), 52 * u, 42 * u), WorkshopAction::prev(row));
    hits.emplace_back(rect(s.next->position.x - 26 * u, R.minY(), 52 * u, 42 * u), WorkshopAction::next(row));
    rowRects[row] = R;
  }

  // Buttons.
  y -= 10 * u;
  const double yb2 = y - 60 * u;
  const OverlayRect b0 = rect(cx, yb2, 0.4 * iw, 60 * u);
  // The two widths add up to 0.96 of the inner width; the rest is the gap between the buttons.
  const OverlayRect b1 = rect(rx - 0.56 * iw, yb2, 0.56 * iw, 60 * u);
  buttons[0].bg->setPath(rounded(b0, 18 * u));
  buttons[1].bg->setPath(rounded(b1, 18 * u));
  buttons[0].label->position = b0.mid();
  buttons[1].label->position = b1.mid();
  hits.emplace_back(b0, WorkshopAction::surprise());
  hits.emplace_back(b1, WorkshopAction::done());
  rowRects[WorkshopRow::buttons] = rect(px, yb2 - 6 * u, pw, 72 * u);

  const double yq = yb2 - 16 * u;
  // The panel comes last because its lower edge is known only once everything above it has been
  // placed.
  panel->setPath(rounded(rect(px, yq, pw, H - 22 * u - yq), 26 * u));

  help->position.x = 0.235 * W;  // its height follows its text
  help->setMaxWidth(0.44 * W);

  // Forgetting the remembered texts makes the next comparison in refresh fail, so they are
  // rewritten at the new scale. The name gets a lone null character because an empty string is a
  // name that could really occur.
  lastValues.clear();
  lastName = std::string(1, '\0');
}

// Called on every update, so layout runs only when the window's size or pixel scale has changed.
// It must come first, because the steps below use the places and the scale it sets.
void CreatorUI::refresh(const Creator& c) {
  if (scene->size() != lastSize || scene->pixelScale() != lastPixels) layout();
  cursorT += 1;

  const auto area = rowRects.find(c.row);
  focus->setPath(area == rowRects.end() ? eng::Path2D() : rounded(area->second.outset(-4 * u, 0), 14 * u));

  // Counts calls, not seconds: the cursor shows for 30 refreshes and hides for the next 30.
  const bool cursor = c.row == WorkshopRow::name && (cursorT / 30) % 2 == 0;
  // The full name and the cursor are compared, so the costly fitting runs only when the name
  // changes or the cursor blinks.
  if (std::string name = c.look.name + (cursor ? "|" : ""); name != lastName) {
    lastName = std::move(name);
    // A saved name may be wider than the box: it is cut to the box, 14 points in at each side.
    const double room = nameBox->path().controlBounds().size.x - 28 * u;
    const std::string text = fittedName(c.look.name, 28 * u, room) + (cursor ? "|" : "");
    nameText->setText(HUD::styled(text.empty() ? " " : text, 28 * u, OverlayColor(HUD::ink), 0));
  }

  for (std::size_t i = 0; i < chips.size(); ++i) {
    const bool on = static_cast<int>(i) == c.part;
    // The whole-doll chip shows the colour of cuerpo, as currentColor does.
    const DollLook::Part part = Creator::partChoices[i].value_or(DollLook::Part::cuerpo);
    Chip& chip = chips[i];
    chip.bg->setFill(on ? OverlayColor(gold) : OverlayColor(white, 0.14));
    chip.bg->setStroke(on ? OverlayColor(white) : OverlayColor::clear());
    chip.bg->setLineWidth(2);
    chip.dot->setFill(OverlayColor(c.look.color(part)));
    const std::string_view text = Creator::partChoices[i] ? label(part) : std::string_view("Todo");
    chip.label->setText(HUD::styled(std::string(text), 17 * u, OverlayColor(on ? HUD::ink : white), 0));
  }

  const auto found = std::find(DollLook::palette.begin(), DollLook::palette.end(), c.currentColor());
  // A colour from outside the palette has no swatch to mark.
  ring->hidden = found == DollLook::palette.end();
  if (!ring->hidden) ring->position = swatches[static_cast<std::size_t>(found - DollLook::palette.begin())]->position;

  for (std::size_t i = 0; i < rows.size(); ++i)
    rows[i].bg->setFill(Creator::styleRows[i] == c.row ? OverlayColor(white, 0.12) : OverlayColor::clear());

  stateKey(c);
  // The key covers what drawTexts shows, so equal keys mean its texts can stay as they are.
  if (key_ != lastValues) {
    lastValues = key_;
    drawTexts(c);
  }
}

// Anything new that drawTexts reads from the state must go in here too, or the panel would keep
// showing the old text. The star marks the selected row. On the done button of a later visit with
// a controller, the last entry reads "1falsetrue".
void CreatorUI::stateKey(const Creator& c) {
  key_.resize(Creator::styleRows.size() + 1);
  for (std::size_t i = 0; i < Creator::styleRows.size(); ++i) {
    key_[i] = c.label(Creator::styleRows[i]);
    if (Creator::styleRows[i] == c.row) key_[i] += "*";
  }
  // Twelve characters hold any 32-bit int, whose longest form has eleven with its sign.
  char digits[12];
  // Off the buttons row the choice is not shown, so it counts as -1 and causes no redraw.
  const int button = c.row == WorkshopRow::buttons ? c.button : -1;
  std::string& last = key_.back();
  last.assign(digits, std::to_chars(digits, digits + sizeof digits, button).ptr);
  last += c.firstTime ? "true" : "false";
  last += gamepad ? "true" : "false";
}

// Runs only after a change of key or a new layout, and writes all the rows again rather than
// working out which one changed.
void CreatorUI::drawTexts(const Creator& c) {
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const WorkshopRow row = Creator::styleRows[i];
    const bool on = row == c.row;
    rows[i].label->setText(HUD::styled(rowName(row), 24 * u, OverlayColor(white), -6));
    rows[i].value->setText(HUD::styled(c.label(row), (on ? 27 : 24) * u, OverlayColor(on ? 0xFFE9A8 : white), -6));
  }
  buttons[0].bg->setFill(OverlayColor(0xB388EB));
  buttons[1].bg->setFill(OverlayColor(0x2EC4B6));
  buttons[0].label->setText(HUD::styled("🎲 Sorpresa", 28 * u, OverlayColor(white), -6));
  buttons[1].label->setText(HUD::styled(c.firstTime ? "¡A JUGAR!" : "¡LISTO!", 36 * u, OverlayColor(white), -6));
  for (int i = 0; i < 2; ++i) {
    // The button keeps its choice while another row is selected, but is outlined only on its own
    // row.
    const bool on = c.row == WorkshopRow::buttons && c.button == i;
    buttons[static_cast<std::size_t>(i)].bg->setStroke(OverlayColor(on ? gold : HUD::ink));
    buttons[static_cast<std::size_t>(i)].bg->setLineWidth(on ? 6 : 3);
  }
  // At least 16 pixels high in a small window, where 19u would be about 12.
  const OverlayRect plate = TextPlate::write(*help, *helpPlate, gamepad ? padHelp : keyHelp, 19 * u,
                                             scene->pixelScale(), {14 * u, 8 * u}, 14 * u);
  // Puts the plate's lower edge 14u above the bottom of the window, however many lines the help
  // takes. With u = 1 and a lower edge at -30, the label goes to 44.
  help->position.y = 14 * u - plate.minY();
}

// Controls are tested before row areas, because they lie inside them. A click beside the controls
// only selects its row, and one outside every row gives nothing.
std::optional<WorkshopAction> CreatorUI::action(glm::dvec2 at) const {
  for (const auto& [r, a] : hits)
    if (holds(r, at)) return a;
  for (const auto& [row, r] : rowRects)
    if (holds(r, at)) return WorkshopAction::area(row);
  return std::nullopt;
}
