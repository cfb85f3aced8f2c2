/*
 * Checks the shared clay materials and the separate unlit ones. Lit materials are cached under a
 * key built from colour, roughness, bump and glow, so the tests compare pointers to tell a cached
 * object from a new one. The cache and the surface hook switch outlast a single test, which is why
 * tests that need a material made afresh pick values not used before.
 */
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "base/Clay.h"
#include "engine/scene/Material.h"

TEST(Clay, SameFourValuesShareOneMaterialAndAnyDifferenceMakesAnother) {
  auto m = Clay::mat(0x3FA7E0, 0.62f, 1.0f, 0.0f);
  EXPECT_EQ(Clay::mat(0x3FA7E0, 0.62f, 1.0f, 0.0f), m);
  EXPECT_NE(Clay::mat(0x3FA7E0, 0.61f, 1.0f, 0.0f), m);
  EXPECT_NE(Clay::mat(0x3FA7E1, 0.62f, 1.0f, 0.0f), m);
  EXPECT_NE(Clay::mat(0x3FA7E0, 0.62f, 1.1f, 0.0f), m);
  EXPECT_NE(Clay::mat(0x3FA7E0, 0.62f, 1.0f, 0.1f), m);
  // Bits above the colour: same look, another entry.
  auto high = Clay::mat(0xFF3FA7E0, 0.62f, 1.0f, 0.0f);
  EXPECT_NE(high, m);
  EXPECT_EQ(high->diffuse, m->diffuse);
  // The key writes the colour in decimal, 0xFFFFFF being 16777215, and the floats with their
  // decimal part even when it is zero.
  EXPECT_EQ(Clay::key(0xFFFFFF, 1.0f, 0.6f, 0.0f), "16777215/1.0/0.6/0.0");
}

TEST(Clay, SettingsOfTheLook) {
  auto m = Clay::mat(0xFF0000, 0.3f, 2.5f, 0.0f);
  EXPECT_EQ(m->lightingModel, eng::LightingModel::physicallyBased);
  EXPECT_EQ(m->diffuse, glm::vec4(1.0f, 0.0f, 0.0f, 1.0f));
  EXPECT_FLOAT_EQ(m->roughness, 0.3f);
  EXPECT_EQ(m->emission, glm::vec3(0.0f));
  EXPECT_FLOAT_EQ(m->value(Clay::bumpValue), 2.5f);
  // A negative glow counts as none, so the colour does not reach the emission.
  EXPECT_EQ(Clay::mat(0xFF0000, 0.3f, 2.5f, -1.0f)->emission, glm::vec3(0.0f));
  auto glowing = Clay::mat(0x00FF00, 0.3f, 1.0f, 0.6f);
  EXPECT_EQ(glowing->emission, glm::vec3(0.0f, 1.0f, 0.0f));
  EXPECT_FLOAT_EQ(glowing->emissionIntensity, 0.6f);
}

TEST(Clay, NoClayDropsTheHookButKeepsTheBump) {
  auto with = Clay::mat(0x123456, 0.5f, 1.0f, 0.0f);
  EXPECT_EQ(with->surfaceHook, Clay::surfaceHook);
  Clay::useSurfaceHook(false);
  // The colour differs by one from the material above, because asking for the same key again would
  // return the cached one with its hook.
  auto without = Clay::mat(0x123457, 0.5f, 1.0f, 0.0f);
  // The switch is global, so it goes back on before the checks; otherwise later tests would get
  // materials without the hook.
  Clay::useSurfaceHook(true);
  EXPECT_TRUE(without->surfaceHook.empty());
  EXPECT_FLOAT_EQ(without->value(Clay::bumpValue, -1.0f), 1.0f);
  EXPECT_EQ(Clay::mat(0x123457, 0.5f, 1.0f, 0.0f), without);  // decided once per key
}

TEST(Clay, ThreadsAskingForOneKeyGetOneObject) {
  std::vector<std::shared_ptr<eng::Material>> got(8);
  std::vector<std::thread> threads;
  // The vector already has its full size and each thread writes only its own slot, so the results
  // need no lock.
  for (std::size_t i = 0; i < got.size(); ++i)
    threads.emplace_back([&got, i] { got[i] = Clay::mat(0xABCDEF, 0.77f, 1.3f, 0.0f); });
  for (auto& t : threads) t.join();
  for (const auto& m : got) EXPECT_EQ(m, got[0]);
}

TEST(Clay, UnlitIsFreshAndSeeThroughBelowOne) {
  auto a = Clay::unlit(0xFF0000, 0.5, nullptr);
  EXPECT_NE(Clay::unlit(0xFF0000, 0.5, nullptr), a);
  EXPECT_EQ(a->lightingModel, eng::LightingModel::constant);
  EXPECT_FLOAT_EQ(a->transparency, 0.5f);
  EXPECT_FALSE(a->writesToDepthBuffer);
  EXPECT_TRUE(a->surfaceHook.empty());
  EXPECT_TRUE(Clay::unlit(0xFF0000, 1.0, nullptr)->writesToDepthBuffer);
  auto image = std::make_shared<const eng::Image>(2, 2);
  auto withImage = Clay::unlit(0xFF0000, 1.0, image);
  EXPECT_EQ(withImage->diffuseImage, image);
  EXPECT_EQ(withImage->diffuse, Clay::unlit(0x00FF00, 1.0, image)->diffuse);  // colour has no effect
}
