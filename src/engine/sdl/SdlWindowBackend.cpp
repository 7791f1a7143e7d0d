/*
 * Runs the engine in an SDL window: opens it, turns SDL's events into the engine's input, and
 * shows each frame. Start opens video, window and renderer in that order, and the destructor takes
 * down whatever was reached. A frame goes from PollEvents, which starts the frame clock, to
 * Render, which draws with the GPU painter or else on the CPU and then presents. The layout set by
 * FitToWindow ties both together, as it places the picture and maps pointers back into it. Reading
 * the window back happens before presenting, and SaveScreenshot depends on it.
 */
#include "engine/sdl/SdlWindowBackend.h"

#include "engine/audio/AudioDevice.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Texture.h"
#include "engine/sdl/SdlGpuFault.h"
#include "engine/sdl/SdlGpuTuning.h"

#include <algorithm>

namespace engine {

namespace {

// Translates by the key's symbol in the user's layout, not by its place on the keyboard. Left and
// right Ctrl, and left and right Shift, become one key each. Others unknown here become None.
KeyCode KeyOf(SDL_Keycode key, bool escapeQuits)
{
    switch (key) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
        // Escape quits the game, but a page has nothing to quit to: the browser's own back
        // and close leave it.
        return escapeQuits ? KeyCode::Escape : KeyCode::None;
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
    case SDLK_v:
        return KeyCode::V;
    case SDLK_c:
        return KeyCode::C;
    case SDLK_BACKSPACE:
        return KeyCode::Backspace;
    case SDLK_d:
        return KeyCode::D;
    default:
        return KeyCode::None;
    }
}

} // namespace

SdlWindowBackend::SdlWindowBackend(const Options& options) : SdlWindowBackend(options, Style{}) {}

// Only stores the options and style here; the display is opened by Start, which can report a
// failure.
SdlWindowBackend::SdlWindowBackend(const Options& options, const Style& style) : SdlBackend(options), style_(style) {}

// Works after a Start that failed halfway, since each piece is checked. The order runs from what
// depends to what is depended on: painter and textures, then their renderer, then the window, then
// SDL's video.
SdlWindowBackend::~SdlWindowBackend()
{
    gpu_.reset();
    if (screen_)
        SDL_DestroyTexture(screen_);
    if (sdlRenderer_)
        SDL_DestroyRenderer(sdlRenderer_);
    if (window_)
        SDL_DestroyWindow(window_);
    if (videoStarted_) {
        // The text entry hook holds this object's pointer, and both hooks use SDL's video, so they
        // are taken out before either goes.
        Application::set_clipboard({});
        Application::set_textEntry({});
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }
}

