/*
 * Checks that a newly built application object has a null Strip.
 */
#include <gtest/gtest.h>
#include "app/app.h"
TEST(Placeholder, Builds) { TGraphicApp app; EXPECT_EQ(app.Strip, nullptr); }
