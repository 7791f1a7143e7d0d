#include "engine/sdl/SdlBackend.h"

#include "engine/audio/AudioDevice.h"
#include "engine/core/Display.h"
#include "engine/core/Log.h"
#include "engine/core/WholeFile.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/FrameBuffer.h"
#include "engine/render/FramePainter.h"
#include "engine/render/Texture.h"
#include "engine/runtime/SceneRenderer.h"
#include "engine/sdl/SdlGpuPainter.h"
#include "engine/sdl/SdlMixerDevice.h"
#include "engine/sdl/SdlTextRasterizer.h"

#include <SDL.h>
#include <SDL_image.h>

#ifdef __EMSCRIPTEN__
#include "engine/sdl/SdlBrowser.h"
#endif

#include <algorithm>
#include <ctime>
#include <optional>

namespace engine {

namespace {

// In a browser page: the canvas is the window, and the page's refresh paces the frames.
#ifdef __EMSCRIPTEN__
constexpr bool kInPage = true;
#else
constexpr bool kInPage = false;
#endif

// CPU time of the calling thread, where the platform can tell it.
double ThreadSeconds()
{
#if defined(CLOCK_THREAD_CPUTIME_ID)
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
#else
    return 0;
#endif
}

// A picture read back from the GPU, opaque as the window shows it: its alpha is only what the
// blending left.
void MakeOpaque(FrameBuffer& picture)
{
    const size_t count = static_cast<size_t>(picture.width()) * static_cast<size_t>(picture.height());
    for (size_t i = 0; i < count; ++i)
        picture.data()[i] |= 0xFF000000u;
}

} // namespace

struct SdlBackend::Impl {
    Options options;
    FrameBuffer frame{540, 960};
    SceneRenderer renderer;
    SDL_Window* window = nullptr;
    SDL_Renderer* sdlRenderer = nullptr;
    std::unique_ptr<SdlGpuPainter> gpu;
    SDL_Texture* screen = nullptr; // the engine-drawn frame on its way to the window
    int screenW = 0, screenH = 0;
    FrameLayout layout;
    int outW = 540, outH = 960; // the window's pixels, or the offscreen picture's
    bool videoStarted = false;
    SdlMixerDevice* mixer = nullptr; // the installed device, while it is
    bool hidden = false;
    double nextFrameAt = 0;
    double frameStartCpu = 0, frameCpu = 0;
    bool keepFrames = false;
    FrameBuffer shown{1, 1}; // the window's last picture, when it was kept
    bool shownKept = false;
    std::optional<int> sleepTimeout; // the game's setting as last applied

    ~Impl()
    {
        gpu.reset();
        if (screen)
            SDL_DestroyTexture(screen);
        if (sdlRenderer)
            SDL_DestroyRenderer(sdlRenderer);
        if (window)
            SDL_DestroyWindow(window);
        if (videoStarted)
            SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }

    // The frame follows the window's drawable size (pixels, not points, on high-DPI screens),
    // at most as wide as the resolution cap in a window.
    void FitToWindow()
    {
#ifdef __EMSCRIPTEN__
        // In a page the window is the canvas, whose pixels follow its size there.
        if (window) {
            int pw = 0, ph = 0, ww = 0, wh = 0;
            browser::CanvasPixels(pw, ph);
            SDL_GetWindowSize(window, &ww, &wh);
            if (pw != ww || ph != wh)
                SDL_SetWindowSize(window, pw, ph);
        }
#endif
        outW = options.width, outH = options.height;
        if (sdlRenderer)
            SDL_GetRendererOutputSize(sdlRenderer, &outW, &outH);
        outW = std::max(outW, 1), outH = std::max(outH, 1);
        layout = FrameLayout::Fit(outW, outH, window != nullptr);
        if (!gpu && (layout.frameWidth != frame.width() || layout.frameHeight != frame.height()))
            frame.Resize(layout.frameWidth, layout.frameHeight);
        Screen::set_size(layout.frameWidth, layout.frameHeight, layout.width, layout.height);
    }

    // Out of sight the sound stops and the game is told, so that a play under way pauses.
    void SetHidden(bool now)
    {
        if (now == hidden)
            return;
        hidden = now;
        if (mixer)
            mixer->SetSuspended(now);
        World::Get().RunApplicationPause(now);
    }

