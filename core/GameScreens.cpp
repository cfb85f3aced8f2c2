// The screens over play and what the game does with their choices: the title, the pause menu,
// the controller screen and the workshop. Each screen takes its own input and says what was
// chosen; the game acts on the choice and keeps the state, which says which menu is up.

#include "camera/CameraRig.h"
#include "core/Game.h"
#include "base/Input.h"
#include "core/MenuLines.h"
#include "player/Player.h"
#include "workshop/Creator.h"
#include "guide/Coach.h"
#include "hud/HUD.h"
#include "worlds/Level.h"

// ---------------------------------------------------------------- title

void Game::titleTick(float dt, const InputFrame& f) {
  const bool start = hud->title.take(dt, f);
  // The world runs on behind the title with an empty input, so the press that starts the game does
  // not steer the player as well.
  play(dt, InputFrame{});
  // Taken from the title's clock instead of summed up here: at 0.12 radians a second, a full turn
  // takes about 52 seconds.
  cam->yaw = hud->title.time() * 0.12f;
  cam->focus = level->spawn + glm::vec3(0.0f, 2.0f, -8.0f);
  cam->pitch = 0.38f;
  cam->dist = 26.0f;
  cam->place();
  if (!start) return;
  hud->showTitle(false, input->padStyle());
  // Play starts at its own angle and distance, not at the orbit's.
  cam->pitch = opts.pitch.value_or(CameraRig::playPitch);
  cam->dist = opts.dist.value_or(CameraRig::playDist);
  sound(Sfx::portal, 1.0f);
  if (save.intro) {
    afterIntro();
  } else {
    state = State::story;
    hud->showPlay(false);
    coach().play(Coach::Scene::intro, [this] { afterIntro(); });
  }
}

// Reached straight from the title when the intro was seen before, else as the scene's end. The
// intro is marked as seen only here, so a game closed during the scene has not marked it. Without
// a saved look the workshop comes first, and closeCreator then does the camera snap and the
// arrival.
void Game::afterIntro() {
  if (!save.intro) {
    save.intro = true;
    writeSave();
  }
  if (save.look) {
    state = State::playing;
    hud->showPlay(true);
    cam->snap(player->pos, level->spawnYaw);
    showBanner();
    arrive();
  } else {
    openCreator(true);
  }
}

// ---------------------------------------------------------------- menus

void Game::showMenu() {
  // The menu on screen follows the state, so a choice that changes the state shows at the next
  // call. From pause to the controller screen, the old menu is hidden before the new one shows; an
  // unchanged menu is left alone.
  const Menu wanted = state == State::paused ? Menu::pause : state == State::control ? Menu::control : Menu::none;
  if (wanted == menu) return;
  if (menu == Menu::pause) hud->pause.hide();
  if (menu == Menu::control) hud->control.hide();
  menu = wanted;
  if (menu == Menu::pause) hud->pause.show(pauseItems());
  if (menu == Menu::control) hud->control.show(controlItems());
}

// Both the texts shown and the meaning of a chosen index come from this list, so its order may
// change here alone. Index 1 is the workshop on the hub and the island elsewhere.
std::vector<PauseLine> Game::pauseLines() const {
  using enum PauseLine;
  if (level && level->id == WorldID::hub) return {resume, workshop, controller, quit};
  return {resume, island, workshop, controller, quit};
}

std::vector<std::string> Game::pauseItems() const {
  std::vector<std::string> items;
  for (const PauseLine line : pauseLines()) items.emplace_back(label(line));
  return items;
}

// Only sets the state and the first line; the menu itself appears when pausedTick calls showMenu.
void Game::pause() {
  state = State::paused;
  hud->pause.select(0);
  sound(Sfx::blip, 1.0f);
}

void Game::pausedTick(const InputFrame& f) {
  showMenu();
  const MenuStep step = hud->pause.take(f);
  // One frame may carry several moves, and each one sounds.
  for (int i = 0; i < step.moves; ++i) sound(Sfx::blip, 1.0f);
  // Leaving wins over a line chosen in the same frame.
  if (step.left) {
    state = State::playing;
    return;
  }
  if (!step.chosen) return;
  switch (pauseLines()[static_cast<std::size_t>(*step.chosen)]) {
    case PauseLine::island:
      // Set before go, which returns at once while a trip is pending: the game is then in play and
      // not stuck in the menu.
      state = State::playing;
      go(WorldID::hub);
      break;
    case PauseLine::workshop: openCreator(false); break;
    case PauseLine::controller:
      state = State::control;
      hud->showPlay(false);
      hud->control.select(0);
      hud->control.setPairing(false);
      say("control.pantalla", VoicePrio::high, 120.0f);
      break;
    case PauseLine::quit:
      // Saved before the host is asked to quit; with no quit function the menu simply stays up.
      writeSave();
      if (host.quit) host.quit();
      break;
    case PauseLine::resume: state = State::playing;
  }
}

