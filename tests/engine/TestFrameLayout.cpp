// The portrait frame in windows of every shape: a 9 : 16 area centred in the window, the
// frame capped in width, and window points mapped through the area.
#include "engine/core/Display.h"

#include <gtest/gtest.h>

using engine::FrameLayout;

TEST(FrameLayout, TheFrameKeepsItsPortraitShapeCentredInAnyWindow)
{
    struct Case {
        int windowW, windowH;
        int x, y, w, h;      // the area in the window
        int frameW, frameH;  // capped
    };
    const Case cases[] = {
        {540, 960, 0, 0, 540, 960, 540, 960},        {1080, 1920, 0, 0, 1080, 1920, 1080, 1920},
        {1200, 700, 403, 0, 394, 700, 394, 700},     {1000, 1000, 218, 0, 563, 1000, 563, 1000},
        {450, 1400, 0, 300, 450, 800, 450, 800},     {1920, 1080, 656, 0, 608, 1080, 608, 1080},
        // A tall high-density window: the area is larger than the cap, the frame is not.
        {1215, 2160, 0, 0, 1215, 2160, 1080, 1920},  {2160, 3840, 0, 0, 2160, 3840, 1080, 1920},
        {1, 1, 0, 0, 1, 1, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.windowW) + "x" + std::to_string(c.windowH));
        const FrameLayout l = FrameLayout::Fit(c.windowW, c.windowH, true);
        EXPECT_EQ(l.x, c.x);
        EXPECT_EQ(l.y, c.y);
        EXPECT_EQ(l.width, c.w);
        EXPECT_EQ(l.height, c.h);
        EXPECT_EQ(l.frameWidth, c.frameW);
        EXPECT_EQ(l.frameHeight, c.frameH);
        // Offscreen pictures are not capped.
        const FrameLayout offscreen = FrameLayout::Fit(c.windowW, c.windowH, false);
        EXPECT_EQ(offscreen.frameWidth, c.w);
        EXPECT_EQ(offscreen.frameHeight, c.h);
    }
}

TEST(FrameLayout, WindowPointsMapThroughTheAreaToFramePixelsFromTheBottom)
{
    // 1000 × 1000 window: the area is 563 × 1000 from x = 218; a 2160 × 3840 window caps its
    // frame at 1080 × 1920, half the area's pixels.
    struct Case {
        int windowW, windowH;
        float wx, wy;
        float fx, fy;
        bool inside;
    };
    const Case cases[] = {
        {1000, 1000, 218, 0, 0, 1000, true},         {1000, 1000, 499.5f, 500, 281.5f, 500, true},
        {1000, 1000, 780.9f, 999.9f, 562.9f, 0.1f, true}, {1000, 1000, 100, 500, -118, 500, false},
        {1000, 1000, 900, 500, 682, 500, false},     {2160, 3840, 1080, 960, 540, 1440, true},
        {450, 1400, 225, 100, 225, 1000, false},     {450, 1400, 225, 1099, 225, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.wx) + ", " + std::to_string(c.wy));
        const FrameLayout l = FrameLayout::Fit(c.windowW, c.windowH, true);
        engine::Vector2 at;
        EXPECT_EQ(l.ToFrame(c.wx, c.wy, at), c.inside);
        EXPECT_NEAR(at.x, c.fx, 1e-3f);
        EXPECT_NEAR(at.y, c.fy, 1e-3f);
    }
}
