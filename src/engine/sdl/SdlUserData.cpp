/*
 * Asks SDL for an application's per-user folder and returns it as a string, empty on failure.
 */
#include "engine/store/UserData.h"

#include <SDL.h>

namespace engine {

std::string UserDataFolder(const std::string& organisation, const std::string& application)
{
    char* path = SDL_GetPrefPath(organisation.c_str(), application.c_str());
    if (!path)
        return {};
    std::string folder(path);
    SDL_free(path);
    return folder;
}

} // namespace engine
