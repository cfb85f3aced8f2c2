/*
 * Builds the title once, hidden, and then only moves, retexts or reveals its nodes. The jump
 * button is the exception: show makes a new one for each call, so it is null until the first show
 * and layout has to test for it. setStyle goes through show when the device changes.
 */
#include "hud/TitleScreen.h"

#include <array>

#include "base/Input.h"
#include "hud/Glyphs.h"
#include "hud/HUD.h"
#include "hud/HUDNodes.h"

using eng::OverlayAction;
using eng::OverlayColor;

namespace {

// One cycle lasts 0.12 + 0.18 + 0.7 = 1 second, and the wait is spent at scale 1.05.
OverlayAction pressOnceASecond() {
  return OverlayAction::repeatForever(OverlayAction::sequence(
      {OverlayAction::scaleTo(0.85, 0.12), OverlayAction::scaleTo(1.05, 0.18), OverlayAction::wait(0.7)}));
}

// In the families' order: ps, xbox, teclado.
constexpr std::array<const char*, caseCount<VoiceStyle>> prompts{"Apretá ✕ para jugar", "Apretá A para jugar",
                                                                 "Apretá ESPACIO para jugar"};

}  // namespace

TitleScreen::TitleScreen() {
  root->hidden = true;
  backdrop = HUDNodes::backdrop(OverlayColor(0x000000, 0.18));
  root->addChild(backdrop);
  logo = HUDNodes::centredLabel();
  logo->name = "logo";
  logo->setText(HUD::lettered("DOVIDU", 150, -7));
  sub = HUDNodes::centredLabel();
  sub->name = "sub";
  sub->setText(HUD::styled("Mundos de Doviduina", 40, OverlayColor(HUD::white), -6));
  prompt = HUDNodes::centredLabel();
  prompt->name = "prompt";
  prompt->run(OverlayAction::repeatForever(
      OverlayAction::sequence({OverlayAction::fadeAlphaTo(0.35, 0.7), OverlayAction::fadeAlphaTo(1, 0.7)})));
  for (auto& n : {logo, sub, prompt}) root->addChild(n);
}

void TitleScreen::layout(glm::dvec2 size) {
  const double w = size.x, h = size.y;
  backdrop->size = size;
  logo->position = {w / 2, 0.62 * h};
  sub->position = {w / 2, 0.62 * h - 100};
  prompt->position = {w / 2, 0.2 * h};
  // The same 70 under the prompt as in show, so a resize and a rebuild put the button in the same
  // place.
  if (promptButton) promptButton->position = {w / 2, 0.2 * h - 70};
}

void TitleScreen::show(VoiceStyle style) {
  root->hidden = false;
  prompt->setText(HUD::styled(prompts[caseIndex(style)], 34, OverlayColor(HUD::white), -6));
  // The old button has to leave the tree before the pointer is replaced, or both would stay under
  // root.
  if (promptButton) promptButton->removeFromParent();
  promptButton = Glyphs::button(Cue::Button::jump, style, 64);
  promptButton->name = "promptButton";
  promptButton->position = prompt->position - glm::dvec2(0, 70);
  promptButton->run(pressOnceASecond());
  root->addChild(promptButton);
}

void TitleScreen::setStyle(VoiceStyle style) {
  // While hidden nothing is recorded, because show would also reveal the title.
  if (followed == style || !shown()) return;
  followed = style;
  show(style);
}

bool TitleScreen::take(float dt, const InputFrame& f) {
  t += dt;
  // A press during the first 0.4 seconds is dropped, not kept for later.
  return f.anyPressed && t > 0.4f;
}
