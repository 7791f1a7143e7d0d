#include "engine/sdl/SdlBrowser.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>

namespace engine::browser {

namespace {

// The frame the page calls; kept here, since the stack it came from is gone once the page runs.
std::function<bool()> g_frame;
std::function<void(bool)> g_visibility;

EM_BOOL VisibilityChanged(int /*eventType*/, const EmscriptenVisibilityChangeEvent* event, void* /*userData*/)
{
    if (g_visibility)
        g_visibility(event->hidden != 0);
    return EM_FALSE;
}

void Step()
{
    if (!g_frame())
        emscripten_cancel_main_loop();
}

EM_JS(void, CopyLinkInPage, (const char* query), {
    const link = location.origin + location.pathname + UTF8ToString(query);
    if (navigator.clipboard) navigator.clipboard.writeText(link).catch(() => {});
});

// The page tells both (index.html); a page that does not has shown no boot screen and fetches
// nothing later.
EM_JS(double, BootScreenSecondsInPage, (), { return Module.bootScreenSeconds ? Module.bootScreenSeconds() : 0; });
EM_JS(int, FilesArrivingInPage, (), { return Module.filesArriving ? 1 : 0; });

} // namespace

void CopyPageLink(const std::string& query) { CopyLinkInPage(query.c_str()); }

double BootScreenSeconds() { return BootScreenSecondsInPage(); }

bool FilesArriving() { return FilesArrivingInPage() != 0; }

void OnVisibility(std::function<void(bool hidden)> hidden)
{
    g_visibility = std::move(hidden);
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, VisibilityChanged);
}

void RunFrames(const std::function<bool()>& frame)
{
    g_frame = frame;
    // Paced by the display (a frame rate of 0); the last argument unwinds to the page, leaving
    // main()'s objects as they are, and the code after this call is never run.
    emscripten_set_main_loop(Step, 0, 1);
    __builtin_unreachable();
}

float PixelRatio() { return static_cast<float>(emscripten_get_device_pixel_ratio()); }

void CanvasPixels(int& width, int& height)
{
    double cssWidth = 0, cssHeight = 0;
    emscripten_get_element_css_size("#canvas", &cssWidth, &cssHeight);
    const double ratio = emscripten_get_device_pixel_ratio();
    width = std::max(1, static_cast<int>(std::lround(cssWidth * ratio)));
    height = std::max(1, static_cast<int>(std::lround(cssHeight * ratio)));
}

} // namespace engine::browser