// On failure returns false with the reason in error, if given, and leaves what was already opened
// to the destructor.
bool SdlWindowBackend::Start(std::string* error)
{
    // The hints are set before SDL's video starts, as it reads them while starting.
    SDL_SetHint(SDL_HINT_VIDEO_HIGHDPI_DISABLED, "0");
    // Touch is read as touch; the mouse events SDL would make from it are ignored.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    // Without a named driver, try only the displays that could be there, so that a machine
    // without one fails quietly instead of falling back to SDL's invisible offscreen driver.
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    // An empty SDL_VIDEODRIVER counts as not named.
    const bool named = style_.driverNamed || (asked && *asked);
    if (!named) {
        const bool x11 = SDL_getenv("DISPLAY") && *SDL_getenv("DISPLAY");
        const bool wayland = SDL_getenv("WAYLAND_DISPLAY") && *SDL_getenv("WAYLAND_DISPLAY");
        // SDL tries a comma-separated list in order, so with both displays set Wayland comes first
        // and X11 second. With neither, only the console's KMSDRM is left.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, wayland && x11 ? "wayland,x11" : wayland ? "wayland" : x11 ? "x11" : "KMSDRM");
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        if (error)
            *error = std::string("no display could be opened (") + SDL_GetError() + ")";
        return false;
    }
    // Noted at once, so that the destructor shuts video down even if a later step fails.
    videoStarted_ = true;
    // The desktop's clipboard, and text events only while a field takes typing.
    Application::set_clipboard({[] {
                                    // SDL hands over a copy that must be freed with SDL_free; null
                                    // becomes an empty text.
                                    char* text = SDL_GetClipboardText();
                                    std::string copy = text ? text : "";
                                    SDL_free(text);
                                    return copy;
                                },
                                [](const std::string& text) { SDL_SetClipboardText(text.c_str()); }});
    Application::set_textEntry([this](bool on, const std::string& text) { TextEntry(on, text); });
    // SDL may turn text events on by itself when video starts; they stay off until TextEntry asks
    // for them.
    SDL_StopTextInput();
    // The driver's name may be null, which a std::string cannot be made from.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    // These drivers open without showing anything, so they are refused unless one was named.
    if (!named && (driver == "offscreen" || driver == "dummy")) {
        if (error)
            *error = "no display could be opened (only SDL's " + driver + " driver is available; use --headless)";
        return false;
    }
    window_ = SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                    options_.width, options_.height, style_.windowFlags);
    if (!window_) {
        if (error)
            *error = std::string("no display could be opened (") + SDL_GetError() + ")";
        return false;
    }
    // No window icon is set when the style has none, no source was given, or the source returns
    // nothing. The picture lives to the end of this block, as the surface only borrows its pixels.
    if (const auto picture = style_.hasIcon && options_.icon ? options_.icon() : nullptr) {
        // The icon's pixels are packed as the frame's are, rows from the top; SDL copies them.
        const Texture& icon = *picture;
        if (SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(icon.data()), icon.width(),
                                                                      icon.height(), 32, icon.width() * 4,
                                                                      SDL_PIXELFORMAT_ARGB8888)) {
            SDL_SetWindowIcon(window_, surface);
            SDL_FreeSurface(surface);
        }
    }
    // Both the user's option and the style must want vsync.
    const Uint32 vsync = options_.vsync && style_.vsync ? static_cast<Uint32>(SDL_RENDERER_PRESENTVSYNC) : 0u;
    sdlRenderer_ = SDL_CreateRenderer(window_, -1,
                                           static_cast<Uint32>(SDL_RENDERER_ACCELERATED) | static_cast<Uint32>(SDL_RENDERER_TARGETTEXTURE) | vsync);
    // SDL may hand out its software renderer all the same (when told to use it).
    SDL_RendererInfo info{};
    // The info counts only if the query worked; otherwise its name stays null, which the log line
    // below allows for.
    const bool accelerated = sdlRenderer_ && SDL_GetRendererInfo(sdlRenderer_, &info) == 0 &&
                             (info.flags & SDL_RENDERER_ACCELERATED);
    // The painter may come back null, and the frames are then drawn on the CPU but still shown
    // through the accelerated renderer.
    if (accelerated && options_.gpu)
        gpu_ = SdlGpuPainter::Create(sdlRenderer_);
    if (!sdlRenderer_) {
        Debug::Log(std::string("No accelerated renderer (") + SDL_GetError() + "); frames are drawn on the CPU");
        // The software renderer only has to put the finished CPU frame into the window.
        sdlRenderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    } else if (!accelerated) {
        Debug::Log(std::string("No accelerated renderer (SDL offers ") + (info.name ? info.name : "none") +
                   "); frames are drawn on the CPU");
    } else if (options_.gpu && !gpu_) {
        Debug::Log("The accelerated renderer cannot draw into textures; frames are drawn on the CPU");
    }
    if (!sdlRenderer_) {
        if (error)
            *error = std::string("no renderer for the window (") + SDL_GetError() + ")";
        return false;
    }
    FitToWindow();
    return true;
}

// Fits the frame to the renderer's output, which is in pixels and may be larger than the window's
// own size. The asked size stands in if SDL gives none.
void SdlWindowBackend::FitToWindow()
{
    int w = options_.width, h = options_.height;
    SDL_GetRendererOutputSize(sdlRenderer_, &w, &h);
    Fit(w, h, true, !gpu_, PointPixels(w));
}

// Pixels per window unit: 2880 pixels across a window 1440 wide give 2. A window without width
// gives 1 instead of a division by zero.
float SdlWindowBackend::PointPixels(int drawableWidth) const
{
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    return ww > 0 ? static_cast<float>(drawableWidth) / static_cast<float>(ww) : 1;
}

// Acts only on a change, since hiding and minimising may both be reported for one disappearance.
// The sound is switched before the game hears of the pause or the return.
void SdlWindowBackend::SetHidden(bool now)
{
    if (now == hidden_)
        return;
    hidden_ = now;
    AudioDevice::Current().SetSuspended(now);
    World::Get().RunApplicationPause(now);
}

