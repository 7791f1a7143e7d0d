/*
 * Works out the frame's size, the area scenes lay out in, and how window points map to frame
 * pixels. Fit caps the frame and ToFrame converts points with the sizes it stored. Screen keeps
 * its state in statics: set_size refreshes the layout area and point scale together.
 */
#include "engine/core/Display.h"

#include <algorithm>
#include <cmath>

namespace engine {

bool Screen::CappedResolution(int w, int h, int& width, int& height)
{
    // A square screen takes the 1080 cap, since w > h is false. For example, 2560 x 1440 has shape
    // 0.5625 and becomes 1920 x 1080.
    const int cap = w > h ? 1920 : 1080;
    if (w <= cap)
        return false;
    // Single precision throughout, truncated toward zero, as the display set-up has always done.
    const float shape = static_cast<float>(h) / static_cast<float>(w);
    const float capped = static_cast<float>(cap) * shape;
    width = cap;
    height = static_cast<int>(capped);
    return true;
}

FrameLayout FrameLayout::Fit(int windowWidth, int windowHeight, bool capped)
{
    FrameLayout l;
    l.width = std::max(windowWidth, 1);
    l.height = std::max(windowHeight, 1);
    // Set before the cap is tried, because CappedResolution leaves its outputs untouched when it
    // returns false.
    l.frameWidth = l.width, l.frameHeight = l.height;
    if (capped)
        Screen::CappedResolution(l.width, l.height, l.frameWidth, l.frameHeight);
    return l;
}

// Scales first, then flips y. With a 2560 x 1440 window and a 1920 x 1080 frame, (1280, 360)
// scales to (960, 270) and comes out as (960, 810). The output is written even for a point
// outside, and the right and bottom window edges count as outside.
bool FrameLayout::ToFrame(float windowX, float windowY, Vector2& frame) const
{
    const float fx = windowX * static_cast<float>(frameWidth) / static_cast<float>(width);
    const float fy = windowY * static_cast<float>(frameHeight) / static_cast<float>(height);
    frame = {fx, static_cast<float>(frameHeight) - fy};
    return fx >= 0 && fy >= 0 && fx < static_cast<float>(frameWidth) && fy < static_cast<float>(frameHeight);
}

void Screen::Reset()
{
    SetResolution(0, 0, false);
    sleepTimeout_ = 0;
    // With no shown size given, this also resets the point scale to 1 and the layout area to match
    // the frame.
    set_size(540, 960);
}

void Screen::SetResolution(int width, int height, bool fullScreen)
{
    requestedWidth_ = width;
    requestedHeight_ = height;
    fullScreen_ = fullScreen;
}

void Screen::set_size(int width, int height, int shownWidth, int shownHeight, float shownPointPixels)
{
    width_ = width > 0 ? width : 1;
    height_ = height > 0 ? height : 1;
    const float pointPixels = shownPointPixels > 0 ? shownPointPixels : 1;
    if (shownWidth <= 0 || shownHeight <= 0 || (shownWidth == width_ && shownHeight == height_)) {
        layoutArea_ = LayoutArea(width_, height_);
        pointScale_ = pointPixels;
        return;
    }
    // The area is chosen at the shown size and then scaled into frame pixels, so rounding happens
    // before scaling. A 1920 x 1080 frame shown at 2560 x 1440 has sx = 0.75, and 2 shown pixels
    // per point become a point scale of 1.5.
    const Rect shown = LayoutArea(shownWidth, shownHeight);
    const float sx = static_cast<float>(width_) / static_cast<float>(shownWidth);
    const float sy = static_cast<float>(height_) / static_cast<float>(shownHeight);
    pointScale_ = pointPixels * sx;
    layoutArea_ = {shown.x * sx, shown.y * sy, shown.width * sx, shown.height * sy};
}

Rect Screen::LayoutArea(int width, int height)
{
    const int w = std::max(width, 1), h = std::max(height, 1);
    const float shape = static_cast<float>(w) / static_cast<float>(h);
    constexpr float kPortrait = 9.0f / 16.0f;
    int aw = w, ah = h;
    // Up to 5 : 4 wide the portrait frame gives a board more room than columns beside it would.
    if (shape >= kPortrait * 0.75f && shape <= 1.25f) {
        // The largest 9 : 16 area, rounded as the portrait frame always was.
        ah = static_cast<int>(std::lround(w * 16.0 / 9.0));
        // Full width needs more height than there is, so the width follows from the height
        // instead: 1000 x 1000 would need 1778 rows and gets an area of 563 x 1000.
        if (ah > h) {
            ah = h;
            aw = std::clamp(static_cast<int>(std::lround(h * 9.0 / 16.0)), 1, w);
        }
    } else if (shape < kPortrait) {
        // Very tall screens keep their full width and lose rows: 540 x 2001 gives 1920 rows, with
        // 40 spare above and 41 below.
        ah = std::min(h, static_cast<int>(std::lround(w * 32.0 / 9.0)));
    } else {
        aw = std::min(w, static_cast<int>(std::lround(h * 2.4)));
    }
    // Centred; rows are counted from the bottom, so an odd spare row goes below.
    const int top = (h - ah) / 2;
    return {static_cast<float>((w - aw) / 2), static_cast<float>(h - ah - top), static_cast<float>(aw),
            static_cast<float>(ah)};
}

// Clears only the frame rate and the quit request; the installed platform callbacks and the game's
// own clipboard text stay.
void Application::Reset()
{
    targetFrameRate_ = -1;
    quitRequested_ = false;
}

} // namespace engine
