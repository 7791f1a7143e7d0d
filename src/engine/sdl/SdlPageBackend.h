// The page backend: the window is the browser page's canvas, whose pixels follow its size on
// the page; the page owns the frame loop and paces it by the display's refresh.
#pragma once

#include "engine/sdl/SdlWindowBackend.h"

namespace engine {

class SdlPageBackend final : public SdlWindowBackend {
public:
    explicit SdlPageBackend(const Options& options);

    void Pace() override {}
    // Also the page's text box: its text, and Enter in it.
    void PollEvents() override;
    void RunFrames(const std::function<bool()>& frame) override;

protected:
    void FitToWindow() override;
    // The canvas's pixels follow the device pixel ratio; SDL's window is sized in them.
    float PointPixels(int drawableWidth) const override;
    // A text box of the page's over the canvas, which raises a phone's keyboard and takes its
    // typing and pasting as the phone does.
    void TextEntry(bool on, const std::string& text) override;
};

} // namespace engine
