/*
 * Chooses and starts the SDL backend that suits the options, and holds what the backends share:
 * clocks, frame layout and PNG writing. Fit ties the output size to the layout, the CPU frame and
 * Screen, so it has to run again whenever the output size changes.
 */
#include "engine/sdl/SdlBackend.h"

#include "engine/core/Log.h"
#include "engine/core/WholeFile.h"
#include "engine/sdl/SdlOffscreenBackend.h"
#include "engine/sdl/SdlWindowBackend.h"

#include <SDL.h>
#include <SDL_image.h>

#ifdef __EMSCRIPTEN__
#include "engine/sdl/SdlPageBackend.h"
#endif

#include <algorithm>
#include <ctime>

namespace engine {

namespace {

// CPU time of the calling thread, where the platform can tell it.
double ThreadSeconds()
{
#if defined(CLOCK_THREAD_CPUTIME_ID)
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
#else
    // Both ends of a frame then read 0, so its CPU time comes out as 0.
    return 0;
#endif
}

} // namespace

std::unique_ptr<SdlBackend> SdlBackend::Open(const Options& options, std::string* error)
{
    Options fitted = options;
    // A width or height of zero or less becomes 1, so no backend is given an empty picture.
    fitted.width = std::max(options.width, 1);
    fitted.height = std::max(options.height, 1);
    if (fitted.headless)
        return std::make_unique<SdlOffscreenBackend>(fitted);
#ifdef __EMSCRIPTEN__
    auto backend = std::make_unique<SdlPageBackend>(fitted);
#else
    auto backend = std::make_unique<SdlWindowBackend>(fitted);
#endif
    // The offscreen backend has already been returned above, so only a window or page can fail
    // here and fill `error`.
    if (!backend->Start(error))
        return nullptr;
    return backend;
}

SdlBackend::SdlBackend(const Options& options) : options_(options) {}

double SdlBackend::Now()
{
    return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
}

void SdlBackend::Fit(int width, int height, bool inWindow, bool cpuDrawn, float pointPixels)
{
    outW_ = std::max(width, 1), outH_ = std::max(height, 1);
    layout_ = FrameLayout::Fit(outW_, outH_, inWindow);
    // The frame is resized only when its size really changes; when the GPU draws, it keeps its old
    // size.
    if (cpuDrawn && (layout_.frameWidth != frame_.width() || layout_.frameHeight != frame_.height()))
        frame_.Resize(layout_.frameWidth, layout_.frameHeight);
    Screen::set_size(layout_.frameWidth, layout_.frameHeight, layout_.width, layout_.height, pointPixels);
}

void SdlBackend::StartFrameClock() { frameStartCpu_ = ThreadSeconds(); }
// Needs a StartFrameClock before it on the same thread, since the clock counts the calling
// thread's time.
void SdlBackend::StopFrameClock() { frameCpu_ = ThreadSeconds() - frameStartCpu_; }

void SdlBackend::MakeOpaque(FrameBuffer& picture)
{
    const size_t count = static_cast<size_t>(picture.width()) * static_cast<size_t>(picture.height());
    // Alpha is the top byte of each ARGB pixel: 0x00102030 becomes 0xFF102030.
    for (size_t i = 0; i < count; ++i)
        picture.data()[i] |= 0xFF000000u;
}

bool SdlBackend::SavePng(FrameBuffer& picture, const std::string& path)
{
    // The surface borrows the picture's pixels without copying, so the picture must outlive it.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(picture.data(), picture.width(), picture.height(), 32,
                                                              picture.pitchBytes(), SDL_PIXELFORMAT_ARGB8888);
    if (!surface) {
        Debug::Log("screenshot: " + path + ": " + SDL_GetError());
        return false;
    }
    // Changes the caller's picture itself; the surface sees it because the pixels are shared.
    MakeOpaque(picture);
    std::string error;
    // The PNG is written under the temporary name that ReplaceFile passes in, and a failure's
    // reason goes back through `why`.
    const bool ok = ReplaceFile(
        path,
        [&](const std::string& temporary, std::string& why) {
            if (IMG_SavePNG(surface, temporary.c_str()) == 0)
                return true;
            why = IMG_GetError();
            return false;
        },
        error);
    if (!ok)
        Debug::Log("screenshot: " + error);
    // Frees only the surface; the pixels still belong to `picture`.
    SDL_FreeSurface(surface);
    return ok;
}

} // namespace engine
