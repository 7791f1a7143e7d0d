#include "engine/sdl/SdlBackend.h"

#include "engine/AudioDevice.h"
#include "engine/Display.h"
#include "engine/FrameBuffer.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/SceneRenderer.h"
#include "engine/World.h"
#include "engine/sdl/SdlMixerDevice.h"
#include "engine/sdl/SdlTextRasterizer.h"

#include <SDL.h>
#include <SDL_image.h>

#ifdef __EMSCRIPTEN__
#include "engine/sdl/SdlBrowser.h"
#endif

#include <algorithm>

namespace engine {

namespace {

// In a browser page: the canvas is the window, and the page's refresh paces the frames.
#ifdef __EMSCRIPTEN__
constexpr bool kInPage = true;
#else
constexpr bool kInPage = false;
#endif

} // namespace

struct SdlBackend::Impl {
    Options options;
    FrameBuffer frame{540, 960};
    SceneRenderer renderer;
    SDL_Window* window = nullptr;
    SDL_Renderer* sdlRenderer = nullptr;
    SDL_Texture* screen = nullptr;
    int screenW = 0, screenH = 0;
    bool videoStarted = false;
    SdlMixerDevice* mixer = nullptr; // the installed device, while it is
    bool hidden = false;
    double nextFrameAt = 0;

    ~Impl()
    {
        if (screen)
            SDL_DestroyTexture(screen);
        if (sdlRenderer)
            SDL_DestroyRenderer(sdlRenderer);
        if (window)
            SDL_DestroyWindow(window);
        if (videoStarted)
            SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }

    // The frame follows the window's drawable size (pixels, not points, on high-DPI screens).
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
        int w = options.width, h = options.height;
        if (sdlRenderer)
            SDL_GetRendererOutputSize(sdlRenderer, &w, &h);
        w = std::max(w, 1), h = std::max(h, 1);
        if (w != frame.width() || h != frame.height())
            frame.Resize(w, h);
        Screen::set_size(w, h);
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

    // Window points to frame pixels, origin bottom-left.
    Vector2 FromWindow(int x, int y) const
    {
        int ww = 1, wh = 1;
        if (window)
            SDL_GetWindowSize(window, &ww, &wh);
        const float sx = static_cast<float>(frame.width()) / static_cast<float>(std::max(ww, 1));
        const float sy = static_cast<float>(frame.height()) / static_cast<float>(std::max(wh, 1));
        return {(static_cast<float>(x) + 0.5f) * sx, static_cast<float>(frame.height()) - (static_cast<float>(y) + 0.5f) * sy};
    }
};

namespace {

KeyCode KeyOf(SDL_Keycode key)
{
    switch (key) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
        return KeyCode::Escape;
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
        // A page is paced by its refresh already; asking for vsync there is refused with a warning.
        const bool vsync = options.vsync && !kInPage;
        const Uint32 flags = static_cast<Uint32>(SDL_RENDERER_ACCELERATED) | (vsync ? static_cast<Uint32>(SDL_RENDERER_PRESENTVSYNC) : 0u);
        impl->sdlRenderer = SDL_CreateRenderer(impl->window, -1, flags);
        if (!impl->sdlRenderer)
            impl->sdlRenderer = SDL_CreateRenderer(impl->window, -1, SDL_RENDERER_SOFTWARE);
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
    if (!d.videoStarted) {
        d.FitToWindow();
        return;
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
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                Input::QueuePointer(e.type == SDL_MOUSEBUTTONDOWN ? Input::PointerAction::Down : Input::PointerAction::Up,
                                    d.FromWindow(e.button.x, e.button.y));
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which != SDL_TOUCH_MOUSEID)
                Input::QueuePointer(Input::PointerAction::Move, d.FromWindow(e.motion.x, e.motion.y));
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: {
            const Input::PointerAction action = e.type == SDL_FINGERDOWN ? Input::PointerAction::Down
                                                : e.type == SDL_FINGERUP ? Input::PointerAction::Up
                                                                         : Input::PointerAction::Move;
            const float w = static_cast<float>(d.frame.width()), h = static_cast<float>(d.frame.height());
            Input::QueueTouch(static_cast<long>(e.tfinger.fingerId), action, {e.tfinger.x * w, h - e.tfinger.y * h});
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (!e.key.repeat)
                Input::QueueKey(KeyOf(e.key.keysym.sym), e.type == SDL_KEYDOWN);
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
    d.renderer.Render(d.frame);
    if (!d.sdlRenderer)
        return;
    if (!d.screen || d.screenW != d.frame.width() || d.screenH != d.frame.height()) {
        if (d.screen)
            SDL_DestroyTexture(d.screen);
        d.screen = SDL_CreateTexture(d.sdlRenderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                     d.frame.width(), d.frame.height());
        d.screenW = d.frame.width();
        d.screenH = d.frame.height();
    }
    if (!d.screen)
        return;
    SDL_UpdateTexture(d.screen, nullptr, d.frame.data(), d.frame.pitchBytes());
    SDL_RenderClear(d.sdlRenderer);
    SDL_RenderCopy(d.sdlRenderer, d.screen, nullptr, nullptr);
    SDL_RenderPresent(d.sdlRenderer);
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
    FrameBuffer& f = impl_->frame;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(f.data(), f.width(), f.height(), 32, f.pitchBytes(),
                                                              SDL_PIXELFORMAT_ARGB8888);
    if (!surface) {
        Debug::Log("screenshot: " + path + ": " + SDL_GetError());
        return false;
    }
    const bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
    if (!ok)
        Debug::Log("screenshot: " + path + ": " + IMG_GetError());
    SDL_FreeSurface(surface);
    return ok;
}

} // namespace engine
