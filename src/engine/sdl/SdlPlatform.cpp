#include "engine/sdl/SdlPlatform.h"

#include "engine/core/Log.h"
#ifdef __EMSCRIPTEN__
#include "engine/sdl/SdlBrowser.h"
#endif
#include "engine/sdl/SdlMixerDevice.h"
#include "engine/sdl/SdlTextRasterizer.h"
#ifndef __EMSCRIPTEN__
#include "engine/store/SqliteMedium.h"
#endif

#include <SDL.h>

#include <cstdlib>

namespace engine {

namespace {

std::string PrefFolder(const std::string& organisation, const std::string& application)
{
#ifndef __EMSCRIPTEN__
    // An empty XDG_DATA_HOME counts as unset; SDL would put the folder at the file system's root.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '\0')
        ::unsetenv("XDG_DATA_HOME");
#endif
    char* path = SDL_GetPrefPath(organisation.c_str(), application.c_str());
    if (!path)
        return {};
    std::string folder(path);
    SDL_free(path);
    return folder;
}

} // namespace

Platform OpenSdlPlatform(bool sound)
{
    Platform pieces;
    pieces.text = std::make_unique<SdlTextRasterizer>();
    pieces.dataFolder = PrefFolder;
    // Progress in the page's storage in a browser, in an SQLite file elsewhere; a page also tells
    // how long its boot screen has shown and whether its sounds are still coming.
#ifdef __EMSCRIPTEN__
    pieces.storeMedium = OpenPageStorageMedium;
    pieces.bootScreenSeconds = browser::BootScreenSeconds;
    pieces.resourcesArriving = browser::FilesArriving;
#else
    pieces.storeMedium = OpenSqliteMedium;
#endif
    if (sound) {
        std::string why;
        pieces.audio = SdlMixerDevice::Open(&why);
        if (!pieces.audio)
            Debug::Log("SDL_mixer: " + why + "; playing silently");
    }
    return pieces;
}

} // namespace engine
