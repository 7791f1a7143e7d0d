#include "engine/core/Display.h"

#include <algorithm>
#include <cmath>

namespace engine {

bool Screen::CappedResolution(int w, int h, int& width, int& height)
{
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
    const int ww = std::max(windowWidth, 1), wh = std::max(windowHeight, 1);
    FrameLayout l;
    l.width = ww;
    l.height = static_cast<int>(std::lround(ww * 16.0 / 9.0));
    if (l.height > wh) {
        l.height = wh;
        l.width = std::clamp(static_cast<int>(std::lround(wh * 9.0 / 16.0)), 1, ww);
    }
    l.x = (ww - l.width) / 2;
    l.y = (wh - l.height) / 2;
    l.frameWidth = l.width, l.frameHeight = l.height;
    if (capped)
        Screen::CappedResolution(l.width, l.height, l.frameWidth, l.frameHeight);
    return l;
}

bool FrameLayout::ToFrame(float windowX, float windowY, Vector2& frame) const
{
    const float fx = (windowX - static_cast<float>(x)) * static_cast<float>(frameWidth) / static_cast<float>(width);
    const float fy = (windowY - static_cast<float>(y)) * static_cast<float>(frameHeight) / static_cast<float>(height);
    frame = {fx, static_cast<float>(frameHeight) - fy};
    return fx >= 0 && fy >= 0 && fx < static_cast<float>(frameWidth) && fy < static_cast<float>(frameHeight);
}

void Screen::SetResolution(int width, int height, bool fullScreen)
{
    requestedWidth_ = width;
    requestedHeight_ = height;
    fullScreen_ = fullScreen;
}

void Screen::set_size(int width, int height)
{
    width_ = width > 0 ? width : 1;
    height_ = height > 0 ? height : 1;
}

void Application::Reset()
{
    targetFrameRate_ = -1;
    quitRequested_ = false;
}

} // namespace engine
