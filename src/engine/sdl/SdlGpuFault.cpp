/*
 * Turns an SDL result into a yes or no, logging the first failure under each name through a set
 * kept between calls.
 */
#include "engine/sdl/SdlGpuFault.h"

#include "engine/core/Log.h"

#include <SDL.h>

#include <set>
#include <string>

namespace engine {

bool SdlGpuFailed(int result, const char* what)
{
    if (result == 0)
        return false;
    static std::set<std::string> told;
    if (told.insert(what).second)
        Debug::Log(std::string(what) + " failed on the GPU (" + SDL_GetError() + "); the frame goes on without it");
    return true;
}

} // namespace engine