    // Window points to window pixels.
    Vector2 ToPixels(float x, float y) const
    {
        int ww = 1, wh = 1;
        if (window)
            SDL_GetWindowSize(window, &ww, &wh);
        return {x * static_cast<float>(outW) / static_cast<float>(std::max(ww, 1)),
                y * static_cast<float>(outH) / static_cast<float>(std::max(wh, 1))};
    }

    // The window's picture: the frame scaled over it.
    void Compose(SDL_Texture* picture)
    {
        SDL_SetRenderTarget(sdlRenderer, nullptr);
        const SDL_Rect area{layout.x, layout.y, layout.width, layout.height};
        SDL_RenderCopy(sdlRenderer, picture, nullptr, &area);
    }

    // What the window is about to show, into `shown`.
    bool ReadWindow()
    {
        shown.Resize(outW, outH);
        if (SDL_RenderReadPixels(sdlRenderer, nullptr, SDL_PIXELFORMAT_ARGB8888, shown.data(), shown.pitchBytes()) != 0) {
            Debug::Log(std::string("reading the window back: ") + SDL_GetError());
            return false;
        }
        MakeOpaque(shown);
        return true;
    }

    // The engine-drawn frame as a texture the window can show.
    SDL_Texture* UploadFrame()
    {
        if (!screen || screenW != frame.width() || screenH != frame.height()) {
            if (screen)
                SDL_DestroyTexture(screen);
            screen = SDL_CreateTexture(sdlRenderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, frame.width(),
                                       frame.height());
            screenW = frame.width();
            screenH = frame.height();
            if (screen)
                SDL_SetTextureScaleMode(screen, SDL_ScaleModeLinear);
        }
        if (screen)
            SDL_UpdateTexture(screen, nullptr, frame.data(), frame.pitchBytes());
        return screen;
    }
};

namespace {

KeyCode KeyOf(SDL_Keycode key)
{
    switch (key) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
        // Escape quits the game, but a page has nothing to quit to: the browser's own back
        // and close leave it.
        return kInPage ? KeyCode::None : KeyCode::Escape;
    case SDLK_q:
        return KeyCode::Q;
    case SDLK_e:
        return KeyCode::E;
    case SDLK_SPACE:
        return KeyCode::Space;
    case SDLK_RETURN:
        return KeyCode::Return;
    case SDLK_LEFT:
        return KeyCode::Left;
    case SDLK_RIGHT:
        return KeyCode::Right;
    case SDLK_UP:
        return KeyCode::Up;
    case SDLK_DOWN:
        return KeyCode::Down;
    case SDLK_r:
        return KeyCode::R;
    case SDLK_p:
        return KeyCode::P;
    case SDLK_z:
        return KeyCode::Z;
    case SDLK_h:
        return KeyCode::H;
    case SDLK_LCTRL:
    case SDLK_RCTRL:
        return KeyCode::Control;
    case SDLK_PAGEUP:
        return KeyCode::PageUp;
    case SDLK_PAGEDOWN:
        return KeyCode::PageDown;
    case SDLK_HOME:
        return KeyCode::Home;
    case SDLK_END:
        return KeyCode::End;
    case SDLK_TAB:
        return KeyCode::Tab;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT:
        return KeyCode::Shift;
    case SDLK_s:
        return KeyCode::S;
    case SDLK_m:
        return KeyCode::M;
    default:
        return KeyCode::None;
    }
}

} // namespace

