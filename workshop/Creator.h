#pragma once
// The doll workshop: a round clay room high above every world, a turntable with a live preview
// doll, and the panel on the overlay. It turns the child's input into edits of the look, sounds
// and clay bits, and places the camera itself while it is open.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include <glm/vec3.hpp>

#include "workshop/CreatorUI.h"
#include "doll/Doll.h"
#include "doll/Look.h"
#include "workshop/WorkshopControls.h"
#include "engine/scene/Node.h"
#include "worlds/Theme.h"

struct InputFrame;
class Bits;
class CameraRig;
class HUD;
class RandomSource;
class SoundOut;

class Creator {
public:
  using Row = WorkshopRow;
  using Action = WorkshopAction;

  static constexpr glm::vec3 origin{0.0f, 400.0f, 0.0f};
  // Entry 0 is the whole doll ("Todo"), then the parts in case order.
  static const std::array<std::optional<DollLook::Part>, 12> partChoices;
  static constexpr std::array<Row, 7> styleRows{Row::body, Row::head,  Row::eyes, Row::mouth,
                                                Row::top,  Row::hands, Row::back};
  static const Theme& theme();

  // The panel goes on the HUD's overlay; effects play on `sound`; the random name, the surprise
  // look and the blinks draw from `random`.
  Creator(HUD& hud, std::shared_ptr<SoundOut> sound, std::shared_ptr<RandomSource> random);

  void open(const DollLook& look, bool firstTime);
  // Hides the stage and the panel.
  void close();
  // One step; true once the child is done. `aspect` is the view's width over its height.
  bool update(float dt, const InputFrame& frame, CameraRig& cam, float aspect, Bits& bits);

  // The colour of the selected chip's part (cuerpo for the whole doll).
  std::uint32_t currentColor() const;
  // The name of the look's style on a style row; empty on the other rows.
  std::string label(Row row) const;

  std::shared_ptr<eng::Node> stage = eng::Node::make();
  std::shared_ptr<eng::Node> table = eng::Node::make();
  std::optional<Doll> preview;
  DollLook look;
  Row row = Row::parts;
  int part = 0;
  int button = 1;  // 0 surprise, 1 done
  bool firstTime = false;
  float spin = 0.4f;
  float idle = 0.0f;
  float t = 0.0f;
  float hop = 0.0f;
  float blink = 2.0f;
  CreatorUI ui;

private:
  void buildStage();
  void rebuild(bool bounce);
  void paint(std::uint32_t color);
  void cycle(Row row, int step);
  void animate(float dt, const InputFrame& frame, CameraRig& cam, float aspect);
  void randomName();
  void surpriseLook();

  std::shared_ptr<SoundOut> sound_;
  std::shared_ptr<RandomSource> random_;
};
