#include "engine/sdl/SdlPlatform.h"

#include "engine/core/Log.h"
#include "engine/sdl/SdlMixerDevice.h"
#include "engine/sdl/SdlTextRasterizer.h"

#include <SDL.h>

namespace engine {

namespace {

std::string PrefFolder(const std::string& organisation, const std::string& application)
{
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
    if (sound) {
        std::string why;
        pieces.audio = SdlMixerDevice::Open(&why);
        if (!pieces.audio)
            Debug::Log("SDL_mixer: " + why + "; playing silently");
    }
    return pieces;
}

} // namespace engine
