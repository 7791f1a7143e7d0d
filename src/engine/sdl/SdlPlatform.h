// The SDL2 platform's pieces beside its backend, for a program to install at start: SDL2_ttf's
// text, SDL2_mixer's sound when asked for (silence, with a log line, when there is no sound
// device), the store's medium (the page's storage in a browser, an SQLite file elsewhere),
// SDL's per-user folder, and in a browser the page's boot screen clock and whether its sounds
// are still coming.
#pragma once

#include "engine/runtime/Platform.h"

namespace engine {

Platform OpenSdlPlatform(bool sound);

} // namespace engine
