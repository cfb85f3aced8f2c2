/*
 * Checks that render switches read from the environment are on by default, and that setting one
 * variable turns off its own flag alone. The table pairs variables with pointers to members, so
 * one loop covers them.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/render/RenderSwitches.h"

namespace {

TEST(RenderSwitches, MerePresenceOfEachVariableTurnsItsFeatureOff) {
    struct Case {
        const char* name;
        bool eng::RenderSwitches::*flag;
    };
    const Case cases[] = {{"RODERA_ZEDIDU", &eng::RenderSwitches::multisampling},
                          {"DOVIDU_NOSSAO", &eng::RenderSwitches::ambientOcclusion},
                          {"DOVIDU_NOSHADOW", &eng::RenderSwitches::shadows},
                          {"DOVIDU_NOHDR", &eng::RenderSwitches::hdr}};
    // A variable inherited from the shell would turn its flag off and fail the checks below, so
    // all are cleared first.
    for (const Case& c : cases) unsetenv(c.name);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(eng::RenderSwitches::fromEnvironment().*c.flag);
        setenv(c.name, "", 1);  // an empty value counts
        const eng::RenderSwitches s = eng::RenderSwitches::fromEnvironment();
        EXPECT_FALSE(s.*c.flag);
        for (const Case& other : cases) {
            if (other.name != c.name) {
                EXPECT_TRUE(s.*other.flag) << other.name;
            }
        }
        unsetenv(c.name);
    }
}

}  // namespace
