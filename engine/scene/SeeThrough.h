#pragma once
#include <glm/glm.hpp>

namespace eng {

// A ball the view must keep in sight (the character a player steers, say): scenery marked
// `Node::seeThrough` that stands nearer the eye than it, within its outline on screen, is drawn
// see-through there, except below `floor`, a height that keeps whole the ground the ball stands on.
// Such scenery within `clearing` of the eye, anywhere in the view before the ball, is cut away as
// well, and so is what is marked `Node::clearedNearEye`: a piece right before the eye would
// otherwise fill the picture with its cut edge or its inside. `widen` makes the circle that many
// times wider than the outline (a piece in the way near the eye is then cut as wide as the ball's
// surroundings there, not to a pinhole round it), though never past a part of the picture.
struct SeeThroughSpot {
  glm::vec3 centre{0.0f};
  float radius = 0.0f;
  float floor = 0.0f;
  float clearing = 0.0f;
  float widen = 1.0f;
};

}  // namespace eng
