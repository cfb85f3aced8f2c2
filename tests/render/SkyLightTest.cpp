#include <gtest/gtest.h>

#include "engine/render/SkyLight.h"

namespace {

// A sky image whose rows above the horizon have one grey and below another.
eng::Image sky(std::uint8_t above, std::uint8_t below) {
  eng::Image image(16, 32);
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) {
      std::uint8_t* p = &image.rgba[static_cast<size_t>((y * image.width + x) * 4)];
      const std::uint8_t v = y < image.height / 2 ? above : below;
      p[0] = p[1] = p[2] = v;
      p[3] = 255;
    }
  return image;
}

TEST(SkyLight, DiffuseTermsOfAnEvenSkyAreItsRadianceAlone) {
  // sRGB 255 is linear 1: every normal receives pi.
  const eng::SkyLight::Diffuse d = eng::SkyLight::diffuseTerms(sky(255, 255));
  EXPECT_NEAR(d[0].g, 1.0f, 0.01f);
  EXPECT_NEAR(d[1].g, 0.0f, 0.01f);
  EXPECT_NEAR(d[2].g, 0.0f, 0.01f);
}

TEST(SkyLight, DiffuseTermsOfALitUpperHalfFollowTheHeightOfTheNormal) {
  // Light from the upper half only: irradiance / pi = (1 + h) / 2 for a normal of height h.
  const eng::SkyLight::Diffuse d = eng::SkyLight::diffuseTerms(sky(255, 0));
  EXPECT_NEAR(d[0].r, 0.5f, 0.03f);
  EXPECT_NEAR(d[1].r, 0.5f, 0.03f);
  EXPECT_NEAR(d[2].r, 0.0f, 0.03f);
}

}  // namespace