// The labels are indexed by the line's enum value, so controlLabels must keep the enum's order. A
// setting's text already ends in a colon and a space, which gives "Vibración: sí".
std::string Game::controlLabel(ControlLine line) const {
  const std::string text(controlLabels[static_cast<std::size_t>(line)]);
  switch (line) {
    case ControlLine::vibration: return text + (save.vibration ? "sí" : "no");
    case ControlLine::light: return text + (save.padLight ? "sí" : "no");
    case ControlLine::bluetooth: return hud->control.pairing() ? std::string(controlPairingLabel) : text;
    case ControlLine::buttons:
    case ControlLine::back: break;
  }
  return text;
}

std::vector<std::string> Game::controlItems() const {
  std::vector<std::string> items;
  for (const ControlLine line : controlLines) items.push_back(controlLabel(line));
  return items;
}

void Game::controlTick(const InputFrame& f) {
  showMenu();
  const MenuStep step = hud->control.take(f);
  for (int i = 0; i < step.moves; ++i) sound(Sfx::blip, 1.0f);
  if (step.left) {
    leaveControl();
    return;
  }
  if (!step.chosen) return;
  // An index off the list goes back.
  const int n = static_cast<int>(controlLines.size());
  const int at = *step.chosen;
  controlChose(at >= 0 && at < n ? controlLines[static_cast<std::size_t>(at)] : ControlLine::back);
  // The choice may have changed a "sí" or "no" or the pairing text, so the lines are built again,
  // unless the choice left the screen.
  if (state == State::control) hud->control.setLines(controlItems());
}

// The way out for both the back key and the back line; it undoes the showPlay(false) and any
// pairing help of this screen.
void Game::leaveControl() {
  state = State::paused;
  hud->showPlay(true);
  hud->control.setPairing(false);
  sound(Sfx::blip, 1.0f);
}

void Game::controlChose(ControlLine line) {
  PadOut& pads = *services.padOut;
  switch (line) {
    case ControlLine::buttons:
      pads.buzz(Buzz::party);
      sound(Sfx::heart, 1.0f);
      break;
    case ControlLine::vibration:
      save.vibration = !save.vibration;
      pads.setVibration(save.vibration);
      // The pads get the new setting first, so switching vibration on is felt at once.
      if (save.vibration) pads.buzz(Buzz::bump);
      sound(Sfx::blip, 1.0f);
      writeSave();
      break;
    case ControlLine::light:
      save.padLight = !save.padLight;
      pads.setLight(save.padLight);
      pads.applyLight();
      sound(Sfx::blip, 1.0f);
      writeSave();
      break;
    case ControlLine::bluetooth:
      hud->control.setPairing(!hud->control.pairing());
      sound(Sfx::blip, 1.0f);
      // A capture run never opens another program's window.
      if (hud->control.pairing() && opts.shots.empty() && host.bluetoothSettings)
        host.bluetoothSettings([this] {
          // The notice may come after the child has left this screen, so the state is checked when
          // it arrives.
          if (state == State::control)
            hud->control.popNotice("No encontré la configuración de Bluetooth de la computadora");
        });
      break;
    case ControlLine::back: leaveControl();
  }
}

// ---------------------------------------------------------------- workshop

void Game::openCreator(bool firstTime) {
  state = State::creator;
  player->frozen = true;
  hud->showTitle(false, input->padStyle());
  hud->showPlay(false);
  // Editing starts from the saved look, or from the doll's present one when none was saved.
  creator().open(save.look.value_or(player->doll->look), firstTime);
  if (firstTime) {
    say("taller.hola", VoicePrio::story, 0.0f);
    say("taller.como", VoicePrio::story, 0.0f);
    say("taller.listo", VoicePrio::story, 0.0f);
  }
  apply(Creator::theme());
  services.sound->playMusic(Creator::theme().music);
}

void Game::closeCreator() {
  Creator& c = creator();
  const bool first = c.firstTime;
  c.stage->hidden = true;
  c.ui.root->hidden = true;
  DollLook look = c.look;
  // An empty name or one of only spaces and tabs gets the default; " Ana" stays as typed, space
  // included.
  const auto blank = look.name.find_first_not_of(" \t");
  if (blank == std::string::npos) look.name = "Dovidu";
  save.look = look;
  writeSave();
  player->setLook(look);
  services.padOut->setLightColor(look.color(DollLook::Part::cuerpo));
  services.padOut->applyLight();
  apply(level->theme);
  services.sound->playMusic(level->theme.music);
  hud->showPlay(true);
  player->frozen = false;
  state = State::playing;
  // The first time, the camera turns to the spawn's angle; later visits keep the angle it had.
  cam->snap(player->pos, first ? level->spawnYaw : cam->yaw);
  // Stopped before the closing line is said, or that line would be cut off too.
  services.voice->stop();
  if (first) {
    say("taller.fin", VoicePrio::story, 0.0f);
    hud->showBanner("¡Hola, " + look.name + "!", "Rescatá a tus amigos y abrí los portales");
    // Only the first visit arrives here, since afterIntro opened the workshop instead of arriving.
    arrive();
  } else {
    hud->popMessage("¡Qué lindo quedó " + look.name + "!", 0xFFC12E);
  }
}
