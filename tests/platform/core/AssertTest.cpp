/*
 * Checks that an active PM_ASSERT evaluates its condition once and aborts when it is false, and
 * that an inactive one skips it.
 */
#include <gtest/gtest.h>

#include "platform/core/Assert.h"

namespace {
int g_evaluations = 0;
bool Counted(bool value) {
    ++g_evaluations;
    return value;
}
}  // namespace

TEST(Assert, HoldingInvariantsPassAndBrokenOnesAbortWhereActive) {
    g_evaluations = 0;
    PM_ASSERT(Counted(true), "holds");
    EXPECT_EQ(g_evaluations, PM_ASSERTS_ACTIVE) << "release builds do not evaluate the condition";
#if PM_ASSERTS_ACTIVE
    // The expected text is a regular expression, hence the escapes.
    EXPECT_DEATH(PM_ASSERT(1 + 1 == 3, "arithmetic"), "internal check failed: 1 \\+ 1 == 3 \\(arithmetic\\)");
#else
    PM_ASSERT(Counted(false), "compiled out");
    EXPECT_EQ(g_evaluations, 0);
#endif
}
