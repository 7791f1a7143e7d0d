// The offscreen backend: no window and no events; the engine's rasterizer draws each frame
// into a picture in memory of the asked size.
#pragma once

#include "engine/sdl/SdlBackend.h"

namespace engine {

class SdlOffscreenBackend final : public SdlBackend {
public:
    explicit SdlOffscreenBackend(const Options& options);

    void PollEvents() override;
    void Render() override;
    bool SaveScreenshot(const std::string& path) override;
    bool ReadFrame(FrameBuffer& out) override;
    void Resize(int width, int height) override;

private:
    void FitToPicture();
};

} // namespace engine