SdlBackend::SdlBackend(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

std::unique_ptr<SdlBackend> SdlBackend::Open(const Options& options, std::string* error)
{
    auto impl = std::make_unique<Impl>();
    impl->options = options;
    impl->options.width = std::max(options.width, 1);
    impl->options.height = std::max(options.height, 1);
    if (!options.headless) {
        SDL_SetHint(SDL_HINT_VIDEO_HIGHDPI_DISABLED, "0");
        // Touch is read as touch; the mouse events SDL would make from it are ignored.
        SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
        // Without a named driver, try only the displays that could be there, so that a machine
        // without one fails quietly instead of falling back to SDL's invisible offscreen driver.
        const char* asked = SDL_getenv("SDL_VIDEODRIVER");
        const bool named = kInPage || (asked && *asked);
        if (!named) {
            const bool x11 = SDL_getenv("DISPLAY") && *SDL_getenv("DISPLAY");
            const bool wayland = SDL_getenv("WAYLAND_DISPLAY") && *SDL_getenv("WAYLAND_DISPLAY");
            SDL_SetHint(SDL_HINT_VIDEODRIVER, wayland && x11 ? "wayland,x11" : wayland ? "wayland" : x11 ? "x11" : "KMSDRM");
        }
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            if (error)
                *error = std::string("no display could be opened (") + SDL_GetError() + ")";
            return nullptr;
        }
        impl->videoStarted = true;
        const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
        if (!named && (driver == "offscreen" || driver == "dummy")) {
            if (error)
                *error = "no display could be opened (only SDL's " + driver + " driver is available; use --headless)";
            return nullptr;
        }
        // A canvas's size is set here from the page's layout, not by SDL.
        const Uint32 windowFlags = kInPage ? 0u : static_cast<Uint32>(SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        impl->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        impl->options.width, impl->options.height, windowFlags);
        if (!impl->window) {
            if (error)
                *error = std::string("no display could be opened (") + SDL_GetError() + ")";
            return nullptr;
        }
        if (options.icon) {
            // The icon's pixels are packed as the frame's are, rows from the top; SDL copies them.
            const Texture& icon = *options.icon;
            if (SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(icon.data()), icon.width(),
                                                                          icon.height(), 32, icon.width() * 4,
                                                                          SDL_PIXELFORMAT_ARGB8888)) {
                SDL_SetWindowIcon(impl->window, surface);
                SDL_FreeSurface(surface);
            }
        }
        // A page is paced by its refresh already; asking for vsync there is refused with a warning.
        const Uint32 vsync = options.vsync && !kInPage ? static_cast<Uint32>(SDL_RENDERER_PRESENTVSYNC) : 0u;
        impl->sdlRenderer = SDL_CreateRenderer(impl->window, -1,
                                               static_cast<Uint32>(SDL_RENDERER_ACCELERATED) | static_cast<Uint32>(SDL_RENDERER_TARGETTEXTURE) | vsync);
        // SDL may hand out its software renderer all the same (when told to use it).
        SDL_RendererInfo info{};
        const bool accelerated = impl->sdlRenderer && SDL_GetRendererInfo(impl->sdlRenderer, &info) == 0 &&
                                 (info.flags & SDL_RENDERER_ACCELERATED);
        if (accelerated && options.gpu)
            impl->gpu = SdlGpuPainter::Create(impl->sdlRenderer);
        if (!impl->sdlRenderer) {
            Debug::Log(std::string("No accelerated renderer (") + SDL_GetError() + "); frames are drawn on the CPU");
            impl->sdlRenderer = SDL_CreateRenderer(impl->window, -1, SDL_RENDERER_SOFTWARE);
        } else if (!accelerated) {
            Debug::Log(std::string("No accelerated renderer (SDL offers ") + (info.name ? info.name : "none") +
                       "); frames are drawn on the CPU");
        } else if (options.gpu && !impl->gpu) {
            Debug::Log("The accelerated renderer cannot draw into textures; frames are drawn on the CPU");
        }
        if (!impl->sdlRenderer) {
            if (error)
                *error = std::string("no renderer for the window (") + SDL_GetError() + ")";
            return nullptr;
        }
    }
    impl->FitToWindow();
    auto text = std::make_unique<SdlTextRasterizer>();
    TextRasterizer::Install(std::move(text));
    if (!options.headless && options.audio) {
        std::string why;
        if (auto mixer = SdlMixerDevice::Open(&why)) {
            impl->mixer = mixer.get();
            AudioDevice::Install(std::move(mixer));
        } else {
            Debug::Log("SDL_mixer: " + why + "; playing silently");
        }
    }
    return std::unique_ptr<SdlBackend>(new SdlBackend(std::move(impl)));
}

SdlBackend::~SdlBackend()
{
    TextRasterizer::Install(nullptr);
    if (impl_->mixer)
        AudioDevice::Install(nullptr); // back to the simulated mixer
}

bool SdlBackend::headless() const { return impl_->options.headless; }
const FrameBuffer& SdlBackend::frame() const { return impl_->frame; }
SceneRenderer& SdlBackend::sceneRenderer() { return impl_->renderer; }
Color SdlBackend::ReadPixel(int x, int y) const { return impl_->frame.ReadPixel(x, y); }

void SdlBackend::Resize(int width, int height)
{
    if (impl_->window) {
        SDL_SetWindowSize(impl_->window, std::max(width, 1), std::max(height, 1));
    } else {
        impl_->options.width = std::max(width, 1);
        impl_->options.height = std::max(height, 1);
    }
    impl_->FitToWindow();
}

