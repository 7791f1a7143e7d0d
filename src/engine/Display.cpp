/*
 * Keeps the display size, the requested resolution and the quit flag as plain state, and works out
 * a smaller resolution for large screens.
 */
#include "engine/Display.h"

namespace engine {

void Screen::SetResolution(int width, int height, bool fullScreen)
{
    requestedWidth_ = width;
    requestedHeight_ = height;
    fullScreen_ = fullScreen;
}

bool Screen::CappedResolution(int w, int h, int& width, int& height)
{
    const int cap = w > h ? 1920 : 1080;
    // On false, width and height are left unwritten.
    if (w <= cap)
        return false;
    // Single precision throughout, truncated toward zero, as the display set-up has always done.
    const float shape = static_cast<float>(h) / static_cast<float>(w);
    // For 2560 x 1440 the cap is 1920 and the shape 0.5625, which gives 1920 x 1080.
    const float capped = static_cast<float>(cap) * shape;
    width = cap;
    height = static_cast<int>(capped);
    return true;
}

void Screen::set_size(int width, int height)
{
    // At least 1, so a division by the size is not by zero.
    width_ = width > 0 ? width : 1;
    height_ = height > 0 ? height : 1;
}

void Application::Reset()
{
    targetFrameRate_ = -1;
    quitRequested_ = false;
}

} // namespace engine
