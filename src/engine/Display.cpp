#include "engine/Display.h"

namespace engine {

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
