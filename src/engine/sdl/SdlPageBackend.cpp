#include "engine/sdl/SdlPageBackend.h"

#include "engine/sdl/SdlBrowser.h"

#include "engine/core/Display.h"
#include "engine/input/Input.h"

namespace engine {

namespace {

SdlWindowBackend::Style PageStyle()
{
    SdlWindowBackend::Style style;
    style.driverNamed = true;
    // A canvas's size is set from the page's layout, not by SDL.
    style.windowFlags = 0;
    // A page is paced by its refresh already; asking for vsync there is refused with a warning.
    style.vsync = false;
    // A page has nothing to quit to: the browser's own back and close leave it.
    style.escapeQuits = false;
    // The page's icons are its own files.
    style.hasIcon = false;
    return style;
}

} // namespace

SdlPageBackend::SdlPageBackend(const Options& options) : SdlWindowBackend(options, PageStyle())
{
    Application::set_linkCopier(browser::CopyPageLink);
    Application::set_history({browser::SetInLevel, browser::TakeBack});
    Application::set_fieldPaster(browser::PasteIntoField);
}

void SdlPageBackend::RunFrames(const std::function<bool()>& frame)
{
    // What a hidden page does (pause, keep the play) is done at once, before the browser may
    // drop the page. Told here, once the window is made for good: SDL drops every listener of
    // the page's visibility with a window it makes again for its renderer.
    browser::OnVisibility([this](bool hidden) { SetHidden(hidden); });
    browser::RunFrames(frame);
}

void SdlPageBackend::FitToWindow()
{
    int pw = 0, ph = 0, ww = 0, wh = 0;
    browser::CanvasPixels(pw, ph);
    SDL_GetWindowSize(window_, &ww, &wh);
    if (pw != ww || ph != wh)
        SDL_SetWindowSize(window_, pw, ph);
    SdlWindowBackend::FitToWindow();
}

void SdlPageBackend::PollEvents()
{
    SdlWindowBackend::PollEvents();
    std::string text;
    if (browser::FieldText(text))
        Input::QueueFieldText(text);
    if (browser::FieldEntered()) {
        Input::QueueKey(KeyCode::Return, true);
        Input::QueueKey(KeyCode::Return, false);
    }
}

void SdlPageBackend::TextEntry(bool on, const std::string& text) { browser::ShowField(on, text); }

float SdlPageBackend::PointPixels(int /*drawableWidth*/) const { return browser::PixelRatio(); }

} // namespace engine
