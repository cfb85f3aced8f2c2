/*
 * Checks how the view's depth range is split into shadow cascades, and that the box fitted to a
 * slice contains that slice. The tests on fitting build a camera, fit a box along the sun's
 * direction and then test points or other boxes against it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/ShadowCascades.h"

namespace {

TEST(Cascades, SplitsBlendLogarithmicAndUniform) {
  const std::vector<float> uniform = eng::cascadeSplits(3, 0.1f, 70.0f, 0.0f);
  // The last argument blends the two schemes. With 0 the first split is 0.1 + 69.9 / 3 = 23.4,
  // with 1 it is about 0.89, and with 0.5 their mean, about 12.14.
  EXPECT_NEAR(uniform[0], 0.1f + 69.9f / 3.0f, 1e-3f);
  const std::vector<float> logarithmic = eng::cascadeSplits(3, 0.1f, 70.0f, 1.0f);
  EXPECT_NEAR(logarithmic[0], 0.1f * std::cbrt(700.0f), 1e-3f);
  const std::vector<float> half = eng::cascadeSplits(3, 0.1f, 70.0f, 0.5f);
  ASSERT_EQ(half.size(), 3u);
  EXPECT_NEAR(half[0], 0.5f * (uniform[0] + logarithmic[0]), 1e-3f);
  EXPECT_LT(half[0], half[1]);
  EXPECT_NEAR(half[2], 70.0f, 1e-3f);
}

TEST(Cascades, EachCascadeHoldsItsSliceOfTheView) {
  const glm::mat4 camera =
      glm::inverse(glm::lookAt(glm::vec3(0.0f, 5.0f, 10.0f), glm::vec3(0.0f), glm::vec3(0.0f, 1.0f, 0.0f)));
  const glm::vec3 sun = glm::normalize(glm::vec3(-0.4f, -0.8f, -0.45f));
  const float fov = glm::radians(46.0f), aspect = 1.6f;
  const eng::Cascade c = eng::fitCascade(camera, fov, aspect, 5.0f, 20.0f, sun, 2048);
  for (float z : {5.0f, 12.0f, 20.0f})
    for (float sx : {-1.0f, 1.0f})
      for (float sy : {-1.0f, 1.0f}) {
        // Half the view's height at distance z: at 20 it is about 8.5, and the half width 1.6
        // times that. The camera looks along -z, hence the sign below.
        const float t = std::tan(fov * 0.5f) * z;
        const glm::vec4 world = camera * glm::vec4(sx * t * aspect, sy * t, -z, 1.0f);
        const glm::vec4 p = c.matrix() * world;
        EXPECT_LE(std::abs(p.x), 1.0f);
        EXPECT_LE(std::abs(p.y), 1.0f);
        EXPECT_GT(p.z, -1.0f);
        EXPECT_LT(p.z, 1.0f);
      }
  // A caster well towards the sun, outside the view, still falls inside the depth range.
  const glm::vec4 caster = c.matrix() * (camera * glm::vec4(0.0f, 0.0f, -12.0f, 1.0f) - glm::vec4(sun * 60.0f, 0.0f));
  EXPECT_GT(caster.z, -1.0f);
}

TEST(Cascades, AWiderBoxKeepsHoldingItsSliceUntilTheViewMovesFarEnough) {
  const glm::vec3 sun = glm::normalize(glm::vec3(-0.4f, -0.8f, -0.45f));
  const float fov = glm::radians(46.0f), aspect = 1.6f;
  // Camera and target shift together, so the view slides sideways without turning.
  const auto at = [](float x) {
    return glm::inverse(glm::lookAt(glm::vec3(x, 5.0f, 10.0f), glm::vec3(x, 0.0f, 0.0f), glm::vec3(0.0f, 1.0f, 0.0f)));
  };
  const eng::Cascade slice = eng::fitCascade(at(0.0f), fov, aspect, 5.0f, 20.0f, sun, 2048);
  const eng::Cascade wide = eng::fitCascade(at(0.0f), fov, aspect, 5.0f, 20.0f, sun, 2048, 1.25f);
  EXPECT_NEAR(wide.radius, slice.radius * 1.25f, 1.0f / 16.0f);
  EXPECT_TRUE(wide.holds(slice));
  EXPECT_FALSE(slice.holds(wide));
  // A quarter of the radius to spare: the view may move a little less than that.
  const float spare = wide.radius - slice.radius;
  // With a slice radius of 16 the spare would be 4: a shift of 3.2 still fits, one of 4.8 does
  // not.
  EXPECT_TRUE(wide.holds(eng::fitCascade(at(0.8f * spare), fov, aspect, 5.0f, 20.0f, sun, 2048)));
  EXPECT_FALSE(wide.holds(eng::fitCascade(at(1.2f * spare), fov, aspect, 5.0f, 20.0f, sun, 2048)));
}

}  // namespace
