#include <gtest/gtest.h>

#include "engine/app/App.h"
#include "engine/render/ScenePrograms.h"
#include "tests/support/Frames.h"

namespace {

// Every combination of features compiles and links (a failure aborts the run).
TEST(ScenePrograms, EveryCombinationOfFeaturesBuilds) {
  eng::App app(testWindow(16, 16), 1);
  ASSERT_TRUE(app.ok());
  eng::ScenePrograms programs;
  constexpr unsigned all = eng::ScenePrograms::seeThrough * 2 - 1;
  for (unsigned features = 0; features <= all; ++features) EXPECT_TRUE(programs.with(features).program) << features;
}

}  // namespace
