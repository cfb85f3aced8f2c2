#pragma once

#include "base/Weapon.h"
#include "doll/Look.h"
#include "engine/scene/Node.h"

#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace eng {
class Geometry;
}

// The clay model of one doll: a tree of scene nodes built whole from a look at scale s.
// Frame: y up, the doll faces +z, its right side is -x. Owners animate the named nodes.
class Doll {
public:
  // A mesh made for a colourable part, with the scale it was built with.
  struct PartMesh {
    std::shared_ptr<eng::Node> node;
    glm::vec3 base{1.0f};
  };

  // Unit-doll measures of a torso shape: shoulder point (x mirrored), nominal half-size,
  // height of the torso mesh's centre above `torso`.
  struct BodyRow {
    glm::vec2 arm;
    glm::vec3 half;
    float cy;
  };
  static BodyRow bodyRow(DollLook::BodyShape body);
  // Half-extents of the head mesh.
  static glm::vec3 headHalf(DollLook::HeadShape head);
  // Face features grow with the head: 1 on the round head.
  static float featureSize(glm::vec3 hh) { return (hh.x + hh.y) / 0.76f; }

  Doll(const DollLook& look, float scale);

  std::shared_ptr<eng::Node> root, squash, torso, head, eyes, armL, armR, legL, legR, antenna, gripR;
  DollLook look;
  float scale;
  // Absent (null) unless the look's hands, top or back make them.
  std::shared_ptr<eng::Node> toolR, spinner, cape;
  std::vector<std::shared_ptr<eng::Node>> wings;
  std::shared_ptr<eng::Node> tail;
  std::vector<std::shared_ptr<eng::Node>> jets;
  std::shared_ptr<eng::Node> held;
  Weapon heldWeapon = Weapon::giro;
  std::map<DollLook::Part, std::vector<PartMesh>> parts;
  float t = 0.0f;

  // Shows the weapon's model in the right hand (nothing for giro) and hides a tool hand's tool meanwhile.
  void hold(Weapon weapon);
  // Turns the propeller and swings cape, wings and tail; once per frame.
  void animateExtras(float dt, float speed, bool air, bool hover);

  // Depth of the face surface at (x, y) of the head, in unscaled head units.
  float faceZ(float x, float y) const;

private:
  glm::vec3 hh_{0.0f};
  bool boxHead_ = false;

  // A mesh of the part's clay at pos * s, entered in `parts` with its scale.
  std::shared_ptr<eng::Node> part(DollLook::Part which, std::shared_ptr<eng::Geometry> geometry, glm::vec3 pos,
                                  std::optional<glm::vec3> scale, std::optional<glm::vec3> euler,
                                  const std::shared_ptr<eng::Node>& parent);

  void buildLeg(const std::shared_ptr<eng::Node>& leg, float x, DollLook::Part legPart, DollLook::Part footPart);
  void buildTorso(const BodyRow& row);
  void buildHead();
  void buildCheeks(glm::vec3 hh, float k);
  void buildArm(const BodyRow& row, float sign);

  void buildEyes(const DollLook& look, float s, glm::vec3 hh, float k);
  void buildMouth(const DollLook& look, float s, glm::vec3 hh, float k);
  void buildTop(const DollLook& look, float s, glm::vec3 hh, float k);
  static std::shared_ptr<eng::Node> buildHand(DollLook::Hands style, bool right, uint32_t color, float s);
  void buildBack(const DollLook& look, float s, const BodyRow& bm);
};