void SdlBackend::PollEvents()
{
    Impl& d = *impl_;
    d.frameStartCpu = ThreadSeconds();
    if (!d.videoStarted) {
        d.FitToWindow();
        return;
    }
    // Window pixels to the frame, held to its edge: a drag may leave the frame's area.
    auto toFrame = [&d](Vector2 pixels, bool* inside = nullptr) {
        Vector2 at;
        const bool in = d.layout.ToFrame(pixels.x, pixels.y, at);
        if (inside)
            *inside = in;
        return Vector2{std::clamp(at.x, 0.0f, static_cast<float>(d.layout.frameWidth)),
                       std::clamp(at.y, 0.0f, static_cast<float>(d.layout.frameHeight))};
    };
    // The game's sleep setting: the screen saver stays off unless the game gives it a
    // time-out (SDL leaves the length to the system), and so also before the boot sets it.
    if (d.sleepTimeout != Screen::sleepTimeout()) {
        d.sleepTimeout = Screen::sleepTimeout();
        if (*d.sleepTimeout > 0)
            SDL_EnableScreenSaver();
        else
            SDL_DisableScreenSaver();
    }
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
        case SDL_QUIT:
            Application::Quit();
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED)
                d.FitToWindow();
            else if (e.window.event == SDL_WINDOWEVENT_HIDDEN || e.window.event == SDL_WINDOWEVENT_MINIMIZED)
                d.SetHidden(true);
            else if (e.window.event == SDL_WINDOWEVENT_SHOWN || e.window.event == SDL_WINDOWEVENT_RESTORED)
                d.SetHidden(false);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT) {
                bool inside = false;
                const Vector2 at = toFrame(d.ToPixels(e.button.x + 0.5f, e.button.y + 0.5f), &inside);
                // A press starts only on the frame, not on the background around it.
                if (inside || e.type == SDL_MOUSEBUTTONUP)
                    Input::QueuePointer(e.type == SDL_MOUSEBUTTONDOWN ? Input::PointerAction::Down : Input::PointerAction::Up, at);
            }
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which != SDL_TOUCH_MOUSEID)
                Input::QueuePointer(Input::PointerAction::Move, toFrame(d.ToPixels(e.motion.x + 0.5f, e.motion.y + 0.5f)));
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: {
            const Input::PointerAction action = e.type == SDL_FINGERDOWN ? Input::PointerAction::Down
                                                : e.type == SDL_FINGERUP ? Input::PointerAction::Up
                                                                         : Input::PointerAction::Move;
            // Finger positions run 0..1 across the window.
            const Vector2 pixels{e.tfinger.x * static_cast<float>(d.outW), e.tfinger.y * static_cast<float>(d.outH)};
            Input::QueueTouch(static_cast<long>(e.tfinger.fingerId), action, toFrame(pixels));
            break;
        }
        case SDL_MOUSEWHEEL:
            if (e.wheel.which != SDL_TOUCH_MOUSEID)
                Input::QueueScroll(static_cast<float>(e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y));
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (e.key.keysym.sym == SDLK_F11) {
                // The desktop's fullscreen toggle; the game never sees the key.
                if (e.type == SDL_KEYDOWN && !e.key.repeat) {
                    const bool full = SDL_GetWindowFlags(d.window) & SDL_WINDOW_FULLSCREEN;
                    SDL_SetWindowFullscreen(d.window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
                }
                break;
            }
            if (!e.key.repeat)
                Input::QueueKey(KeyOf(e.key.keysym.sym), e.type == SDL_KEYDOWN, (e.key.keysym.mod & KMOD_CTRL) != 0);
            break;
        default:
            break;
        }
    }
}

void SdlBackend::Render()
{
    Impl& d = *impl_;
    d.FitToWindow();
    // At its own size a frame needs no texture of its own.
    const bool intoWindow = d.layout.width == d.layout.frameWidth && d.layout.height == d.layout.frameHeight;
    const SDL_Rect area{d.layout.x, d.layout.y, d.layout.width, d.layout.height};
    if (d.gpu && d.gpu->BeginFrame(d.layout.frameWidth, d.layout.frameHeight, intoWindow ? &area : nullptr)) {
        d.renderer.Render(*d.gpu);
        d.gpu->EndFrame();
        if (!intoWindow)
            d.Compose(d.gpu->frameTexture());
    } else {
        SoftwarePainter painter(d.frame);
        d.renderer.Render(painter);
        if (d.sdlRenderer)
            if (SDL_Texture* picture = d.UploadFrame())
                d.Compose(picture);
    }
    if (d.sdlRenderer)
        SDL_RenderFlush(d.sdlRenderer);
    d.frameCpu = ThreadSeconds() - d.frameStartCpu;
    d.shownKept = d.keepFrames && d.sdlRenderer && d.ReadWindow();
    if (d.sdlRenderer)
        SDL_RenderPresent(d.sdlRenderer);
}

