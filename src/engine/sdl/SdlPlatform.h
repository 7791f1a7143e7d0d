// The SDL2 platform's pieces beside its backend, for a program to install at start: SDL2_ttf's
// text, SDL2_mixer's sound when asked for (silence, with a log line, when there is no sound
// device), and SDL's per-user folder.
#pragma once

#include "engine/runtime/Platform.h"

namespace engine {

Platform OpenSdlPlatform(bool sound);

} // namespace engine
