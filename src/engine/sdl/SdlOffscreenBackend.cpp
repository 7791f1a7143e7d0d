/*
 * Draws frames in software into frame_ at the size held in options_, to be saved or copied out.
 * PollEvents starts the frame clock and Render stops it, so a frame calls them in that order.
 */
#include "engine/sdl/SdlOffscreenBackend.h"

#include <algorithm>

namespace engine {

SdlOffscreenBackend::SdlOffscreenBackend(const Options& options) : SdlBackend(options) { FitToPicture(); }

void SdlOffscreenBackend::FitToPicture() { Fit(options_.width, options_.height, false, true); }

void SdlOffscreenBackend::PollEvents()
{
    StartFrameClock();
    FitToPicture();
}

void SdlOffscreenBackend::Render()
{
    FitToPicture();
    SoftwarePainter painter(frame_);
    renderer_.Render(painter);
    StopFrameClock();
}

bool SdlOffscreenBackend::SaveScreenshot(const std::string& path)
{
    // What a window would show: the frame.
    FrameBuffer picture(outW_, outH_);
    // The background stays wherever the frame does not reach, as only the top-left overlap is
    // copied: a frame 100 wide in a picture 120 wide leaves 20 columns of it.
    picture.Clear(renderer_.background());
    for (int y = 0; y < std::min(frame_.height(), outH_); ++y)
        std::copy_n(frame_.data() + static_cast<size_t>(y) * static_cast<size_t>(frame_.width()),
                    std::min(frame_.width(), outW_), picture.data() + static_cast<size_t>(y) * static_cast<size_t>(outW_));
    return SavePng(picture, path);
}

bool SdlOffscreenBackend::ReadFrame(FrameBuffer& out)
{
    out = frame_;
    return true;
}

void SdlOffscreenBackend::Resize(int width, int height)
{
    options_.width = std::max(width, 1);
    options_.height = std::max(height, 1);
    FitToPicture();
}

} // namespace engine