double SdlBackend::lastFrameCpuSeconds() const { return impl_->frameCpu; }
void SdlBackend::set_keepFrames(bool keep) { impl_->keepFrames = keep; }
bool SdlBackend::drawsOnGpu() const { return impl_->gpu != nullptr; }

std::string SdlBackend::rendererName() const
{
    SDL_RendererInfo info{};
    if (!impl_->sdlRenderer || SDL_GetRendererInfo(impl_->sdlRenderer, &info) != 0 || !info.name)
        return {};
    return info.name;
}

bool SdlBackend::ReadFrame(FrameBuffer& out)
{
    Impl& d = *impl_;
    if (!d.gpu) {
        out = d.frame;
        return true;
    }
    out.Resize(d.gpu->width(), d.gpu->height());
    if (!d.gpu->frameTexture()) {
        // Drawn straight into the window: its area of the kept picture.
        if (!d.shownKept || d.shown.width() < d.layout.x + out.width() || d.shown.height() < d.layout.y + out.height())
            return false;
        for (int y = 0; y < out.height(); ++y)
            std::copy_n(d.shown.data() + static_cast<size_t>(y + d.layout.y) * static_cast<size_t>(d.shown.width()) + d.layout.x,
                        out.width(), out.data() + static_cast<size_t>(y) * static_cast<size_t>(out.width()));
        return true;
    }
    if (!d.gpu->ReadFrame(out.data(), out.pitchBytes()))
        return false;
    MakeOpaque(out);
    return true;
}

double SdlBackend::Now()
{
    return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
}

void SdlBackend::RunFrames(const std::function<bool()>& frame)
{
#ifdef __EMSCRIPTEN__
    if (!impl_->options.headless)
        browser::RunFrames(frame);
#endif
    Backend::RunFrames(frame);
}

void SdlBackend::Pace()
{
    Impl& d = *impl_;
    if (d.options.headless || kInPage)
        return;
    // Vsync paces a window already; a target frame rate (or no vsync) is kept by sleeping.
    int fps = Application::targetFrameRate();
    if (fps <= 0 && d.options.vsync)
        return;
    if (fps <= 0)
        fps = 60;
    const double interval = 1.0 / fps;
    const double now = Now();
    if (d.nextFrameAt <= 0 || now > d.nextFrameAt + interval)
        d.nextFrameAt = now;
    d.nextFrameAt += interval;
    const double wait = d.nextFrameAt - now;
    if (wait > 0.0005)
        SDL_Delay(static_cast<Uint32>(wait * 1000));
}

bool SdlBackend::SaveScreenshot(const std::string& path)
{
    Impl& d = *impl_;
    // What the window shows (or would show, offscreen): the frame.
    FrameBuffer picture(d.outW, d.outH);
    if (d.sdlRenderer) {
        if (!d.shownKept) {
            Debug::Log("screenshot: " + path + ": the frame was not kept for reading");
            return false;
        }
        picture = d.shown;
    } else {
        picture.Clear(d.renderer.background());
        for (int y = 0; y < std::min(d.frame.height(), d.outH - d.layout.y); ++y)
            std::copy_n(d.frame.data() + static_cast<size_t>(y) * static_cast<size_t>(d.frame.width()),
                        std::min(d.frame.width(), d.outW - d.layout.x),
                        picture.data() + static_cast<size_t>(y + d.layout.y) * static_cast<size_t>(d.outW) + d.layout.x);
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(picture.data(), picture.width(), picture.height(), 32,
                                                              picture.pitchBytes(), SDL_PIXELFORMAT_ARGB8888);
    if (!surface) {
        Debug::Log("screenshot: " + path + ": " + SDL_GetError());
        return false;
    }
    MakeOpaque(picture);
    std::string error;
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
    SDL_FreeSurface(surface);
    return ok;
}

} // namespace engine