// Mouse positions come in window units, while the layout counts output pixels. With a window 1440
// wide and an output of 2880, x 100.5 becomes 201. The lower limit of 1 keeps a window without
// size from dividing by zero.
Vector2 SdlWindowBackend::ToPixels(float x, float y) const
{
    int ww = 1, wh = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    return {x * static_cast<float>(outW_) / static_cast<float>(std::max(ww, 1)),
            y * static_cast<float>(outH_) / static_cast<float>(std::max(wh, 1))};
}

// Draws a picture into the window, stretched to the layout's area at the top left. The target is
// set back to the window first, as it may still be a texture.
void SdlWindowBackend::Compose(SDL_Texture* picture)
{
    SDL_SetRenderTarget(sdlRenderer_, nullptr);
    const SDL_Rect area{0, 0, layout_.width, layout_.height};
    SDL_RenderCopy(sdlRenderer_, picture, nullptr, &area);
}

// Copies what has been drawn into the window to shown_. It must run before the presenting, after
// which the back buffer's content is undefined.
bool SdlWindowBackend::ReadWindow()
{
    shown_.Resize(outW_, outH_);
    if (SDL_RenderReadPixels(sdlRenderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, shown_.data(), shown_.pitchBytes()) != 0) {
        Debug::Log(std::string("reading the window back: ") + SDL_GetError());
        return false;
    }
    MakeOpaque(shown_);
    return true;
}

// Puts the CPU frame into screen_, which is made again only when the frame's size changes or the
// texture is gone. Null means that the frame cannot be shown this time; the caller then skips
// Compose.
SDL_Texture* SdlWindowBackend::UploadFrame()
{
    if (!screen_ || screenW_ != frame_.width() || screenH_ != frame_.height()) {
        if (screen_)
            SDL_DestroyTexture(screen_);
        screen_ = SDL_CreateTexture(sdlRenderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, frame_.width(),
                                    frame_.height());
        screenW_ = frame_.width();
        screenH_ = frame_.height();
        // Smooth scaling, as Compose may stretch the frame to another size.
        if (screen_)
            SDL_SetTextureScaleMode(screen_, SDL_ScaleModeLinear);
    }
    if (screen_ && SdlGpuFailed(SDL_UpdateTexture(screen_, nullptr, frame_.data(), frame_.pitchBytes()),
                                "uploading the frame"))
        return nullptr;
    return screen_;
}

// Answers SDL's reset events by making the painter anew and dropping the frame texture, which
// UploadFrame makes again at the next CPU frame. The painter may fail to come back; gpu_ is then
// null and Render draws on the CPU.
void SdlWindowBackend::RestoreGpu()
{
    Debug::Log("The GPU lost what it held; its textures are made again from the game's own pixels");
    if (gpu_)
        gpu_ = SdlGpuPainter::Create(sdlRenderer_);
    if (screen_)
        SDL_DestroyTexture(screen_);
    screen_ = nullptr;
    // The kept picture counts as gone until Render reads the window again.
    shownKept_ = false;
    // Without the GPU's painter the rasterizer draws, at its own frame size.
    FitToWindow();
}

// SDL is given at least 1 by 1. The layout is fitted at once, without waiting for the size event.
void SdlWindowBackend::Resize(int width, int height)
{
    SDL_SetWindowSize(window_, std::max(width, 1), std::max(height, 1));
    FitToWindow();
}

