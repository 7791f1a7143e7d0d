// The frame in windows of every shape: it fills the window, capped in width, and window points
// map through it; the scenes lay out in its layout area: the portrait 9 : 16 frame from
// screens a little taller than it to squarish ones, the screen's own shape elsewhere.
#include "engine/core/Display.h"

#include <gtest/gtest.h>

using engine::FrameLayout;
using engine::Screen;

TEST(FrameLayout, TheFrameFillsTheWindowCappedInWidth)
{
    struct Case {
        int windowW, windowH;
        int frameW, frameH; // capped
    };
    const Case cases[] = {
        {540, 960, 540, 960},    {1200, 700, 1200, 700},   {1920, 1080, 1920, 1080}, {2560, 1080, 1920, 810},
        {1215, 2160, 1080, 1920}, {450, 1400, 450, 1400},  {1, 1, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.windowW) + "x" + std::to_string(c.windowH));
        const FrameLayout l = FrameLayout::Fit(c.windowW, c.windowH, true);
        EXPECT_EQ(l.width, c.windowW);
        EXPECT_EQ(l.height, c.windowH);
        EXPECT_EQ(l.frameWidth, c.frameW);
        EXPECT_EQ(l.frameHeight, c.frameH);
        // Offscreen pictures are not capped.
        const FrameLayout offscreen = FrameLayout::Fit(c.windowW, c.windowH, false);
        EXPECT_EQ(offscreen.frameWidth, c.windowW);
        EXPECT_EQ(offscreen.frameHeight, c.windowH);
    }
}

TEST(FrameLayout, WindowPointsMapToFramePixelsFromTheBottom)
{
    // A 2560 × 1080 window caps its frame at 1920 × 810, three quarters of its pixels.
    struct Case {
        int windowW, windowH;
        float wx, wy;
        float fx, fy;
        bool inside;
    };
    const Case cases[] = {
        {1000, 1000, 0, 0, 0, 1000, true},        {1000, 1000, 499.5f, 500, 499.5f, 500, true},
        {1000, 1000, 999.9f, 999.9f, 999.9f, 0.1f, true}, {1000, 1000, -1, 500, -1, 500, false},
        {2560, 1080, 1280, 540, 960, 405, true},   {2560, 1080, 2600, 540, 1950, 405, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.wx) + ", " + std::to_string(c.wy));
        const FrameLayout l = FrameLayout::Fit(c.windowW, c.windowH, true);
        engine::Vector2 at;
        EXPECT_EQ(l.ToFrame(c.wx, c.wy, at), c.inside);
        EXPECT_NEAR(at.x, c.fx, 1e-2f);
        EXPECT_NEAR(at.y, c.fy, 1e-2f);
    }
}

TEST(LayoutArea, PortraitScreensKeepThePortraitFrameAndOthersLayOutForThemselves)
{
    struct Case {
        int w, h;
        engine::Rect area; // from the bottom-left
        bool landscape;
    };
    const Case cases[] = {
        // The portrait frame, exactly as it always was, where it fills three quarters or more.
        {540, 960, {0, 0, 540, 960}, false},
        {1080, 2400, {0, 240, 1080, 1920}, false},  // a tall phone: bands above and below
        {1200, 1920, {60, 0, 1080, 1920}, false},   // a tablet: bands at the sides
        {701, 1247, {0, 1, 701, 1246}, false},      // an odd spare row goes below
        // Squarish screens, up to 5 : 4: columns beside the board would leave it less room.
        {1000, 1000, {218, 0, 563, 1000}, false},
        {1250, 1000, {343, 0, 563, 1000}, false},
        // Further from 9 : 16 the screen itself, up to 32 : 9 tall and 2.4 : 1 wide.
        {450, 1400, {0, 0, 450, 1400}, false},
        {300, 1400, {0, 167, 300, 1067}, false},
        {1024, 768, {0, 0, 1024, 768}, true},
        {1200, 700, {0, 0, 1200, 700}, true},
        {1920, 1080, {0, 0, 1920, 1080}, true},
        {2560, 1080, {0, 0, 2560, 1080}, true},
        {3440, 1080, {424, 0, 2592, 1080}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        EXPECT_EQ(Screen::LayoutArea(c.w, c.h), c.area);
        Screen::set_size(c.w, c.h);
        EXPECT_EQ(Screen::layoutArea(), c.area);
        EXPECT_EQ(Screen::landscape(), c.landscape);
    }
    // A frame capped and shown scaled lays out as one drawn at the shown size: a phone's
    // 1082 × 2402 canvas, 2.625 of its pixels a CSS pixel, draws 1080 × 2397 pixels, a CSS
    // pixel a little under 2.625 of them.
    Screen::set_size(1080, 2397, 1082, 2402, 2.625f);
    EXPECT_NEAR(Screen::pointScale(), 2.625f * 1080 / 1082, 1e-4f);
    const engine::Rect area = Screen::layoutArea();
    EXPECT_NEAR(area.x, 0, 1e-3f);
    EXPECT_NEAR(area.y, 239 * 2397.0f / 2402, 1e-3f);
    EXPECT_NEAR(area.width, 1080, 1e-3f);
    EXPECT_NEAR(area.height, 1924 * 2397.0f / 2402, 1e-3f);
    // Each size says its scale again: unscaled, a pixel is a point unless told.
    Screen::set_size(1080, 1920, 0, 0, 3);
    EXPECT_EQ(Screen::pointScale(), 3);
    Screen::set_size(540, 960);
    EXPECT_EQ(Screen::pointScale(), 1);
}
