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

// The page's Back during a level is the game's: popstate of the level's state sets a flag; the
// game's own leaving takes the state back and ignores the popstate that brings.
EM_JS(void, SetInLevelInPage, (int inLevel), {
    const h = Module.levelHistory || (Module.levelHistory = { inLevel: false, back: false, leaving: false });
    if (!h.listening) {
        h.listening = true;
        addEventListener("popstate", () => {
            if (h.leaving) h.leaving = false;
            else if (h.inLevel) { h.inLevel = false; h.back = true; }
        });
    }
    if (inLevel && !h.inLevel) {
        h.inLevel = true;
        history.pushState({ crystalLevel: true }, "");
    } else if (!inLevel && h.inLevel) {
        h.inLevel = false;
        h.leaving = true;
        history.back();
    }
});
EM_JS(int, TakeBackInPage, (), {
    const h = Module.levelHistory;
    if (!h || !h.back) return 0;
    h.back = false;
    return 1;
});

// The box takes its own keys: SDL, which listens on the window, would keep them from it.
EM_JS(void, ShowFieldInPage, (int on, const char* text), {
    let f = document.getElementById("text-field");
    if (!f) {
        f = document.createElement("input");
        f.id = "text-field";
        f.type = "text";
        f.autocomplete = "off";
        f.autocapitalize = "characters";
        f.spellcheck = false;
        f.enterKeyHint = "go";
        f.maxLength = 300;
        f.style.cssText = "position:fixed;box-sizing:border-box;display:none;z-index:5;text-align:center;" +
            "font-weight:bold;font-family:sans-serif;color:#fff;background:#150f38;border:2px solid #ffe08c;border-radius:6px";
        const own = (e) => {
            e.stopPropagation();
            if (e.type === "keydown" && e.key === "Enter") {
                e.preventDefault();
                Module.fieldEntered = true;
            }
        };
        for (const type of ["keydown", "keyup", "keypress"]) f.addEventListener(type, own);
        document.body.appendChild(f);
        Module.placeField = () => {
            const box = document.getElementById("canvas").getBoundingClientRect();
            const s = Math.min(box.width / 1080, box.height / 1920);
            f.style.width = 860 * s + "px";
            f.style.height = 130 * s + "px";
            f.style.fontSize = 44 * s + "px";
            f.style.left = box.left + box.width / 2 - 430 * s + "px";
            f.style.top = box.top + box.height / 2 - 175 * s + "px";
        };
    }
    if (on) {
        f.value = UTF8ToString(text);
        Module.fieldShown = f.value;
        f.style.display = "";
        Module.placeField();
        f.focus();
    } else {
        f.blur();
        f.style.display = "none";
    }
});
EM_JS(int, FieldTextInPage, (char* out, int size), {
    const f = document.getElementById("text-field");
    if (!f || f.style.display === "none") return 0;
    Module.placeField();
    if (f.value === Module.fieldShown) return 0;
    Module.fieldShown = f.value;
    stringToUTF8(f.value, out, size);
    return 1;
});
EM_JS(void, PasteIntoFieldInPage, (), {
    const f = document.getElementById("text-field");
    if (f && navigator.clipboard && navigator.clipboard.readText)
        navigator.clipboard.readText().then((text) => { f.value += text; }).catch(() => {});
});
EM_JS(int, FieldEnteredInPage, (), {
    const entered = Module.fieldEntered ? 1 : 0;
    Module.fieldEntered = false;
    return entered;
});

// The page tells both (index.html); a page that does not has shown no boot screen and fetches
// nothing later.
EM_JS(double, BootScreenSecondsInPage, (), { return Module.bootScreenSeconds ? Module.bootScreenSeconds() : 0; });
EM_JS(int, FilesArrivingInPage, (), { return Module.filesArriving ? 1 : 0; });

} // namespace

void CopyPageLink(const std::string& query) { CopyLinkInPage(query.c_str()); }

void SetInLevel(bool inLevel) { SetInLevelInPage(inLevel ? 1 : 0); }

bool TakeBack() { return TakeBackInPage() != 0; }

void ShowField(bool on, const std::string& text) { ShowFieldInPage(on ? 1 : 0, text.c_str()); }

bool FieldText(std::string& text)
{
    // The box holds a few hundred characters at most.
    char value[1024];
    if (!FieldTextInPage(value, sizeof value))
        return false;
    text = value;
    return true;
}

bool FieldEntered() { return FieldEnteredInPage() != 0; }

void PasteIntoField() { PasteIntoFieldInPage(); }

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
