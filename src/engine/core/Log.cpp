/*
 * Each line goes to standard error unless quiet is set, then to the single listener slot, which a
 * later set_listener call replaces.
 */
#include "engine/core/Log.h"

#include <cstdio>

namespace engine {

namespace {
Debug::Listener g_listener;
bool g_quiet = false;
} // namespace

void Debug::Log(const std::string& line)
{
    if (!g_quiet) {
        std::fputs(line.c_str(), stderr);
        std::fputc('\n', stderr);
    }
    if (g_listener)
        g_listener(line);
}

void Debug::set_listener(Listener listener) { g_listener = std::move(listener); }

void Debug::set_quiet(bool quiet) { g_quiet = quiet; }

} // namespace engine