// Empties SDL's queue into the engine's input queue once per frame, in the order the events came.
void SdlWindowBackend::PollEvents()
{
    // Stopped in Render before the presenting, so waiting for the display does not count as frame
    // time.
    StartFrameClock();
    // Window pixels to the frame, held to its edge: a drag may leave the frame's area.
    auto toFrame = [this](Vector2 pixels, bool* inside = nullptr) {
        Vector2 at;
        // ToFrame tells whether the point lies on the frame; the position is clamped either way,
        // and the caller decides what a point outside means.
        const bool in = layout_.ToFrame(pixels.x, pixels.y, at);
        if (inside)
            *inside = in;
        return Vector2{std::clamp(at.x, 0.0f, static_cast<float>(layout_.frameWidth)),
                       std::clamp(at.y, 0.0f, static_cast<float>(layout_.frameHeight))};
    };
    // The game's sleep setting: the screen saver stays off unless the game gives it a
    // time-out (SDL leaves the length to the system), and so also before the boot sets it.
    if (sleepTimeout_ != Screen::sleepTimeout()) {
        sleepTimeout_ = Screen::sleepTimeout();
        // Zero and negative settings both keep the screen on.
        if (*sleepTimeout_ > 0)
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
        // Lost render targets and a lost device get the same treatment: everything is made again.
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET:
            RestoreGpu();
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED)
                FitToWindow();
            else if (e.window.event == SDL_WINDOWEVENT_HIDDEN || e.window.event == SDL_WINDOWEVENT_MINIMIZED)
                SetHidden(true);
            else if (e.window.event == SDL_WINDOWEVENT_SHOWN || e.window.event == SDL_WINDOWEVENT_RESTORED)
                SetHidden(false);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Mouse events that SDL makes from touches carry their own id and are skipped, or a
            // finger would count twice.
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT) {
                bool inside = false;
                // Half a unit more aims at the middle of the pixel: at twice the pixels, x 10
                // becomes 21, the centre of the pixels 20 to 22. A release counts outside the
                // frame too, so that a press begun inside gets its end.
                const Vector2 at = toFrame(ToPixels(e.button.x + 0.5f, e.button.y + 0.5f), &inside);
                // A press starts only on the frame, not on the background around it.
                if (inside || e.type == SDL_MOUSEBUTTONUP)
                    Input::QueuePointer(e.type == SDL_MOUSEBUTTONDOWN ? Input::PointerAction::Down : Input::PointerAction::Up, at);
            }
            break;
        case SDL_MOUSEMOTION:
            // Moves are passed on outside the frame as well, held to its edge, so a drag goes on.
            if (e.motion.which != SDL_TOUCH_MOUSEID)
                Input::QueuePointer(Input::PointerAction::Move, toFrame(ToPixels(e.motion.x + 0.5f, e.motion.y + 0.5f)));
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: {
            const Input::PointerAction action = e.type == SDL_FINGERDOWN ? Input::PointerAction::Down
                                                : e.type == SDL_FINGERUP ? Input::PointerAction::Up
                                                                         : Input::PointerAction::Move;
            // Finger positions run 0..1 across the window.
            const Vector2 pixels{e.tfinger.x * static_cast<float>(outW_), e.tfinger.y * static_cast<float>(outH_)};
            // Unlike a mouse press, a touch may start outside the frame and is then moved to its
            // edge. The finger's id keeps several touches apart.
            Input::QueueTouch(static_cast<long>(e.tfinger.fingerId), action, toFrame(pixels));
            break;
        }
        case SDL_MOUSEWHEEL:
            // A system with reversed scrolling reports the opposite sign, so a flipped 1 is queued
            // as -1.
            if (e.wheel.which != SDL_TOUCH_MOUSEID)
                Input::QueueScroll(static_cast<float>(e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y));
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (e.key.keysym.sym == SDLK_F11) {
                // The desktop's fullscreen toggle; the game never sees the key.
                if (e.type == SDL_KEYDOWN && !e.key.repeat) {
                    // Desktop fullscreen includes this flag's bit, so the test holds for both
                    // kinds of fullscreen. Held-down repeats are left out above, or the window
                    // would flip back and forth.
                    const bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN;
                    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
                }
                break;
            }
            // Only real presses and releases are queued, not the repeats of a held key. Ctrl and
            // Shift go along as they stood at the event.
            if (!e.key.repeat)
                Input::QueueKey(KeyOf(e.key.keysym.sym, style_.escapeQuits), e.type == SDL_KEYDOWN,
                                (e.key.keysym.mod & KMOD_CTRL) != 0, (e.key.keysym.mod & KMOD_SHIFT) != 0);
            break;
        case SDL_TEXTINPUT:
            // Arrives only between SDL_StartTextInput and SDL_StopTextInput, as UTF-8 that may
            // hold more than one character.
            Input::QueueText(e.text.text);
            break;
        default:
            break;
        }
    }
}

