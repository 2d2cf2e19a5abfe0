/*
 * Checks that a size text parses as width by height and that bad text is refused.
 */
#include <gtest/gtest.h>

#include "platform/render/Window.h"

using namespace engine;

TEST(WindowTest, SizeArgumentIsWidthByHeight) {
    int w = 1, h = 1;
    EXPECT_TRUE(Window::ParseSize("540x960", w, h));
    EXPECT_EQ(w, 540);
    EXPECT_EQ(h, 960);
    EXPECT_TRUE(Window::ParseSize("1080X1920", w, h));
    EXPECT_EQ(h, 1920);
    for (const char* bad :
         {"", "540", "x960", "540x", "0x960", "-5x10", "540x960x2", "abcxdef", "99999x10"}) {
        // The 7s show that a refused text leaves the width as it was.
        w = h = 7;
        EXPECT_FALSE(Window::ParseSize(bad, w, h)) << bad;
        EXPECT_EQ(w, 7) << bad;
    }
}
