#pragma once
// The doll workshop while its stage and panel are not built: it takes the look it is opened
// with and reports the doll finished at its first step.

#include <memory>

#include "doll/Look.h"
#include "engine/scene/Node.h"
#include "worlds/Theme.h"

struct InputFrame;
class Bits;
class CameraRig;
class HUD;

struct CreatorUI {
  bool gamepad = false;
  std::shared_ptr<eng::Node> root = eng::Node::make();
};

class Creator {
public:
  explicit Creator(HUD&) { stage->hidden = true; }

  void open(const DollLook& l, bool first) {
    look = l;
    firstTime = first;
  }
  bool update(float, const InputFrame&, CameraRig&, float, Bits&) { return true; }

  static const Theme& theme();

  DollLook look;
  bool firstTime = false;
  std::shared_ptr<eng::Node> stage = eng::Node::make();
  CreatorUI ui;
};