// Draws one frame and shows it. The GPU painter draws straight into the window or into a texture
// that ShowFrame then scales; without it, or when BeginFrame fails, the rasterizer fills frame_,
// which is uploaded and composed.
void SdlWindowBackend::Render()
{
    // The layout is read right below, so it is brought up to the window's present size first.
    FitToWindow();
    // A frame not much smaller than its area is drawn straight into it, scaled.
    const auto near = [](int area, int frame) {
        return static_cast<float>(area) <= gpu_tuning::kMostStraightScale * static_cast<float>(frame);
    };
    // Both directions must be within the limit; if only one is, the frame goes through its own
    // texture.
    const bool intoWindow = near(layout_.width, layout_.frameWidth) && near(layout_.height, layout_.frameHeight);
    const SDL_Rect area{0, 0, layout_.width, layout_.height};
    if (gpu_ && gpu_->BeginFrame(layout_.frameWidth, layout_.frameHeight, intoWindow ? &area : nullptr)) {
        renderer_.Render(*gpu_);
        gpu_->EndFrame();
        if (!intoWindow)
            gpu_->ShowFrame(area);
    } else {
        SoftwarePainter painter(frame_);
        renderer_.Render(painter);
        if (SDL_Texture* picture = UploadFrame())
            Compose(picture);
    }
    // SDL gathers draw commands; sending them now lets the frame clock include that work.
    SDL_RenderFlush(sdlRenderer_);
    StopFrameClock();
    // Reading the window back is slow, so it is done only when frames are to be kept. A failed
    // reading clears the flag, and older pixels are not taken for this frame's.
    shownKept_ = keepFrames_ && ReadWindow();
    SDL_RenderPresent(sdlRenderer_);
}

// SDL needs no starting text here, so it is left unused; a backend with a text field of its own
// overrides this.
void SdlWindowBackend::TextEntry(bool on, const std::string& /*text*/)
{
    if (on)
        SDL_StartTextInput();
    else
        SDL_StopTextInput();
}

std::string SdlWindowBackend::rendererName() const
{
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(sdlRenderer_, &info) != 0 || !info.name)
        return {};
    return info.name;
}

// Gives the last frame at its own size from one of three places: the CPU's frame_, the painter's
// texture, or the window picture kept by Render. False means that out does not hold the frame.
bool SdlWindowBackend::ReadFrame(FrameBuffer& out)
{
    if (!gpu_) {
        out = frame_;
        return true;
    }
    out.Resize(gpu_->width(), gpu_->height());
    // A frame of 1280 by 720 shown at 1920 by 1080 exists only scaled in the window, so it cannot
    // be given back and the answer is false.
    if (!gpu_->frameTexture()) {
        // Drawn straight into the window: its area of the kept picture, when the frame was not
        // scaled there.
        if (!shownKept_ || layout_.width != out.width() || layout_.height != out.height() ||
            shown_.width() < out.width() || shown_.height() < out.height())
            return false;
        // The frame sits at the window's top left. Each row is copied by itself, since the
        // window's rows may be longer than the frame's.
        for (int y = 0; y < out.height(); ++y)
            std::copy_n(shown_.data() + static_cast<size_t>(y) * static_cast<size_t>(shown_.width()),
                        out.width(), out.data() + static_cast<size_t>(y) * static_cast<size_t>(out.width()));
        return true;
    }
    if (!gpu_->ReadFrame(out.data(), out.pitchBytes()))
        return false;
    MakeOpaque(out);
    return true;
}

// Sleeps until the next frame is due. Without vsync and without a target rate, 60 frames a second
// are kept.
void SdlWindowBackend::Pace()
{
    // Vsync paces a window already; a target frame rate (or no vsync) is kept by sleeping.
    int fps = Application::targetFrameRate();
    if (fps <= 0 && options_.vsync)
        return;
    if (fps <= 0)
        fps = 60;
    const double interval = 1.0 / fps;
    const double now = Now();
    // A frame more than one interval late starts the schedule anew instead of racing to catch up.
    // At 50 frames a second with the last due time 10.000, arriving at 10.005 leaves about 15 ms
    // to wait, while arriving at 10.030 restarts from there and waits about 20 ms.
    if (nextFrameAt_ <= 0 || now > nextFrameAt_ + interval)
        nextFrameAt_ = now;
    nextFrameAt_ += interval;
    const double wait = nextFrameAt_ - now;
    // The sleep is cut to whole milliseconds, and the part cut off does not add up, because the
    // next due time counts from this one and not from the waking.
    if (wait > 0.0005)
        SDL_Delay(static_cast<Uint32>(wait * 1000));
}

// Saves the whole window as last read by Render, the background around the frame included. It
// needs frames to be kept, and a frame rendered since that was turned on.
bool SdlWindowBackend::SaveScreenshot(const std::string& path)
{
    // What the window shows: the frame.
    if (!shownKept_) {
        Debug::Log("screenshot: " + path + ": the frame was not kept for reading");
        return false;
    }
    FrameBuffer picture = shown_;
    return SavePng(picture, path);
}

} // namespace engine
